// The current fix as shared between the producer thread that writes it (serial
// reader, playback or simulator) and the threads that read it (the interface
// thread and the instrument render thread). Every access holds one mutex, so a
// reader always sees one whole fix, never fields of two successive sentences.
#pragma once

#include <mutex>
#include <utility>

#include "gps/gps_fix.h"

namespace glidex {

class SharedFix {
 public:
  SharedFix() = default;
  SharedFix(const SharedFix&) = delete;
  SharedFix& operator=(const SharedFix&) = delete;

  // Applies `change(GpsFix&)` to the fix under the lock, e.g.
  //   shared.Update([&](GpsFix& f) { ParseRmcSentence(line, f); });
  // `change` must not call back into this SharedFix.
  //   change: callable taking GpsFix&; its result is ignored.
  template <typename Change>
  void Update(Change&& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::forward<Change>(change)(fix_);
  }

  // A consistent copy of the whole fix.
  GpsFix Snapshot() const;

  // Raises the no-fix warning (the receiver reported a void fix or fell silent).
  void SetNoFix();

  // Returns whether the no-fix warning was pending and clears it in the same
  // step, so that one warning is shown by one view exactly once.
  bool TakeNoFix();

 private:
  mutable std::mutex mutex_;
  GpsFix fix_;
};

}  // namespace glidex
