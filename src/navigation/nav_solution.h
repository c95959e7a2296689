// Where the aircraft stands against the flight plan: the target waypoint of
// the active sector, the cross-track angle, whether the sector is due to
// advance, the route in the instrument's polar frame, and the texts of the
// two data boxes. Everything here is pure: the advance itself is made by the
// navigation step (navigation/nav_step.h) on the interface thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "navmath/polar_frame.h"
#include "gps/gps_fix.h"
#include "planning/direct_to.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

// What the pass needs of one sector.
struct NavPlanLeg {
  int32_t fromLat = 0;  // position units
  int32_t fromLon = 0;
  int32_t toLat = 0;
  int32_t toLon = 0;
  double trueTrack = 0;  // the leg's true course, degrees
  double magVar = 0;     // degrees, west positive
  std::string toName;    // the end waypoint's name
};

// The current plan in sector order. Read on the interface thread (the store
// is not shared between threads) and handed to the renderer as a copy.
using NavPlan = std::vector<NavPlanLeg>;
NavPlan ReadNavPlan(Volume& store, Messages& messages, const std::string& planName);

// The cross-track angle: signed, -90 to +90 degrees, negative when the
// course line lies clockwise of the bearing (the aircraft is right of the
// course); `ahead` false when the waypoint is behind.
//   bearing: degrees true from the aircraft to the waypoint, 0 to 360.
//   course: the leg's course, degrees true.
double AngleOffCourse(double bearing, double course, bool* ahead);

struct NavTarget {
  bool valid = false;   // false: empty plan, or past the last sector without direct-to
  int32_t lat = 0;      // position units
  int32_t lon = 0;
  std::string name;
  double angle = 0;     // the cross-track angle, degrees
  double magVar = 0;    // the active sector's variation, degrees west positive
};

struct NavSolution {
  NavTarget target;
  // The route in the polar frame, two points per sector (start, end), each
  // coordinate rounded as trunc(v + 0.5); empty without a frame.
  std::vector<ScreenPoint> route;
  // The direct-to leg's start and target in the polar frame, when active and
  // a frame was given.
  std::optional<std::pair<ScreenPoint, ScreenPoint>> directLine;
  // The active sector's waypoint is behind and another sector follows, and
  // no direct-to is flown (the plan waits while the pilot flies elsewhere,
  // and the simulator would restart the direct leg on an advance): the
  // navigation step moves on to the next sector.
  bool advanceDue = false;
};

// One pass over the plan for the fix with sector `activeSector` (0-based)
// active; changes nothing. `frame` is null for the MAP view, which draws no
// route.
NavSolution ComputeNavSolution(const NavPlan& plan, const GpsFix& fix, int32_t activeSector,
                               const DirectToLeg& direct, const PolarFrame* frame);

// The text of a data-box field while a GPS data source has started and its
// first sentence has not arrived: the fix still holds the previous source's
// values, which must not pass for live ones.
inline constexpr const char* kNoDataText = "---";

// The texts of the data boxes. Fields without a target stay empty, and so
// does the time en route at a ground speed that rounds to no time at all.
// The track made good comes from the fix and shows with or without a target.
// While the fix awaits its source (fix.awaitingSource) every value field
// shows kNoDataText and the name stays empty.
struct DataBoxTexts {
  std::string name;      // top box, left: the target's name
  std::string distance;  // top box: " %1.1fnm"
  std::string ete;       // top box, after "ETE:": "%d:%02d"
  std::string trackLabel;  // bottom box, left: " DTK:" or " TMG:"
  std::string track;     // "%03.0f°": the magnetic bearing, or the magnetic track made good
  std::string xte;       // "%1.1f" with "R" or "L" (red)
  std::string gsp;       // "%3.0fkt"
};
DataBoxTexts BuildDataBoxTexts(const NavTarget& target, const GpsFix& fix, bool trackMadeGood);

// The cross-track error text: |e| as "%1.1f", then "R" when e < -0.05 (right
// of the course), "L" when e > 0.05, nothing in between; "" when e is not
// finite.
//   crossTrackNm: the signed cross-track error, nautical miles, any value.
std::string CrossTrackText(double crossTrackNm);

// The time en route "%d:%02d" (hours, minutes) of t = trunc(D / gs * 60 + 0.5)
// minutes; "" when the ground speed is not positive or the time is not a
// finite whole number of minutes that fits an int.
//   distanceNm: distance to the target, nautical miles, >= 0.
//   groundSpeedKt: ground speed, knots, any value.
std::string EnRouteTimeText(double distanceNm, double groundSpeedKt);

}  // namespace glidex
