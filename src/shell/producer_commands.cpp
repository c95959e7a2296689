#include "shell/producer_commands.h"

#include "planning/sim_plan_reader.h"
#include "shell/dispatcher.h"

namespace glidex::producer_commands {
namespace {

using namespace cmd;

// After a stop, with the stop command's own number: that command greyed, the
// starts enabled, "Next wpt" and "GPS data" greyed.
void CommonRestore(Dispatcher& d, CommandId stopCommand) {
  d.Enable(stopCommand, false);
  for (CommandId c : {kConnectGps, kStartSimulation, kPlaybackNorm, kPlaybackFast}) d.Enable(c, true);
  d.Enable(kNextWpt, false);
  d.Enable(kGpsData, false);
}

}  // namespace

void ConnectGps(Dispatcher& d, CommandId) {
  if (d.RefuseOutsideMovingViews(kConnectRefusal)) return;
  ShellContext& ctx = d.Context();
  Settings& s = ctx.session.settings;
  GpsPortSettings port{s.commPort, s.baudRate, s.recordGPSdata, s.overwriteGPSdata};
  d.Host().SetTitle(ProducerTitle(ProducerMode::kLiveGps));
  const std::optional<std::string> report = ctx.producers.ConnectGps(port);
  // A receiver found as "NavM" runs at 57600, even when its port then fails
  // to open: the setting follows the receiver that was found.
  s.baudRate = port.baudRate;
  if (report) {
    ctx.messages.Error(*report);
    Stop(d, kDisconnectGps);
    return;
  }
  d.Enable(kConnectGps, false);
  d.Enable(kDisconnectGps, true);
  for (CommandId c : {kStartSimulation, kPlaybackNorm, kPlaybackFast}) d.Enable(c, false);
  d.Enable(kNextWpt, true);
  d.Enable(kGpsData, true);
}

void StartSimulation(Dispatcher& d, CommandId) {
  if (d.RefuseOutsideMovingViews(kSimulationRefusal)) return;
  ShellContext& ctx = d.Context();
  if (ctx.producers.Mode() == ProducerMode::kLiveGps || ctx.producers.Mode() == ProducerMode::kSimulator)
    return;
  if (ctx.cancelDirectTo) ctx.cancelDirectTo();
  ctx.producers.StartSimulation(
      MakeSimSectorReader(ctx.session.store.File(), ctx.session.settings.cuPlanName), ctx.directLeg);
  d.Enable(kStartSimulation, false);
  d.Enable(kStopSimulation, true);
  for (CommandId c : {kConnectGps, kPlaybackNorm, kPlaybackFast}) d.Enable(c, false);
  d.Host().SetTitle(ProducerTitle(ProducerMode::kSimulator));
  d.ResetHome();
}

void StartPlayback(Dispatcher& d, CommandId command) {
  const bool fast = command == kPlaybackFast;
  // A refused "Playback (Fast)" leaves the speed alone, so that a later
  // "Playback (Norm)" plays at the normal speed.
  if (d.RefuseOutsideMovingViews(kPlaybackRefusal)) return;
  ProducerController& producers = d.Context().producers;
  if (fast) producers.SetFast(true);
  producers.StartPlayback(fast);
  d.Host().SetTitle(ProducerTitle(ProducerMode::kPlayback));
  for (CommandId c : {kConnectGps, kDisconnectGps, kStartSimulation, kPlaybackNorm, kPlaybackFast})
    d.Enable(c, false);
  d.Enable(kStopPlayback, true);
  d.Enable(kNextWpt, true);
  d.Enable(kGpsData, true);
}

void Stop(Dispatcher& d, CommandId command) {
  ProducerController& producers = d.Context().producers;
  switch (command) {
    case kDisconnectGps:
      producers.DisconnectGps();
      d.Host().SetTitle(ProducerTitle(ProducerMode::kNone));
      CommonRestore(d, kDisconnectGps);
      break;
    case kStopSimulation:
      producers.StopSimulation();
      d.Host().SetTitle(ProducerTitle(ProducerMode::kNone));
      d.Enable(kStopSimulation, false);
      for (CommandId c : {kStartSimulation, kConnectGps, kPlaybackNorm, kPlaybackFast}) d.Enable(c, true);
      break;
    case kStopPlayback:
      producers.StopPlayback();
      d.Host().SetTitle(ProducerTitle(ProducerMode::kNone));
      CommonRestore(d, kStopPlayback);
      break;
    default:
      break;
  }
}

}  // namespace glidex::producer_commands
