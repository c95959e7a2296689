// The navigation pass over the plan: the cross-track angle, when the active
// sector is due to advance, the direct-to leg, the route in the polar frame
// and the texts of the data boxes. The advance itself is the navigation
// step's (nav_step_test.cpp).
#include "navigation/nav_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/device_root.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Positions on the equator, where one nautical mile is 100 position units of
// longitude, so distances and bearings are plain.
NavPlanLeg EastLeg(int32_t fromLon, int32_t toLon, std::string name, double magVar = 0) {
  NavPlanLeg leg;
  leg.fromLon = fromLon;
  leg.toLon = toLon;
  leg.trueTrack = toLon > fromLon ? 90 : 270;
  leg.magVar = magVar;
  leg.toName = std::move(name);
  return leg;
}

GpsFix FixAt(double lat, double lon, double groundSpeed = 100) {
  GpsFix fix;
  fix.latitude = lat;
  fix.longitude = lon;
  fix.groundSpeed = groundSpeed;
  return fix;
}

// Three eastbound sectors of 6 nm each: A -> B -> C -> D.
NavPlan ThreeLegs() {
  return {EastLeg(0, 600, "B", -1.5), EastLeg(600, 1200, "C", -2.5), EastLeg(1200, 1800, "D", -3.5)};
}

TEST(AngleOffCourseTest, FoldsAndSignsTheAngle) {
  struct Case {
    double bearing, course, angle;
    bool ahead;
  };
  const Case cases[] = {
      {80, 90, -10, true},    // right of an eastbound course
      {100, 90, 10, true},    // left of it
      {350, 10, -20, true},   // across north
      {10, 350, 20, true},
      {270, 90, 0, false},    // straight behind
      {250, 90, 20, false},   // behind and folded: 160 off becomes 20
      {90, 90, 0, true},
      {0, 360, 0, true},      // one direction, two spellings
      {180, 90, 90, true},    // square abeam still counts as ahead
  };
  for (const Case& c : cases) {
    bool ahead = !c.ahead;
    EXPECT_DOUBLE_EQ(AngleOffCourse(c.bearing, c.course, &ahead), c.angle)
        << c.bearing << "/" << c.course;
    EXPECT_EQ(ahead, c.ahead) << c.bearing << "/" << c.course;
  }
}

TEST(AngleOffCourseTest, NonFiniteInputIsOnCourseAndAhead) {
  bool ahead = false;
  EXPECT_EQ(AngleOffCourse(std::numeric_limits<double>::quiet_NaN(), 90, &ahead), 0);
  EXPECT_TRUE(ahead);
  ahead = false;
  EXPECT_EQ(AngleOffCourse(90, std::numeric_limits<double>::infinity(), &ahead), 0);
  EXPECT_TRUE(ahead);
}

TEST(NavSolutionTest, TargetsTheActiveSectorsEnd) {
  NavSolution sol = ComputeNavSolution(ThreeLegs(), FixAt(0, 700), 1, {}, nullptr);
  ASSERT_TRUE(sol.target.valid);
  EXPECT_EQ(sol.target.name, "C");
  EXPECT_EQ(sol.target.lat, 0);
  EXPECT_EQ(sol.target.lon, 1200);
  EXPECT_NEAR(sol.target.angle, 0, 1e-6);
  EXPECT_EQ(sol.target.magVar, -2.5);
  EXPECT_FALSE(sol.advanceDue);
  EXPECT_TRUE(sol.route.empty());  // no frame, no route
  EXPECT_FALSE(sol.directLine);
}

TEST(NavSolutionTest, AnAdvanceIsDueOnlyWhenTheWaypointIsBehindAndASectorFollows) {
  struct Case {
    const char* what;
    int32_t active;
    double lon;
    bool direct;
    bool due;
    const char* target;
  };
  const Case cases[] = {
      {"B ahead", 0, 500, false, false, "B"},
      {"B behind", 0, 1300, false, true, "B"},
      {"C behind", 1, 1300, false, true, "C"},
      {"D behind, the last sector", 2, 1900, false, false, "D"},
      {"B behind while a direct-to is flown", 0, 710, true, false, "NORTH"},
  };
  for (const Case& c : cases) {
    DirectToLeg direct;
    if (c.direct) {
      direct.active = true;
      direct.directToLat = 600;
      direct.directToName = "NORTH";
    }
    const NavSolution sol = ComputeNavSolution(ThreeLegs(), FixAt(0, c.lon), c.active, direct, nullptr);
    EXPECT_EQ(sol.advanceDue, c.due) << c.what;
    ASSERT_TRUE(sol.target.valid) << c.what;
    EXPECT_EQ(sol.target.name, c.target) << c.what;
  }
}

