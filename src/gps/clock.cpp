/*
 * Implements the real clock on std::chrono::steady_clock. Sleep blocks on a private condition
 * variable until the pause ends or the stop is requested.
 */
#include "gps/clock.h"

#include <condition_variable>
#include <mutex>

namespace glidex {

Millis SystemClock::Now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

bool SystemClock::Sleep(Millis pause, std::stop_token stop) {
  std::mutex m;
  std::condition_variable_any cv;
  std::unique_lock<std::mutex> lock(m);
  // The predicate is never true, so only the timeout or the stop request ends the wait, and
  // spurious wakeups are waited through.
  cv.wait_for(lock, stop, pause, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace glidex
