// Importing OpenAir outlines: points, each record kind into the airspace
// file's records, bad lines reported with their numbers and skipped, the
// file the views read back, and `glidexctl airspace import` as a user runs it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "airspace/openair.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Points come out at 6000 units per degree and 100 per minute, with S and W negative. For example,
// 33:56:30.6 S gives 33·6000 + 56·100 + 51 = 203651, negated, since 30.6 s is 0.51 min. Whitespace
// before the hemisphere letter is optional, letters may be lower case, surrounding spaces are
// allowed and degrees alone are accepted. 90 and 180 are in range.
TEST(OpenAirPointTest, Table) {
  struct Case {
    const char* text;
    bool ok;
    int32_t lat, lon;
  };
  const Case cases[] = {
      {"50:50:00 N 001:20:00 W", true, 305000, -8000},
      {"50:50:00N 001:20:00W", true, 305000, -8000},
      {"50:50.5 N 000:30 E", true, 305050, 3000},
      {"33:56:30.6 S 151:10:39 E", true, -203651, 907065},
      {"51 N 1 W", true, 306000, -6000},
      {"90:00:00 N 180:00:00 E", true, 540000, 1080000},
      {"  12:00:00 n 012:00:00 e  ", true, 72000, 72000},
      {"91:00:00 N 001:00:00 W", false, 0, 0},        // latitude out of range
      {"50:60:00 N 001:00:00 W", false, 0, 0},        // minutes 60
      {"50:30:60 N 001:00:00 W", false, 0, 0},        // seconds 60
      {"50:30:00 N 181:00:00 E", false, 0, 0},        // longitude out of range
      {"50:30:00 N", false, 0, 0},                    // no longitude
      {"50:30:00 001:00:00 W", false, 0, 0},          // no N or S
      {"-50:30:00 N 001:00:00 W", false, 0, 0},       // a sign is not taken
      {"50:30.5:10 N 001:00:00 W", false, 0, 0},      // decimals before the last part
      {"50:30:00:01 N 001:00:00 W", false, 0, 0},     // four parts
      {"1e2 N 001:00:00 W", false, 0, 0},             // exponent
      {"50:30:00 N 001:00:00 W 7", false, 0, 0},      // text after
      {"50::00 N 001:00:00 W", false, 0, 0},          // empty part
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    // After a failure the outputs are not checked; only a non-empty reason in why is required.
    int32_t lat = 7, lon = 7;
    std::string why;
    EXPECT_EQ(ParseOpenAirPoint(c.text, &lat, &lon, &why), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(lat, c.lat) << c.text;
      EXPECT_EQ(lon, c.lon) << c.text;
    } else {
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

// Turns a record into one comparable string. Circles and arcs add the radius to two decimals, and
// arcs add the start bearing, sweep and direction.
std::string Describe(const AirspaceRecord& r) {
  std::string s = r.type + " " + std::to_string(r.latitude) + " " + std::to_string(r.longitude);
  if (r.kind == AirspaceKind::kCircle || r.kind == AirspaceKind::kArc)
    s += Printf(" r%.2f", r.radius);
  if (r.kind == AirspaceKind::kArc)
    s += Printf(" b%.0f s%.0f d%d", r.startBearing, r.sweep, r.direction);
  return s;
}

// A small file in the style of the published ones: a polygon, a circle, arcs
// both ways, comments, labels, and a few broken lines among them.
const char* const kFixture =
    "* Test airspace, not for navigation\r\n"                 // 1
    "AC D\r\n"                                                // 2
    "AN SOUTHTOWN CTR\r\n"                                    // 3
    "AL SFC\r\n"                                              // 4
    "AH 2000ft AMSL\r\n"                                      // 5
    "AT 50:55:00 N 001:20:00 W\r\n"                           // 6
    "DP 51:00:00 N 001:30:00 W\r\n"                           // 7
    "DP 51:00:00 N 001:10:00 W * corner\r\n"                  // 8
    "DP 95:00:00 N 001:10:00 W\r\n"                           // 9  bad latitude
    "DP 50:50:00 N 001:10:00 W\r\n"                           // 10
    "DP 50:50:00 N 001:30:00 W\r\n"                           // 11
    "\r\n"                                                    // 12
    "AC R\r\n"                                                // 13
    "AN DANGER 1\r\n"                                         // 14
    "V X=50:40:00 N 001:00:00 W\r\n"                          // 15
    "DC 2.5\r\n"                                              // 16
    "DC -1\r\n"                                               // 17 bad radius
    "AC C\r\n"                                                // 18
    "AN ARC AREA\r\n"                                         // 19
    "V X=51:00:00 N 000:00:00 E\r\n"                          // 20
    "DP 51:10:00 N 000:00:00 E\r\n"                           // 21
    "DA 10,0,90\r\n"                                          // 22
    "V D=-\r\n"                                               // 23
    "DB 51:00:00 N 000:15:53.4 E, 50:50:00 N 000:00:00 E\r\n"   // 24
    "DA 10,abc,90\r\n"                                        // 25 bad angle
    "XX nonsense\r\n"                                         // 26 unknown
    "AC Q\r\n"                                                // 27
    "AN EMPTY\r\n"                                            // 28 no outline
    "DC 3\r\n"                                                // 29 no centre
    "AC P\n"                                                  // 30
    "V X=52:00:00 N 002:00:00 E\n"                            // 31
    "DC 1";                                                   // 32, no final line feed

// The first polygon's four good DP corners become a GAT and GLINETOs, for example 51:00 N 001:30 W
// giving 306000 -9000. A final GLINETO closes the polygon at its first corner. The arc area starts
// with a GAT at its DP corner. Each DA or DB becomes an ARC about the last V X= centre, using the
// direction from the last V D=. The DB arc runs anticlockwise from east (90) to south (180), a
// sweep of 270. The final DC still parses although its line has no line feed.
TEST(OpenAirImportTest, RecordsAndProblems) {
  OpenAirImport got;
  ParseOpenAir(kFixture, &got);
  std::vector<std::string> records;
  for (const AirspaceRecord& r : got.records) records.push_back(Describe(r));
  const std::vector<std::string> want = {
      // The polygon, closed back to its first corner.
      "GAT 306000 -9000", "GLINETO 306000 -7000", "GLINETO 305000 -7000",
      "GLINETO 305000 -9000", "GLINETO 306000 -9000",
      // The circle about its centre.
      "CIRCLE 304000 -6000 r2.50",
      // A corner 10 nm north of the centre, an arc clockwise from north to
      // east, then one anticlockwise from where that ended round to south
      // (270 degrees), and the line closing the outline.
      "GAT 307000 0", "ARC 306000 0 r10.00 b0 s90 d0",
      "ARC 306000 0 r10.00 b90 s270 d1", "GLINETO 307000 0",
      "CIRCLE 312000 12000 r1.00"};
  EXPECT_EQ(records, want);

  std::vector<std::pair<int, std::string>> problems;
  for (const LineProblem& p : got.problems) problems.push_back({p.line, p.reason});
  ASSERT_EQ(problems.size(), 6u);
  const int lines[] = {9, 17, 25, 26, 27, 29};
  for (size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].first, lines[i]) << problems[i].second;
  EXPECT_NE(problems[0].second.find("latitude"), std::string::npos);
  // The first three reasons are matched by substring, and each quotes the offending field. The
  // last three must match exactly.
  EXPECT_NE(problems[1].second.find("radius \"-1\""), std::string::npos);
  EXPECT_NE(problems[2].second.find("start angle \"abc\""), std::string::npos);
  EXPECT_EQ(problems[3].second, "unknown record \"XX\"");
  EXPECT_EQ(problems[4].second, "the airspace has no outline (no DP, DA, DB or DC)");
  EXPECT_EQ(problems[5].second, "no centre (V X=) given before this record");

  // One area per AC line, including the empty one, which counts zero records. Refused lines are
  // not counted, so the circle area has 1 despite its bad DC.
  ASSERT_EQ(got.areas.size(), 5u);
  EXPECT_EQ(got.areas[0].cls, "D");
  EXPECT_EQ(got.areas[0].name, "SOUTHTOWN CTR");
  EXPECT_EQ(got.areas[0].lower, "SFC");
  EXPECT_EQ(got.areas[0].upper, "2000ft AMSL");
  EXPECT_EQ(got.areas[0].records, 5u);
  EXPECT_EQ(got.areas[1].records, 1u);
  EXPECT_EQ(got.areas[2].records, 4u);
  EXPECT_EQ(got.areas[3].records, 0u);
}

TEST(OpenAirImportTest, BrokenInputNeverStopsTheRest) {
  struct Case {
    std::string text;
    size_t records;
    int problemLine;
  };
  const Case cases[] = {
      {"DP 51:00:00 N 001:00:00 W\nAC D\nDP 51:00:00 N 001:00:00 W\n", 1, 1},  // before AC
      {"AC D\n" + std::string(5000, 'D') + "\nDP 51:00:00 N 001:00:00 W\n", 1, 2},  // long line
      {"AC D\nV X=51:00:00 N 001:00:00 W\nDA 5,10\nDC 5\n", 1, 3},  // DA short of a field
      {"AC D\nV X=51:00:00 N 001:00:00 W\nDB 51:00:00 N 001:00:00 W, 51:10:00 N 001:00:00 W\nDC 5\n",
       1, 3},  // DB from the centre itself
      {"AC D\nV D=x\nV X=51:00:00 N 001:00:00 W\nDC 5\n", 1, 2},
      {"AC D\nV X=51:00:00 N 001:00:00 W\nDC 1e400\nDC 5\n", 1, 3},  // no infinity
      {"AC D\nV X=51:00:00 N 001:00:00 W\nDC nan\nDC 5\n", 1, 3},
      {std::string("AC D\nDP 51:00:00 N 001:00:00 W\xff\nDP 51:00:00 N 001:00:00 W\n"), 1, 2},
  };
  for (const Case& c : cases) {
    OpenAirImport got;
    ParseOpenAir(c.text, &got);
    EXPECT_EQ(got.records.size(), c.records) << c.text.substr(0, 60);
    ASSERT_EQ(got.problems.size(), 1u) << c.text.substr(0, 60);
    EXPECT_EQ(got.problems[0].line, c.problemLine) << got.problems[0].reason;
  }
}

// The records are written, then loaded with a whole-world box so that none is dropped by position.
// Equal counts also show that the last record ends in a line feed, since the loader skips a final
// line without one.
TEST(OpenAirImportTest, WrittenFileReadsBackAsTheViewsReadIt) {
  OpenAirImport got;
  ParseOpenAir(kFixture, &got);
  test::TempDir tmp;
  std::string error;
  const DeviceRoot root(tmp.Path());
  ASSERT_TRUE(WriteAirspaceFile(root.Resolve(kAirspaceFile), got.records, &error)) << error;
  // No file with the .part suffix remains beside the installed one after a successful write.
  EXPECT_FALSE(std::filesystem::exists(root.Resolve(kAirspaceFile).string() + ".part"));
  test::RecordingMessages messages;
  std::vector<AirspaceRecord> read;
  AirspaceLoadStats stats;
  const PlanBox world{540000, -540000, 1080000, -1080000};
  ASSERT_TRUE(LoadAirspace(root, messages, world, &read, &stats));
  EXPECT_EQ(stats.linesRefused, 0u);
  ASSERT_EQ(read.size(), got.records.size());
  // Every field Describe shows, and the kind, survive the write and load.
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(Describe(read[i]), Describe(got.records[i]));
    EXPECT_EQ(read[i].kind, got.records[i].kind);
  }
}

// Runs the glidexctl binary with --root set to tmp/device. Input files go outside that root, and
// Installed reads back the bytes of the airspace file there.
class AirspaceCommandTest : public ::testing::Test {
 protected:
  test::CommandResult Run(const std::string& args) {
    return test::RunGlidexctl("--root '" + (tmp.Path() / "device").string() + "' " + args);
  }
  std::string File(const std::string& name, const std::string& text) {
    const auto file = tmp.Path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::string Installed() {
    return test::ReadFileBytes(DeviceRoot(tmp.Path() / "device").Resolve(kAirspaceFile));
  }
  test::TempDir tmp;
};

// Exit status is 0 on success, 1 when there is nothing to import or the input cannot be read, and
// 2 when the path argument is missing. Summaries go to stdout, while line problems go to stderr as
// path:line: reason. The total counts 4 airspaces, since the empty one is left out, and 11
// records: 5 + 1 + 4 + 1.
TEST_F(AirspaceCommandTest, ImportsReportsAndKeepsTheOldFileOnNothingToImport) {
  const std::string file = File("test.txt", kFixture);
  test::CommandResult r = Run("airspace import '" + file + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("line 2: D \"SOUTHTOWN CTR\" (SFC to 2000ft AMSL): 5 records\n"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Imported 4 airspaces (11 records) into \\My Documents\\vyra\\EuroAip.txt, "
                       "skipped 6 lines\n"),
            std::string::npos) << r.out;
  EXPECT_NE(r.err.find(file + ":9: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(file + ":26: unknown record \"XX\"; line skipped\n"), std::string::npos);
  const std::string installed = Installed();
  // The installed file starts with the polygon's GAT followed by the field separator byte.
  EXPECT_EQ(installed.substr(0, 4), "GAT\xB8");

  // A file with no outline at all leaves the airspace file as it was.
  r = Run("airspace import '" + File("empty.txt", "* nothing\nAC D\nAN X\n") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("left as it was"), std::string::npos) << r.err;
  // A byte-for-byte comparison shows that the failed import did not rewrite the file.
  EXPECT_EQ(Installed(), installed);

  r = Run("airspace import '" + (tmp.Path() / "missing.txt").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot read"), std::string::npos);
  EXPECT_EQ(Run("airspace import").status, 2);
}

}  // namespace
}  // namespace glidex
