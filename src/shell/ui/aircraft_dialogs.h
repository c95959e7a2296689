// The aircraft dialogs of the main window's commands: "Setup A/c" (the
// aircraft setup, and on OK the choice of the active aircraft with the wind
// pass over the plan) and "Fuel" (the fuel plan).
#pragma once

#include <QWidget>

#include "display/ui/dialog_table.h"
#include "platform/messages.h"
#include "shell/device_session.h"
#include "shell/shell_host.h"

namespace glidex {

// What the aircraft dialogs work on; everything outlives the table.
struct AircraftDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  ShellHost& host;  // its title strip names the open dialog
  DeviceSession& session;
  Messages& messages;
};

// Registers "Setup A/c" and "Fuel".
//
// "Setup A/c" closed with OK and an aircraft selected: when it is not the
// active one, asks "make active a/c?" under its registration and on Yes makes
// it active (the setting "AcReg", saved); then, either way, recomputes the
// plan's legs with the active aircraft's speeds and reloads its values. "X"
// keeps the active aircraft and the legs, and only reloads the active
// aircraft's values, which its dialogs may have changed.
void RegisterAircraftDialogs(DialogTable& table, AircraftDialogParts parts);

}  // namespace glidex
