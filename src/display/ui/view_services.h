// What the moving views (MAP, HSI, VYRA and the chart calibration display)
// work with, handed to them by the main window. Every member lives as long as
// the window.
#pragma once

#include <functional>

#include "navigation/nav_progress.h"
#include "navigation/nav_step.h"
#include "gps/shared_fix.h"
#include "planning/direct_to.h"
#include "platform/messages.h"
#include "shell/device_session.h"
#include "shell/shell_state.h"

namespace glidex {

struct ViewServices {
  DeviceSession& session;        // settings, object store, device root (interface thread only)
  Messages& messages;
  SharedFix& fix;
  NavProgress& progress;
  DirectToState& directTo;
  ShellState& state;             // view, geometry, range, zoom, home point, data-box toggle
  // What the frames draw: the fix, the plan, the active sector and the
  // solution, left by the navigation step (interface thread only). The
  // views read it and never change it.
  const NavSnapshot& nav;
  // Asks the window to repaint its client area; safe from any thread.
  std::function<void()> requestRepaint;
};

}  // namespace glidex
