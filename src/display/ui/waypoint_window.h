// The waypoint information window, opened by a tap on a waypoint of the HSI
// or VYRA display: the waypoint's type, frequency, direct magnetic track and
// distance, and the "Goto waypoint" / "Resume plan" button. It closes by
// itself kWaypointInfoCloseMs after it opens, or with OK or Cancel.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "planning/direct_to.h"

namespace glidex {

class WaypointWindow : public QDialog {
  Q_OBJECT
 public:
  // `info` fills the window (BuildWaypointInfo); `press` runs the button
  // (PressDirectToButton) and returns whether a direct-to is active
  // afterwards, which sets the button's text. The window stays open after
  // a press.
  //   info: the texts and the button's visibility and text.
  //   press: the button's action; called on the interface thread.
  //   parent: the owner window; may be null.
  WaypointWindow(const WaypointInfo& info, std::function<bool()> press, QWidget* parent = nullptr);

  QString TrackText() const { return track_->text(); }
  QString DistanceText() const { return distance_->text(); }
  QString FrequencyText() const { return frequency_->text(); }
  QString TypeText() const { return type_->text(); }
  QPushButton* Button() const { return button_; }
  const QTimer& CloseTimer() const { return closeTimer_; }

 private:
  void Press();

  std::function<bool()> press_;
  QLabel* track_;
  QLabel* distance_;
  QLabel* frequency_;
  QLabel* type_;
  QPushButton* button_;
  QTimer closeTimer_;
};

}  // namespace glidex
