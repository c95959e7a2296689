// Reading waypoint CSV files and filling a database from them.
#include <gtest/gtest.h>

#include "navdb_fixture.h"
#include "planning/navdb_import.h"
#include "support/test_support.h"

namespace glidex {
namespace {

using Fields = std::vector<std::string>;

// An empty line is one empty field, and trailing commas add empty fields. Inside quotes a comma is
// text and a doubled quote is one quote, while a quote inside an unquoted field is plain text.
TEST(CsvLineTest, SplitsQuotedAndPlainFields) {
  const struct {
    const char* line;
    Fields fields;
  } good[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"", {""}},
      {"a,,", {"a", "", ""}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\",\"\"", {"say \"hi\"", ""}},
      {"a\"b,c", {"a\"b", "c"}},  // a quote inside a plain field is text
  };
  for (const auto& c : good) {
    Fields fields;
    std::string problem;
    EXPECT_TRUE(SplitCsvLine(c.line, &fields, &problem)) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
  // These are refused: a quote never closed, a closing quote that turns out doubled so the field
  // stays open, and text after a closing quote.
  for (const char* bad : {"a,\"open", "\"a\"\"", "\"a\"b,c"}) {
    Fields fields;
    std::string problem;
    EXPECT_FALSE(SplitCsvLine(bad, &fields, &problem)) << bad;
    EXPECT_FALSE(problem.empty());
  }
}

// Degrees times 6000, rounded to the nearest unit. 51.323898 gives 307943.388, kept as 307943;
// 0.0000834 gives 0.5004, rounded up to 1; -0.8475 gives exactly -5085.
TEST(CsvLineTest, DegreesRoundToTheNearestUnit) {
  EXPECT_EQ(DegreesToUnits(51.323898), 307943);  // 307943.388
  EXPECT_EQ(DegreesToUnits(-0.8475), -5085);
  EXPECT_EQ(DegreesToUnits(0.0000834), 1);       // 0.5004 of a unit
  EXPECT_EQ(DegreesToUnits(-90), -540000);
  EXPECT_EQ(DegreesToUnits(180), 1080000);
}

// The nine columns a file must start with.
constexpr const char* kHeader = "name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks\n";

TEST(WaypointCsvTest, KeepsGoodRowsAndReportsEachBadOneWithItsLine) {
  const std::string text = std::string("\xEF\xBB\xBF") + kHeader +
      "Blackbushe,eglk,51.323898,-0.8475,1,325,,,\"Blackbushe Airport, Yateley\"\r\n"  // 2
      "\n"                                                                          // 3 blank
      "TOO FEW,X,51,0,1\n"                                                          // 4
      "BAD LAT,X,north,0,1,,,,\n"                                                   // 5
      "FAR NORTH,X,90.5,0,1,,,,\n"                                                  // 6
      "FAR EAST,X,0,-180.01,1,,,,\n"                                                // 7
      "BAD TYPE,X,0,0,10,,,,\n"                                                     // 8
      "HALF TYPE,X,0,0,1.5,,,,\n"                                                   // 9
      ",X,0,0,1,,,,\n"                                                              // 10
      "LONG IDENT,ABCDEF,0,0,1,,,,\n"                                               // 11
      "LONG FREQ,X,0,0,2,,123456789012345678,,\n"                                   // 12
      "OPEN QUOTE,X,0,0,1,,,,\"never closed\n"                                      // 13
      "LATIN1,X,0,0,1,,,,caf\xE9\n"                                                 // 14
      "NAN,X,nan,0,1,,,,\n"                                                         // 15
      "MIDHURST VOR/DME,MID, 51.05 ,-0.63,2,,114.00,,\"He said \"\"approx\"\"\"\n"  // 16
      "POLE,P,-90,180,9,,,,";                                                       // 17, no LF
  WaypointCsv csv;
  std::string error;
  ASSERT_TRUE(ParseWaypointCsv(text, &csv, &error)) << error;

  // Only three rows pass. One is Blackbushe. Another is MIDHURST, whose spaces around 51.05 are
  // trimmed (51.05*6000 = 306300). The last is POLE, where -90, 180 and type 9 sit on their limits
  // and the missing final line end loses nothing.
  ASSERT_EQ(csv.waypoints.size(), 3u);
  const Waypoint& b = csv.waypoints[0].wpt;
  EXPECT_EQ(csv.waypoints[0].line, 2);
  EXPECT_EQ(b.name, "BLACKBUSHE");
  EXPECT_EQ(b.ident, "EGLK");
  EXPECT_EQ(b.lat, 307943);
  EXPECT_EQ(b.lon, -5085);
  EXPECT_EQ(b.wptType, 1);
  EXPECT_EQ(b.elevation, "325");
  EXPECT_EQ(b.remarks, "Blackbushe Airport, Yateley");
  const Waypoint& m = csv.waypoints[1].wpt;
  EXPECT_EQ(csv.waypoints[1].line, 16);
  EXPECT_EQ(m.lat, 306300);
  EXPECT_EQ(m.freq1, "114.00");
  EXPECT_EQ(m.remarks, "He said \"approx\"");
  EXPECT_EQ(csv.waypoints[2].wpt.lat, -540000);
  EXPECT_EQ(csv.waypoints[2].wpt.wptType, 9);

  std::vector<int> lines;
  // Each other row is reported once with its own line: too few columns, a bad or out-of-range
  // coordinate, type 10 or 1.5, an empty name, a six-character ident, an 18-character freq1, a
  // quote left open, a byte that is not UTF-8 text, and nan. The open quote ends at its line, so
  // the next row is still read on its own.
  for (const CsvRowProblem& p : csv.problems) {
    lines.push_back(p.line);
    EXPECT_FALSE(p.reason.empty());
  }
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // Problems keep file order, so index 0 is row 4, index 7 is row 11 and index 9 is row 13.
  EXPECT_EQ(csv.problems[0].reason, "5 columns instead of 9");
  EXPECT_EQ(csv.problems[1].reason, "latitude \"north\" is not a number");
  EXPECT_EQ(csv.problems[2].reason, "latitude 90.5 is out of range (-90 to 90)");
  EXPECT_EQ(csv.problems[3].reason, "longitude -180.01 is out of range (-180 to 180)");
  EXPECT_EQ(csv.problems[4].reason, "type \"10\" is not a whole number from 1 to 9");
  EXPECT_EQ(csv.problems[7].reason, "ident longer than 5 characters");
  EXPECT_EQ(csv.problems[8].reason, "freq1 longer than 17 characters");
  EXPECT_NE(csv.problems[9].reason.find("unterminated quote"), std::string::npos);
}

TEST(WaypointCsvTest, AFileWithoutTheHeaderIsRefusedWhole) {
  // An empty text, a lone line end, data without a header and a header with latitude and longitude
  // swapped are all refused whole. The error quotes the expected header.
  for (const char* text : {"", "\n", "BLACKBUSHE,EGLK,51.3,-0.8,1,325,,,\n",
                           "name,ident,lon_deg,lat_deg,type,elevation_ft,freq1,runway1,remarks\n"}) {
    WaypointCsv csv;
    std::string error;
    EXPECT_FALSE(ParseWaypointCsv(text, &csv, &error)) << text;
    EXPECT_NE(error.find("name,ident,lat_deg"), std::string::npos) << error;
    EXPECT_TRUE(csv.waypoints.empty());
  }
  WaypointCsv csv;
  std::string error;
  // Header names match in any letter case and with spaces around them. A header alone gives
  // neither waypoints nor problems.
  EXPECT_TRUE(ParseWaypointCsv("Name, Ident,LAT_DEG,lon_deg,type,elevation_ft,freq1,runway1,remarks\r\n",
                               &csv, &error));
  EXPECT_TRUE(csv.waypoints.empty());
  EXPECT_TRUE(csv.problems.empty());
}

TEST(WaypointImportTest, CreatesTheDatabaseWhenAbsentAndAddsToAnExistingOne) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  test::RecordingMessages messages;
  std::vector<CsvWaypoint> rows = {{2, test::MakeWaypoint("B", "EGBB")},
                                   {3, test::MakeWaypoint("A", "EGAA")}};
  ImportCounts counts;
  // The first call creates Fresh. Counts describe only the latest call, so the second shows 1
  // added, not 3.
  EXPECT_TRUE(ImportWaypoints(root, messages, "Fresh", rows, false, &counts));
  EXPECT_EQ(counts.added, 2u);
  EXPECT_TRUE(ImportWaypoints(root, messages, "Fresh", {{2, test::MakeWaypoint("C", "EGCC")}}, false,
                              &counts));
  EXPECT_EQ(counts.added, 1u);
  std::vector<Waypoint> all = test::ReadNavDb(root, "Fresh");
  ASSERT_EQ(all.size(), 3u);
  // Records read back in name order, A first and C last, whatever the row order.
  EXPECT_EQ(all[0].name, "A");
  EXPECT_EQ(all[2].name, "C");
  EXPECT_TRUE(messages.shown.empty());

