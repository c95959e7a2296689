// The plan commands: new, open, delete, reverse and import a plan; new, delete,
// insert and edit a sector; the wind table. Every command that changes the
// plan stops the running producer and shows the PLAN view.
#pragma once

#include "shell/commands.h"

namespace glidex {

class Dispatcher;

namespace plan_commands {

void NewPlan(Dispatcher& d, CommandId command);
void OpenPlan(Dispatcher& d, CommandId command);
void ReversePlan(Dispatcher& d, CommandId command);
// "Import plan...": the file chooser and the import; a plan made becomes
// current as an opened one does (navigation arrays stale, the wind pass
// with the aircraft's speeds, producer stopped, the PLAN view).
void ImportPlan(Dispatcher& d, CommandId command);
void NewSector(Dispatcher& d, CommandId command);
void DeleteSector(Dispatcher& d, CommandId command);
void InsertSector(Dispatcher& d, CommandId command);
void EditSector(Dispatcher& d, CommandId command);
// "Delete plan": the dialog, then the PLAN view.
void DialogThenPlan(Dispatcher& d, CommandId command);
// "Wind table": the dialog; on OK the plan's winds, headings, ground speeds,
// times and fuel follow the new table (the stored airspeeds kept); then the
// PLAN view.
void WindTable(Dispatcher& d, CommandId command);

}  // namespace plan_commands
}  // namespace glidex
