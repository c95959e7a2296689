// Playback of a recorded file into the shared fix at one line a second, or
// ten a second when fast, so the views behave as in flight.
#pragma once

#include <atomic>
#include <filesystem>
#include <stop_token>

#include "gps/clock.h"
#include "gps/sector_progress.h"
#include "gps/producer_events.h"
#include "gps/shared_fix.h"

namespace glidex {

inline constexpr Millis kPlaybackPause{1000};
inline constexpr Millis kFastPlaybackPause{100};

struct PlaybackContext {
  std::filesystem::path file;
  SharedFix& fix;
  SectorProgress& progress;
  const std::atomic<bool>& fast;  // read before every pause
  Clock& clock;
  const ProducerEvents& events;
};

// Plays the file line by line, pausing after every line (parsed or not).
// At the end of the file, or at once when it cannot be opened, asks for
// "Stop playback" through events.playbackEnded. A stop request ends it
// without that request.
void RunPlayback(PlaybackContext& ctx, std::stop_token stop);

}  // namespace glidex
