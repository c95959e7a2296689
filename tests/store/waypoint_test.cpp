// The waypoint record in a navigation volume, and the position fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store/waypoint.h"
#include "support/test_support.h"

namespace glidex {
namespace {

class WaypointRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(volume.Mount(tmp.Path() / "Test.CDB", true), Volume::MountResult::Ok);
    // The handles below can sort by name or by ident.
    ASSERT_NE(volume.CreateDatabase("Test", kNavDbType, {kWaypointNameProp, kWaypointIdentProp}), 0u);
  }
  Database Open(PropId sort) { return Database::Open(volume, "Test", sort); }
  // Writes through a name-sorted handle, with type 1 for each waypoint.
  Oid Add(const std::string& name, const std::string& ident) {
    Database db = Open(kWaypointNameProp);
    Waypoint w;
    w.name = name, w.ident = ident, w.wptType = 1;
    return WriteWaypoint(db, messages, 0, w);
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume volume;
};

// Every field is set, including an empty runway and remarks with CRLF and quotes, so the round
// trip covers blank and special text.
Waypoint FullWaypoint() {
  Waypoint w;
  w.name = "LONDON HEATHROW";
  w.ident = "EGLL";
  w.lat = 308824;
  w.lon = -2772;
  w.wptVariation = 1.5;
  w.wptType = 1;
  w.elevation = "83";
  w.spare = 7;
  w.freq1 = "118.500", w.freq2 = "118.700", w.freq3 = "121.900";
  w.freq4 = "134.975", w.freq5 = "128.075", w.freq6 = "113.600";
  w.runway1 = "09L/27R", w.runway2 = "09R/27L", w.runway3 = "", w.runway4 = "x";
  w.remarks = "Line one\r\nLine two, \"quoted\"";
  return w;
}

TEST_F(WaypointRecordTest, WritesAllNineteenPropertiesInOrderAndReadsThemBack) {
  const Waypoint w = FullWaypoint();
  Database db = Open(kWaypointNameProp);
  const Oid oid = WriteWaypoint(db, messages, 0, w);
  ASSERT_NE(oid, 0u);

  db.Seek(SeekFrom::kOid, oid);
  PropList props;
  ASSERT_EQ(db.Read(&props), oid);
  // The ids in the order they are written: the test checks the order, not just the set.
  const PropId expected[] = {0x0064001F, 0x0065001F, 0x00660003, 0x00670003, 0x00680005,
                             0x00690002, 0x006A001F, 0x006B0002, 0x006C001F, 0x006D001F,
                             0x006E001F, 0x006F001F, 0x0070001F, 0x0071001F, 0x0072001F,
                             0x0073001F, 0x0074001F, 0x0075001F, 0x0076001F};
  ASSERT_EQ(props.size(), std::size(expected));
  for (size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i].id, expected[i]) << i;

  Waypoint back;
  EXPECT_EQ(ReadWaypoint(db, oid, &back), oid);
  // The whole waypoint compares equal, so no field is lost or altered on the way.
  EXPECT_EQ(back, w);

  // Rewriting by identifier replaces the record instead of adding one.
  Waypoint moved = w;
  moved.lat = -309050;
  // Rewriting the oid replaces the record in place: the count stays 1.
  EXPECT_EQ(WriteWaypoint(db, messages, oid, moved), oid);
  EXPECT_EQ(db.RecordCount(), 1u);
  EXPECT_EQ(ReadWaypoint(db, oid, &back), oid);
  EXPECT_EQ(back.lat, -309050);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WaypointRecordTest, ReadingKeepsPresetsForAbsentPropertiesAndNeverYieldsNaN) {
  Database db = Open(kWaypointNameProp);
  const Oid oid = db.Write(0, {Prop::Text(kWaypointNameProp, "BARE"),
                               Prop::R8(0x00680005, std::numeric_limits<double>::quiet_NaN())});
  ASSERT_NE(oid, 0u);
  Waypoint w;
  w.ident = "PRESET";
  w.lat = 42;
  // The record has only a name, so ident and lat keep their presets.
  ASSERT_EQ(ReadWaypoint(db, oid, &w), oid);
  EXPECT_EQ(w.name, "BARE");
  EXPECT_EQ(w.ident, "PRESET");
  EXPECT_EQ(w.lat, 42);
  // The stored NaN is read as 0.0.
  EXPECT_EQ(w.wptVariation, 0.0);

  Waypoint untouched = FullWaypoint();
  // Oid 0 and an unknown oid both return 0 and leave the output unchanged.
  EXPECT_EQ(ReadWaypoint(db, 0, &untouched), 0u);
  EXPECT_EQ(ReadWaypoint(db, oid + 100, &untouched), 0u);
  EXPECT_EQ(untouched, FullWaypoint());
}

