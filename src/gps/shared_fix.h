// The current fix as shared between the producer thread that writes it (serial
// reader, playback or simulator) and the interface thread, whose navigation
// step copies it for the views. Every access holds one mutex, so a reader
// always sees one whole fix, never fields of two successive sentences.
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

  // A producer is starting: the fix awaits its first good sentence
  // (GpsFix::awaitingSource), and the count of refused sentences starts
  // again from 0, so that it counts the running source's only. Called before
  // the producer can write.
  void BeginSource();

  // Raises the no-fix warning (the receiver reported a void fix or fell silent).
  void SetNoFix();

  // Returns whether the no-fix warning was pending and clears it in the same
  // step, so that one warning is shown by one view exactly once.
  bool TakeNoFix();

  // A consistent copy of the whole fix, with the no-fix warning taken in the
  // same step (the copy's noFix tells whether it was pending): what the
  // navigation step hands to the views.
  GpsFix TakeSnapshot();

 private:
  mutable std::mutex mutex_;
  GpsFix fix_;
};

}  // namespace glidex
