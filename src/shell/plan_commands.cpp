/*
 * Plan and sector commands that each run a confirmation or the command's dialog through the
 * Dispatcher and, once it is accepted, bring the shell in line with the edited plan. Opening,
 * deleting and inserting mark the navigation arrays stale, stop the producer, rerun a plan pass
 * and show the PLAN view. New, reverse, new-sector and edit hand the refresh to PlanChanged. Most
 * of them then reset the MAP view's home.
 */
#include "shell/plan_commands.h"

#include "planning/plan_edit.h"
#include "planning/plan_passes.h"
#include "shell/dispatcher.h"

namespace glidex::plan_commands {

using namespace cmd;

void NewPlan(Dispatcher& d, CommandId command) {
  if (!d.Host().RunDialog(command)) return;
  d.PlanChanged();
  d.ResetHome();
}

void OpenPlan(Dispatcher& d, CommandId command) {
  if (!d.Host().RunDialog(command)) return;
  ShellContext& ctx = d.Context();
  d.State().navArraysStale = true;
  PlanContext plan = ctx.session.PlanCtx(ctx.messages);
  // The true flag makes the wind pass use the aircraft's speeds; WindTable passes false and keeps
  // the stored airspeeds.
  RecomputePlanWinds(plan, true);
  d.StopProducer();
  d.ShowPlan();
  d.ResetHome();
}

// The command id passed on picks the import dialog; everything after it is OpenPlan's.
void ImportPlan(Dispatcher& d, CommandId command) { OpenPlan(d, command); }

void ReversePlan(Dispatcher& d, CommandId) {
  ShellContext& ctx = d.Context();
  if (!ctx.messages.Ask("Reverse current plan?")) return;
  PlanContext plan = ctx.session.PlanCtx(ctx.messages);
  glidex::ReversePlan(plan);
  d.PlanChanged();
  d.ResetHome();
}

void NewSector(Dispatcher& d, CommandId command) {
  if (d.Host().RunDialog(command)) d.PlanChanged();
}

void DeleteSector(Dispatcher& d, CommandId) {
  ShellContext& ctx = d.Context();
  ShellState& st = d.State();
  if (!ctx.messages.Ask("Delete highlighted sector?")) return;
  st.navArraysStale = true;
  d.StopProducer();
  PlanContext plan = ctx.session.PlanCtx(ctx.messages);
  DeletePlanSector(plan, st.highlighted);
  // The highlight steps back so that it stays on a sector: deleting sector 3 highlights 2, while a
  // highlight of 0 or 1 stays as it is.
  if (st.highlighted > 1) --st.highlighted;
  d.ShowPlan();
  d.ResetHome();
}

void InsertSector(Dispatcher& d, CommandId) {
  ShellContext& ctx = d.Context();
  ShellState& st = d.State();
  // Set before the question so that the new-sector dialog inserts rather than appends; it is
  // cleared again on every path, No and Cancel included.
  st.insertMode = true;
  // The new-sector dialog inserts after the highlighted sector.
  if (ctx.messages.Ask("Insert after highlighted sector?") && d.Host().RunDialog(kNewSector)) {
    st.navArraysStale = true;
    d.StopProducer();
    PlanContext plan = ctx.session.PlanCtx(ctx.messages);
    RecomputePlan(plan, false);
    d.ShowPlan();
    d.ResetHome();
  }
  st.insertMode = false;
}

void EditSector(Dispatcher& d, CommandId command) {
  ShellState& st = d.State();
  st.editMode = true;
  // The sector dialog edits the highlighted sector in place.
  if (d.Context().messages.Ask("Edit highlighted sector?") && d.Host().RunDialog(command)) d.PlanChanged();
  st.editMode = false;
}

void DialogThenPlan(Dispatcher& d, CommandId command) {
  // The dialog's result is ignored, so the PLAN view is shown even after Cancel.
  d.Host().RunDialog(command);
  d.ShowPlan();
}

void WindTable(Dispatcher& d, CommandId command) {
  if (d.Host().RunDialog(command)) {
    ShellContext& ctx = d.Context();
    PlanContext plan = ctx.session.PlanCtx(ctx.messages);
    RecomputePlanWinds(plan, false);
  }
  d.ShowPlan();
}

}  // namespace glidex::plan_commands
