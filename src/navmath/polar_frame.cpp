#include "navmath/polar_frame.h"

#include <cmath>
#include <numbers>

#include "navmath/course.h"

namespace glidex {

ScreenPointF PolarPoint(const PolarFrame& frame, double bearing, double distance) {
  const double a = (90.0 - frame.track + bearing) * (-std::numbers::pi / 180.0);
  const double r = frame.range * distance;
  ScreenPointF p{frame.centreX - r * std::cos(a), frame.centreY + r * std::sin(a)};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {frame.centreX, frame.centreY};
  return p;
}

ScreenPointF PolarPosition(const PolarFrame& frame, double aircraftLat, double aircraftLon,
                           double lat, double lon, double* distance) {
  double course = 0, d = 0;
  CourseDistance(aircraftLat, aircraftLon, lat, lon, &course, &d);
  if (distance) *distance = d;
  return PolarPoint(frame, course, d);
}

}  // namespace glidex
