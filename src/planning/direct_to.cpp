/*
 * Keeps the direct-to leg behind one mutex and builds the waypoint window's values. The track and
 * distance come from CourseDistance on the fix and the waypoint, and the track is made magnetic
 * with the chosen model's variation for today. The button toggles: an active leg is cancelled,
 * otherwise a new leg is stored from the present fix.
 */
#include "planning/direct_to.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "navmath/course.h"
#include "navmath/magvar.h"
#include "platform/text.h"
#include "store/waypoint.h"

namespace glidex {
namespace {

// Truncated towards zero and held within the 32-bit range; 0 for a
// not-a-number.
int32_t TruncInt32(double x) {
  if (std::isnan(x)) return 0;
  // Values at or beyond the 32-bit bounds saturate, so the cast below stays in range; 359.9 gives
  // 359 and -0.7 gives 0.
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

}  // namespace

DirectToLeg DirectToState::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return leg_;
}

bool DirectToState::Active() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return leg_.active;
}

void DirectToState::Set(const DirectToLeg& leg) {
  std::lock_guard<std::mutex> lock(mutex_);
  leg_ = leg;
}

void DirectToState::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the flag and the start latitude are reset; the other fields keep the last leg's values,
  // and Snapshot still returns them.
  leg_.active = false;
  leg_.directFromLat = 0;
}

std::string DirectTrackText(double magTrack) { return Printf("%03.0f°M", magTrack); }

WaypointInfo BuildWaypointInfo(const DirectToWaypoint& wpt, const GpsFix& fix, const UtcDate& today,
                               bool directActive, bool sourceRunning, MagModel model) {
  WaypointInfo info;
  info.title = wpt.name + " " + wpt.ident;
  const CourseAndDistance leg = CourseDistance(fix.latitude, fix.longitude, wpt.lat, wpt.lon);
  info.distance = leg.distance;
  // The variation is taken at the aircraft's present position, not at the waypoint.
  const double variation =
      MagVarDegreesWest(model, fix.latitude, fix.longitude, today.year, today.month, today.day);
  info.magTrack = TrueToMagnetic(leg.course, variation);
  info.trackText = DirectTrackText(info.magTrack);
  info.distanceText = Printf("%1.1fnm", info.distance);
  info.frequency = wpt.freq;
  info.type = WaypointTypeText(wpt.type);
  info.buttonVisible = sourceRunning;
  info.buttonText = directActive ? "Resume plan" : "Goto waypoint";
  return info;
}

bool PressDirectToButton(DirectToState& state, const DirectToWaypoint& wpt, const GpsFix& fix) {
  // A press while a leg is active ends it and reports false; no new leg is started.
  if (state.Active()) {
    state.Cancel();
    return false;
  }
  DirectToLeg leg;
  leg.active = true;
  leg.directToLat = wpt.lat;
  leg.directToLon = wpt.lon;
  leg.directToName = wpt.name;
  // The course is truncated, not rounded: a due-north leg has a course just under 360, so it is
  // stored as 359.
  leg.directTrack =
      TruncInt32(CourseDistance(fix.latitude, fix.longitude, wpt.lat, wpt.lon).course);
  leg.directFromLat = TruncInt32(fix.latitude);
  leg.directFromLon = TruncInt32(fix.longitude);
  state.Set(leg);
  return true;
}

}  // namespace glidex
