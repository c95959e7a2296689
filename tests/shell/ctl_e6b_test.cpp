// Runs `glidexctl e6b` and `glidexctl convert` as a user would: each
// calculator against figures worked out by hand, and the arguments refused
// with the dialog's text or the usage line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace glidex {
namespace {

// Puts the glidexctl binary path in front as argv[0] and runs it through test::RunCommand, whose
// result carries the exit status and the captured standard output and error.
test::CommandResult Glidexctl(std::vector<std::string> args) {
  args.insert(args.begin(), GLIDEXCTL_PATH);
  return test::RunCommand(args);
}

// One invocation and the exact standard output expected from it.
struct Case {
  std::vector<std::string> args;
  std::string out;
};

// Each case must exit 0, print exactly the expected text and write nothing to standard error; the
// notes beside the cases give the hand arithmetic.
TEST(GlidexctlE6b, PrintsWhatTheDialogShows) {
  // Results are tab-separated and end in a newline; xwind labels the head component "Tailwind"
  // when the wind comes from behind, as in the 090/270 case, and logbook carries whole hours out
  // of the minute total, so 134 minutes becomes 2 h 14.
  const Case cases[] = {
      // sin 30° × 20 = 10, cos 30° × 20 = 17.3.
      {{"e6b", "xwind", "240", "270", "20"}, "Headwind 17 kt\tCrosswind 10 kt\n"},
      // |330 − 60| = 270, the short way 90: all across.
      {{"e6b", "xwind", "060", "330", "20"}, "Headwind 0 kt\tCrosswind 20 kt\n"},
      {{"e6b", "xwind", "090", "270", "15"}, "Tailwind 15 kt\tCrosswind 0 kt\n"},
      // 3 × asin(0.2) = 34.6°, limited to 30: 090 + 180 − 30.
      {{"e6b", "holding", "100", "090", "180", "20"}, "Heading o/b 240°\tTime o/b 60 seconds\n"},
      {{"e6b", "holding", "100", "090", "270", "20"}, "Heading o/b 270°\tTime o/b 80 seconds\n"},
      // PA = (1013 − QNH) × 30 + elevation; DA 1386 ft above it at 25 °C.
      {{"e6b", "altitude", "1000", "1013", "25"}, "1000\t2386\tft pressure altitude, density altitude\n"},
      // 29.92 in = 1013.20 mb: 6 ft lower; 77 °F = 25 °C.
      {{"e6b", "altitude", "1000", "29.92", "77", "--inhg", "--fahrenheit"},
       "994\t2379\tft pressure altitude, density altitude\n"},
      {{"e6b", "altitude", "--inhg", "0", "29.92", "15"}, "-6\t-7\tft pressure altitude, density altitude\n"},
      // 5000 + 4000 × 10 / 298; 5000 − 4000 × 10 / 268.
      {{"e6b", "truealt", "5000", "1000", "10", "25"}, "True altitude 5134 ft\n"},
      {{"e6b", "truealt", "5000", "1000", "-10", "-5"}, "True altitude 4851 ft\n"},
      // 1:45 + 2:30 + 0:59 = 3 h 134 min.
      {{"e6b", "logbook", "1:45", "2:30", "0:59"}, "Hours 5\tMinutes 14\n"},
      {{"e6b", "logbook", "3:10", "-1:00"}, "Hours 2\tMinutes 10\n"},
  };
  for (const Case& c : cases) {
    const test::CommandResult run = Glidexctl(c.args);
    // The calculator name and standard error are streamed so a failing case shows which calculator
    // it was and what it reported.
    EXPECT_EQ(run.status, 0) << c.args[1] << " " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1];
    EXPECT_EQ(run.err, "");
  }
}

