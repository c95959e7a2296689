/*
 * Each function handles one command through the Dispatcher: it updates the shared ShellState,
 * shows, hides or moves the host's child windows, enables the commands that fit the new view, and
 * repaints. Map and Instrument are entered alike but differ in geometry, in whether Scale works,
 * and in where the position text sits. Zoom changes the map's zoom or the instrument's range;
 * other views ignore it. Calibration loading stops the producer and switches off zoom, centre and
 * scale.
 */
#include "shell/view_commands.h"

#include <algorithm>

#include "shell/dispatcher.h"
#include "store/db_access.h"
#include "store/plan_sector.h"

namespace glidex::view_commands {

using namespace cmd;

void Plan(Dispatcher& d, CommandId) { d.ShowPlan(); }

void Map(Dispatcher& d, CommandId) {
  const Settings& s = d.Context().session.settings;
  ShellState& st = d.State();
  ShellHost& host = d.Host();
  st.view = View::kMap;
  host.ShowChild(ChildWindow::kTopStrip, true);
  host.ShowChild(ChildWindow::kBottomStrip, true);
  // The position text sits at y 24 in the map; Instrument puts it at 24 for the HSI and at 52
  // otherwise.
  host.MoveChild(ChildWindow::kPositionText, 42, 24, 158, 16);
  host.ShowChild(ChildWindow::kPositionText, s.showLatLongInMap);
  host.ShowChild(ChildWindow::kScaleText, s.showScaleInMap);
  // Only roseY is set; the other geometry fields keep the values of the view before.
  st.geometry.roseY = 140;
  host.ShowChild(ChildWindow::kSectorList, false);
  d.Enable(kScaleIn, true);
  d.Enable(kScaleOut, true);
  d.SetZoomButtons();
  d.Enable(kCentre, true);
  host.ViewEntered();
  host.Repaint(true);
}

void Instrument(Dispatcher& d, CommandId command) {
  // Any command other than kHsi selects the Vyra instrument.
  const InstrumentKind kind = command == kHsi ? InstrumentKind::kHsi : InstrumentKind::kVyra;
  const Settings& s = d.Context().session.settings;
  ShellState& st = d.State();
  ShellHost& host = d.Host();
  st.view = View::kInstrument;
  st.instrument = kind;
  host.ShowChild(ChildWindow::kTopStrip, true);
  host.ShowChild(ChildWindow::kBottomStrip, true);
  host.MoveChild(ChildWindow::kPositionText, 42, kind == InstrumentKind::kHsi ? 24 : 52, 158, 16);
  host.ShowChild(ChildWindow::kPositionText, s.showLatLongInInstruments);
  host.ShowChild(ChildWindow::kScaleText, s.showScaleInInstruments);
  st.geometry = kind == InstrumentKind::kHsi ? kHsiGeometry : kVyraGeometry;
  // The arrays are loaded only when marked stale, as after a database is chosen at start.
  if (st.navArraysStale) host.LoadNavArrays();
  host.ShowChild(ChildWindow::kSectorList, false);
  // Scale In and Out work only in the map.
  d.Enable(kScaleIn, false);
  d.Enable(kScaleOut, false);
  d.SetZoomButtons();
  host.ViewEntered();
  host.Repaint(true);
}

void Zoom(Dispatcher& d, CommandId command) {
  const bool in = command == kZoomIn;
  ShellState& st = d.State();
  if (st.view == View::kMap) {
    // For example, a zoom of 4 goes to 8 on Zoom In and to 2 on Zoom Out, held between kMinMapZoom
    // and kMaxMapZoom.
    st.mapZoom = in ? std::min(st.mapZoom * 2, kMaxMapZoom) : std::max(st.mapZoom / 2, kMinMapZoom);
  } else if (st.view == View::kInstrument) {
    // The range moves by kRangeStep and is clamped between kMinRange and kMaxRange.
    st.range = in ? std::min(st.range + kRangeStep, kMaxRange) : std::max(st.range - kRangeStep, kMinRange);
  } else {
    return;
  }
  d.SetZoomButtons();
  d.Host().Repaint(false);
}

void Centre(Dispatcher& d, CommandId) {
  d.ResetHome();
  d.Host().Repaint(true);
}

void Scale(Dispatcher& d, CommandId command) {
  // +1 for Scale In; every other command asks for -1.
  d.State().scaleRequest = command == kScaleIn ? 1 : -1;
  d.Host().Repaint(true);
}

void NextWaypoint(Dispatcher& d, CommandId) {
  ShellContext& ctx = d.Context();
  uint32_t count = 0;
  Database plan = OpenStoreDatabase(ctx.session.store, ctx.messages, ctx.session.settings.cuPlanName,
                                    kSectorNumberProp, &count);
  if (!plan.Valid()) return;
  int active = ctx.progress.activeSector.load();
  // The active sector moves on by one but never past the last, count - 1. When the plan has no
  // records, nothing changes.
  if (active < static_cast<int>(count) - 1) ctx.progress.activeSector.store(active + 1);
}

void LoadMapForCalibration(Dispatcher& d, CommandId command) {
  ShellHost& host = d.Host();
  // A declined dialog leaves the view as it was.
  if (!host.RunDialog(command)) return;
  d.StopProducer();
  d.State().view = View::kCalibrationLoad;
  d.ResetHome();
  host.ShowChild(ChildWindow::kSectorList, false);
  d.Enable(kCalibrateNe, true);
  d.Enable(kCalibrateSw, true);
  d.Enable(kScaleIn, false);
  d.Enable(kScaleOut, false);
  // Zoom and centre are switched off while the calibrate commands are on.
  for (CommandId c : {kZoomIn, kZoomOut, kCentre}) d.Enable(c, false);
  d.SetZoomPressed();
  for (auto c : {ChildWindow::kPositionText, ChildWindow::kScaleText, ChildWindow::kTopStrip,
                 ChildWindow::kBottomStrip})
    host.ShowChild(c, false);
  host.Repaint(false);
}

}  // namespace glidex::view_commands
