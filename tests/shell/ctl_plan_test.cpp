// Runs `glidexctl init` and `glidexctl plan` as a user would: a plan built
// point by point, its flight log, and a device whose settings were lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/test_support.h"

namespace glidex {
namespace {

class PlanCommandTest : public ::testing::Test {
 protected:
  test::CommandResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {GLIDEXCTL_PATH, "--root", tmp.Path().string()});
    return test::RunCommand(args);
  }
  test::TempDir tmp;
};

// The magnetic heading (###) follows the variation of the day the plan is
// made, so it is left out of the comparison.
std::string WithoutHeadings(const std::string& log) {
  std::istringstream in(log);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 13 && line[0] >= '0' && line[0] <= '9') line.replace(10, 3, "###");
    out += line + "\n";
  }
  return out;
}

constexpr const char* kTwoSectorLog =
    "Plan1\tG-CESS\n"
    "TAS  Trk  Hdg  Gsp  Dis     Time  Fuel\n"
    "076  316  ###  089  018.0   012   003   EGKA SHOREHAM - MID MIDHURST VOR/DME  Climb: Avg "
    "Alt:2500 W/v:111/15\n"
    "114  334  ###  124  018.4   009   001   MID MIDHURST VOR/DME - EGLK BLACKBUSHE  Cruise: "
    "Alt:2000 W/v:110/15\n"
    "TOTALS:\n"
    "Distance: 36.3 nm\n"
    "Time: 0:21\n"
    "Trip fuel: 4.3 UsGall\n";

TEST_F(PlanCommandTest, APlanBuiltPointByPointSurvivesLostSettings) {
  test::CommandResult init = Run({"init"});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_NE(init.out.find(": plan Plan1, aircraft G-CESS, navigation database (none)\n"),
            std::string::npos)
      << init.out;
  EXPECT_EQ(Run({"plan", "show"}).out,
            "Plan1\tG-CESS\nTAS  Trk  Hdg  Gsp  Dis     Time  Fuel\nTOTALS:\nDistance: 0.0 nm\n"
            "Time: 0:00\nTrip fuel: 0.0 UsGall\n");

  // On an empty plan the first point is the departure.
  ASSERT_EQ(Run({"plan", "append", "--phase", "climb", "--alt", "2500",
                 "EGKA,SHOREHAM,50.835602,-0.297222", "MID,MIDHURST VOR/DME,51.05,-0.63"})
                .status,
            0);
  test::CommandResult append = Run({"plan", "append", "EGLK,BLACKBUSHE,51.323898,-0.8475"});
  ASSERT_EQ(append.status, 0) << append.err;
  EXPECT_EQ(WithoutHeadings(append.out), kTwoSectorLog);

  // The settings are gone: the next start names "Plan1" again and finds the
  // plan that is still in the store, sectors and all.
  std::filesystem::remove(tmp.Path() / "Registry.db");
  ASSERT_EQ(Run({"init"}).status, 0);
  EXPECT_EQ(WithoutHeadings(Run({"plan", "show"}).out), kTwoSectorLog);
}

TEST_F(PlanCommandTest, PointsItCannotUseChangeNothing) {
  ASSERT_EQ(Run({"init"}).status, 0);
  for (std::vector<std::string> args :
       {std::vector<std::string>{"plan", "append", "X,Y,91,0", "Z,W,50,0"},
        std::vector<std::string>{"plan", "append", "X,Y,50"},
        std::vector<std::string>{"plan", "append", "--phase", "taxi", "X,Y,50,0", "Z,W,51,0"},
        std::vector<std::string>{"plan", "append"}, std::vector<std::string>{"plan", "drop"}}) {
    test::CommandResult run = Run(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("usage: glidexctl [--root DIR] plan show"), std::string::npos);
  }
  EXPECT_NE(Run({"plan", "show"}).out.find("Distance: 0.0 nm"), std::string::npos);
}

}  // namespace
}  // namespace glidex