// A calculator with no answer still prints its line, with "no solution" in the field that has
// none, but exits 1; only status and standard output are checked here.
TEST(GlidexctlE6b, NoSolutionIsNotSuccess) {
  // Pressure altitude does not use the temperature, so it still prints 1000 when an OAT of -300
  // leaves density altitude without a solution; an OAT of -273 makes the 273 + OAT divisor of the
  // true-altitude figures zero.
  const Case cases[] = {
      // The wind across the course is stronger than the airspeed.
      {{"e6b", "holding", "50", "090", "180", "80"}, "Heading o/b no solution\tTime o/b 60 seconds\n"},
      {{"e6b", "altitude", "1000", "1013", "-300"}, "1000\tno solution\tft pressure altitude, density altitude\n"},
      {{"e6b", "truealt", "5000", "1000", "10", "-273"}, "True altitude no solution\n"},
  };
  for (const Case& c : cases) {
    const test::CommandResult run = Glidexctl(c.args);
    EXPECT_EQ(run.status, 1) << c.args[1];
    EXPECT_EQ(run.out, c.out) << c.args[1];
  }
}

// Refusals exit 1 with nothing on standard output: a value outside a field's range gets the
// dialog's own message, and anything missing, unreadable, extra or too long gets that calculator's
// usage line.
TEST(GlidexctlE6b, RefusesWithTheDialogsTextOrTheUsage) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"e6b", "holding", "100", "400", "180", "20"}, "Max 360\n"},
      {{"e6b", "holding", "100", "090", "-10", "20"}, "Max 360\n"},
      {{"e6b", "logbook", "1:45", "1:60"}, "Max 59\n"},
      {{"e6b", "xwind", "240", "270"}, "usage: glidexctl e6b xwind RUNWAY_DEG WIND_FROM_DEG WIND_KT\n"},
      {{"e6b", "xwind", "abc", "270", "20"}, "usage: glidexctl e6b xwind RUNWAY_DEG WIND_FROM_DEG WIND_KT\n"},
      {{"e6b", "xwind", "nan", "270", "20"}, "usage: glidexctl e6b xwind RUNWAY_DEG WIND_FROM_DEG WIND_KT\n"},
      // Longer than the dialog's field (9 characters here) reads.
      {{"e6b", "xwind", "240.000001", "270", "20"}, "usage: glidexctl e6b xwind RUNWAY_DEG WIND_FROM_DEG WIND_KT\n"},
      {{"e6b", "holding", "0", "090", "180", "20"},
       "usage: glidexctl e6b holding TAS_KT INBOUND_DEG WIND_FROM_DEG WIND_KT\n"},
      {{"e6b", "altitude", "1000", "0", "25"},
       "usage: glidexctl e6b altitude ELEVATION_FT QNH OAT [--inhg] [--fahrenheit]\n"},
      {{"e6b", "altitude", "1000", "1013", "25", "--kelvin"},
       "usage: glidexctl e6b altitude ELEVATION_FT QNH OAT [--inhg] [--fahrenheit]\n"},
      {{"e6b", "truealt", "5000.5", "1000", "10", "25"},
       "usage: glidexctl e6b truealt CALIBRATED_FT FIELD_ELEVATION_FT ISA_DEVIATION_C OAT_C\n"},
      {{"e6b", "logbook"}, "usage: glidexctl e6b logbook H:MM...\n"},
      {{"e6b", "logbook", "145"}, "usage: glidexctl e6b logbook H:MM...\n"},
      {{"e6b", "logbook", "1:xx"}, "usage: glidexctl e6b logbook H:MM...\n"},
  };
  for (const auto& c : cases) {
    const test::CommandResult run = Glidexctl(c.args);
    // args[2], the first value, is streamed because several cases share a calculator and only
    // their values differ.
    EXPECT_EQ(run.status, 1) << c.args[2];
    EXPECT_EQ(run.out, "") << c.args[2];
    EXPECT_EQ(run.err, c.err) << c.args[2];
  }
  // An unknown calculator name gets usage text that includes the logbook line; find is used
  // because the rest of that text is not pinned.
  const test::CommandResult run = Glidexctl({"e6b", "density"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("usage: glidexctl e6b logbook H:MM..."), std::string::npos);
}

