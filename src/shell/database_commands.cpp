/*
 * Runs a database dialog and, when it reports success, marks the navigation arrays stale.
 */
#include "shell/database_commands.h"

#include "shell/dispatcher.h"

namespace glidex::database_commands {

void OpenDatabase(Dispatcher& d, CommandId command) {
  if (d.Host().RunDialog(command)) d.State().navArraysStale = true;
}

}  // namespace glidex::database_commands
