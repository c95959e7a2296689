// A clock the tests drive: pauses return at once and are recorded, and time
// moves only when a pause or the test moves it (or, with an automatic step,
// each time it is read).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "gps/clock.h"

namespace glidex::test {

class FakeClock final : public Clock {
 public:
  // `autoStep`: how far time moves at each Now(); 0 keeps it still.
  explicit FakeClock(Millis autoStep = Millis(0)) : autoStep_(autoStep.count()) {}

  Millis Now() override { return Millis(now_.fetch_add(autoStep_) + autoStep_); }

  bool Sleep(Millis pause, std::stop_token stop) override {
    size_t count;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pauses_.push_back(pause);
      count = pauses_.size();
    }
    now_.fetch_add(pause.count());
    if (afterPause) afterPause(count);
    return !stop.stop_requested();
  }

  Millis PollSlice() override { return Millis(2); }

  void Advance(Millis by) { now_.fetch_add(by.count()); }

  std::vector<Millis> Pauses() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pauses_;
  }

  // Called after every pause with the number of pauses so far (on the
  // pausing thread).
  std::function<void(size_t)> afterPause;

 private:
  std::atomic<int64_t> now_{0};
  const int64_t autoStep_;
  mutable std::mutex mutex_;
  std::vector<Millis> pauses_;
};

}  // namespace glidex::test
