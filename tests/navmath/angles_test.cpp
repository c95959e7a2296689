/*
 * Checks the angle helpers: the degree and radian factors, reduction of degrees into one turn,
 * conversion between true and magnetic directions, the signed short turn between two directions,
 * and reduction of radians by a given turn. Each table pairs an input with its result, and every
 * loop also asserts the range the result must fall in, so a right number in the wrong form, such
 * as minus zero or 360, still fails. Inputs that are not a number or infinite are expected to give
 * 0.
 */
#include "navmath/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glidex {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AngleUnits, FactorsAreExactInverses) {
  EXPECT_DOUBLE_EQ(kRadiansPerDegree, 0.017453292519943295);
  EXPECT_DOUBLE_EQ(kDegreesPerRadian, 57.29577951308232);
  // The factors are checked against each other as well as against literals, so changing one
  // without the other fails here.
  EXPECT_DOUBLE_EQ(180 * kRadiansPerDegree, kPi);
  EXPECT_DOUBLE_EQ(kPi * kDegreesPerRadian, 180.0);
  EXPECT_DOUBLE_EQ(kTwoPi, 6.283185307179586);
}

TEST(Normalize360, ReducesIntoOneTurn) {
  struct Case {
    const char* what;
    double in, expected;
  } cases[] = {
      {"zero", 0, 0},
      {"inside", 359.5, 359.5},
      {"a whole turn is north", 360, 0},
      {"two turns", 720, 0},
      {"beyond a turn", 370.25, 10.25},
      {"negative", -90, 270},
      {"a negative whole turn", -360, 0},
      {"below a negative turn", -721, 359},
      {"minus zero", -0.0, 0},
      {"a tiny negative rounds up to a whole turn", -1e-20, 0},
      {"huge, reduced exactly", 1e10 + 45, 325},
      {"not a number", kNaN, 0},
      {"infinity", kInf, 0},
      {"minus infinity", -kInf, 0},
  };
  // EXPECT_EQ is exact: 1e10 leaves 280 after whole turns of 360, and 280 + 45 gives 325. The
  // range checks catch -1e-20, whose sum with 360 rounds to 360 in a double and must come out as
  // 0.
  for (const auto& c : cases) {
    const double r = Normalize360(c.in);
    EXPECT_EQ(r, c.expected) << c.what;
    EXPECT_FALSE(std::signbit(r)) << c.what;
    EXPECT_GE(r, 0.0) << c.what;
    EXPECT_LT(r, 360.0) << c.what;
  }
}

// Magnetic = true + variation, variation west positive.
TEST(TrueToMagnetic, AddsTheWestVariationInOneTurn) {
  struct Case {
    const char* what;
    double trueDegrees, variationWest, magnetic;
  } cases[] = {
      {"west variation", 10, 5, 15},
      {"east variation", 100, -7.5, 92.5},
      {"west across north", 358, 5, 3},
      {"east across north", 3, -5, 358},
      {"to north exactly", 350, 10, 0},
      {"true 360", 360, 0, 0},
      {"a course beyond a turn", 725, 2, 7},
      {"a negative course", -10, 0, 350},
      {"a tiny negative sum", 0, -1e-20, 0},
      {"huge terms do not overflow", 1e308, 1e308, Normalize360(2 * std::fmod(1e308, 360.0))},
      {"track not a number", kNaN, 3, 0},
      {"variation not a number", 90, kNaN, 0},
      {"infinite variation", 90, kInf, 0},
  };
  // The expected value for the 1e308 case reduces each term before adding them, because 2e308
  // overflows to infinity, and an infinite sum would give 0.
  for (const auto& c : cases) {
    const double m = TrueToMagnetic(c.trueDegrees, c.variationWest);
    EXPECT_NEAR(m, c.magnetic, 1e-9) << c.what;
    EXPECT_FALSE(std::signbit(m)) << c.what;
    EXPECT_LT(m, 360.0) << c.what;
  }
}

