// Runs `glidexctl calibrate` as a user would: the demo charts' calibration
// files come out byte for byte, refusals and bad arguments exit as documented.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace glidex {
namespace {

// Builds the argument list as a user would type it, with the program path and the `calibrate`
// subcommand ahead of the given arguments, and returns the captured exit status, standard output
// and standard error.
test::CommandResult Calibrate(const std::vector<std::string>& args) {
  std::vector<std::string> argv{GLIDEXCTL_PATH, "calibrate"};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunCommand(argv);
}

// The demo charts' reference points and sizes; their calibration files were
// computed from exactly these.
TEST(CalibrateCommandTest, ReproducesTheDemoCalibrationFiles) {
  const auto data = test::SharedDataDir();
  // Without the shared data folder there is no expected file to compare with, so the test is
  // skipped rather than failed.
  if (data.empty()) GTEST_SKIP() << "shared data folder absent";
  struct Chart {
    const char* name;
    const char* ne;
    const char* sw;
    const char* size;
  } charts[] = {
      {"World1", "719,72,60,120", "144,360,-60,-120", "862,432"},
      {"Europe", "695,170,60,30", "186,508,40,0", "730,680"},
      {"Usa", "719,72,45,-75", "71,288,30,-120", "860,395"},
      {"Miami", "929,63,26,-80.239066666667", "43,388,25.764,-80.939766666667", "1024,768"},
      {"SouthEngland", "1140,96,51.5,0.5", "60,672,50.7,-1.9", "1200,800"},
  };
  // Each chart is calibrated from its two reference points and its size. Standard output must
  // equal the whole reference `.ndx` file byte for byte, so a change in rounding, field order or
  // line ending fails here.
  for (const auto& c : charts) {
    test::CommandResult r =
        Calibrate({"--ne", c.ne, "--sw", c.sw, "--size", c.size, std::string(c.name) + ".bmp"});
    // The chart name and the error text are appended so a failure shows which chart broke and why.
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, test::ReadFileBytes(data / "demo" / "maps" / (std::string(c.name) + ".ndx")))
        << c.name;
  }
}

// Every case keeps the north-east point at 900,40,51.5,-0.5 and the size at 1000,800, and moves
// only the south-west point so that it breaks exactly one rule. Column 900 and row 40 share a
// pixel column or row, -0.5 and 51.5 share a coordinate, and latitude 52 lies north of the
// north-east point.
TEST(CalibrateCommandTest, RefusesCalibrationsTheDeviceCouldNotUse) {
  const struct {
    const char* sw;
    const char* reason;
  } cases[] = {
      {"900,700,51,-1.5", "same pixel row or column"},
      {"100,40,51,-1.5", "same pixel row or column"},
      {"100,700,51,-0.5", "share a latitude or a longitude"},
      {"100,700,51.5,-1.5", "share a latitude or a longitude"},
      {"100,700,52,-1.5", "north and east of the south-west point"},
  };
  for (const auto& c : cases) {
    test::CommandResult r =
        Calibrate({"--ne", "900,40,51.5,-0.5", "--sw", c.sw, "--size", "1000,800", "c.bmp"});
    // A refusal exits with status 1 and writes nothing to standard output. Bad arguments use
    // status 2, which keeps the two kinds of failure apart for scripts.
    EXPECT_EQ(r.status, 1) << c.sw;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

TEST(CalibrateCommandTest, BadArgumentsGiveTheUsage) {
  // The cases are, in order: no arguments, no chart name, a point with three values, a point with
  // five values, a value that is not a number, a size with one value, a zero width, a fractional
  // width, two names, `--ne` given twice with no `--sw`, `--sw` with no value, and an unknown
  // option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000,800"},  // no name
      {"--ne", "900,40,51.5", "--sw", "100,700,51,-1.5", "--size", "1000,800", "c.bmp"},
      {"--ne", "900,40,51.5,-0.5,1", "--sw", "100,700,51,-1.5", "--size", "1000,800", "c.bmp"},
      {"--ne", "900,40,51.5,west", "--sw", "100,700,51,-1.5", "--size", "1000,800", "c.bmp"},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000", "c.bmp"},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "0,800", "c.bmp"},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000.5,800", "c.bmp"},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000,800", "c.bmp",
       "d.bmp"},
      {"--ne", "900,40,51.5,-0.5", "--ne", "900,40,51.5,-0.5", "--size", "1000,800", "c.bmp"},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000,800", "--sw"},
      {"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000,800", "--bogus",
       "c.bmp"},
  };
  for (const auto& args : cases) {
    test::CommandResult r = Calibrate(args);
    // The argument count is printed only so that a failing case can be picked out of the list.
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "usage: glidexctl calibrate --ne X,Y,LAT,LON --sw X,Y,LAT,LON --size W,H NAME\n");
  }
}

