#include "shell/dispatcher.h"

#include "display/screen_layout.h"
#include "planning/plan_edit.h"
#include "planning/plan_passes.h"
#include "planning/sim_plan_reader.h"
#include "shell/commands.h"
#include "shell/menu_layout.h"
#include "store/db_access.h"
#include "store/plan_sector.h"

namespace glidex {

using namespace cmd;

Dispatcher::Dispatcher(ShellContext ctx, ShellHost& host) : ctx_(std::move(ctx)), host_(host) {}

bool Dispatcher::Enabled(int command) const {
  auto it = enabled_.find(command);
  return it == enabled_.end() ? !InitiallyGreyed(command) : it->second;
}

void Dispatcher::Enable(int command, bool enabled) {
  enabled_[command] = enabled;
  host_.SetCommandEnabled(command, enabled);
}

void Dispatcher::Start() {
  for (int c : MenuCommands()) Enable(c, !InitiallyGreyed(c));
  for (int c : {kZoomIn, kZoomOut, kCentre}) Enable(c, false);
  host_.SetTitle(ProducerTitle(ProducerMode::kNone));
}

void Dispatcher::ResetHome() {
  state_.homeX = kMapHome;
  state_.homeY = kMapHome;
  state_.pan = 0;
}

void Dispatcher::StopProducer() {
  switch (ctx_.producers.Mode()) {
    case ProducerMode::kLiveGps: Command(kDisconnectGps); break;
    case ProducerMode::kSimulator: Command(kStopSimulation); break;
    case ProducerMode::kPlayback: Command(kStopPlayback); break;
    default: break;
  }
}

void Dispatcher::EndProgram() {
  SaveSettings(ctx_.session.registry, ctx_.session.settings, ctx_.messages);
  StopProducer();
  host_.CloseWindow();
}

bool Dispatcher::RefuseOutsideMovingViews(const char* refusal) {
  if (state_.view == View::kInstrument || state_.view == View::kMap) return false;
  ctx_.messages.Warning(refusal);
  return true;
}

void Dispatcher::CommonRestore(int stopCommand) {
  Enable(stopCommand, false);
  for (int c : {kConnectGps, kStartSimulation, kPlaybackNorm, kPlaybackFast}) Enable(c, true);
  Enable(kNextWpt, false);
  Enable(kGpsData, false);
}

void Dispatcher::ConnectGps() {
  if (RefuseOutsideMovingViews(kConnectRefusal)) return;
  Settings& s = ctx_.session.settings;
  GpsPortSettings port{s.commPort, s.baudRate, s.recordGPSdata, s.overwriteGPSdata};
  host_.SetTitle(ProducerTitle(ProducerMode::kLiveGps));
  const std::optional<std::string> report = ctx_.producers.ConnectGps(port);
  // A receiver found as "NavM" runs at 57600, even when its port then fails
  // to open: the setting follows the receiver that was found.
  s.baudRate = port.baudRate;
  if (report) {
    ctx_.messages.Error(*report);
    StopCommand(kDisconnectGps);
    return;
  }
  Enable(kConnectGps, false);
  Enable(kDisconnectGps, true);
  for (int c : {kStartSimulation, kPlaybackNorm, kPlaybackFast}) Enable(c, false);
  Enable(kNextWpt, true);
  Enable(kGpsData, true);
}

void Dispatcher::StartSimulation() {
  if (RefuseOutsideMovingViews(kSimulationRefusal)) return;
  if (ctx_.producers.Mode() == ProducerMode::kLiveGps || ctx_.producers.Mode() == ProducerMode::kSimulator)
    return;
  if (ctx_.cancelDirectTo) ctx_.cancelDirectTo();
  ctx_.producers.StartSimulation(
      MakeSimSectorReader(ctx_.session.store.File(), ctx_.session.settings.cuPlanName), ctx_.directLeg);
  Enable(kStartSimulation, false);
  Enable(kStopSimulation, true);
  for (int c : {kConnectGps, kPlaybackNorm, kPlaybackFast}) Enable(c, false);
  host_.SetTitle(ProducerTitle(ProducerMode::kSimulator));
  ResetHome();
}

void Dispatcher::StartPlayback(bool fast) {
  // A refused "Playback (Fast)" leaves the speed alone, so that a later
  // "Playback (Norm)" plays at the normal speed.
  if (RefuseOutsideMovingViews(kPlaybackRefusal)) return;
  if (fast) ctx_.producers.SetFast(true);
  ctx_.producers.StartPlayback(fast);
  host_.SetTitle(ProducerTitle(ProducerMode::kPlayback));
  for (int c : {kConnectGps, kDisconnectGps, kStartSimulation, kPlaybackNorm, kPlaybackFast}) Enable(c, false);
  Enable(kStopPlayback, true);
  Enable(kNextWpt, true);
  Enable(kGpsData, true);
}

void Dispatcher::StopCommand(int command) {
  switch (command) {
    case kDisconnectGps:
      ctx_.producers.DisconnectGps();
      host_.SetTitle(ProducerTitle(ProducerMode::kNone));
      CommonRestore(kDisconnectGps);
      break;
    case kStopSimulation:
      ctx_.producers.StopSimulation();
      host_.SetTitle(ProducerTitle(ProducerMode::kNone));
      Enable(kStopSimulation, false);
      for (int c : {kStartSimulation, kConnectGps, kPlaybackNorm, kPlaybackFast}) Enable(c, true);
      break;
    case kStopPlayback:
      ctx_.producers.StopPlayback();
      host_.SetTitle(ProducerTitle(ProducerMode::kNone));
      CommonRestore(kStopPlayback);
      break;
  }
}

void Dispatcher::ShowPlan() {
  state_.view = View::kPlan;
  for (auto c : {ChildWindow::kTopStrip, ChildWindow::kBottomStrip, ChildWindow::kPositionText,
                 ChildWindow::kScaleText})
    host_.ShowChild(c, false);
  if (ctx_.cancelDirectTo) ctx_.cancelDirectTo();
  StopProducer();
  host_.ShowChild(ChildWindow::kSectorList, true);
  Enable(kScaleIn, false);
  Enable(kScaleOut, false);
  for (int c : {kZoomIn, kZoomOut, kCentre}) Enable(c, false);
  SetZoomPressed();
  host_.ViewEntered();
  host_.Repaint(true);
}

void Dispatcher::SetZoomButtons() {
  if (state_.view == View::kMap) {
    Enable(kZoomIn, state_.mapZoom < kMaxMapZoom);
    Enable(kZoomOut, state_.mapZoom > kMinMapZoom);
  } else {
    Enable(kZoomIn, state_.range < kMaxRange);
    Enable(kZoomOut, state_.range > kMinRange);
  }
  SetZoomPressed();
}

bool Dispatcher::Pressed(int command) const {
  // Both zoom buttons show pressed while the chart is shown at its own size.
  return (command == kZoomIn || command == kZoomOut) && state_.view == View::kMap &&
         state_.mapZoom == 1.0;
}

void Dispatcher::SetZoomPressed() {
  for (int c : {kZoomIn, kZoomOut}) host_.SetToolPressed(c, Pressed(c));
}

void Dispatcher::ShowMap() {
  const Settings& s = ctx_.session.settings;
  state_.view = View::kMap;
  host_.ShowChild(ChildWindow::kTopStrip, true);
  host_.ShowChild(ChildWindow::kBottomStrip, true);
  host_.MoveChild(ChildWindow::kPositionText, 42, 24, 158, 16);
  host_.ShowChild(ChildWindow::kPositionText, s.shlinmap);
  host_.ShowChild(ChildWindow::kScaleText, s.shsinmap);
  state_.geometry.roseY = 140;
  host_.ShowChild(ChildWindow::kSectorList, false);
  Enable(kScaleIn, true);
  Enable(kScaleOut, true);
  SetZoomButtons();
  Enable(kCentre, true);
  host_.ViewEntered();
  host_.Repaint(true);
}

void Dispatcher::ShowInstrument(InstrumentKind kind) {
  const Settings& s = ctx_.session.settings;
  state_.view = View::kInstrument;
  state_.instrument = kind;
  host_.ShowChild(ChildWindow::kTopStrip, true);
  host_.ShowChild(ChildWindow::kBottomStrip, true);
  host_.MoveChild(ChildWindow::kPositionText, 42, kind == InstrumentKind::kHsi ? 24 : 52, 158, 16);
  host_.ShowChild(ChildWindow::kPositionText, s.shlinhsi);
  host_.ShowChild(ChildWindow::kScaleText, s.shsinhsi);
  state_.geometry = kind == InstrumentKind::kHsi ? kHsiGeometry : kVyraGeometry;
  if (state_.navArraysStale) host_.LoadNavArrays();
  host_.ShowChild(ChildWindow::kSectorList, false);
  Enable(kScaleIn, false);
  Enable(kScaleOut, false);
  SetZoomButtons();
  host_.ViewEntered();
  host_.Repaint(true);
}

void Dispatcher::Zoom(int direction) {
  if (state_.view == View::kMap) {
    state_.mapZoom = direction > 0 ? std::min(state_.mapZoom * 2, kMaxMapZoom)
                                   : std::max(state_.mapZoom / 2, kMinMapZoom);
  } else if (state_.view == View::kInstrument) {
    state_.range = direction > 0 ? std::min(state_.range + kRangeStep, kMaxRange)
                                 : std::max(state_.range - kRangeStep, kMinRange);
  } else {
    return;
  }
  SetZoomButtons();
  host_.Repaint(false);
}

void Dispatcher::PlanChanged() {
  state_.navArraysStale = true;
  StopProducer();
  ShowPlan();
}

void Dispatcher::NextWaypoint() {
  uint32_t count = 0;
  Database plan = OpenStoreDatabase(ctx_.session.store, ctx_.messages, ctx_.session.settings.cuPlanName,
                                    kSectorNumberProp, &count);
  if (!plan.Valid()) return;
  int active = ctx_.progress.activeSector.load();
  if (active < static_cast<int>(count) - 1) ctx_.progress.activeSector.store(active + 1);
}

void Dispatcher::ApplyDisplaySwitches() {
  const Settings& s = ctx_.session.settings;
  if (state_.view == View::kInstrument) {
    host_.ShowChild(ChildWindow::kPositionText, s.shlinhsi);
    host_.ShowChild(ChildWindow::kScaleText, s.shsinhsi);
  } else if (state_.view == View::kMap) {
    host_.ShowChild(ChildWindow::kPositionText, s.shlinmap);
    host_.ShowChild(ChildWindow::kScaleText, s.shsinmap);
  }
}

void Dispatcher::SetPlanHasSectors(bool hasSectors) {
  for (int c : {kMap, kHsi, kVyra, kDeleteSector, kInsertSector, kEditSector, kReversePlan})
    if (Enabled(c) != hasSectors) Enable(c, hasSectors);
}

void Dispatcher::Command(int command, int notify) {
  state_.lastCommand = command;
  if (notify == 1) {
    int selection = host_.SectorListSelection();
    if (selection >= 0) state_.highlighted = selection;
    host_.RepaintSectorArea();
  }
  if (command == 0) return;  // the sector list itself is no command
  PlanContext plan = ctx_.session.PlanCtx(ctx_.messages);
  switch (command) {
    case kClose:
    case kExit: EndProgram(); break;
    case kZoomIn: Zoom(+1); break;
    case kZoomOut: Zoom(-1); break;
    case kCentre:
      ResetHome();
      host_.Repaint(true);
      break;
    case kScaleIn:
    case kScaleOut:
      state_.scaleRequest = command == kScaleIn ? 1 : -1;
      host_.Repaint(true);
      break;
    case kPlan: ShowPlan(); break;
    case kMap: ShowMap(); break;
    case kHsi: ShowInstrument(InstrumentKind::kHsi); break;
    case kVyra: ShowInstrument(InstrumentKind::kVyra); break;
    case kConnectGps: ConnectGps(); break;
    case kStartSimulation: StartSimulation(); break;
    case kPlaybackFast:
    case kPlaybackNorm: StartPlayback(command == kPlaybackFast); break;
    case kDisconnectGps:
    case kStopSimulation:
    case kStopPlayback: StopCommand(command); break;
    case kNextWpt: NextWaypoint(); break;
    case kHelp: host_.ShowHelp(); break;
    case kReversePlan:
      if (!ctx_.messages.Ask("Reverse current plan?")) break;
      ReversePlan(plan);
      PlanChanged();
      ResetHome();
      break;
    case kDeleteSector:
      if (!ctx_.messages.Ask("Delete highlighted sector?")) break;
      state_.navArraysStale = true;
      StopProducer();
      DeletePlanSector(plan, state_.highlighted);
      if (state_.highlighted > 1) --state_.highlighted;
      ShowPlan();
      ResetHome();
      break;
    case kInsertSector:
      state_.insertMode = true;
      if (ctx_.messages.Ask("Insert after highlighted sector?") && host_.RunDialog(kNewSector)) {
        state_.navArraysStale = true;
        StopProducer();
        RecomputePlan(plan, false);
        ShowPlan();
        ResetHome();
      }
      state_.insertMode = false;
      break;
    case kNewSector:
      if (host_.RunDialog(command)) PlanChanged();
      break;
    case kEditSector:
      state_.editMode = true;
      if (host_.RunDialog(command)) PlanChanged();
      state_.editMode = false;
      break;
    case kNewPlan:
      if (host_.RunDialog(command)) {
        PlanChanged();
        ResetHome();
      }
      break;
    case kOpenPlan:
      if (host_.RunDialog(command)) {
        state_.navArraysStale = true;
        RecomputePlanWinds(plan, true);
        StopProducer();
        ShowPlan();
        ResetHome();
      }
      break;
    case kDeletePlan:
    case kWindTable:
    case kSetupAircraft:
      host_.RunDialog(command);
      ShowPlan();
      break;
    case kWtBal:
      host_.RunDialog(command);
      ShowPlan();
      break;
    case kPreferences:
      if (host_.RunDialog(command)) ApplyDisplaySwitches();
      break;
    case kDbOpen:
      if (host_.RunDialog(command)) state_.navArraysStale = true;
      break;
    case kMapsLoad:
      if (!host_.RunDialog(command)) break;
      StopProducer();
      state_.view = View::kCalibrationLoad;
      ResetHome();
      host_.ShowChild(ChildWindow::kSectorList, false);
      Enable(kCalibrateNe, true);
      Enable(kCalibrateSw, true);
      Enable(kScaleIn, false);
      Enable(kScaleOut, false);
      for (int c : {kZoomIn, kZoomOut, kCentre}) Enable(c, false);
      SetZoomPressed();
      for (auto c : {ChildWindow::kPositionText, ChildWindow::kScaleText, ChildWindow::kTopStrip,
                     ChildWindow::kBottomStrip})
        host_.ShowChild(c, false);
      host_.Repaint(false);
      break;
    default:
      host_.RunDialog(command);  // the small dialogs and the calculators
      break;
  }
}

void Dispatcher::KeyUp(int keyCode) {
  const Settings& s = ctx_.session.settings;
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
      if (up ? state_.mapZoom < kMaxMapZoom : state_.mapZoom > kMinMapZoom) Command(up ? kZoomIn : kZoomOut);
    } else if (state_.view == View::kInstrument) {
      if (up ? state_.range < kMaxRange : state_.range > kMinRange) Command(up ? kZoomIn : kZoomOut);
    }
  }
  if (keyCode == key::kLeft) Command(kScaleIn);
  if (keyCode == key::kRight) Command(kScaleOut);
  if (keyCode == key::kSelect) Command(kCentre);
}

void Dispatcher::StylusDown(int x, int y) {
  if (state_.view == View::kPlan || state_.view == View::kInstrument || state_.view == View::kMap) {
    state_.anchorX = x;
    state_.anchorY = y;
    if (InDataBoxToggleArea(x, y)) state_.dataBoxToggle = !state_.dataBoxToggle;
  }
}

void Dispatcher::StylusDrag(int x, int y) {
  if (state_.view != View::kMap) return;
  state_.homeX += x - state_.anchorX;
  state_.homeY += y - state_.anchorY;
  state_.anchorX = x;
  state_.anchorY = y;
  state_.pan = 0;  // the MAP view keeps its pan from the home point
  host_.Repaint(false);
}

}  // namespace glidex
