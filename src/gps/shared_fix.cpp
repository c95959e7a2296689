#include "gps/shared_fix.h"

namespace glidex {

GpsFix SharedFix::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fix_;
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