TEST_F(WaypointRecordTest, KeysListLinesAndDeletionFollowTheSortOrder) {
  const Oid b = Add("BRAVO", "EGBB");
  Add("ALPHA", "EGZZ");
  Add("CHARLIE", "EGAA");

  Database byName = Open(kWaypointNameProp);
  std::string line;
  std::vector<std::string> lines;
  while (ListLineOfWaypoint(byName, &line)) lines.push_back(line);
  // Each line is name, two spaces, then ident, in the handle's name order.
  EXPECT_EQ(lines, (std::vector<std::string>{"ALPHA  EGZZ", "BRAVO  EGBB", "CHARLIE  EGAA"}));

  // The search variant tests the key the handle is sorted by.
  Database byIdent = Open(kWaypointIdentProp);
  WaypointKeys keys;
  bool contains = false;
  // Ident order is EGAA, EGBB, EGZZ. Each call reads the next record whatever it holds and reports
  // whether its ident contains the text: EGAA does, EGBB (b) does not.
  ASSERT_NE(ReadWaypointKeys(byIdent, "GA", &keys, &contains), 0u);
  EXPECT_EQ(keys.ident, "EGAA");
  EXPECT_EQ(keys.name, "CHARLIE");
  EXPECT_TRUE(contains);
  ASSERT_EQ(ReadWaypointKeys(byIdent, "GA", &keys, &contains), b);
  EXPECT_FALSE(contains);
  ASSERT_NE(ReadWaypointKeys(byIdent, "ALPHA", &keys, &contains), 0u);
  EXPECT_FALSE(contains);  // the name matches, but the handle is sorted by ident
  // Past the last record, the read returns 0.
  EXPECT_EQ(ReadWaypointKeys(byIdent, &keys), 0u);

  Database db = Open(kWaypointNameProp);
  EXPECT_TRUE(DeleteWaypoint(db, b));
  // A second delete of the same oid fails.
  EXPECT_FALSE(DeleteWaypoint(db, b));
  EXPECT_EQ(db.RecordCount(), 2u);
}

TEST(WaypointTypeTest, TextsInListOrder) {
  const char* texts[] = {"Airfield",     "VOR/DME",      "VOR",      "NDB",    "Intersection",
                         "User def wpt", "Reporting pt", "Heliport", "Seaport"};
  for (int type = 1; type <= 9; ++type) EXPECT_STREQ(WaypointTypeText(type), texts[type - 1]);
  EXPECT_STREQ(WaypointTypeText(0), "");
  // Types outside 1..9, on either side, give an empty text.
  EXPECT_STREQ(WaypointTypeText(10), "");
  EXPECT_STREQ(WaypointTypeText(-1), "");
}

TEST(PositionFieldsTest, ShowsDegreesMinutesAndHemisphere) {
  struct Case {
    int32_t lat;
    PositionFields fields;
  };
  // A degree is 6000 units and a minute 100, so 309050 = 51 × 6000 + 3050 is 51° 30.50'. A single
  // unit, -1, shows as 00.010 S.
  const Case lats[] = {
      {-309050, {"51", "30.500", "S"}},
      {309050, {"51", "30.500", "N"}},
      {0, {"00", "00.000", "N"}},
      {-1, {"00", "00.010", "S"}},
      {540000, {"90", "00.000", "N"}},
      {6000 * 5 + 5999, {"05", "59.990", "N"}},
  };
  for (const Case& c : lats) EXPECT_EQ(LatitudeFields(c.lat), c.fields) << c.lat;
  // Longitude degrees take three digits. For example, 483123 = 80 × 6000 + 3123 gives 080° 31.23'
  // W.
  EXPECT_EQ(LongitudeFields(-5085), (PositionFields{"000", "50.850", "W"}));
  EXPECT_EQ(LongitudeFields(1080000), (PositionFields{"180", "00.000", "E"}));
  EXPECT_EQ(LongitudeFields(-483123), (PositionFields{"080", "31.230", "W"}));
  // The most negative stored value is shown, not overflowed.
  EXPECT_EQ(LongitudeFields(INT32_MIN).hemisphere, "W");
}

