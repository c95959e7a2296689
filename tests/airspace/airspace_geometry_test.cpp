// The polar frame and where the airspace layer puts its points, circles and
// arcs.
#include "airspace/airspace_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "navmath/polar_frame.h"

namespace glidex {
namespace {

using Kind = AirspaceShape::Kind;

TEST(PolarFrameTest, BearingsShowRelativeToTheTrack) {
  struct Case {
    double track, bearing, distance;
    ScreenPoint at;  // rounded as the airspace layer rounds
  } cases[] = {
      {0, 0, 10, {120, 70}},      // dead ahead, 10 nm at 7 px/nm
      {0, 90, 10, {190, 140}},    // right
      {90, 180, 10, {190, 140}},  // track 90: south shows on the right
      {90, 0, 10, {50, 140}},     // and north on the left
      {350, 350, 5, {120, 105}},  // ahead again, whatever the track
      {0, 0, 0, {120, 140}},      // the aircraft itself
  };
  for (const auto& c : cases) {
    PolarFrame frame{120, 140, 7, c.track};
    EXPECT_EQ(AirspacePoint(frame, c.bearing, c.distance), c.at) << c.track << " " << c.bearing;
    ScreenPointF p = PolarPoint(frame, c.bearing, c.distance);
    EXPECT_NEAR(p.x, c.at.x, 1e-9);
    EXPECT_NEAR(p.y, c.at.y, 1e-9);
  }
  // The instrument views' own rounding: a waypoint symbol's corner 5 px up
  // and left of the point.
  ScreenPointF p = PolarPoint({120, 140, 7, 0}, 0, 10);
  EXPECT_EQ(static_cast<int>(std::trunc(p.x + 0.5 - 5)), 115);
  EXPECT_EQ(static_cast<int>(std::trunc(p.y + 0.5 - 5)), 65);
}

TEST(AirspaceCircleTest, BoxAndVisibility) {
  ScreenPoint a, b;
  ASSERT_TRUE(AirspaceCircleBox({100, 150}, 7 * 5.0, &a, &b));  // 5 nm at 7 px/nm
  EXPECT_EQ(a, (ScreenPoint{65, 115}));
  EXPECT_EQ(b, (ScreenPoint{135, 185}));
  const struct {
    ScreenPoint centre;
    double r;
    bool drawn;
  } cases[] = {
      {{274, 100}, 35, true},  {{275, 100}, 35, false},  {{-34, 100}, 35, true},
      {{-35, 100}, 35, false}, {{100, 354}, 35, true},   {{100, 355}, 35, false},
      {{100, -35}, 35, false}, {{100, 100}, 1e8, false}, {{100, 100}, NAN, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AirspaceCircleBox(c.centre, c.r, &a, &b), c.drawn) << c.centre.x << "," << c.centre.y;
}

TEST(AirspaceArcTest, DirectionStartAndEnd) {
  // Start bearing equal to the track, sweep 90, clockwise: from straight
  // ahead to the right.
  std::vector<ScreenPoint> cw = AirspaceArcPoints({120, 140}, 42, 30, 30, 90, 0);
  ASSERT_EQ(cw.size(), 54u);  // every 0.03 rad below 90 degrees, then the end
  EXPECT_EQ(cw.front(), (ScreenPoint{120, 98}));
  EXPECT_EQ(cw.back(), (ScreenPoint{162, 140}));
  for (const auto& p : cw) {
    EXPECT_GE(p.x, 120);
    EXPECT_LE(p.y, 140);
    EXPECT_NEAR(std::hypot(p.x - 120, p.y - 140), 42, 1.0);
  }
  std::vector<ScreenPoint> acw = AirspaceArcPoints({120, 140}, 42, 30, 30, 90, 1);
  // Anticlockwise: to the left; the +0.5 before truncation rounds -42 to -41.
  EXPECT_EQ(acw.back(), (ScreenPoint{79, 140}));

  // Sweeps beyond a turn stay bounded and end where they should.
  EXPECT_LE(AirspaceArcPoints({120, 140}, 42, 0, 0, 1e300, 1).size(), 420u);
  for (double sweep : {360.0, 450.0, 720.0, 719.0}) {
    std::vector<ScreenPoint> turn = AirspaceArcPoints({120, 140}, 42, 0, 0, sweep, 1);
    EXPECT_LE(turn.size(), 420u) << sweep;
    ScreenPoint end = turn.back();
    double t = (90 + std::fmod(sweep, 360.0)) * M_PI / 180;
    EXPECT_EQ(end, (ScreenPoint{120 + static_cast<int>(std::trunc(42 * std::cos(t) + 0.5)),
                                140 - static_cast<int>(std::trunc(42 * std::sin(t) + 0.5))}))
        << sweep;
  }
  EXPECT_EQ(AirspaceArcPoints({120, 140}, 42, 0, 0, 0, 0).size(), 1u);
  EXPECT_TRUE(AirspaceArcPoints({120, 140}, 1e9, 0, 0, 90, 0).empty());
}

AirspaceRecord At(AirspaceKind kind, int32_t lat, double radius = 0, double start = 0,
                  double sweep = 0, int32_t direction = 0) {
  AirspaceRecord r;
  r.kind = kind;
  r.latitude = lat, r.longitude = -6000;
  r.radius = radius, r.startBearing = start, r.sweep = sweep, r.direction = direction;
  return r;
}

TEST(PlaceAirspaceTest, WalksTheRecordsWithTheSkipRule) {
  const int32_t here = 306000;  // the aircraft, 51 N 1 W
  const int32_t north10 = here + 1000, south10 = here - 1000, north5 = here + 500;
  const int32_t far = here + 13000;  // 130 nm
  std::vector<AirspaceRecord> records = {
      At(AirspaceKind::kLineTo, north10),  // no current point yet: nothing drawn
      At(AirspaceKind::kGat, north10),
      At(AirspaceKind::kLineTo, south10),
      At(AirspaceKind::kLineTo, north5),
      At(AirspaceKind::kCircle, here, 5),
      At(AirspaceKind::kLineTo, north10),         // after a circle: a new polyline
      At(AirspaceKind::kGat, far),                // far: skip from here
      At(AirspaceKind::kLineTo, here),            // skipped although near
      At(AirspaceKind::kCircle, far, 5),          // far: still skipping
      At(AirspaceKind::kArc, here, 2, 0, 90, 0),  // near: drawn, skip cleared
      At(AirspaceKind::kLineTo, south10),         // continues from the arc's end
      At(AirspaceKind::kOther, here),
  };
  std::vector<AirspaceShape> shapes =
      PlaceAirspace(records, here, -6000, PolarFrame{120, 140, 7, 0});
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].kind, Kind::kPolyline);
  EXPECT_EQ(shapes[0].points, (std::vector<ScreenPoint>{{120, 70}, {120, 210}, {120, 105}}));
  EXPECT_EQ(shapes[1].kind, Kind::kEllipse);
  EXPECT_EQ(shapes[1].points, (std::vector<ScreenPoint>{{85, 105}, {155, 175}}));
  EXPECT_EQ(shapes[2].points, (std::vector<ScreenPoint>{{120, 105}, {120, 70}}));
  EXPECT_EQ(shapes[3].kind, Kind::kPolyline);
  EXPECT_EQ(shapes[3].points.front(), (ScreenPoint{120, 126}));
  EXPECT_EQ(shapes[3].points[shapes[3].points.size() - 2], (ScreenPoint{134, 140}));
  EXPECT_EQ(shapes[3].points.back(), (ScreenPoint{120, 210}));
}

TEST(PlaceAirspaceTest, AnOutlineStartingFarAwayIsNotDrawn) {
  const int32_t here = 306000;
  std::vector<AirspaceRecord> records = {At(AirspaceKind::kGat, here + 12100),
                                         At(AirspaceKind::kLineTo, here),
                                         At(AirspaceKind::kLineTo, here + 100)};
  EXPECT_TRUE(PlaceAirspace(records, here, -6000, PolarFrame{120, 140, 7, 0}).empty());
  records[0].latitude = here + 11990;  // 119.9 nm is drawn
  EXPECT_EQ(PlaceAirspace(records, here, -6000, PolarFrame{120, 140, 7, 0}).size(), 1u);
}

}  // namespace
}  // namespace glidex
