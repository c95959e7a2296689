// The flight simulator: flies the current plan sector by sector, writing a
// new position once a second (each step covers two seconds of flight), and
// moves to the next sector when the navigation solution has advanced it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "gps/clock.h"
#include "gps/sector_progress.h"
#include "gps/producer_events.h"
#include "gps/shared_fix.h"

namespace glidex {

inline constexpr Millis kSimulatorStep{1000};

// What the simulator needs of a plan sector.
struct SimSector {
  int32_t fromLat = 0;  // position units
  int32_t fromLon = 0;
  double trueTrack = 0;  // degrees true
  int32_t tas = 0;       // knots
  double magVar = 0;     // degrees, west positive
};

// Reads sector `index` (0-based) of the current plan and the plan's sector
// count; false when the sector cannot be read. Runs on the simulator thread.
using SimSectorReader = std::function<bool(int index, SimSector* sector, int* count)>;

// The direct-to leg, when one is active: its start and its course.
struct SimDirectLeg {
  int32_t startLat = 0;  // position units
  int32_t startLon = 0;
  int32_t course = 0;    // whole degrees true
};
using SimDirectSource = std::function<std::optional<SimDirectLeg>()>;

// Rhumb-line position reached from a start point after travelling along a
// course; keeps the distance travelled between steps. A leg that reaches a
// pole crosses it as a great circle does: the latitude turns back and the
// longitude moves by 180 degrees (PolesCrossed says how many poles lie behind).
class SimulatorLeg {
 public:
  // Waits one step period (false when stopped meanwhile), then adds the
  // distance of two seconds at `speed` knots (none after `restart`) and
  // returns the position at that distance from the start along `course`.
  //   startLat, startLon: position units; course: degrees true; speed: knots.
  //   outLat, outLon: position units.
  bool SimulateStep(int32_t startLat, int32_t startLon, double course, int32_t speed, bool restart,
                    Clock& clock, std::stop_token stop, double* outLat, double* outLon);
  double TravelledRadians() const { return travelled_; }
  // Poles passed by the last step's position (0, 1 or 2): an odd number
  // means the aircraft now flies the reverse of the leg's course.
  int PolesCrossed() const { return polesCrossed_; }

 private:
  double travelled_ = 0;  // radians of arc along the present leg
  int polesCrossed_ = 0;
};

struct SimulatorContext {
  SharedFix& fix;
  SectorProgress& progress;
  Clock& clock;
  const ProducerEvents& events;
  SimSectorReader readSector;
  SimDirectSource directLeg;  // may be empty: no direct-to
};

// Runs the simulation until `stop` is requested, or ends at once on an
// empty or unreadable plan.
void RunSimulator(SimulatorContext& ctx, std::stop_token stop);

}  // namespace glidex
