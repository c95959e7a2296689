// The small "please wait" dialog shown while the navigation arrays and the
// airspace are rebuilt on entering the HSI or VYRA view.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

namespace glidex {

// Delay between opening the dialog and starting the load, so that the
// message is on screen before the long load blocks the interface thread.
inline constexpr int kNavArraysLoadDelayMs = 50;

class NavArraysDialog : public QDialog {
  Q_OBJECT
 public:
  // The dialog shows "Initialising VYRA arrays - please wait"; once open for
  // kNavArraysLoadDelayMs it runs `load` and closes itself (accepted).
  //   load: the rebuild, run once on the interface thread.
  //   parent: the owner window; may be null.
  NavArraysDialog(std::function<void()> load, QWidget* parent = nullptr);

 private:
  void RunLoad();

  std::function<void()> load_;
  QTimer timer_;
};

}  // namespace glidex
