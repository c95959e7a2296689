// The one table of the main window's commands: for each command where it
// appears (menu, submenu, separator), its label, its state when the window
// opens, and the handler the dispatcher runs. The menus are built from it
// (menu_layout.h) and the dispatcher dispatches through it.
//
// The handlers live by feature: view_commands, producer_commands,
// plan_commands, database_commands, aircraft_commands and utility_commands.
// A handler that runs its command's dialog asks ShellHost::RunDialog; the
// dialog itself is registered by its feature in the window's DialogTable
// (display/ui/dialog_table.h).
#pragma once

#include <span>
#include <string_view>

#include "shell/commands.h"

namespace glidex {

class Dispatcher;

// What a command does; `command` is the command run (several commands share
// a handler).
using CommandHandler = void (*)(Dispatcher& dispatcher, CommandId command);

enum class InitialState {
  kEnabled,
  kGreyed,           // greyed until the producer or view state enables it
  kNotYetAvailable,  // its dialog is not built yet: greyed for good, with a tooltip
};

// The tooltip of a command that is not available yet.
inline constexpr std::string_view kNotAvailableTip = "Not available in this version yet";

struct CommandInfo {
  CommandId id;
  MenuId menu;                   // kToolBar for the tool buttons, kNone for the close command
  const char* submenu;           // the submenu's title, or nullptr for the menu itself
  bool separatorBefore;          // a separator precedes the item; on a submenu's
                                 // first item, it precedes the submenu
  const char* label;             // as shown; the tool buttons' tooltip
  InitialState initial;
  CommandHandler handler;
  const char* glyph = nullptr;   // the tool buttons' face
};

// Every command, each once, in menu order (the menus in the order of the menu
// bar, then the tool buttons and the close command).
std::span<const CommandInfo> CommandTable();

// The row of `command`; nullptr for kNone.
const CommandInfo* FindCommand(CommandId command);

// Whether `command` is greyed when the window opens (kGreyed only: the
// dispatcher enables and greys these by the producer and view state).
bool InitiallyGreyed(CommandId command);

// Whether the dialog of `command` is not built yet.
bool NotYetAvailable(CommandId command);

}  // namespace glidex
