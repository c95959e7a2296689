/*
 * Places a point given by true bearing and distance from the aircraft on the track-up rose. A map
 * position is first turned into the rhumb-line course and distance from the aircraft, then placed
 * the same way.
 */
#include "navmath/polar_frame.h"

#include <cmath>

#include "navmath/course.h"

namespace glidex {

ScreenPointF PolarPoint(const PolarFrame& frame, double bearing, double distance) {
  // With track 0 and bearing 90, a = -π, so cos a = -1 and the point lies r pixels right of the
  // centre at the same height.
  const double a = (90.0 - frame.track + bearing) * -kRadiansPerDegree;
  const double r = frame.range * distance;
  ScreenPointF p{frame.centreX - r * std::cos(a), frame.centreY + r * std::sin(a)};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {frame.centreX, frame.centreY};
  return p;
}

ScreenPointF PolarPosition(const PolarFrame& frame, double aircraftLat, double aircraftLon,
                           double lat, double lon, double* distance) {
  const CourseAndDistance leg = CourseDistance(aircraftLat, aircraftLon, lat, lon);
  if (distance) *distance = leg.distance;
  return PolarPoint(frame, leg.course, leg.distance);
}

}  // namespace glidex
