// Reading the airspace file: record fields, the bounding-box retention with
// its GLINETO chains, the record cap, malformed input and the demo file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "airspace/airspace.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Every record line the tests build joins its fields with this single byte, and the loader splits
// on it.
const std::string S = "\xB8";

// Builds one record line ending in a line feed: type, latitude, longitude, then the remaining
// fields. By default those are four zero fields for radius, start bearing, sweep and direction.
// For example, Rec("GAT", 306000, 0) yields "GAT", S, "306000", S, "0", then four more S-separated
// zeros.
std::string Rec(const std::string& type, int lat, int lon,
                const std::string& rest = "0" + S + "0" + S + "0" + S + "0") {
  return type + S + std::to_string(lat) + S + std::to_string(lon) + S + rest + "\n";
}

// Southern England widened by 1.5 degrees, position units.
const PlanBox kBox{316000, 296000, 7000, -15000};
// kIn lies between the box's latitude bounds of 296000 and 316000. kOut lies above 316000, so a
// record at kOut is outside the box whatever its longitude.
constexpr int kIn = 306000, kOut = 330000;  // latitudes inside and outside the box

class AirspaceLoadTest : public ::testing::Test {
 protected:
  // Each call rewrites the file and loads it into a vector that already holds three records. A
  // result with only the file's records therefore shows that loading replaces the vector's
  // contents rather than appending to them.
  std::vector<AirspaceRecord> Load(const std::string& bytes, const PlanBox& box = kBox) {
    auto file = tmp.Path() / "My Documents" / "Vyra" / "EuroAip.txt";
    std::filesystem::create_directories(file.parent_path());
    // Binary mode passes carriage returns and high bytes through to the loader unchanged.
    std::ofstream(file, std::ios::binary) << bytes;
    std::vector<AirspaceRecord> records(3);  // a previous load's records are replaced
    EXPECT_TRUE(LoadAirspace(DeviceRoot(tmp.Path()), messages, box, &records, &stats));
    return records;
  }
  // Renders the kept records as "type@latitude" separated by single spaces, or as an empty string
  // when none are kept. For example, two boundary GATs give "GAT@316000 GAT@296000".
  static std::string Types(const std::vector<AirspaceRecord>& records) {
    std::string out;
    for (const auto& r : records)
      out += (out.empty() ? "" : " ") + r.type + "@" + std::to_string(r.latitude);
    return out;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  AirspaceLoadStats stats;
};

TEST(ParseAirspaceLineTest, FieldsByType) {
  AirspaceRecord r;
  // An ARC line carries all seven fields: type, latitude, longitude, radius, start bearing, sweep
  // and direction.
  ASSERT_TRUE(ParseAirspaceLine(
      "ARC" + S + "303380" + S + "-18521" + S + "10.5" + S + "120" + S + "240" + S + "1", &r));
  EXPECT_EQ(r.kind, AirspaceKind::kArc);
  EXPECT_EQ(r.type, "ARC");
  EXPECT_EQ(r.latitude, 303380);
  EXPECT_EQ(r.longitude, -18521);
  EXPECT_EQ(r.radius, 10.5);
  EXPECT_EQ(r.startBearing, 120);
  EXPECT_EQ(r.sweep, 240);
  EXPECT_EQ(r.direction, 1);

  // Each case gives a line and whether it is accepted. Fields a kind does not use may be absent,
  // but a field it needs, such as a circle's radius or an arc's direction, must be there. Types
  // match case-sensitively and unknown ones become kOther. An over-long type keeps its first nine
  // bytes. An out-of-range latitude saturates at the int32 maximum, yet 52 digits are refused.
  // Trailing extra fields are ignored.
  struct Case {
    std::string line;
    bool ok;
    AirspaceKind kind;
    std::string type;
    int32_t lat;
    double radius;
  } cases[] = {
      {"GAT" + S + "1" + S + "2", true, AirspaceKind::kGat, "GAT", 1, 0},  // unused fields absent
      {"GAT" + S + "1", false, AirspaceKind::kGat, "", 0, 0},              // no longitude
      {"CIRCLE" + S + "1" + S + "2" + S + "2.5", true, AirspaceKind::kCircle, "CIRCLE", 1, 2.5},
      {"CIRCLE" + S + "1" + S + "2", false, AirspaceKind::kCircle, "", 0, 0},
      {"ARC" + S + "1" + S + "2" + S + "3" + S + "4" + S + "5", false, AirspaceKind::kArc, "", 0,
       0},
      {"GLINETOXYZ" + S + "1" + S + "2", true, AirspaceKind::kOther, "GLINETOXY", 1, 0},
      {"gat" + S + "1" + S + "2", true, AirspaceKind::kOther, "gat", 1, 0},
      {"Z\xE9" + S + "1" + S + "2", true, AirspaceKind::kOther, "Z\xC3\xA9", 1,
       0},  // bytes as Latin-1
      {"GAT" + S + "99999999999" + S + "2", true, AirspaceKind::kGat, "GAT", 2147483647, 0},
      {"GAT" + S + std::string(52, '1') + S + "2", false, AirspaceKind::kGat, "", 0, 0},
      {"GAT" + S + "1" + S + "2" + S + std::string(80, 'x'), true, AirspaceKind::kGat, "GAT", 1, 0},
      {"", false, AirspaceKind::kOther, "", 0, 0},
  };
  for (const auto& c : cases) {
    AirspaceRecord rec;
    rec.latitude = 0;
    EXPECT_EQ(ParseAirspaceLine(c.line, &rec), c.ok) << c.line;
    // Only accepted lines have their fields compared. What a refused parse leaves in the record is
    // not checked.
    if (!c.ok) continue;
    EXPECT_EQ(rec.kind, c.kind) << c.line;
    EXPECT_EQ(rec.type, c.type) << c.line;
    EXPECT_EQ(rec.latitude, c.lat) << c.line;
    EXPECT_EQ(rec.radius, c.radius) << c.line;
  }
}

// GAT, CIRCLE, ARC and other types are kept only when their own point is inside the box. A GLINETO
// is kept exactly when the record before it was kept, wherever the GLINETO itself lies. A GLINETO
// with no predecessor is kept. A refused line is invisible to this chain, so the GLINETO after it
// follows the GAT before it.
TEST_F(AirspaceLoadTest, OutlinesAreKeptOrDroppedFromTheirStart) {
  struct Case {
    const char* what;
    std::string file;
    std::string kept;
  } cases[] = {
      {"start inside, lines outside",
       Rec("GAT", kIn, 0) + Rec("GLINETO", kOut, 0) + Rec("GLINETO", kOut, 1) +
           Rec("GLINETO", kOut, 2),
       "GAT@306000 GLINETO@330000 GLINETO@330000 GLINETO@330000"},
      {"start outside, lines inside",
       Rec("GAT", kOut, 0) + Rec("GLINETO", kIn, 0) + Rec("GLINETO", kIn, 1), ""},
      {"a first line counts as following a kept record", Rec("GLINETO", kOut, 0), "GLINETO@330000"},
      {"a far circle breaks the chain",
       Rec("GAT", kIn, 0) + Rec("CIRCLE", kOut, 0, "5" + S + "0" + S + "0" + S + "0") +
           Rec("GLINETO", kIn, 0),
       "GAT@306000"},
      {"an arc inside carries on",
       Rec("GAT", kOut, 0) + Rec("ARC", kIn, 0, "6" + S + "0" + S + "180" + S + "0") +
           Rec("GLINETO", kOut, 0),
       "ARC@306000 GLINETO@330000"},
      {"other types follow the box",
       Rec("NOTE", kIn, 0) + Rec("GLINETO", kOut, 0) + Rec("NOTE", kOut, 0) +
           Rec("GLINETO", kIn, 0),
       "NOTE@306000 GLINETO@330000"},
      {"the box is inclusive",
       Rec("GAT", 316000, 7000) + Rec("GAT", 296000, -15000) + Rec("GAT", 316001, 0) +
           Rec("GAT", kIn, -15001),
       "GAT@316000 GAT@296000"},
      {"a refused line takes no part",
       Rec("GAT", kIn, 0) + "GAT" + S + "1\n" + Rec("GLINETO", kIn, 0),
       "GAT@306000 GLINETO@306000"},
  };
  // Each case loads its own file. Dropping records by position must produce no message for the
  // user in any case.
  for (const auto& c : cases) EXPECT_EQ(Types(Load(c.file)), c.kept) << c.what;
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AirspaceLoadTest, LineEndsAndOverLongLines) {
  // Of these four lines, only three are counted in linesRead: the first, the over-long one and the
  // third. The fourth has no line feed, so it is neither kept nor counted. The over-long line is
  // the one refused.
  std::string file = "GAT" + S + "306000" + S + "0\r\n" +  // carriage return dropped
                     "GAT" + S + "306001" + S + "0" + S + std::string(600, '0') +
                     "\n" +                                                   // over 512 bytes
                     Rec("GAT", 306002, 0) + "GAT" + S + "306003" + S + "0";  // no final line feed
  EXPECT_EQ(Types(Load(file)), "GAT@306000 GAT@306002");
  EXPECT_EQ(stats.linesRead, 3u);
  EXPECT_EQ(stats.linesRefused, 1u);
  // Exactly 512 bytes before the line feed is still a record.
  std::string line = "GAT" + S + "306004" + S + "0" + S;
  // The prefix is 3 + 1 + 6 + 1 + 1 + 1 = 13 bytes, so 499 zeros bring the line to exactly 512.
  line += std::string(512 - line.size(), '0');
  EXPECT_EQ(Types(Load(line + "\n")), "GAT@306004");
}

TEST_F(AirspaceLoadTest, TheRestOfTheFileIsIgnoredOnceTheArrayIsFull) {
  std::string file;
  // Each pair's kept record encodes i, with i % 10000 added to the latitude and i / 10000 as the
  // longitude, so the last kept record shows which pair filled the array. For example, i = 12345
  // gives latitude kIn + 2345 and longitude 1.
  for (size_t i = 0; i < kMaxAirspaceRecords + 10; ++i) {
    file += Rec("GAT", kOut, 0);  // dropped, and its slot reused
    file += Rec("GAT", kIn + static_cast<int>(i % 10000), static_cast<int>(i / 10000));
  }
  std::vector<AirspaceRecord> records = Load(file);
  ASSERT_EQ(records.size(), kMaxAirspaceRecords);
  const size_t last = kMaxAirspaceRecords - 1;
  EXPECT_EQ(records.back().latitude, kIn + static_cast<int32_t>(last % 10000));
  EXPECT_EQ(records.back().longitude, static_cast<int32_t>(last / 10000));
  // Two lines per pair up to the pair that filled the array. The ten further pairs are never read
  // at all.
  EXPECT_EQ(stats.linesRead, 2 * kMaxAirspaceRecords);
}

TEST_F(AirspaceLoadTest, AMissingFileIsReportedAndLeavesNoRecords) {
  std::vector<AirspaceRecord> records(5);
  // The missing file makes LoadAirspace return false. The five pre-filled records are cleared, and
  // one message with an empty caption gives the system's error text.
  EXPECT_FALSE(LoadAirspace(DeviceRoot(tmp.Path()), messages, kBox, &records));
  EXPECT_TRUE(records.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "");
  EXPECT_EQ(messages.shown[0].text,
            "Could not open airspace txt file. Error: No such file or directory");
}

// Skipped without the shared data folder. The demo file is copied under a fresh root, then loaded
// once per box, counting records by kind. The first box, at 6000 units per degree, spans 90
// degrees of latitude and 180 of longitude either side of zero, the whole world.
TEST(DemoAirspaceTest, KeepsTheShapesOfThePlanArea) {
  const auto data = test::SharedDataDir();
  if (data.empty()) GTEST_SKIP() << "shared data folder absent";
  test::TempDir tmp;
  auto file = tmp.Path() / "My Documents" / "vyra" / "EuroAip.txt";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(data / "demo" / "airspace" / "EuroAip.txt", file);
  test::RecordingMessages messages;
  struct Case {
    PlanBox box;
    std::map<AirspaceKind, int> counts;
  } cases[] = {
      {{540000, -540000, 1080000, -1080000},
       {{AirspaceKind::kGat, 7},
        {AirspaceKind::kLineTo, 22},
        {AirspaceKind::kCircle, 10},
        {AirspaceKind::kArc, 6}}},
      // Southern England: Bournemouth's outline starts west of the box, so
      // its first point goes but its arc, closing line and circle stay.
      {kBox,
       {{AirspaceKind::kGat, 4},
        {AirspaceKind::kLineTo, 12},
        {AirspaceKind::kCircle, 3},
        {AirspaceKind::kArc, 3}}},
      {{160000, 150000, -470000, -490000},
       {{AirspaceKind::kGat, 1},
        {AirspaceKind::kLineTo, 2},
        {AirspaceKind::kCircle, 5},
        {AirspaceKind::kArc, 2}}},
  };
  for (const auto& c : cases) {
    // A fresh vector per box, while the messages recorder is shared so the final check covers
    // every load.
    std::vector<AirspaceRecord> records;
    ASSERT_TRUE(LoadAirspace(DeviceRoot(tmp.Path()), messages, c.box, &records));
    std::map<AirspaceKind, int> counts;
    for (const auto& r : records) ++counts[r.kind];
    EXPECT_EQ(counts, c.counts) << c.box.minLat;
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex
