#include "navmath/course.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glidex {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Leg {
  const char* name;
  double lat1, lon1, lat2, lon2;  // degrees
  double course;                  // degrees true
  double distance;                // nm
  double tolerance;
};

void ExpectLeg(const Leg& leg) {
  const CourseAndDistance result =
      CourseDistance(leg.lat1 * kUnitsPerDegree, leg.lon1 * kUnitsPerDegree,
                     leg.lat2 * kUnitsPerDegree, leg.lon2 * kUnitsPerDegree);
  EXPECT_NEAR(result.course, leg.course, leg.tolerance) << leg.name;
  EXPECT_NEAR(result.distance, leg.distance, leg.tolerance) << leg.name;
}

TEST(CourseDistance, FollowsTheRhumbLine) {
  // On a loxodrome at 45° the longitude difference equals the difference of
  // the Mercator latitudes (75.456...° for the equator to 60°), and the
  // distance is the latitude difference over cos 45°.
  const double mercator60 = 75.45612929021685;
  const double diagonal = 3600 * std::sqrt(2.0);
  const Leg legs[] = {
      {"north-east", 0, 0, 60, mercator60, 45, diagonal, 1e-7},
      {"north-west", 0, 0, 60, -mercator60, 315, diagonal, 1e-7},
      {"south-east", 0, 0, -60, mercator60, 135, diagonal, 1e-7},
      {"south-west", 0, 0, -60, -mercator60, 225, diagonal, 1e-7},
      {"east along 60N", 60, 10, 60, 11, 90, 30, 1e-9},
      {"west along 60N", 60, 11, 60, 10, 270, 30, 1e-9},
      {"west along the equator", 0, 1, 0, -1, 270, 120, 1e-9},
  };
  for (const auto& leg : legs) ExpectLeg(leg);
}

TEST(CourseDistance, TakesTheShorterWayAcrossTheAntimeridian) {
  const Leg legs[] = {
      {"eastward across", 0, 179, 0, -179, 90, 120, 1e-9},
      {"westward across", 0, -179, 0, 179, 270, 120, 1e-9},
      {"north-west across", 10, -179.5, 11, 179.5, 315.48413892666053, 84.14481771024941, 1e-7},
      // Exactly half a turn apart: both ways are equal and east is taken.
      {"half a turn from 0", 0, 0, 0, 180, 90, 10800, 1e-7},
      {"half a turn from 90W", 0, -90, 0, 90, 90, 10800, 1e-7},
  };
  for (const auto& leg : legs) ExpectLeg(leg);
}

TEST(CourseDistance, NudgesLegsAlongOneMeridianWestward) {
  const double nudge = 1e-5 * 3437.7467707849396;  // nm of longitude at the equator
  const Leg legs[] = {
      // Identical points: atan2(-1e-5, 0) reduced to one turn, never 0 nm.
      {"same point on the equator", 0, 5, 0, 5, 270, nudge, 1e-12},
      {"same point at 60N", 60, 5, 60, 5, 270, nudge * 0.5, 1e-12},
      // The nudge tilts a short leg due north or south a little west.
      {"due north 34 nm", 0, 0, 34.0 / 60, 0, 359.942, 34, 1e-3},
      {"due south 34 nm", 0, 0, -34.0 / 60, 0, 180.058, 34, 1e-3},
  };
  for (const auto& leg : legs) ExpectLeg(leg);

  EXPECT_LT(CourseDistance(0, 0, 6000, 0).course, 360.0);
  EXPECT_GT(CourseDistance(0, 0, -6000, 0).course, 180.0);
}

TEST(CourseDistance, NeverReturnsMinusZeroForACourse) {
  // 180°E and 180°W are one meridian: a whole turn apart in longitude.
  const auto [course, distance] =
      CourseDistance(0, 180 * kUnitsPerDegree, 0, -180 * kUnitsPerDegree);
  EXPECT_EQ(course, 0.0);
  EXPECT_FALSE(std::signbit(course));
  EXPECT_EQ(distance, 0.0);
}

TEST(CourseDistance, StaysFiniteAtAndBeyondThePoles) {
  const Leg legs[] = {
      {"pole to equator", 90, 0, 0, 0, 180, 5400, 0.1},
      {"beyond the pole", 95, 0, 0, 0, 180, 5400, 0.1},
      {"south pole to equator", -90, 30, 0, 30, 360, 5400, 0.1},
      {"equator to pole", 0, 0, 90, 0, 360, 5400, 0.1},
  };
  for (const auto& leg : legs) ExpectLeg(leg);

  const auto [course, distance] = CourseDistance(540000, 0, 540000, 600000);  // around the pole
  EXPECT_TRUE(std::isfinite(course));
  EXPECT_TRUE(std::isfinite(distance));
  EXPECT_LT(distance, 0.01);
}

