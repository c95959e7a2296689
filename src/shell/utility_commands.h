// The program and utility commands: Exit and the close command, Help,
// Preferences, and the E6B calculators, whose calculator follows from the
// command that opened the dialog.
#pragma once

#include <optional>

#include "shell/commands.h"
#include "utils/e6b_dialog.h"

namespace glidex {

class Dispatcher;

namespace utility_commands {

// Exit and the close command: settings saved, producer stopped, window closed.
void EndProgram(Dispatcher& d, CommandId command);
void Help(Dispatcher& d, CommandId command);
// "Preferences": on OK the display switches apply to the view on screen.
void Preferences(Dispatcher& d, CommandId command);

}  // namespace utility_commands

// The E6B calculator a command asks for ("Tools", "E6b utilities"); empty for
// any other command. The dialog reads it from the last command.
std::optional<E6bMode> E6bModeFor(CommandId command);

}  // namespace glidex
