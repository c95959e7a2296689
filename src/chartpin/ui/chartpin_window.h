// The desktop calibration program's window: the menus, loading a bitmap,
// the view over it, the calibration sequence and the files it writes.
#pragma once

#include <QMainWindow>
#include <functional>

#include "chartpin/chartpin_session.h"
#include "platform/messages.h"

class QAction;
class QLabel;

namespace glidex {

class ChartView;

// What the window asks of the desktop, replaceable in tests.
struct ChartpinDesktop {
  // The open-file dialog: the chosen path, or "" when cancelled.
  std::function<QString(QWidget* parent)> chooseBitmap;
  // The exclamation beep at a calibration click.
  std::function<void()> beep;
};

// The desktop's own open-file dialog and beep.
ChartpinDesktop RealDesktop();

class ChartpinWindow : public QMainWindow {
  Q_OBJECT
 public:
  ChartpinWindow(Messages& messages, ChartpinDesktop desktop);

  const ChartpinSession& Session() const { return session_; }
  ChartView* View() const { return view_; }
  QAction* CalibrateAction() const { return calibrate_; }
  // The status line's text (the pending corner's prompt while calibrating).
  QString StatusText() const;

  // "Load map": the open-file dialog, then the bitmap chosen.
  void LoadMap();
  // Loads the bitmap at `path` and shows it; on failure says why and keeps
  // the map shown before. Returns whether it loaded.
  bool OpenBitmap(const QString& path);
  // "Calibrate": the north-east corner becomes pending.
  void Calibrate();
  void ShowHelp();
  void ShowAbout();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RecordLargestView();
  void SizeWindowForMap();
  void ViewResized(QSize size);
  // Builds the chart tiles the view shows after its centre or size changed.
  void PrepareView();
  void CalibrationClick(QPoint at);
  void EnterCoordinates(PixelPoint pixel);
  void WriteCalibration();
  void PromptPendingCorner();
  void ShowState();

  Messages& messages_;
  ChartpinDesktop desktop_;
  ChartpinSession session_;
  ChartView* view_;
  QLabel* status_;
  QAction* calibrate_;
  QWidget* help_ = nullptr;
  bool dialogOpen_ = false;
  int chromeWidth_ = 0, chromeHeight_ = 0;  // window size less the drawing area
};

}  // namespace glidex
