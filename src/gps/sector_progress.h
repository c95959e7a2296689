// What the producers need of the navigation progress: to start navigation
// again at the first sector when they start, and (the simulator) to learn
// when the active sector has advanced so that it can fly the next leg. The
// progress itself lives with the navigation solution above this layer.
#pragma once

namespace glidex {

class SectorProgress {
 public:
  virtual ~SectorProgress() = default;

  // A producer is starting or ending: navigation begins again at the first
  // sector.
  virtual void RestartAtFirstSector() = 0;

  // Whether the active sector has advanced since the last acknowledgement.
  // Called from a producer thread.
  virtual bool SectorAdvanced() const = 0;

  // The producer has followed the advance.
  virtual void AcknowledgeAdvance() = 0;
};

}  // namespace glidex
