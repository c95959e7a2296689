#include "planning/leg_solution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glidex {
namespace {

TEST(LegSolution, WorkedSectors) {
  struct Case {
    const char* what;
    LegInputs in;
    int16_t gs;
    double minutes, fuel, magHeading;
  } cases[] = {
      {"nil wind", {120, 90, 60, 0, 0, 0, 8.5}, 120, 30.0, 4.25, 90},
      {"headwind", {120, 90, 60, 90, 20, 0, 8.5}, 100, 36.0, 5.1, 90},
      {"tailwind", {120, 90, 60, 270, 20, 0, 8.5}, 140, 60.0 * 60 / 140, 60.0 / 140 * 8.5, 90},
      {"variation wraps past north", {120, 355, 60, 0, 0, 10, 8.5}, 120, 30, 4.25, 5},
      {"negative variation wraps back", {120, 5, 60, 0, 0, -10, 8.5}, 120, 30, 4.25, 355},
  };
  for (const auto& c : cases) {
    LegValues v = SolveLegForPass(c.in);
    EXPECT_EQ(v.groundSpeed, c.gs) << c.what;
    EXPECT_NEAR(v.legTime, c.minutes, 1e-9) << c.what;
    EXPECT_NEAR(v.legFuel, c.fuel, 1e-9) << c.what;
    EXPECT_NEAR(v.magHeading, c.magHeading, 1e-9) << c.what;
    EXPECT_FALSE(v.noGroundSpeed) << c.what;
  }
}

// The magnetic heading is stored with the sector: always in [0, 360), never
// 360 itself nor a not-a-number (the heading's old reduction let both through).
TEST(LegSolution, MagneticHeadingStaysInOneTurn) {
  struct Case {
    const char* what;
    double trueTrack, magVar, magHeading;
  } cases[] = {
      {"a tiny negative variation at north", 0, -1e-20, 0},
      {"variation of a whole turn", 10, -360, 10},
      {"variation not a number", 90, NAN, 0},
      {"infinite variation", 90, INFINITY, 0},
  };
  for (const auto& c : cases) {
    const LegInputs in{120, c.trueTrack, 60, 0, 0, c.magVar, 8.5};
    for (LegValues v : {SolveLegForPass(in), SolveLegForNewSector(in)}) {
      EXPECT_EQ(v.magHeading, c.magHeading) << c.what;
      EXPECT_FALSE(std::signbit(v.magHeading)) << c.what;
    }
  }
}

TEST(LegSolution, PassesRoundButANewSectorTruncates) {
  // A crosswind that leaves 99.x knots over the ground.
  LegInputs in{100, 0, 50, 90, 10, 0, 10};
  LegValues pass = SolveLegForPass(in);
  LegValues fresh = SolveLegForNewSector(in);
  double exact = std::sqrt(1 - 0.01) * 100;  // 99.4987...
  EXPECT_EQ(pass.groundSpeed, 99);
  EXPECT_EQ(fresh.groundSpeed, 99);
  EXPECT_DOUBLE_EQ(pass.legTime, 50.0 / 99 * 60);
  EXPECT_DOUBLE_EQ(fresh.legTime, 50.0 / exact * 60);

  LegInputs tail{100, 0, 50, 150, 1, 0, 10};  // 100.87 kt: rounds to 101, truncates to 100
  EXPECT_EQ(SolveLegForPass(tail).groundSpeed, 101);
  EXPECT_EQ(SolveLegForNewSector(tail).groundSpeed, 100);
}

TEST(LegSolution, NoGroundSpeedNeverGivesInfiniteTimes) {
  const LegInputs cases[] = {
      {100, 90, 60, 0, 150, 0, 8},    // crosswind stronger than the airspeed
      {100, 90, 60, 90, 100, 0, 8},   // headwind equal to the airspeed
      {100, 90, 60, 90, 130, 0, 8},   // headwind stronger than the airspeed
      {0, 90, 60, 0, 0, 0, 8},        // no airspeed at all
  };
  for (const auto& in : cases) {
    for (LegValues v : {SolveLegForPass(in), SolveLegForNewSector(in)}) {
      EXPECT_TRUE(v.noGroundSpeed);
      EXPECT_EQ(v.groundSpeed, 0);
      EXPECT_EQ(v.legTime, 0);
      EXPECT_EQ(v.legFuel, 0);
      EXPECT_TRUE(std::isfinite(v.magHeading));
    }
  }
}

}  // namespace
}  // namespace glidex
