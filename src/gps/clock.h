// Time as the producers see it: the pauses of the playback and the simulator
// and the silence that counts as a lost receiver all go through a Clock, so
// tests can run them in milliseconds and check the pauses that were asked for.
#pragma once

#include <chrono>
#include <stop_token>

namespace glidex {

using Millis = std::chrono::milliseconds;

class Clock {
 public:
  virtual ~Clock() = default;

  // Monotonic time since an arbitrary start.
  virtual Millis Now() = 0;

  // Waits `pause`, or less when `stop` is requested meanwhile. Returns false
  // when it ended because of the stop request.
  virtual bool Sleep(Millis pause, std::stop_token stop) = 0;

  // The longest real time one wait for serial data may block before the
  // reader looks at Now() again (and at its stop request).
  virtual Millis PollSlice() { return Millis(100); }
};

// The real monotonic clock.
class SystemClock final : public Clock {
 public:
  Millis Now() override;
  bool Sleep(Millis pause, std::stop_token stop) override;
};

}  // namespace glidex
