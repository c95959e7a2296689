// Runs the built glidexctl for the sunrise and sunset command.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

// stdout and stderr together.
glidex::test::CommandResult Glidexctl(const std::string& args) {
  // The shell merges stderr into the stdout file, so run.out holds text from either stream.
  return glidex::test::RunGlidexctl(args + " 2>&1");
}

// Each success prints sunrise and sunset as decimal hours UTC separated by a tab and exits 0,
// polar cases included.
TEST(GlidexctlSun, PrintsHoursUtc) {
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      {"sun 51.5 0 2026-06-21", "3.7077\t20.3482\n"},
      {"sun 51.5 -1 2026-06-21", "3.7744\t20.4149\n"},
      {"sun 78 15 2026-06-15", "no rise\tno set\n"},  // midnight sun
      {"sun 78 15 2026-12-15", "no rise\tno set\n"},  // polar night
      {"sun 90 0 2026-06-21", "no rise\tno set\n"},
      {"sun -90 180 2026-06-21", "no rise\tno set\n"},
  };
  for (const auto& c : cases) {
    const glidex::test::CommandResult run = Glidexctl(c.args);
    EXPECT_EQ(run.status, 0) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
}

// Wrong argument counts, non-numbers, latitude or longitude out of range, nan, a date absent from
// the calendar (2026 is not a leap year), unpadded or reordered dates all exit 2.
TEST(GlidexctlSun, RejectsMalformedArguments) {
  for (const char* args : {
           "sun", "sun 51.5 0", "sun 51.5 0 2026-06-21 x", "sun x 0 2026-06-21",
           "sun 51.5 0x 2026-06-21", "sun 90.5 0 2026-06-21", "sun 0 -180.5 2026-06-21",
           "sun nan 0 2026-06-21", "sun 0 0 2026-02-29", "sun 0 0 2026-6-21", "sun 0 0 21/06/2026",
       }) {
    const glidex::test::CommandResult run = Glidexctl(args);
    EXPECT_EQ(run.status, 2) << args;
    // The usage line is compared on the merged output, so it passes whichever stream prints it.
    EXPECT_EQ(run.out, "usage: glidexctl sun LAT LON YYYY-MM-DD\n") << args;
  }
}

}  // namespace