TEST(NavSolutionTest, NoTargetWithoutAnActiveSector) {
  struct Case {
    const char* what;
    NavPlan plan;
    int32_t active;
  };
  const Case cases[] = {
      {"empty plan", {}, 0},
      {"index past the last sector", ThreeLegs(), 3},
  };
  const PolarFrame frame;
  for (const Case& c : cases) {
    NavSolution sol = ComputeNavSolution(c.plan, FixAt(0, 700), c.active, {}, &frame);
    EXPECT_FALSE(sol.target.valid) << c.what;
    EXPECT_FALSE(sol.advanceDue) << c.what;
    EXPECT_EQ(sol.route.size(), c.plan.size() * 2) << c.what;
  }
}

DirectToLeg NorthDirect() {
  DirectToLeg d;
  d.active = true;
  d.directToLat = 600;  // 6 nm north of the start at (0, 0)
  d.directTrack = 0;
  d.directToName = "NORTH";
  return d;
}

TEST(NavSolutionTest, DirectToOverridesTheTargetWithoutAdvancing) {
  // B is behind the aircraft, which would move the plan on without the
  // direct-to; the aircraft is east of the direct course.
  NavSolution sol = ComputeNavSolution(ThreeLegs(), FixAt(300, 710), 0, NorthDirect(), nullptr);
  ASSERT_TRUE(sol.target.valid);
  EXPECT_EQ(sol.target.name, "NORTH");
  EXPECT_EQ(sol.target.lat, 600);
  EXPECT_EQ(sol.target.lon, 0);
  EXPECT_LT(sol.target.angle, 0);      // right of the course
  EXPECT_EQ(sol.target.magVar, -1.5);  // the active sector's
  EXPECT_FALSE(sol.advanceDue);
}

TEST(NavSolutionTest, DirectToPastThePlanUsesTheVariationAtTheAircraft) {
  GpsFix fix = FixAt(0, 0);
  fix.magVariation = 4;
  NavSolution sol = ComputeNavSolution({}, fix, 0, NorthDirect(), nullptr);
  ASSERT_TRUE(sol.target.valid);
  EXPECT_EQ(sol.target.name, "NORTH");
  EXPECT_EQ(sol.target.magVar, 4);
}

TEST(NavSolutionTest, PlacesRouteAndDirectLineInTheFrame) {
  // 16 pixels per nm, track up = north. The centre's x of 119.3 makes the
  // point 10 nm west land at -40.7, which trunc(v + 0.5) takes to -40.
  PolarFrame frame;
  frame.centreX = 119.3;
  frame.centreY = 140;
  frame.range = 16;
  frame.track = 0;
  const NavPlan plan = {EastLeg(0, 600, "B"), EastLeg(600, -1000, "C")};
  DirectToLeg direct = NorthDirect();
  NavSolution sol = ComputeNavSolution(plan, FixAt(0, 0), 0, direct, &frame);
  const std::vector<ScreenPoint> expected = {{119, 140}, {215, 140}, {215, 140}, {-40, 140}};
  EXPECT_EQ(sol.route, expected);
  ASSERT_TRUE(sol.directLine);
  EXPECT_EQ(sol.directLine->first, (ScreenPoint{119, 140}));
  EXPECT_EQ(sol.directLine->second, (ScreenPoint{119, 44}));

  direct.active = false;
  sol = ComputeNavSolution(plan, FixAt(0, 0), 0, direct, &frame);
  EXPECT_FALSE(sol.directLine);
}

TEST(DataBoxTextsTest, CrossTrackSide) {
  struct Case {
    double e;
    const char* text;
  };
  const Case cases[] = {
      {-0.868, "0.9R"}, {2.0, "2.0L"}, {-0.05, "0.1"}, {0.05, "0.1"},
      {-0.06, "0.1R"},  {0.06, "0.1L"}, {0.0, "0.0"},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CrossTrackText(c.e), c.text) << c.e;
}

TEST(DataBoxTextsTest, EnRouteTime) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double distance, groundSpeed;
    const char* text;
  };
  const Case cases[] = {
      {12.3, 120, "0:06"}, {90, 60, "1:30"}, {0, 120, "0:00"}, {200, 100, "2:00"},
      {12.3, 0, ""},       // standing still: no time en route
      {12.3, -5, ""},      // a negative speed as received
      {1e300, 1e-300, ""},  // too long to be a number of minutes
      {12.3, inf, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnRouteTimeText(c.distance, c.groundSpeed), c.text) << c.distance << " at " << c.groundSpeed;
  }
}

NavTarget TargetAt(int32_t lat, int32_t lon, double angle, double magVar) {
  NavTarget t;
  t.valid = true;
  t.lat = lat;
  t.lon = lon;
  t.name = "ALPHA";
  t.angle = angle;
  t.magVar = magVar;
  return t;
}

TEST(DataBoxTextsTest, FillsBothBoxesForATarget) {
  GpsFix fix = FixAt(0, 0, 100);
  fix.magTrack = 45;
  // 5 nm due east, 10° off course to the right, 2° east variation.
  const NavTarget target = TargetAt(0, 500, -10, -2);
  DataBoxTexts t = BuildDataBoxTexts(target, fix, false);
  EXPECT_EQ(t.name, "ALPHA");
  EXPECT_EQ(t.distance, " 5.0nm");
  EXPECT_EQ(t.ete, "0:03");
  EXPECT_EQ(t.trackLabel, " DTK:");
  EXPECT_EQ(t.track, "088°");
  EXPECT_EQ(t.xte, "0.9R");
  EXPECT_EQ(t.gsp, "100kt");

  t = BuildDataBoxTexts(target, fix, true);
  EXPECT_EQ(t.trackLabel, " TMG:");
  EXPECT_EQ(t.track, "045°");
}

TEST(DataBoxTextsTest, TargetOnTheEquatorAndPrimeMeridianStillShows) {
  // A waypoint at 0°N 0°E is a real place, not the absence of one.
  DataBoxTexts t = BuildDataBoxTexts(TargetAt(0, 0, 0, 0), FixAt(0, -600, 120), false);
  EXPECT_EQ(t.distance, " 6.0nm");
  EXPECT_EQ(t.ete, "0:03");
  EXPECT_EQ(t.track, "090°");
}

TEST(DataBoxTextsTest, WithoutATargetOnlyLabelsSpeedAndTrackMadeGood) {
  GpsFix fix = FixAt(0, 0, 7.4);
  fix.magTrack = 5.4;
  DataBoxTexts t = BuildDataBoxTexts(NavTarget{}, fix, false);
  EXPECT_EQ(t.name, "");
  EXPECT_EQ(t.distance, "");
  EXPECT_EQ(t.ete, "");
  EXPECT_EQ(t.xte, "");
  EXPECT_EQ(t.track, "");
  EXPECT_EQ(t.trackLabel, " DTK:");
  EXPECT_EQ(t.gsp, "  7kt");

  t = BuildDataBoxTexts(NavTarget{}, fix, true);
  EXPECT_EQ(t.trackLabel, " TMG:");
  EXPECT_EQ(t.track, "005°");
}

TEST(DataBoxTextsTest, AFixAwaitingItsNewSourceShowsDashesNotTheOldValues) {
  GpsFix fix = FixAt(0, 0, 100);
  fix.magTrack = 45;
  fix.awaitingSource = true;  // a producer started; its first sentence has not come
  for (bool trackMadeGood : {false, true}) {
    DataBoxTexts t = BuildDataBoxTexts(TargetAt(0, 500, -10, -2), fix, trackMadeGood);
    EXPECT_EQ(t.name, "");
    for (const std::string* field : {&t.distance, &t.ete, &t.track, &t.xte, &t.gsp})
      EXPECT_EQ(*field, kNoDataText) << trackMadeGood;
    EXPECT_EQ(t.trackLabel, trackMadeGood ? " TMG:" : " DTK:");
  }
}

class ReadNavPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
    ASSERT_NE(CreateStoreDatabase(store, "Plan1", kPlanDbType, kSectorNumberProp), 0u);
  }
  void Write(int16_t number, const char* toName, int32_t toLon) {
    Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
    ASSERT_TRUE(plan.Valid());
    PlanSector s;
    s.sectorNumber = number;
    s.toName = toName;
    s.fromLat = 100 * number;
    s.fromLon = toLon - 600;
    s.toLat = 100 * number;
    s.toLon = toLon;
    s.trueTrack = 90;
    s.magVar = -number;
    ASSERT_NE(WritePlanSector(plan, messages, 0, s), 0u);
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
};

TEST_F(ReadNavPlanTest, ReadsTheSectorsInSectorOrder) {
  Write(2, "SECOND", 1200);
  Write(1, "FIRST", 600);
  NavPlan plan = ReadNavPlan(store, messages, "Plan1");
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].toName, "FIRST");
  EXPECT_EQ(plan[0].fromLat, 100);
  EXPECT_EQ(plan[0].fromLon, 0);
  EXPECT_EQ(plan[0].toLat, 100);
  EXPECT_EQ(plan[0].toLon, 600);
  EXPECT_EQ(plan[0].trueTrack, 90);
  EXPECT_EQ(plan[0].magVar, -1);
  EXPECT_EQ(plan[1].toName, "SECOND");
  EXPECT_EQ(plan[1].toLon, 1200);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReadNavPlanTest, MissingPlanIsEmptyAndReported) {
  EXPECT_TRUE(ReadNavPlan(store, messages, "NoSuchPlan").empty());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open database"});
}

}  // namespace
}  // namespace glidex