TEST(PositionFieldsTest, EntryIsTheInverseOfTheDisplay) {
  // Every shown value reads back as the same position, so saving an
  // unchanged waypoint never moves it (minutes such as 30.510 are not exact
  // in binary).
  for (int32_t units : {0, 1, -1, 3051, -309050, 309051, 539999, -540000, 123457, 5999, 6001}) {
    // Preset to 7 so a call that never writes is caught.
    int32_t back = 7;
    ASSERT_TRUE(LatitudeFromFields(LatitudeFields(units), &back)) << units;
    EXPECT_EQ(back, units);
  }
  // Steps of 997 cross both hemispheres and zero. ASSERT stops at the first mismatch rather than
  // flooding the output.
  for (int32_t units = -1080000; units <= 1080000; units += 997) {
    int32_t back = 7;
    ASSERT_TRUE(LongitudeFromFields(LongitudeFields(units), &back)) << units;
    ASSERT_EQ(back, units);
  }
}

TEST(PositionFieldsTest, EntryRulesAndLimits) {
  struct Case {
    PositionFields f;
    bool latitude;
    bool ok;
    int32_t units;
  };
  // Minutes are rounded to the unit: 0.0049' is 0.49 units and rounds to 0, while 0.005' rounds up
  // to 1. 90° plus 0.005' rounds to 540001, above the limit, so it fails.
  const Case cases[] = {
      {{"51", "30.5", "S"}, true, true, -309050},
      {{"51", "30.5", "N"}, true, true, 309050},
      {{"51", "30.5", "X"}, true, true, 309050},   // only S is south
      {{"0", "30.5", "W"}, false, true, -3050},
      {{"0", "30.5", "S"}, false, true, 3050},     // S means nothing for a longitude
      {{"51", "", "N"}, true, true, 306000},       // empty minutes read as 0
      {{"51", "0.0049", "N"}, true, true, 306000}, // rounded to the unit
      {{"51", "0.005", "N"}, true, true, 306001},
      {{"90", "0", "S"}, true, true, -540000},
      {{"90", "0.004", "N"}, true, true, 540000},  // rounds to 90°
      {{"90", "0.005", "N"}, true, false, 0},
      {{"91", "0", "N"}, true, false, 0},
      {{"-5", "0", "N"}, true, false, 0},
      {{"51", "60", "N"}, true, false, 0},
      {{"51", "-1", "N"}, true, false, 0},
      {{"180", "0", "W"}, false, true, -1080000},
      {{"180", "0.01", "E"}, false, false, 0},
      {{"99999999", "0", "E"}, false, false, 0},
  };
  for (const Case& c : cases) {
    // Preset to 12345 so a refused entry can be shown to leave the output unchanged.
    int32_t out = 12345;
    const bool ok = c.latitude ? LatitudeFromFields(c.f, &out) : LongitudeFromFields(c.f, &out);
    EXPECT_EQ(ok, c.ok) << c.f.degrees << " " << c.f.minutes << " " << c.f.hemisphere;
    EXPECT_EQ(out, c.ok ? c.units : 12345) << c.f.degrees << " " << c.f.minutes;
  }
}

TEST(PositionFieldsTest, HemisphereButtonsToggle) {
  EXPECT_EQ(ToggleLatHemisphere("N"), "S");
  EXPECT_EQ(ToggleLatHemisphere("S"), "N");
  // Any text other than N or S, including empty, toggles to N. For longitude, anything other than
  // E or W toggles to E.
  EXPECT_EQ(ToggleLatHemisphere(""), "N");
  EXPECT_EQ(ToggleLonHemisphere("E"), "W");
  EXPECT_EQ(ToggleLonHemisphere("W"), "E");
  EXPECT_EQ(ToggleLonHemisphere("x"), "E");
}

}  // namespace
}  // namespace glidex
