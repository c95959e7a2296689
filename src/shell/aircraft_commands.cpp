/*
 * Both commands run the given command's dialog through the dispatcher's host, then show the PLAN
 * view.
 */
#include "shell/aircraft_commands.h"

#include "shell/dispatcher.h"

namespace glidex::aircraft_commands {

void SetupAircraft(Dispatcher& d, CommandId command) {
  d.Host().RunDialog(command);
  d.ShowPlan();
}

void WeightAndBalance(Dispatcher& d, CommandId command) {
  d.Host().RunDialog(command);
  d.ShowPlan();
}

}  // namespace glidex::aircraft_commands
