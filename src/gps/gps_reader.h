// The serial reader: bytes from the receiver become lines, RMC lines are
// recorded and parsed into the shared fix, and a silent receiver raises the
// no-fix warning every two seconds.
#pragma once

#include <atomic>
#include <stop_token>

#include "gps/byte_source.h"
#include "gps/clock.h"
#include "gps/gps_recorder.h"
#include "gps/sector_progress.h"
#include "gps/producer_events.h"
#include "gps/shared_fix.h"

namespace glidex {

// Silence after which the receiver counts as lost for now.
inline constexpr Millis kReceiverSilence{2000};

struct GpsReaderContext {
  ByteSource& port;
  SharedFix& fix;
  SectorProgress& progress;
  Clock& clock;
  const ProducerEvents& events;
  GpsRecorder* recorder = nullptr;  // null: no recording
  bool overwriteRecording = false;
};

// Runs until `stop` is requested (wake the port with Interrupt()) or the
// port fails, which is reported through events.commError. Opens the
// recording at its start and closes it at its end.
void RunGpsReader(GpsReaderContext& ctx, std::stop_token stop);

}  // namespace glidex
