// The aircraft commands: aircraft setup, weight and balance, fuel plan.
#pragma once

#include "shell/commands.h"

namespace glidex {

class Dispatcher;

namespace aircraft_commands {

// "Setup A/c": the aircraft setup, then the PLAN view (the legs follow the
// aircraft chosen).
void SetupAircraft(Dispatcher& d, CommandId command);
// "Wt. Bal": the loading and weight-and-balance dialogs, then the PLAN view.
void WeightAndBalance(Dispatcher& d, CommandId command);

}  // namespace aircraft_commands
}  // namespace glidex
