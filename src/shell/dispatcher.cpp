/*
 * Turns command ids, key releases and stylus events into changes of ShellState, into the enabled
 * and pressed look of menu items and tool buttons, and into calls on the ShellHost window. Command
 * records the command, can copy the sector list's selection, then runs the handler that
 * FindCommand returns from the command table. Keys and most taps go back through Command, so the
 * handlers stay the one place where actions happen. Enable keeps enabled_ and the host in step,
 * and Enabled reads only enabled_. StopProducer sends the stop command that matches the producer
 * mode, and ShowPlan, PlanChanged and EndProgram build on it.
 */
#include "shell/dispatcher.h"

#include "display/screen_layout.h"
#include "shell/command_table.h"
#include "planning/plan_edit.h"
#include "planning/plan_passes.h"
#include "planning/sim_plan_reader.h"
#include "shell/commands.h"
#include "shell/menu_layout.h"

namespace glidex {

using namespace cmd;

Dispatcher::Dispatcher(ShellContext ctx, ShellHost& host) : ctx_(std::move(ctx)), host_(host) {}

bool Dispatcher::Enabled(CommandId command) const {
  auto it = enabled_.find(command);
  // A command never passed to Enable reports the opposite of InitiallyGreyed, so enabled_ holds
  // only overrides of the defaults.
  return it == enabled_.end() ? !InitiallyGreyed(command) : it->second;
}

void Dispatcher::Enable(CommandId command, bool enabled) {
  // The map is written before the host is told, so Enabled agrees with what the window shows.
  enabled_[command] = enabled;
  host_.SetCommandEnabled(command, enabled);
}

void Dispatcher::Start() {
  for (CommandId c : MenuCommands()) Enable(c, !InitiallyGreyed(c));
  // This runs after the menu loop, so zoom and centre end greyed even when the menus list them.
  for (CommandId c : {kZoomIn, kZoomOut, kCentre}) Enable(c, false);
  host_.SetTitle(ProducerTitle(ProducerMode::kNone));
}

void Dispatcher::ResetHome() {
  state_.homeX = kMapHome;
  state_.homeY = kMapHome;
  state_.pan = 0;
}

void Dispatcher::StopProducer() {
  switch (ctx_.producers.Mode()) {
    // Goes through Command so that the stop handler from the command table runs, as it would from
    // the menu; this also makes the stop command the lastCommand.
    case ProducerMode::kLiveGps: Command(kDisconnectGps); break;
    case ProducerMode::kSimulator: Command(kStopSimulation); break;
    case ProducerMode::kPlayback: Command(kStopPlayback); break;
    default: break;
  }
}

void Dispatcher::EndProgram() {
  // Settings are saved before the producer is stopped, and the window is closed last.
  SaveSettings(ctx_.session.registry, ctx_.session.settings, ctx_.messages);
  StopProducer();
  host_.CloseWindow();
}

bool Dispatcher::RefuseOutsideMovingViews(const char* refusal) {
  // Returns false in the moving views, so a caller goes on only on false.
  if (state_.view == View::kInstrument || state_.view == View::kMap) return false;
  ctx_.messages.Warning(refusal);
  return true;
}

void Dispatcher::ShowPlan() {
  state_.view = View::kPlan;
  for (auto c : {ChildWindow::kTopStrip, ChildWindow::kBottomStrip, ChildWindow::kPositionText,
                 ChildWindow::kScaleText})
    host_.ShowChild(c, false);
  // cancelDirectTo is a std::function that may be empty, so it is tested before the call.
  if (ctx_.cancelDirectTo) ctx_.cancelDirectTo();
  StopProducer();
  host_.ShowChild(ChildWindow::kSectorList, true);
  Enable(kScaleIn, false);
  Enable(kScaleOut, false);
  for (CommandId c : {kZoomIn, kZoomOut, kCentre}) Enable(c, false);
  // In the PLAN view Pressed is false for both zoom buttons, so they show unpressed.
  SetZoomPressed();
  host_.ViewEntered();
  host_.Repaint(true);
}

void Dispatcher::SetZoomButtons() {
  if (state_.view == View::kMap) {
    // At the limit the button greys: with mapZoom equal to kMaxMapZoom, zoom in is disabled and
    // zoom out stays enabled.
    Enable(kZoomIn, state_.mapZoom < kMaxMapZoom);
    Enable(kZoomOut, state_.mapZoom > kMinMapZoom);
  } else {
    Enable(kZoomIn, state_.range < kMaxRange);
    Enable(kZoomOut, state_.range > kMinRange);
  }
  SetZoomPressed();
}

bool Dispatcher::Pressed(CommandId command) const {
  // Both zoom buttons show pressed while the chart is shown at its own size.
  return (command == kZoomIn || command == kZoomOut) && state_.view == View::kMap &&
         state_.mapZoom == 1.0;
}

void Dispatcher::SetZoomPressed() {
  for (CommandId c : {kZoomIn, kZoomOut}) host_.SetToolPressed(c, Pressed(c));
}

void Dispatcher::PlanChanged() {
  state_.navArraysStale = true;
  StopProducer();
  ShowPlan();
}

void Dispatcher::SetPlanHasSectors(bool hasSectors) {
  for (CommandId c : {kMap, kHsi, kVyra, kDeleteSector, kInsertSector, kEditSector, kReversePlan})
    if (Enabled(c) != hasSectors) Enable(c, hasSectors);
}

void Dispatcher::Command(CommandId command, int notify) {
  state_.lastCommand = command;
  // Only notify 1 copies the list's selection; a negative selection (none) keeps the previous
  // highlight, but the sector area is still repainted.
  if (notify == 1) {
    int selection = host_.SectorListSelection();
    if (selection >= 0) state_.highlighted = selection;
    host_.RepaintSectorArea();
  }
  // A command without a table entry runs nothing, though lastCommand has already been set to it.
  if (const CommandInfo* info = FindCommand(command)) info->handler(*this, command);
}

void Dispatcher::KeyUp(int keyCode) {
  const Settings& s = ctx_.session.settings;
  // The four hardware buttons switch views only when hot keys are enabled in the settings; the
  // arrow and select keys below always act.
  if (s.enableHotKeys) {
    switch (keyCode) {
      case key::kApp1: Command(kPlan); break;
      case key::kApp2: Command(kMap); break;
      case key::kApp3: Command(kVyra); break;
      case key::kApp4: Command(kHsi); break;
      default: break;
    }
  }
  if (keyCode == key::kUp || keyCode == key::kDown) {
    bool up = keyCode == key::kUp;
    if (state_.view == View::kMap) {
      // The bound is checked here, so the zoom command is not sent at the limit, in the same way
      // SetZoomButtons greys the buttons there.
      if (up ? state_.mapZoom < kMaxMapZoom : state_.mapZoom > kMinMapZoom) Command(up ? kZoomIn : kZoomOut);
    } else if (state_.view == View::kInstrument) {
      if (up ? state_.range < kMaxRange : state_.range > kMinRange) Command(up ? kZoomIn : kZoomOut);
    }
  }
  // Left, right and select send their commands in every view; the handlers decide what they do.
  if (keyCode == key::kLeft) Command(kScaleIn);
  if (keyCode == key::kRight) Command(kScaleOut);
  if (keyCode == key::kSelect) Command(kCentre);
}

void Dispatcher::StylusDown(int x, int y) {
  if (state_.view == View::kPlan || state_.view == View::kInstrument || state_.view == View::kMap) {
    state_.anchorX = x;
    state_.anchorY = y;
    // Each stylus down inside the toggle area flips dataBoxToggle once, whatever the drag that
    // follows.
    if (InDataBoxToggleArea(x, y)) state_.dataBoxToggle = !state_.dataBoxToggle;
  }
}

void Dispatcher::StylusDrag(int x, int y) {
  if (state_.view != View::kMap) return;
  // Only the movement since the last event is added: with the anchor at (100, 100), a drag to
  // (110, 95) moves home by (+10, -5), and the anchor moves so the next event adds only new
  // movement.
  state_.homeX += x - state_.anchorX;
  state_.homeY += y - state_.anchorY;
  state_.anchorX = x;
  state_.anchorY = y;
  state_.pan = 0;  // the MAP view keeps its pan from the home point
  host_.Repaint(false);
}

// Shared by every command whose handler only asks the host to run the dialog of that command id.
void OpenDialog(Dispatcher& d, CommandId command) { d.Host().RunDialog(command); }

}  // namespace glidex
