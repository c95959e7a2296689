/*
 * Every method holds mutex_ for its whole body, so a copy and the clearing of noFix happen in one
 * step.
 */
#include "gps/shared_fix.h"

namespace glidex {

GpsFix SharedFix::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fix_;
}

void SharedFix::BeginSource() {
  std::lock_guard<std::mutex> lock(mutex_);
  fix_.awaitingSource = true;
  fix_.droppedSentences = 0;
}

GpsFix SharedFix::TakeSnapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy is taken before noFix is cleared, so it carries the pending warning.
  GpsFix copy = fix_;
  fix_.noFix = false;
  return copy;
}

void SharedFix::SetNoFix() {
  std::lock_guard<std::mutex> lock(mutex_);
  fix_.noFix = true;
}

bool SharedFix::TakeNoFix() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(fix_.noFix, false);
}

}  // namespace glidex