// The desktop's calibration file travels with its chart on a card; the
// device registers the chart from it.
TEST(CalibrateCommandTest, AChartOnACardIsRegisteredFromItsCalibrationFile) {
  // The card is a folder named as on the device, marked by an empty `.storagecard` file. Its
  // bitmap holds only the two bytes "BM", which is enough for registration here because the
  // calibration comes from the `.ndx` file.
  test::TempDir tmp;
  const std::filesystem::path card = tmp.Path() / "Storage Card";
  std::filesystem::create_directories(card);
  std::ofstream(card / ".storagecard");
  std::ofstream(card / "chart.bmp") << "BM";
  test::CommandResult r =
      Calibrate({"--ne", "900,40,51.5,-0.5", "--sw", "100,700,51,-1.5", "--size", "1000,800", "chart.bmp"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The calibration is written in binary mode so its separator bytes and the newline reach the
  // card unchanged.
  std::ofstream(card / "chart.ndx", std::ios::binary) << r.out;

  // `--root` points the device paths at the temporary folder, so "\Storage Card\chart.bmp"
  // resolves to the folder made above.
  auto reg = [&](const std::string& path) {
    return test::RunCommand({GLIDEXCTL_PATH, "--root", tmp.Path().string(), "map", "register", path});
  };
  // The first pass registers the chart and the second must find it already registered; both must
  // print the same line.
  for (int pass = 0; pass < 2; ++pass) {  // registered, then found
    test::CommandResult run = reg("\\Storage Card\\chart.bmp");
    EXPECT_EQ(run.status, 0) << run.err;
    // 800.000000 is the pixels per degree of longitude: 800 pixels between x 900 and x 100 over
    // the one degree from -1.5 to -0.5.
    EXPECT_EQ(run.out, "\\Storage Card\\chart.bmp\t800.000000\n");
  }
  // A bitmap with no `.ndx` beside it is refused with status 1.
  test::CommandResult bare = reg("\\Storage Card\\other.bmp");
  EXPECT_EQ(bare.status, 1);
  EXPECT_NE(bare.err.find("Map not calibrated"), std::string::npos) << bare.err;

  // A calibration file made elsewhere with one longitude for both points.
  std::ofstream(card / "flat.bmp") << "BM";
  std::string flat = r.out;
  // Only the first occurrence is replaced. That is the separator followed by the south-west
  // longitude, which comes just after the north-east longitude -0.500000. The 10 replaced bytes
  // are the separator plus the nine characters of "-1.500000", so afterwards both points have
  // longitude -0.5.
  flat.replace(flat.find("\xB8-1.500000"), 10, "\xB8-0.500000");
  std::ofstream(card / "flat.ndx", std::ios::binary) << flat;
  test::CommandResult refused = reg("\\Storage Card\\flat.bmp");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("Map not calibrated: its two reference points share a longitude"),
            std::string::npos)
      << refused.err;
  // Registering it a second time must still fail, which shows the refused chart was not stored.
  EXPECT_EQ(reg("\\Storage Card\\flat.bmp").status, 1);  // nothing was registered
}

}  // namespace
}  // namespace glidex
