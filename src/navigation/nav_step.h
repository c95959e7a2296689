// The navigation step: the one place where navigation moves on. It runs on
// the interface thread when a fix arrives (the producers' repaint request,
// queued onto that thread) and when a moving view is entered. It copies the
// fix (taking the no-fix warning with it), advances the active sector when
// its waypoint is behind, and leaves a snapshot that the views and the
// instrument renderer only read, so that what is drawn and how the route is
// sequenced never depend on which view happens to paint.
#pragma once

#include <cstdint>
#include <memory>

#include "gps/gps_fix.h"
#include "gps/shared_fix.h"
#include "navigation/nav_progress.h"
#include "navigation/nav_solution.h"
#include "planning/direct_to.h"

namespace glidex {

// What a frame of the moving views is drawn from.
struct NavSnapshot {
  std::shared_ptr<const NavPlan> plan = std::make_shared<const NavPlan>();  // never null
  GpsFix fix;                 // the copy the frame shows
  int32_t activeSector = 0;   // 0-based, after this step's advance
  DirectToLeg direct;         // the direct-to leg, when active
  NavSolution nav;            // the solution for `fix` (no polar frame)
  bool invalidSignal = false; // the no-fix warning taken by this step: show the banner
};

// One navigation step.
//   plan: the current plan in sector order (read when the moving view was
//     entered); null counts as an empty plan.
//   direct: the direct-to leg as it is now.
//   movingView: whether MAP, HSI or VYRA is shown. Only then is the no-fix
//     warning taken (it waits for a view to show it) and the sector advanced.
//   fix: the shared fix; its no-fix warning is taken when `movingView`.
//   progress: the active sector; advanced by at most one sector, with its
//     sector-advanced flag set, when the waypoint is behind, another sector
//     follows, no direct-to is flown and the fix came from the running source
//     (not GpsFix::awaitingSource). A concurrent change (e.g. "Next wpt") wins.
NavSnapshot RunNavStep(std::shared_ptr<const NavPlan> plan, const DirectToLeg& direct,
                       bool movingView, SharedFix& fix, NavProgress& progress);

// Brings the snapshot's active sector, direct-to leg and solution up to date
// after a command changed them between fixes ("Next wpt", a direct-to),
// without a new fix, without taking the warning and without advancing.
void RefreshNavSnapshot(const DirectToLeg& direct, const NavProgress& progress, NavSnapshot* snap);

}  // namespace glidex
