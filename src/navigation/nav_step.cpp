/*
 * Builds the snapshot the moving views draw from: the plan, a copy of the shared fix, the
 * direct-to leg, the active sector and the solution for them. When that solution finds the
 * waypoint behind, the sector advances by one and the solution is computed again.
 * RefreshNavSnapshot recomputes with the snapshot's existing fix and plan.
 */
#include "navigation/nav_step.h"

#include <utility>

namespace glidex {

NavSnapshot RunNavStep(std::shared_ptr<const NavPlan> plan, const DirectToLeg& direct,
                       bool movingView, SharedFix& fix, NavProgress& progress) {
  NavSnapshot snap;
  // A null plan keeps the default empty plan, so the dereferences below stay valid.
  if (plan) snap.plan = std::move(plan);
  snap.fix = movingView ? fix.TakeSnapshot() : fix.Snapshot();
  snap.invalidSignal = movingView && snap.fix.noFix;
  snap.direct = direct;
  snap.activeSector = progress.activeSector.load();
  snap.nav = ComputeNavSolution(*snap.plan, snap.fix, snap.activeSector, direct, nullptr);
  if (movingView && snap.nav.advanceDue && !snap.fix.awaitingSource) {
    // The exchange makes it one step even if "Next wpt" moved it meanwhile.
    int32_t expected = snap.activeSector;
    if (progress.activeSector.compare_exchange_strong(expected, expected + 1)) {
      progress.MarkAdvanced();
      snap.activeSector = expected + 1;
      // Recomputed so the target becomes the next sector's waypoint; if the exchange fails, the
      // earlier solution stands.
      snap.nav = ComputeNavSolution(*snap.plan, snap.fix, snap.activeSector, direct, nullptr);
    }
  }
  return snap;
}

void RefreshNavSnapshot(const DirectToLeg& direct, const NavProgress& progress, NavSnapshot* snap) {
  snap->direct = direct;
  snap->activeSector = progress.activeSector.load();
  snap->nav = ComputeNavSolution(*snap->plan, snap->fix, snap->activeSector, direct, nullptr);
}

}  // namespace glidex
