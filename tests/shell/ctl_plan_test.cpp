// Runs `glidexctl init` and `glidexctl plan` as a user would: a plan built
// point by point, its flight log, and a device whose settings were lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device_root.h"
#include "store/db_access.h"
#include "store/wind_table.h"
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

TEST_F(PlanCommandTest, ExportsThePlanAndImportsARouteAsANewPlan) {
  ASSERT_EQ(Run({"init"}).status, 0);
  ASSERT_EQ(Run({"plan", "append", "EGKA,SHOREHAM,50.835602,-0.297222", "MID,MIDHURST,51.05,-0.63",
                 "EGLK,BLACKBUSHE,51.323898,-0.8475"})
                .status,
            0);
  const std::string gpx = (tmp.Path() / "trip.gpx").string();
  test::CommandResult r = Run({"plan", "export", gpx});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Exported plan Plan1 (3 points) to " + gpx + "\n");
  r = Run({"plan", "export", (tmp.Path() / "trip.fpl").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string fpl = test::ReadFileBytes(tmp.Path() / "trip.fpl");
  EXPECT_NE(fpl.find("<waypoint-identifier>EGLK</waypoint-identifier>"), std::string::npos) << fpl;
  EXPECT_EQ(Run({"plan", "export", (tmp.Path() / "trip.kml").string()}).status, 1);

  // A database that knows MID under a fuller name: the imported plan takes it.
  const auto csv = tmp.Path() / "uk.csv";
  std::ofstream(csv) << "name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks\n"
                        "MIDHURST VOR/DME,MID,51.0500,-0.6300,2,,114.00,,\n";
  ASSERT_EQ(Run({"navdb", "import", "Uk", csv.string()}).status, 0);
  ASSERT_EQ(Run({"navdb", "use", "Uk"}).status, 0);
  r = Run({"plan", "import", gpx, "--name", "Back"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("line 9: MID MIDHURST VOR/DME (from the navigation database)\n"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 5: EGKA SHOREHAM (as in the file)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Imported 3 points (1 matched in the navigation database) as plan Back\n"
                       "Back\tG-CESS\n"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("EGKA SHOREHAM - MID MIDHURST VOR/DME"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("MID MIDHURST VOR/DME - EGLK BLACKBUSHE"), std::string::npos) << r.out;
  EXPECT_NE(Run({"plan", "show"}).out.find("Back\t"), std::string::npos);

  // The name is taken: nothing is made.
  r = Run({"plan", "import", gpx, "--name", "Back"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing imported"), std::string::npos) << r.err;
  const auto bad = tmp.Path() / "bad.gpx";
  std::ofstream(bad) << "<gpx><rte><rtept lat=\"95\" lon=\"0\"><name>A</name></rtept></rte></gpx>";
  r = Run({"plan", "import", bad.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(":1: lat \"95\" is not a latitude; point skipped"), std::string::npos) << r.err;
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

// The rows of the device's wind table, to take some away and put them back
// as a pilot would in the "Wind Table" dialog.
class WindTableRows {
 public:
  explicit WindTableRows(const std::filesystem::path& root) : root_(root) {}
  std::vector<WindRow> RemoveLowest(int count) {
    std::vector<WindRow> removed;
    Volume store;
    EXPECT_TRUE(MountObjectStore(root_, messages_, &store));
    Database table = OpenStoreDatabase(store, messages_, kWindTableName, kWindAltitudeProp, nullptr);
    for (int i = 0; i < count; ++i) {
      WindRow row;
      EXPECT_NE(ReadWindRow(table, SeekFrom::kStart, 0, &row), 0u);
      EXPECT_TRUE(DeleteRecordAt(table, 0));
      removed.push_back(row);
    }
    return removed;
  }
  void Add(const std::vector<WindRow>& rows) {
    Volume store;
    EXPECT_TRUE(MountObjectStore(root_, messages_, &store));
    Database table = OpenStoreDatabase(store, messages_, kWindTableName, kWindAltitudeProp, nullptr);
    for (const WindRow& row : rows) EXPECT_NE(AddWindRow(table, messages_, row), 0u);
  }

 private:
  DeviceRoot root_;
  test::RecordingMessages messages_;
};

// The wind fields of the log's sector lines.
std::vector<std::string> Winds(const std::string& log) {
  std::vector<std::string> out;
  for (size_t at = log.find("W/v:"); at != std::string::npos; at = log.find("W/v:", at + 1))
    out.push_back(log.substr(at + 4, log.find('\n', at) - at - 4));
  return out;
}

// A sector made while the wind table is short must not become a nil-wind
// sector: once the table is mended, "plan recompute --winds" (what closing
// the "Wind Table" dialog runs) gives it the table's wind.
TEST_F(PlanCommandTest, RecomputeFillsTheWindsOnceTheTableIsMended) {
  ASSERT_EQ(Run({"init"}).status, 0);
  WindTableRows table(tmp.Path());
  const std::vector<WindRow> removed = table.RemoveLowest(2);
  test::CommandResult append = Run({"plan", "append", "--alt", "1000", "A,A,50,0", "B,B,50,1"});
  ASSERT_EQ(append.status, 0) << append.err;
  EXPECT_NE(append.err.find("Wind table has less than 3 records!"), std::string::npos) << append.err;
  EXPECT_EQ(Winds(append.out), std::vector<std::string>{"---/--"});
  // A pass on the short table keeps the sector on the table.
  EXPECT_EQ(Winds(Run({"plan", "recompute", "--winds"}).out), std::vector<std::string>{"---/--"});

  table.Add(removed);
  test::CommandResult winds = Run({"plan", "recompute", "--winds"});
  ASSERT_EQ(winds.status, 0) << winds.err;
  EXPECT_EQ(winds.err, "");
  EXPECT_EQ(Winds(winds.out), std::vector<std::string>{"105/12"});  // the default table at 1000 ft
  test::CommandResult full = Run({"plan", "recompute"});
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out, winds.out);
  EXPECT_EQ(Run({"plan", "recompute", "--all"}).status, 2);
}

// A leg flown into a wind stronger than the aircraft has no time and no fuel:
// the log marks it and says the totals leave it out.
TEST_F(PlanCommandTest, ALegWithNoGroundSpeedIsFlaggedInTheTotals) {
  ASSERT_EQ(Run({"init"}).status, 0);
  test::CommandResult against = Run({"plan", "append", "--wind", "090/200", "A,A,0,0", "B,B,0,1"});
  ASSERT_EQ(against.status, 0) << against.err;
  EXPECT_NE(against.err.find("No ground speed on the sector to B"), std::string::npos) << against.err;
  test::CommandResult log = Run({"plan", "append", "--wind", "nil", "C,C,0,1.5"});
  ASSERT_EQ(log.status, 0) << log.err;
  EXPECT_NE(log.out.find("060.0   ----   ----   A A - B B"), std::string::npos) << log.out;
  EXPECT_NE(log.out.find("Time: 0:16+\nTrip fuel: 2.2+ UsGall\n"
                         "1 leg has no solution: time and fuel are incomplete\n"),
            std::string::npos)
      << log.out;
}

}  // namespace
}  // namespace glidex
