// Waypoint lists in the exchange formats: CUP and GPX records good and bad
// (each bad one reported on its line), lists written as CSV and GPX read
// back unchanged, and glidexctl navdb import/export run as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "planning/waypoint_files.h"
#include "support/test_support.h"
#include "navdb_fixture.h"

namespace glidex {
namespace {

// Joins the compared fields with "|", latitude and longitude as whole numbers, so a whole waypoint
// is checked with one string comparison.
std::string Row(const Waypoint& w) {
  return w.name + "|" + w.ident + "|" + std::to_string(w.lat) + "|" + std::to_string(w.lon) + "|" +
         std::to_string(w.wptType) + "|" + w.elevation + "|" + w.freq1 + "|" + w.runway1 + "|" +
         w.remarks;
}

std::vector<std::string> Rows(const WaypointCsv& got) {
  std::vector<std::string> out;
  // Each row is prefixed with the source line it came from, so a parse that skips or shifts a line
  // fails the comparison.
  for (const CsvWaypoint& w : got.waypoints) out.push_back(std::to_string(w.line) + ":" + Row(w.wpt));
  return out;
}

std::vector<std::string> Problems(const WaypointCsv& got) {
  std::vector<std::string> out;
  // Problems are written as "line:reason" so the tests can match a prefix with rfind(..., 0).
  for (const LineProblem& p : got.problems) out.push_back(std::to_string(p.line) + ":" + p.reason);
  return out;
}

// Lines are counted from 1, header included; the trailing comment on a record gives its line
// number.
TEST(WaypointCupTest, GoodAndBadRecords) {
  const std::string text =
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc\r\n"   // 1
      "\"Lasham\",\"EGHL\",GB,5111.233N,00101.997W,188m,5,090,1600m,30m,131.030,\"Gliding, busy\"\r\n"
      "\"Hill top\",HT,GB,5100.000N,00100.000W,,7,,,,,\r\n"                       // 3: no elevation
      "\"Beacon\",OCK,GB,5118.300N,00026.800W,600ft,10,,,,335.0,\r\n"             // 4
      "\"Caf\xe9\",CAFE,FR,4830.000N,00230.000E,50.5m,1,,,,,\r\n"                  // 5: Latin-1
      "\"Bad lat\",BL,GB,9130.000N,00100.000W,0m,1,,,,,\r\n"                      // 6
      "\"Bad minutes\",BM,GB,5160.000N,00100.000W,0m,1,,,,,\r\n"                  // 7
      "\"Bad form\",BF,GB,51.5,-1.0,0m,1,,,,,\r\n"                                // 8
      "\"Bad elev\",BE,GB,5100.000N,00100.000W,high,1,,,,,\r\n"                   // 9
      "\"Long code\",TOOLONG,GB,5100.000N,00100.000W,0m,1,,,,,\r\n"               // 10
      "\"Open quote,OQ,GB,5100.000N,00100.000W,0m,1,,,,,\r\n"                     // 11
      "\"Short\",SH\r\n"                                                          // 12
      ",NN,GB,5100.000N,00100.000W,0m,1,,,,,\r\n"                                 // 13: no name
      "\"South\",SO,AU,3356.500S,15110.650E,6m,2,,,,,\r\n"                        // 14
      "-----Related Tasks-----\r\n"
      "\"Task\",\"Lasham\",\"Hill top\"\r\n";
  WaypointCsv got;
  std::string error;
  ASSERT_TRUE(ParseWaypointCup(text, &got, &error)) << error;
  const std::vector<std::string> want = {
      "2:LASHAM|EGHL|307123|-6200|1|617|131.030|090 1600m|Gliding, busy",
      "3:HILL TOP|HT|306000|-6000|6||||",
      "4:BEACON|OCK|307830|-2680|4|600|335.0||",
      "5:CAF\xc3\xa9|CAFE|291000|15000|6|166|||",
      "14:SOUTH|SO|-203650|907065|1|20|||"};
  EXPECT_EQ(Rows(got), want);
  const std::vector<std::string> problems = Problems(got);
  const std::vector<std::pair<int, std::string>> starts = {
      {6, "latitude \"9130.000N\" is out of range"}, {7, "latitude \"5160.000N\" is not DDMM.mmmN"},
      {8, "latitude \"51.5\" is not DDMM.mmmN"},     {9, "elevation \"high\""},
      {10, "code longer than 5 characters"},         {11, "a quoted field is not closed"},
      {12, "2 fields"},                              {13, "the name is empty"}};
  ASSERT_EQ(problems.size(), starts.size()) << testing::PrintToString(problems);
  // Reasons are checked only by how they start, so fuller wording may follow.
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(problems[i].rfind(std::to_string(starts[i].first) + ":" + starts[i].second, 0), 0u)
        << problems[i];
}

TEST(WaypointCupTest, WithoutHeaderTheUsualColumnsAreRead) {
  WaypointCsv got;
  std::string error;
  ASSERT_TRUE(ParseWaypointCup("\"A\",A,,5000.000N,00000.000E,10m,1,,,,\n", &got, &error));
  EXPECT_EQ(Rows(got), std::vector<std::string>{"1:A|A|300000|0|6|33|||"});
  // Empty text fails rather than giving an empty list.
  EXPECT_FALSE(ParseWaypointCup("", &got, &error));
}

// The line numbers in the trailing comments are the ones the rows and problems must carry.
const char* const kGpx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"                            // 1
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "  <!-- a comment -->\n"                                                 // 3
    "  <wpt lat=\"50.835602\" lon=\"-0.297222\">\n"                           // 4
    "    <ele>2.1</ele><name>EGKA</name><desc>Shoreham</desc>\n"
    "    <cmt>R&amp;D &lt;PPR&gt;</cmt><sym>Airport</sym>\n"
    "    <extensions><x><name>ignored</name></x></extensions>\n"
    "  </wpt>\n"
    "  <wpt lat='51.5' lon='-1.25'><name>Mast near the A34 road</name><desc>A tall one</desc></wpt>\n"  // 9
    "  <wpt lat=\"95\" lon=\"0\"><name>BAD</name></wpt>\n"                    // 10
    "  <wpt lon=\"0\"><name>NOLAT</name></wpt>\n"                             // 11
    "  <wpt lat=\"50\" lon=\"0\"/>\n"                                         // 12
    "  <wpt lat=\"50\" lon=\"x\"><name>X</name></wpt>\n"                      // 13
    "  <wpt lat=\"-33.5\" lon=\"151\"><name>SYD</name><type>VOR</type></wpt>\n"  // 14
    "  <wpt lat=\"1\" lon=\"1\"><name>B&ad</name></wpt>\n"                    // 15: broken entity
    "  <wpt lat=\"2\" lon=\"2\"><name>LATE</name></wpt>\n"
    "</gpx>\n";

TEST(WaypointGpxTest, GoodAndBadPoints) {
  WaypointCsv got;
  std::string error;
  ASSERT_TRUE(ParseWaypointGpx(kGpx, &got, &error)) << error;
  const std::vector<std::string> want = {
      "4:SHOREHAM|EGKA|305014|-1783|1|7|||R&D <PPR>",
      "9:MAST NEAR THE A34 ROAD||309000|-7500|6||||A tall one",
      "14:SYD|SYD|-201000|906000|3||||"};
  EXPECT_EQ(Rows(got), want);
  const std::vector<std::string> problems = Problems(got);
  ASSERT_EQ(problems.size(), 5u) << testing::PrintToString(problems);
  EXPECT_EQ(problems[0].rfind("10:lat \"95\" is out of range", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("11:no lat attribute", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("12:the waypoint has no <name>", 0), 0u) << problems[2];
  EXPECT_EQ(problems[3].rfind("13:lon \"x\" is not a number", 0), 0u) << problems[3];
  EXPECT_EQ(problems[4].rfind("15:a broken entity", 0), 0u) << problems[4];
}

TEST(WaypointGpxTest, NotGpxOrBrokenXmlNeverFaults) {
  // Empty, non-XML, wrong-root and truncated documents, including an unclosed attribute, element,
  // comment and CDATA section.
  const char* const cases[] = {"", "name,ident\n", "<kml></kml>", "<gpx", "<gpx><wpt lat=\"1",
                               "<gpx><wpt lat=\"1\" lon=\"2\"><name>A", "<gpx><wpt lat=1>",
                               "<gpx>&#0;</gpx>", "<gpx><!-- open", "<gpx><![CDATA[x"};
  for (const char* c : cases) {
    WaypointCsv got;
    std::string error;
    // The return value is not checked here, only that no waypoint comes out.
    ParseWaypointGpx(c, &got, &error);
    EXPECT_TRUE(got.waypoints.empty()) << c;
  }
  WaypointCsv got;
  std::string error;
  // A document whose root is not gpx fails, with an error that names the <gpx> element.
  EXPECT_FALSE(ParseWaypointGpx("<kml></kml>", &got, &error));
  EXPECT_NE(error.find("<gpx>"), std::string::npos);
}

// Waypoints whose texts need quoting or escaping in both formats.
std::vector<Waypoint> Awkward() {
  // The comma and double quotes in the name need CSV quoting. The remarks need XML escaping for &,
  // < and >, and also carry single quotes.
  Waypoint a = test::MakeWaypoint("SHOREHAM, \"EGKA\"", "EGKA", 305014, -1783);
  a.elevation = "7";
  a.freq1 = "123.150";
  a.runway1 = "02/20";
  a.remarks = "R&D <PPR> 'quoted'";
  // Southern and eastern coordinates, and an empty ident.
  Waypoint b = test::MakeWaypoint("MAST", "", -203650, 907065);
  b.wptType = 6;
  // A 35-character name and a negative elevation.
  Waypoint c = test::MakeWaypoint("A VERY LONG NAME OF THIRTY FIVE CHA", "VOR", 540000, -1080000);
  c.wptType = 3;
  c.elevation = "-12";
  Waypoint d = test::MakeWaypoint("SYD", "SYD");  // the name is the ident
  Waypoint e = test::MakeWaypoint("HILL", "");    // a short name, no ident
  return {a, b, c, d, e};
}

TEST(WaypointExportTest, CsvAndGpxReadBackUnchanged) {
  const std::vector<Waypoint> want = Awkward();
  WaypointCsv got;
  std::string error;
  // The CSV round trip must keep every compared field, frequency and runway included.
  ASSERT_TRUE(ParseWaypointCsv(WaypointsToCsv(want), &got, &error)) << error;
  EXPECT_TRUE(got.problems.empty()) << testing::PrintToString(Problems(got));
  ASSERT_EQ(got.waypoints.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Row(got.waypoints[i].wpt), Row(want[i]));

  // got and error are reused, so the second size check also shows that the GPX parse starts got
  // afresh.
  ASSERT_TRUE(ParseWaypointGpx(WaypointsToGpx(want), &got, &error)) << error;
  EXPECT_TRUE(got.problems.empty()) << testing::PrintToString(Problems(got));
  ASSERT_EQ(got.waypoints.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    Waypoint w = want[i];
    w.freq1.clear();  // GPX has no place for the frequency and runway
    w.runway1.clear();
    EXPECT_EQ(Row(got.waypoints[i].wpt), Row(w));
  }
}

TEST(WaypointExportTest, RemarksLineBreaksBecomeSpacesAndAreCounted) {
  Waypoint w = test::MakeWaypoint("A", "A");
  // A CRLF and a lone LF each become one space.
  w.remarks = "two\r\nlines\nhere";
  size_t flattened = 0;
  const std::string csv = WaypointsToCsv({w, test::MakeWaypoint("B", "B")}, &flattened);
  // The count is the one waypoint whose remarks changed, not its two line breaks.
  EXPECT_EQ(flattened, 1u);
  // The remarks are the last CSV column, so the flattened text ends the row.
  EXPECT_NE(csv.find(",two lines here\n"), std::string::npos) << csv;
}

class WaypointFileCommandTest : public ::testing::Test {
 protected:
  test::CommandResult Run(const std::string& args) {
    // Every command runs against its own device folder under the temp dir, with the path
    // single-quoted for the shell.
    return test::RunGlidexctl("--root '" + (tmp.Path() / "device").string() + "' " + args);
  }
  std::string File(const std::string& name, const std::string& text = "") {
    const auto file = tmp.Path() / name;
    // Writes the file only when text is given, so an output path can be named without creating it.
    // The returned path is quoted for the command line.
    if (!text.empty()) std::ofstream(file, std::ios::binary) << text;
    return "'" + file.string() + "'";
  }
  test::TempDir tmp;
};

TEST_F(WaypointFileCommandTest, ImportsCupAndGpxAndExportsWhatReadsBack) {
  test::CommandResult r = Run("navdb import Gl " + File("gl.cup",
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n"
      "\"Lasham\",EGHL,GB,5111.233N,00101.997W,188m,5,090,1600m,131.030,\n"
      "\"Hill\",HT,GB,5100.000N,00100.000W,,7,,,,\n"
      "\"Bad\",BD,GB,5100.000X,00100.000W,,7,,,,\n"));
  EXPECT_EQ(r.status, 0) << r.err;
  // The "Bad" row's latitude hemisphere X is refused and reported on stderr as file:line, while
  // the two good rows import.
  EXPECT_EQ(r.out, "Imported 2 waypoints into Gl (2 added, 0 updated), skipped 1 row\n");
  EXPECT_NE(r.err.find("gl.cup:4: latitude"), std::string::npos) << r.err;
  r = Run("navdb import Gl " + File("more.gpx", kGpx));
  EXPECT_EQ(r.status, 0) << r.err;
  // The counts match the kGpx parse test: three points and five problems, none of the three
  // already in Gl.
  EXPECT_EQ(r.out, "Imported 3 waypoints into Gl (3 added, 0 updated), skipped 5 rows\n");

  for (const char* ext : {"csv", "gpx"}) {
    const std::string out = File(std::string("out.") + ext);
    r = Run("navdb export Gl " + out);
    EXPECT_EQ(r.status, 0) << r.err;
    // Two waypoints from the CUP file plus three from the GPX file.
    EXPECT_EQ(r.out.rfind("Exported 5 waypoints of Gl to ", 0), 0u) << r.out;
    r = Run("navdb import Copy" + std::string(ext) + " " + out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Importing the export into a new list must give the same listing as the source, for both
    // formats.
    EXPECT_EQ(Run("navdb list Copy" + std::string(ext)).out, Run("navdb list Gl").out);
  }
  // An extension other than csv or gpx is refused with status 1.
  EXPECT_EQ(Run("navdb export Gl " + File("out.kml")).status, 1);
  EXPECT_EQ(Run("navdb export Nothing " + File("n.csv")).status, 1);
  // An unknown list fails before any output file is created.
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "n.csv"));
}

}  // namespace
}  // namespace glidex