// Each conversion prints every unit of its mode, one per line as value, tab, label; the entered
// value is echoed as typed, for example "100" or "10", and the converted ones carry two decimals.
TEST(GlidexctlConvert, PrintsEveryFieldOfTheMode) {
  const Case cases[] = {
      // 1 l = 0.219975 img = 0.264179 usg.
      {{"convert", "volume", "100"}, "100\tLitres (ltr)\n22.00\tImp Galls (img)\n26.42\tUS Galls (usg)\n"},
      {{"convert", "volume", "10", "--from", "img"},
       "45.46\tLitres (ltr)\n10\tImp Galls (img)\n12.01\tUS Galls (usg)\n"},
      {{"convert", "weight", "10", "--from", "kg"}, "22.05\tPounds (lb)\n10\tKilogram (kg)\n"},
      {{"convert", "distance", "100", "--from", "km"},
       "54.00\tNautical mile (nm)\n62.14\tStatute mile (sm)\n100\tKilometre (km)\n"},
      {{"convert", "temperature", "-40", "--from", "f"}, "-40.00\tCelsius (°C)\n-40\tFahrenheit (°F)\n"},
      {{"convert", "temperature", "15"}, "15\tCelsius (°C)\n59.00\tFahrenheit (°F)\n"},
      {{"convert", "pressure", "29.92", "--from", "in"}, "1013.20\tmillibar (mb)\n29.92\tinches (in)\n"},
      {{"convert", "airspeed", "100"}, "100\tKnots (kt)\n115.08\tMiles/Hour (mph)\n185.20\tKm/Hour (kph)\n"},
      // 100 l × 0.72 = 72 kg = 158.73 lb.
      {{"convert", "fuel", "100"},
       "100\tLitres (ltr)\n26.48\tUS Gallons (usg)\n22.05\tImp Gallons (img)\n158.73\tPounds (lb)\n"
       "72.00\tKilograms (kg)\n0.72\tSpecific gravity (sg)\n"},
      {{"convert", "fuel", "72", "--from", "kg", "--sg", "0.80"},
       "90.00\tLitres (ltr)\n23.83\tUS Gallons (usg)\n19.84\tImp Gallons (img)\n158.73\tPounds (lb)\n"
       "72\tKilograms (kg)\n0.80\tSpecific gravity (sg)\n"},
  };
  // Every valid conversion must succeed and match its expected output exactly.
  for (const Case& c : cases) {
    const test::CommandResult run = Glidexctl(c.args);
    EXPECT_EQ(run.status, 0) << c.args[1] << " " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1];
  }
  // Every bad conversion is refused with this one usage line, whatever the fault.
  const std::string usage =
      "usage: glidexctl convert volume|weight|distance|temperature|pressure|airspeed|fuel VALUE [--from UNIT] "
      "[--sg SG]\n";
  // Covers an unknown mode, a missing or non-numeric value, a unit from another mode, "sg" used as
  // a unit, a zero specific gravity, --sg outside fuel mode, and a value too long to read.
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"convert", "speed", "100"},
           {"convert", "volume"},
           {"convert", "volume", "ten"},
           {"convert", "volume", "100", "--from", "kg"},
           {"convert", "fuel", "100", "--from", "sg"},
           {"convert", "fuel", "100", "--sg", "0"},  // no volume has a weight
           {"convert", "weight", "100", "--sg", "0.8"},
           {"convert", "volume", "123456789012345"},
       }) {
    const test::CommandResult run = Glidexctl(args);
    // args.back() is streamed to tell the cases apart in failure messages.
    EXPECT_EQ(run.status, 1) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
    EXPECT_EQ(run.err, usage) << args.back();
  }
}

}  // namespace
}  // namespace glidex
