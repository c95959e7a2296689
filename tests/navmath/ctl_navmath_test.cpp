// Runs the built glidexctl for its navigation commands.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

// stdout and stderr together.
glidex::test::CommandResult Glidexctl(const std::string& args) {
  // The "2>&1" is added to the argument string, so each expected text below covers both streams in
  // the order they were written.
  return glidex::test::RunGlidexctl(args + " 2>&1");
}

TEST(GlidexctlNavigation, PrintsResults) {
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      {"course 0 179 0 -179", "90.000000\t120.000000\n"},
      {"course 60 10 60 11", "90.000000\t30.000000\n"},
      {"wind 100 90 270 20", "90.000000\t120.000000\n"},
      {"wind 100 350 80 26", "5.070062\t96.560862\n"},
      {"magvar 40.7 -74 2000-01-01", "13.3597\n"},  // west positive
      {"magvar -33.9 151.2 2000-01-01", "-12.6269\n"},
  };
  for (const auto& c : cases) {
    const glidex::test::CommandResult run = Glidexctl(c.args);
    EXPECT_EQ(run.status, 0) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
}

// The chosen model, and a date past its validity said after the figure.
TEST(GlidexctlNavigation, MagvarByEitherModel) {
  // Model keys are accepted in both spellings. Without --model, WMM-2000 is used, so a 2026 date
  // adds the extrapolation note after the figure while the exit status stays 0.
  struct Case {
    const char* args;
    const char* out;  // stdout and stderr
  } cases[] = {
      {"magvar 51.5 -0.5 2026-07-02 --model wmm2025", "-1.0408\n"},
      {"magvar 80 0 2025-01-01 --model WMM-2025", "-1.2815\n"},
      {"magvar 40.7 -74 2000-01-01 --model wmm2000", "13.3597\n"},
      {"magvar 51.5 -0.5 2030-01-01 --model wmm2025",
       "-1.6413\nglidexctl: WMM-2025 is valid to 2029: the variation is extrapolated\n"},
      {"magvar 51.5 -0.5 2026-07-02",
       "-0.3933\nglidexctl: WMM-2000 is valid to 2004: the variation is extrapolated\n"},
  };
  for (const auto& c : cases) {
    const glidex::test::CommandResult run = Glidexctl(c.args);
    EXPECT_EQ(run.status, 0) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  // An unknown model, a missing model name and a misspelled flag each exit with 2. rfind with
  // position 0 only checks that the output starts with the usage prefix.
  for (const char* args : {"magvar 0 0 2026-01-01 --model igrf", "magvar 0 0 2026-01-01 --model",
                           "magvar 0 0 2026-01-01 --mode wmm2025"}) {
    const glidex::test::CommandResult run = Glidexctl(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out.rfind("usage: glidexctl magvar", 0), 0u) << args << ": " << run.out;
  }
}

// Both cases exit with 1, apart from the 2 used for malformed arguments, and print the same
// message.
TEST(GlidexctlNavigation, WindWithoutASolutionFails) {
  for (const char* args : {"wind 20 0 90 30", "wind 20 90 90 30"}) {
    const glidex::test::CommandResult run = Glidexctl(args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(run.out, "No solution: the wind is stronger than the airspeed across the track\n")
        << args;
  }
}

// A course or wind direction outside one turn is refused by name, never
// reduced silently (a course of 720 used to print a heading of 369.59).
TEST(GlidexctlNavigation, WindRefusesADirectionOutsideOneTurn) {
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      {"wind 120 720 90 20", "glidexctl wind: COURSE 720 is outside 0 to 360 degrees\n"},
      {"wind 120 -0.5 90 20", "glidexctl wind: COURSE -0.5 is outside 0 to 360 degrees\n"},
      {"wind 120 90 361 20", "glidexctl wind: WINDDIR 361 is outside 0 to 360 degrees\n"},
      {"wind 120 90 -10 20", "glidexctl wind: WINDDIR -10 is outside 0 to 360 degrees\n"},
  };
  // The refusal names the argument and repeats its value as typed, then exits with 1.
  for (const auto& c : cases) {
    const glidex::test::CommandResult run = Glidexctl(c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  // Both ends of the turn are directions.
  for (const char* args : {"wind 120 0 0 20", "wind 120 360 360 20"}) {
    // The range is closed, so 0 and 360 both run with status 0.
    const glidex::test::CommandResult run = Glidexctl(args);
    EXPECT_EQ(run.status, 0) << args << ": " << run.out;
  }
}

// Wrong argument counts, non-numbers, NaN, a latitude past 90 or longitude past 180, a fractional
// wind direction, a zero airspeed, impossible dates (month 13, 29 February 2003), and dates not
// written as zero-padded YYYY-MM-DD all exit with 2 and a usage line.
TEST(GlidexctlNavigation, RejectsMalformedArguments) {
  for (const char* args : {
           "course 0 0 0", "course 0 0 0 x", "course 91 0 0 0", "course nan 0 0 0",
           "wind 100 90 270", "wind 100 90 270.5 20", "wind 0 90 270 20", "wind 100 90 x 20",
           "magvar 0 0", "magvar 0 0 2004-13-01", "magvar 0 0 2003-02-29", "magvar 0 0 2004-1-01",
           "magvar 0 0 20040101", "magvar 0 181 2004-01-01", "magvar x 0 2004-01-01",
       }) {
    const glidex::test::CommandResult run = Glidexctl(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out.rfind("usage: glidexctl ", 0), 0u) << args << ": " << run.out;
  }
}

}  // namespace
