// The GPS data dialog, the stopwatch, the splash screen and the disclaimer.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "gps/shared_fix.h"
#include "shell/small_dialogs.h"
#include "shell/ui/gps_data_view.h"

namespace glidex {

// "GPS data": the current fix in large figures, refreshed every second,
// with a line counting the running source's refused sentences once there
// are any.
class GpsDataDialog : public QDialog {
  Q_OBJECT
 public:
  GpsDataDialog(const SharedFix& fix, QWidget* parent = nullptr);
  // Shows the current fix (the timer calls it every second).
  void Refresh();

  GpsFigure* Position() const { return position_; }
  GpsFigure* Speed() const { return speed_; }
  GpsFigure* Track() const { return track_; }
  QLabel* SpeedCaption() const { return speedCaption_; }
  QLabel* TrackCaption() const { return trackCaption_; }
  QLabel* Dropped() const { return dropped_; }
  QPushButton* Done() const { return done_; }

 private:
  const SharedFix& fix_;
  GpsFigure* position_ = nullptr;
  GpsFigure* speed_ = nullptr;
  GpsFigure* track_ = nullptr;
  QLabel* speedCaption_ = nullptr;
  QLabel* trackCaption_ = nullptr;
  QLabel* dropped_ = nullptr;
  QPushButton* done_ = nullptr;
  QTimer tick_;
};

// "Timer": a stopwatch ticking every 975 ms; its counters outlive the dialog.
class TimerDialog : public QDialog {
  Q_OBJECT
 public:
  TimerDialog(Stopwatch& watch, QWidget* parent = nullptr);
  QLabel* Display() const { return display_; }
  void Tick();

 private:
  Stopwatch& watch_;
  QLabel* display_;
  QTimer tick_;
};

// The splash picture, closed by its 5 s timer, a tap or a key.
class SplashDialog : public QDialog {
  Q_OBJECT
 public:
  SplashDialog(const QString& pictureFile, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override { accept(); }
  void keyPressEvent(QKeyEvent*) override { accept(); }

 private:
  QImage picture_;
};

// "DISCLAIMER" with "Accept" (1) and "EXIT" (2). Only Accept accepts:
// Escape and the window manager's close end it as EXIT does.
class DisclaimerDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAccept = 1;
  static constexpr int kExit = 2;
  explicit DisclaimerDialog(QWidget* parent = nullptr);
  void reject() override { done(kExit); }
};

}  // namespace glidex
