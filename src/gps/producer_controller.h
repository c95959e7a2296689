// The three GPS data producers (live receiver, simulator, playback) under one
// controller: one producer at a time, each start resetting the active sector,
// each stop returning only once the producer has ended, so that the fix no
// longer changes after a stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "gps/clock.h"
#include "gps/gps_recorder.h"
#include "gps/network_source.h"
#include "gps/sector_progress.h"
#include "gps/port_names.h"
#include "gps/producer_events.h"
#include "gps/serial_port.h"
#include "gps/shared_fix.h"
#include "gps/simulator.h"

namespace glidex {

enum class ProducerMode : int32_t { kNone = 0, kLiveGps = 1, kSimulator = 2, kPlayback = 3 };

// The title each mode puts in the navigation bar.
const char* ProducerTitle(ProducerMode mode);

// Refusals of the start commands outside the MAP, HSI and VYRA views.
inline constexpr const char* kConnectRefusal = "Select Map, HSI or VYRA view before connecting GPS";
inline constexpr const char* kSimulationRefusal = "Select Map, HSI or VYRA view before starting simulation";
inline constexpr const char* kPlaybackRefusal = "Select Map, HSI or VYRA view before GPS data playback";

// The GPS settings a connection uses.
struct GpsPortSettings {
  std::string commPort = "COM1:";  // "COM1:".."COM9:", "NavM", a device path,
                                   // "gpsd:HOST:PORT" or "tcp:HOST:PORT"
  uint32_t baudRate = 4800;        // bits per second; "NavM" sets 57600
  bool record = false;             // record the RMC sentences
  bool overwrite = false;          // start the recording file afresh
};

class ProducerController {
 public:
  struct Shared {
    SharedFix& fix;
    SectorProgress& progress;
    Clock& clock;
    ProducerEvents events;
  };

  // `recordingFile`: the disk path of "\\My Documents\\GpsData.txt", which is
  // both recorded and played back.
  ProducerController(Shared shared, std::filesystem::path recordingFile, SerialDeviceDirs dirs = {});
  ~ProducerController();
  ProducerController(const ProducerController&) = delete;
  ProducerController& operator=(const ProducerController&) = delete;

  ProducerMode Mode() const { return mode_.load(); }

  // "Connect to GPS": stops any producer, resets the active sector, opens the
  // port named by `port` and starts the reader. A "NavM" port sets
  // port.baudRate to 57600; a network port name (see network_source.h)
  // connects to gpsd or an NMEA server instead, and the speed is not used. On failure the controller is disconnected again
  // and the "Communications Error ..." report to show is returned.
  std::optional<std::string> ConnectGps(GpsPortSettings& port);
  // "Disconnect GPS": stops the reader, closes the recording and the port.
  void DisconnectGps();

  // "Start simulation": only when no producer runs (else false, nothing
  // changes). The caller cancels any direct-to leg first.
  bool StartSimulation(SimSectorReader reader, SimDirectSource direct);
  void StopSimulation();

  // "Playback GPS data": stops a running playback, resets the active sector
  // and plays the recording file; `fast` plays ten lines a second.
  void StartPlayback(bool fast);
  void SetFast(bool fast) { fast_.store(fast); }
  bool Fast() const { return fast_.load(); }
  // "Stop playback": also clears the fast flag.
  void StopPlayback();

  // The stop command of the running mode; nothing in mode 0.
  void StopProducer();

  // The recorder, for "Record GPS data" switched off in the preferences.
  GpsRecorder& Recorder() { return recorder_; }

 private:
  void StopThread();
  // Starts the reader over source_, which is open.
  std::optional<std::string> StartReader(const GpsPortSettings& port);

  Shared shared_;
  SerialDeviceDirs dirs_;
  GpsRecorder recorder_;
  std::filesystem::path playbackFile_;
  std::atomic<ProducerMode> mode_{ProducerMode::kNone};
  std::atomic<bool> fast_{false};
  std::atomic<bool> running_{false};  // a producer thread is registered and has not ended
  SerialPort port_;
  NetworkSource network_;
  ByteSource* source_ = &port_;  // the one the reader reads
  std::jthread thread_;
};

}  // namespace glidex
