// A view the main window paints in its client area and hands taps and drags
// to. The window owns one of each and chooses by the current view.
#pragma once

#include <QPainter>

#include "display/ui/dialog_table.h"

namespace glidex {

class MovingView {
 public:
  virtual ~MovingView() = default;
  // Paints the client area (240 x 268 logical pixels) on the interface thread.
  // Only draws: what it draws was made ready by Entered and Update.
  virtual void Paint(QPainter& p) = 0;
  // Makes the next paint ready, on the interface thread, before the window
  // asks for a repaint: after a navigation step or a command.
  virtual void Update() {}
  // A stylus press (after the dispatcher has seen it) and a move with the
  // stylus down (in the MAP view after the dispatcher has moved the home
  // point by it), in client-area pixels.
  virtual void Tap(int x, int y) { (void)x, (void)y; }
  virtual void Drag(int x, int y) { (void)x, (void)y; }
  // The view has just been entered (its geometry and state are set).
  virtual void Entered() {}
  // Registers the dialogs the view owns (map loading and calibration, for
  // instance) in the main window's table; the table outlives the view's use
  // of it, so openers may refer to the view.
  virtual void RegisterDialogs(DialogTable& table) { (void)table; }
};

}  // namespace glidex