  // A name that cannot name a file is refused with one message.
  EXPECT_FALSE(ImportWaypoints(root, messages, "bad/name", rows, false, &counts));
  EXPECT_EQ(messages.shown.size(), 1u);
}

// Importing a list again must not copy its waypoints: one whose name and
// ident are already there is overwritten with the row's values; a waypoint
// that shares only its name or only its ident is another waypoint.
TEST(WaypointImportTest, AWaypointAlreadyThereIsUpdatedNotCopied) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  test::RecordingMessages messages;
  // The two SHOREHAMs with different idents are stored as two waypoints from the start.
  const std::vector<CsvWaypoint> first = {{2, test::MakeWaypoint("SHOREHAM", "EGKA", 100, 200)},
                                          {3, test::MakeWaypoint("SHOREHAM", "SHM", 300, 400)},
                                          {4, test::MakeWaypoint("LASHAM", "EGHL", 500, 600)}};
  ImportCounts counts;
  ASSERT_TRUE(ImportWaypoints(root, messages, "Uk", first, false, &counts));
  // Each case runs on what the previous one left. The same list updates all three. Then
  // SHOREHAM/EGKA is updated and SHOREHAM/SHX added, giving 4. Replace then removes those 4 and
  // adds LASHAM anew, leaving 1.
  struct Case {
    const char* what;
    std::vector<CsvWaypoint> rows;
    bool replace;
    size_t removed, added, updated, total;
  } cases[] = {
      {"the same list again", first, false, 0, 0, 3, 3},
      {"a moved waypoint and a new one sharing a name",
       {{2, test::MakeWaypoint("SHOREHAM", "EGKA", 111, 222)},
        {3, test::MakeWaypoint("SHOREHAM", "SHX", 1, 2)}},
       false, 0, 1, 1, 4},
      {"--replace empties the database first", {{2, test::MakeWaypoint("LASHAM", "EGHL", 7, 8)}},
       true, 4, 1, 0, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ImportWaypoints(root, messages, "Uk", c.rows, c.replace, &counts)) << c.what;
    EXPECT_EQ(counts.removed, c.removed) << c.what;
    EXPECT_EQ(counts.added, c.added) << c.what;
    EXPECT_EQ(counts.updated, c.updated) << c.what;
    EXPECT_EQ(counts.failed, 0u) << c.what;
    EXPECT_EQ(test::ReadNavDb(root, "Uk").size(), c.total) << c.what;
  }
  const std::vector<Waypoint> all = test::ReadNavDb(root, "Uk");
  ASSERT_EQ(all.size(), 1u);
  // The one record left is the replacing row, with lat 7.
  EXPECT_EQ(all[0].lat, 7);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex
