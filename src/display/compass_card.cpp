/*
 * Lays out the compass card in frame pixels without drawing. CardPoint turns an angle and a radius
 * into a point around the rose centre, and both the circle and the ticks go through it. The ticks
 * start at the truncated magnetic track, so the card turns with it. The heading box, the aircraft
 * polygon and the lubber mark are fixed offsets from the rose centre or top.
 */
#include "display/compass_card.h"

#include <cmath>
#include <cstdio>

#include "navmath/angles.h"

namespace glidex {

namespace {

// The point at `deg` degrees and radius `r` as the card measures angles:
// 0 at the left of the centre, 90 below it, 270 above it.
ScreenPoint CardPoint(const RoseGeometry& rose, double deg, double r) {
  // Degree 0 gives x = cx - r, and 90 gives y = cy + r. Both coordinates are truncated toward
  // zero, not rounded.
  const double a = deg * kRadiansPerDegree;
  return {static_cast<int32_t>(std::trunc(rose.centreX - r * std::cos(a))),
          static_cast<int32_t>(std::trunc(rose.centreY + r * std::sin(a)))};
}

// A track that is not finite prints as "000" in the heading box.
double FiniteTrack(double magTrack) { return std::isfinite(magTrack) ? magTrack : 0.0; }

}  // namespace

std::vector<ScreenPoint> CompassCircle(const RoseGeometry& rose) {
  std::vector<ScreenPoint> points;
  points.reserve(360);
  for (int i = 0; i < 360; ++i) points.push_back(CardPoint(rose, i, rose.radius));
  return points;
}

std::string CompassLabel(int heading) {
  switch (heading) {
    case 0:
    case 360:
      return "N";
    case 90:
      return "E";
    case 180:
      return "S";
    case 270:
      return "W";
    default:
      return std::to_string(heading / 10);
  }
}

std::vector<CompassTick> CompassTicks(const RoseGeometry& rose, double magTrack) {
  // A track outside one turn would make the loop run long or not at all.
  const double t = Normalize360(magTrack);
  const double whole = std::trunc(t);
  std::vector<CompassTick> ticks;
  ticks.reserve(37);
  // 10k can exceed t - trunc(t) + 360 only past k = 36, so a track in [0, 360) gives 37 ticks. For
  // t = 45.3 the angles are 45, 55, ... 405, and tick 3 at angle 75 stands for 240, labelled "24".
  for (int k = 0; whole + 10.0 * k <= t + 360.0; ++k) {
    const double angle = whole + 10.0 * k;
    CompassTick tick;
    tick.heading = 270 - 10 * k;
    if (tick.heading < 0) tick.heading += 360;
    // k = 0 and k = 36 both stand for 270 at the same point. Only the second is long, so that
    // label is drawn once.
    tick.isLong = k > 0 && k % 3 == 0;
    tick.outer = CardPoint(rose, angle, rose.radius);
    tick.inner = CardPoint(rose, angle, rose.radius - (tick.isLong ? 20 : 10));
    if (tick.isLong) {
      tick.label = CompassLabel(tick.heading);
      const ScreenPoint c = CardPoint(rose, angle, rose.radius - 28);
      tick.labelBox = {c.x - 25, c.y - 8, c.x + 25, c.y + 8};
    }
    ticks.push_back(std::move(tick));
  }
  return ticks;
}

std::string HeadingBoxText(double magTrack) {
  char buf[32];
  // %03.0f rounds: 5.4 reads " 005 " and 359.6 reads " 360 ".
  std::snprintf(buf, sizeof buf, " %03.0f ", FiniteTrack(magTrack));
  return buf;
}

PixelRect HeadingBoxRect(const RoseGeometry& rose) {
  const int top = rose.centreY - rose.radius;
  return {rose.centreX - 25, top + 4, rose.centreX + 25, top + 24};
}

std::array<ScreenPoint, 17> AircraftPolygon(const RoseGeometry& rose) {
  static constexpr int kOffsets[17][2] = {
      {2, -7},  {2, -3},  {10, -3}, {10, 0},  {2, 0},    {2, 10},  {5, 10},  {5, 12}, {-5, 12},
      {-5, 10}, {-2, 10}, {-2, 0},  {-10, 0}, {-10, -3}, {-2, -3}, {-2, -7}, {2, -7}};
  std::array<ScreenPoint, 17> points;
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = {rose.centreX + kOffsets[i][0], rose.centreY + kOffsets[i][1]};
  return points;
}

std::array<ScreenPoint, 3> LubberMark(const RoseGeometry& rose) {
  const int top = rose.centreY - rose.radius;
  // The x values are fixed; only y follows the rose. The apex lies 8 pixels above the base.
  return {ScreenPoint{113, top + 6}, ScreenPoint{127, top + 6}, ScreenPoint{120, top - 2}};
}

}  // namespace glidex
