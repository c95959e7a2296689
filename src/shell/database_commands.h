// The navigation database commands of Tools, Database: add, edit, list,
// new, open and delete.
#pragma once

#include "shell/commands.h"

namespace glidex {

class Dispatcher;

namespace database_commands {

// "Open" and "New": another database made current leaves the navigation
// arrays stale.
void OpenDatabase(Dispatcher& d, CommandId command);

}  // namespace database_commands
}  // namespace glidex
