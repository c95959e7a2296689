/*
 * Runs one producer thread at a time over the shared fix, sector progress, clock and events. Each
 * start first stops any running thread, resets the fix source and the sector progress, and sets
 * mode_. It then starts a jthread that runs the reader, simulator or playback loop and clears
 * running_ when that loop returns. Each stop sets mode_ to kNone before StopThread requests the
 * stop, wakes the source and joins.
 */
#include "gps/producer_controller.h"

#include <errno.h>

#include <system_error>

#include "gps/comm_error.h"
#include "gps/gps_playback.h"
#include "gps/gps_reader.h"

namespace glidex {

const char* ProducerTitle(ProducerMode mode) {
  switch (mode) {
    case ProducerMode::kLiveGps: return "Realtime GPS data";
    case ProducerMode::kSimulator: return "Simulated GPS data";
    case ProducerMode::kPlayback: return "Recorded GPS data";
    // Covers kNone and any other value.
    default: return "Vyra";
  }
}

ProducerController::ProducerController(Shared shared, std::filesystem::path recordingFile,
                                       SerialDeviceDirs dirs)
    : shared_(std::move(shared)), dirs_(std::move(dirs)), recorder_(recordingFile),
      playbackFile_(std::move(recordingFile)) {
  // The recorder gets a failure report only when the application supplied one.
  if (shared_.events.recordingFailed) recorder_.SetFailureReport(shared_.events.recordingFailed);
}

ProducerController::~ProducerController() {
  StopThread();
  port_.Close();
  network_.Close();
}

void ProducerController::StopThread() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  // Wakes a read that waits on the source, so the reader sees the stop request and the join can
  // return.
  source_->Interrupt();
  // A thread cannot join itself, so a stop called from the producer's own callback detaches the
  // thread instead.
  if (thread_.get_id() == std::this_thread::get_id()) {
    // Asked from the producer's own callback: it is ending anyway.
    thread_.detach();
  } else {
    thread_.join();
  }
  thread_ = std::jthread();
  running_.store(false);
}

std::optional<std::string> ProducerController::ConnectGps(GpsPortSettings& port) {
  // Both sources are closed first, so the previous connection is never left open across a
  // reconnect.
  StopThread();
  port_.Close();
  network_.Close();
  mode_.store(ProducerMode::kLiveGps);
  shared_.fix.BeginSource();
  shared_.progress.RestartAtFirstSector();
  std::string device;
  if (IsNetworkPortName(port.commPort)) {
    std::optional<NetworkAddress> address = ParseNetworkPortName(port.commPort);
    // A name that does not parse yields an EINVAL report without any connection attempt.
    std::optional<std::string> failed =
        address ? network_.Open(*address)
                : FormatCommError(EINVAL, "Reading the network address " + port.commPort +
                                              ": not gpsd:HOST:PORT or tcp:HOST:PORT.");
    if (failed) {
      // Returns the mode to kNone and closes everything, so a failed connect leaves no producer
      // behind.
      DisconnectGps();
      return failed;
    }
    source_ = &network_;
    return StartReader(port);
  }
  if (port.commPort == kNavmanPortName) {
    if (!FindNavmanPort(&device, dirs_)) {
      DisconnectGps();
      return FormatCommError(ENODEV, kOpeningNavmanPort);
    }
    // Writes the fixed speed back into the caller's settings.
    port.baudRate = kNavmanBaud;
  } else {
    device = DeviceOfPortName(port.commPort, dirs_);
  }
  PortOpenResult opened = port_.Open(device, port.baudRate);
  if (!opened.ok) {
    DisconnectGps();
    return FormatCommError(opened.error, opened.failedStep);
  }
  source_ = &port_;
  return StartReader(port);
}

std::optional<std::string> ProducerController::StartReader(const GpsPortSettings& port) {
  try {
    running_.store(true);
    // The source and the recording flags are copied when the thread starts, so later changes to
    // source_ or to the settings do not affect a running reader.
    thread_ = std::jthread([this, source = source_, record = port.record, overwrite = port.overwrite](std::stop_token st) {
      GpsReaderContext ctx{*source, shared_.fix, shared_.progress, shared_.clock, shared_.events, record ? &recorder_ : nullptr, overwrite};
      RunGpsReader(ctx, st);
      running_.store(false);
    });
  } catch (const std::system_error& e) {
    running_.store(false);
    DisconnectGps();
    return FormatCommError(e.code().value(), kCreatingThread);
  }
  return std::nullopt;
}

void ProducerController::DisconnectGps() {
  mode_.store(ProducerMode::kNone);
  StopThread();
  recorder_.Close();
  port_.Close();
  network_.Close();
}

bool ProducerController::StartSimulation(SimSectorReader reader, SimDirectSource direct) {
  // Refuses while a producer thread is still running. A simulator that has ended by itself but was
  // never joined is cleared by the StopThread call.
  if (running_.load()) return false;
  StopThread();  // forget a simulator that ended by itself
  shared_.fix.BeginSource();
  shared_.progress.RestartAtFirstSector();
  // Set before the thread exists, so a loop that ends at once still leaves running_ false rather
  // than having it overwritten to true.
  running_.store(true);
  mode_.store(ProducerMode::kSimulator);
  try {
    thread_ = std::jthread([this, reader = std::move(reader), direct = std::move(direct)](std::stop_token st) {
      SimulatorContext ctx{shared_.fix, shared_.progress, shared_.clock, shared_.events, reader, direct};
      RunSimulator(ctx, st);
      running_.store(false);
    });
  } catch (const std::system_error&) {
    running_.store(false);  // no thread: the mode stays until "Stop simulation"
  }
  return true;
}

void ProducerController::StopSimulation() {
  mode_.store(ProducerMode::kNone);
  StopThread();
}

void ProducerController::StartPlayback(bool fast) {
  StopThread();
  // Only a fast start sets the flag, so a slow start keeps an earlier fast flag until StopPlayback
  // or SetFast clears it.
  if (fast) fast_.store(true);
  mode_.store(ProducerMode::kPlayback);
  shared_.fix.BeginSource();
  shared_.progress.RestartAtFirstSector();
  running_.store(true);
  try {
    thread_ = std::jthread([this](std::stop_token st) {
      PlaybackContext ctx{playbackFile_, shared_.fix, shared_.progress, fast_, shared_.clock, shared_.events};
      RunPlayback(ctx, st);
      running_.store(false);
    });
  } catch (const std::system_error&) {
    running_.store(false);  // no thread: the mode stays 3 until "Stop playback"
  }
}

void ProducerController::StopPlayback() {
  mode_.store(ProducerMode::kNone);
  fast_.store(false);
  StopThread();
}

void ProducerController::StopProducer() {
  // Picks the stop command that matches the current mode.
  switch (mode_.load()) {
    case ProducerMode::kLiveGps: DisconnectGps(); break;
    case ProducerMode::kSimulator: StopSimulation(); break;
    case ProducerMode::kPlayback: StopPlayback(); break;
    default: break;
  }
}

}  // namespace glidex
