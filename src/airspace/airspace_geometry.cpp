/*
 * Turns the kept airspace records into the shapes of one frame. PlaceAirspace takes each record's
 * course and distance from the aircraft and turns them into pixels through AirspacePoint. It then
 * builds ellipse boxes with AirspaceCircleBox and arc polylines with AirspaceArcPoints. It keeps a
 * current point and whether the last shape is an open polyline, so consecutive lines and arcs
 * chain into one polyline. Pixel coordinates pass through TruncToInt32, so extreme values
 * saturate.
 */
#include "airspace/airspace_geometry.h"

#include <cmath>

#include "maps/map_georef.h"
#include "navmath/course.h"

namespace glidex {
namespace {

// Radii at or above this are refused, which keeps box corners and arc points bounded.
constexpr double kMaxRadiusPx = 1e8;

}  // namespace

ScreenPoint AirspacePoint(const PolarFrame& frame, double bearing, double distance) {
  const ScreenPointF p = PolarPoint(frame, bearing, distance);
  // Adding 0.5 before truncating rounds: 10.4 gives 10, 10.6 gives 11.
  return {TruncToInt32(p.x + 0.5), TruncToInt32(p.y + 0.5)};
}

bool AirspaceCircleBox(ScreenPoint centre, double radiusPx, ScreenPoint* topLeft,
                       ScreenPoint* bottomRight) {
  if (!std::isfinite(radiusPx) || std::fabs(radiusPx) >= kMaxRadiusPx) return false;
  const double x = centre.x, y = centre.y, r = radiusPx;
  // Circles lying wholly off the frame are dropped: a centre at (-50, 100) with r = 40 fails x >
  // -r.
  if (!(x < r + kFrameWidth && x > -r && y < r + kFrameHeight && y > -r)) return false;
  *topLeft = {TruncToInt32(x - r), TruncToInt32(y - r)};
  *bottomRight = {TruncToInt32(x + r), TruncToInt32(y + r)};
  return true;
}

std::vector<ScreenPoint> AirspaceArcPoints(ScreenPoint centre, double radiusPx, double track,
                                           double startBearing, double sweep, int32_t direction) {
  std::vector<ScreenPoint> points;
  // Turns the arc's true bearing into a screen angle. With track 0 and start bearing 90, s = 0,
  // the point right of the centre.
  const double s = (track - startBearing + 90.0) * kRadiansPerDegree;
  // Direction 0 negates the sweep, so clockwise arcs step to smaller angles.
  double w = (direction != 0 ? sweep : -sweep) * kRadiansPerDegree;
  if (!std::isfinite(s) || !std::isfinite(w) || !std::isfinite(radiusPx) ||
      std::fabs(radiusPx) >= kMaxRadiusPx)
    return points;
  const double sign = w < 0 ? -1.0 : 1.0;
  double extent = std::fabs(w);
  // A 540-degree sweep (3 pi) becomes 2 pi + pi: one full turn, then the half turn that ends at
  // the right place.
  if (extent > kTwoPi) extent = kTwoPi + std::fmod(extent, kTwoPi);
  auto at = [&](double t) {
    return ScreenPoint{TruncToInt32(centre.x + std::trunc(radiusPx * std::cos(t) + 0.5)),
                       TruncToInt32(centre.y - std::trunc(radiusPx * std::sin(t) + 0.5))};
  };
  // Steps stay strictly below the extent, then the exact end is added. An extent of 0.07 gives
  // offsets 0, 0.03, 0.06 and 0.07. An extent of 0 gives the end point alone.
  for (int k = 0; k * kArcStepRadians < extent; ++k)
    points.push_back(at(s + sign * k * kArcStepRadians));
  points.push_back(at(s + sign * extent));
  return points;
}

std::vector<AirspaceShape> PlaceAirspace(const std::vector<AirspaceRecord>& records,
                                         double aircraftLat, double aircraftLon,
                                         const PolarFrame& frame) {
  std::vector<AirspaceShape> shapes;
  bool skip = false;
  bool hasCurrent = false;
  bool lineOpen = false;  // the last shape is a polyline ending at the current point
  ScreenPoint current;
  for (const AirspaceRecord& r : records) {
    // While a far record has set the flag, the GLINETOs after it are passed over and the current
    // point stays.
    if (skip && r.kind == AirspaceKind::kLineTo) continue;
    const auto [course, distance] =
        CourseDistance(aircraftLat, aircraftLon, r.latitude, r.longitude);
    // A far record does not move the current point.
    if (distance > kAirspaceDrawRangeNm) {
      skip = true;
      continue;
    }
    skip = false;
    const ScreenPoint p = AirspacePoint(frame, course, distance);
    switch (r.kind) {
      case AirspaceKind::kGat:
        // A move ends any open polyline, so the next GLINETO starts a new shape.
        current = p, hasCurrent = true, lineOpen = false;
        break;
      case AirspaceKind::kLineTo:
        if (lineOpen) {
          shapes.back().points.push_back(p);
        } else if (hasCurrent) {
          shapes.push_back({AirspaceShape::Kind::kPolyline, {current, p}});
          lineOpen = true;
        }
        current = p, hasCurrent = true;
        break;
      case AirspaceKind::kCircle: {
        ScreenPoint a, b;
        if (AirspaceCircleBox(p, frame.range * r.radius, &a, &b)) {
          shapes.push_back({AirspaceShape::Kind::kEllipse, {a, b}});
          // An ellipse breaks the chain but leaves the current point where it was.
          lineOpen = false;
        }
        break;
      }
      case AirspaceKind::kArc: {
        std::vector<ScreenPoint> arc = AirspaceArcPoints(p, frame.range * r.radius, frame.track,
                                                         r.startBearing, r.sweep, r.direction);
        if (arc.empty()) break;
        // The arc's end becomes the current point and stays open, so a following GLINETO extends
        // this polyline.
        current = arc.back(), hasCurrent = true, lineOpen = true;
        // A one-point arc is doubled so the polyline has the two points a shape needs.
        if (arc.size() == 1) arc.push_back(arc.back());
        shapes.push_back({AirspaceShape::Kind::kPolyline, std::move(arc)});
        break;
      }
      case AirspaceKind::kOther:
        break;
    }
  }
  return shapes;
}

}  // namespace glidex