TEST(CourseDistance, GivesZeroForNonFiniteInputs) {
  const double bad[] = {kNaN, kInf, -kInf};
  for (double b : bad) {
    for (int slot = 0; slot < 4; ++slot) {
      double in[4] = {300000, 60000, 310000, 70000};
      in[slot] = b;
      const auto [course, distance] = CourseDistance(in[0], in[1], in[2], in[3]);
      EXPECT_EQ(course, 0.0) << "slot " << slot << " value " << b;
      EXPECT_EQ(distance, 0.0) << "slot " << slot << " value " << b;
    }
  }
}

TEST(WindTriangle, SolvesHeadingAndGroundSpeed) {
  const double deg = kDegreesPerRadian;
  struct Case {
    const char* name;
    double tas, course;
    int32_t windDir, windSpeed;
    double heading, groundSpeed;
  } cases[] = {
      {"zero wind", 100, 90, 0, 0, 90, 100},
      {"wind from ahead", 100, 90, 90, 20, 90, 80},
      {"wind from behind", 100, 90, 270, 20, 90, 120},
      {"headwind stronger than the airspeed", 20, 90, 90, 30, 90, -10},
      // Crosswind from the right: the correction turns the heading past 360.
      {"350 corrected right", 100, 350, 80, 26, 350 + std::asin(0.26) * deg - 360,
       std::sqrt(1 - 0.26 * 0.26) * 100},
      // Crosswind from the left: the correction turns the heading below 0.
      {"5 corrected left", 100, 5, 275, 17, 365 - std::asin(0.17) * deg,
       std::sqrt(1 - 0.17 * 0.17) * 100},
      {"north stays 0", 100, 0, 0, 0, 0, 100},
      {"360 stays 360", 100, 360, 0, 0, 360, 100},
      // A crosswind exactly as strong as the airspeed: the edge of a solution.
      {"crosswind equal to the airspeed", 30, 0, 90, 30, 90, 0},
  };
  for (const auto& c : cases) {
    double heading = -1;
    double groundSpeed = -1;
    const double result =
        WindTriangle(c.tas, c.course, c.windDir, c.windSpeed, &heading, &groundSpeed);
    EXPECT_NEAR(heading, c.heading, 1e-9) << c.name;
    EXPECT_NEAR(groundSpeed, c.groundSpeed, 1e-9) << c.name;
    EXPECT_EQ(result, groundSpeed) << c.name;
  }
}

// A course outside one turn flies as the same course inside it: the heading
// stays in [0, 360] as declared (720 used to give a heading of 369.59).
TEST(WindTriangle, ReducesACourseOutsideOneTurnFirst) {
  struct Case {
    double course, sameCourse;
  } cases[] = {{720, 0}, {370, 10}, {-10, 350}, {-360, 0}, {1e6, std::fmod(1e6, 360.0)}};
  for (const auto& c : cases) {
    for (int32_t windDir : {0, 90, 200, 330}) {
      double heading = -1, groundSpeed = -1, sameHeading = -1, sameGroundSpeed = -1;
      WindTriangle(120, c.course, windDir, 20, &heading, &groundSpeed);
      WindTriangle(120, c.sameCourse, windDir, 20, &sameHeading, &sameGroundSpeed);
      EXPECT_GE(heading, 0.0) << c.course << " " << windDir;
      EXPECT_LE(heading, 360.0) << c.course << " " << windDir;
      EXPECT_NEAR(heading, sameHeading, 1e-9) << c.course << " " << windDir;
      EXPECT_NEAR(groundSpeed, sameGroundSpeed, 1e-9) << c.course << " " << windDir;
    }
  }
}

TEST(WindTriangle, ReportsNoSolutionWithAZeroGroundSpeed) {
  struct Case {
    const char* name;
    double tas, course;
    int32_t windDir, windSpeed;
    double heading;  // the course reduced into [0, 360)
  } cases[] = {
      {"crosswind stronger than the airspeed", 20, 0, 90, 30, 0},
      {"crosswind from the left", 20, 100, 10, 30, 100},
      {"zero airspeed", 0, 45, 0, 10, 45},
      {"zero airspeed and zero wind", 0, 45, 0, 0, 45},
      {"negative airspeed", -100, 370, 0, 10, 10},
      {"course below 0", 0, -10, 0, 10, 350},
      {"airspeed not a number", kNaN, 90, 0, 10, 90},
      {"infinite airspeed", kInf, 90, 0, 10, 90},
      {"course not a number", 100, kNaN, 0, 10, 0},
      {"infinite course", 100, -kInf, 0, 10, 0},
  };
  for (const auto& c : cases) {
    double heading = -1;
    double groundSpeed = -1;
    EXPECT_EQ(WindTriangle(c.tas, c.course, c.windDir, c.windSpeed, &heading, &groundSpeed), 0.0)
        << c.name;
    EXPECT_EQ(groundSpeed, 0.0) << c.name;
    EXPECT_NEAR(heading, c.heading, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace glidex