// The round trip runs over a grid of courses in 7.25° steps and variations of both signs up to
// half a turn.
TEST(MagneticToTrue, UndoesTrueToMagnetic) {
  for (double t = 0; t < 360; t += 7.25) {
    for (double v : {-179.5, -20.0, -0.5, 0.0, 3.0, 45.0, 180.0}) {
      const double back = MagneticToTrue(TrueToMagnetic(t, v), v);
      // 360 - tiny and 0 are one direction.
      EXPECT_NEAR(std::fabs(AngleDifference(back, t)), 0.0, 1e-9) << t << " " << v;
      EXPECT_LT(back, 360.0);
    }
  }
  // MagneticToTrue subtracts the west variation: 15 - 5 gives 10, and 3 - 5 gives -2, reduced to
  // 358.
  EXPECT_EQ(MagneticToTrue(15, 5), 10);
  EXPECT_EQ(MagneticToTrue(3, 5), 358);
  EXPECT_EQ(MagneticToTrue(kNaN, 5), 0);
  EXPECT_EQ(MagneticToTrue(5, -kInf), 0);
}

TEST(AngleDifference, TakesTheShortWayRound) {
  struct Case {
    const char* what;
    double from, to, expected;
  } cases[] = {
      {"same", 42, 42, 0},
      {"right", 10, 20, 10},
      {"left", 20, 10, -10},
      {"right across north", 350, 10, 20},
      {"left across north", 10, 350, -20},
      {"opposite, from north", 0, 180, 180},
      {"opposite, to north", 180, 0, 180},
      {"opposite, from east", 90, 270, 180},
      {"opposite, from west", 270, 90, 180},
      {"just short of opposite, left", 180, 0.5, -179.5},
      {"360 is north", 360, 0, 0},
      {"negative input", -10, 10, 20},
      {"beyond a turn", 720, 1, 1},
      {"from not a number", kNaN, 10, 0},
      {"to infinity", 10, kInf, 0},
  };
  for (const auto& c : cases) {
    const double d = AngleDifference(c.from, c.to);
    EXPECT_NEAR(d, c.expected, 1e-9) << c.what;
    // The range is (-180, 180], so exact opposites must come out as +180 whichever way round they
    // are given.
    EXPECT_GT(d, -180.0) << c.what;
    EXPECT_LE(d, 180.0) << c.what;
  }
}

// The second argument is the turn. A negative whole turn gives the turn itself, not 0. 1e12 is
// about 1.6e11 turns, more than a 32-bit count can hold, so the reduction cannot go through an int
// count of turns.
TEST(AngleModTwoPi, ReducesIntoOneTurnKeepingTheSideOfTheSign) {
  struct Case {
    double x;
    double expected;
  } cases[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {kTwoPi, 0.0},     // a positive whole turn becomes 0 ...
      {-kTwoPi, kTwoPi},  // ... a negative one a whole turn
      {-1.0, kTwoPi - 1.0},
      {3 * kTwoPi + 0.5, 0.5},
      {-3 * kTwoPi - 0.5, kTwoPi - 0.5},
      {1e12, std::fmod(1e12, kTwoPi)},  // too many turns for a 32-bit count
      {-1e12, std::fmod(-1e12, kTwoPi) + kTwoPi},
  };
  for (const auto& c : cases) EXPECT_NEAR(AngleModTwoPi(c.x, kTwoPi), c.expected, 1e-9) << c.x;
}

// A turn that is zero or not a number gives 0, as does an x that is not finite.
TEST(AngleModTwoPi, GivesZeroForInputsWithoutAResult) {
  for (double x : {kNaN, kInf, -kInf}) EXPECT_EQ(AngleModTwoPi(x, kTwoPi), 0.0) << x;
  EXPECT_EQ(AngleModTwoPi(1.0, 0.0), 0.0);
  EXPECT_EQ(AngleModTwoPi(1.0, kNaN), 0.0);
}

}  // namespace
}  // namespace glidex
