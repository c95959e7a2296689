// Navigation progress shared between the navigation step (which advances the
// active sector, on the interface thread), the producers (which restart it
// when they start) and
// the simulator (which waits for an advance and acknowledges it). Each value
// is a single atomic; no two need to change together.
#pragma once

#include <atomic>
#include <cstdint>

#include "gps/sector_progress.h"

namespace glidex {

struct NavProgress final : SectorProgress {
  // 0-based index of the active sector of the flight plan.
  std::atomic<int32_t> activeSector{0};
  // Set when the active sector has advanced (automatically or by a direct-to
  // leg starting or ending); the simulator clears it once it has followed.
  std::atomic<bool> sectorAdvanced{false};

  // A producer (serial reader, playback or simulator) is starting: navigation
  // begins again at the first sector, and an advance the previous producer
  // left unacknowledged (a playback has no one to acknowledge it) is
  // forgotten, or the simulator would skip its first leg.
  void ResetActiveSector() {
    activeSector.store(0);
    sectorAdvanced.store(false);
  }

  // Returns whether the advanced flag was set and clears it.
  bool TakeSectorAdvanced() { return sectorAdvanced.exchange(false); }

  // A new leg (direct-to started or ended, or the sector advanced).
  void MarkAdvanced() { sectorAdvanced.store(true); }

  void RestartAtFirstSector() override { ResetActiveSector(); }
  bool SectorAdvanced() const override { return sectorAdvanced.load(); }
  void AcknowledgeAdvance() override { sectorAdvanced.store(false); }
};

}  // namespace glidex
