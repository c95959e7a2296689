// The passes that recompute every sector of the current plan: after the wind
// table or the aircraft changes (winds), after a sector is inserted or
// deleted (full, with re-chaining), and the reversal of the plan. Each pass is
// one transaction: it completes or leaves the plan as it was.
#pragma once

#include "planning/plan_context.h"

namespace glidex {

// Recomputes wind, heading, ground speed, time and fuel of every sector from
// its stored track and distance. With `useAircraftSpeeds` each sector's TAS
// becomes the aircraft's speed for its phase; otherwise the stored TAS stays.
// Returns false when the pass did not run (no aircraft, aircraft not found,
// no plan or an empty plan, or a store failure).
bool RecomputePlanWinds(PlanContext& ctx, bool useAircraftSpeeds);

// True when the current aircraft (ctx.acReg) can be read, as every pass
// needs; nothing is shown either way.
bool CurrentAircraftFound(PlanContext& ctx);

// As RecomputePlanWinds, and also makes each sector start where the previous
// one ends and recomputes its track and distance.
bool RecomputePlan(PlanContext& ctx, bool useAircraftSpeeds);

// Reverses the plan: the last sector becomes the first, each sector's ends
// swap, climb and descent swap, and the sectors are numbered 1, 51, 101, ...
bool ReversePlan(PlanContext& ctx);

// The sector-number step for renumbering `count` sectors 1, 1 + step, ...
// within the 16-bit range: 50, or less for very long plans.
int RenumberStep(int count);

}  // namespace glidex
