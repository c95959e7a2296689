// Loading the navigation arrays from a database and finding a tapped symbol.
#include <gtest/gtest.h>

#include "navigation/nav_arrays.h"
#include "planning/navdb_files.h"
#include "platform/sqlite.h"
#include "store/waypoint.h"
#include "support/test_support.h"

namespace glidex {
namespace {

Waypoint Wpt(std::string name, std::string ident, int32_t lat, int32_t lon) {
  Waypoint w;
  w.name = std::move(name);
  w.ident = std::move(ident);
  w.lat = lat;
  w.lon = lon;
  w.wptType = 2;
  w.freq1 = "114.00";
  return w;
}

// The box of a plan from (300000, -6000) to (312000, 0), widened by 1.5°.
PlanBox Box() { return PlanBox{312000 + 9000, 300000 - 9000, 0 + 9000, -6000 - 9000}; }

class NavArraysTest : public ::testing::Test {
 protected:
  void Make(const std::vector<Waypoint>& waypoints) {
    ASSERT_TRUE(CreateNavDatabase(root, messages, "Uk"));
    MountedNavDb nav(root, messages, "Uk", kWaypointNameProp);
    Transaction tx(nav.Vol().Sql());
    for (const Waypoint& w : waypoints) ASSERT_NE(WriteWaypoint(nav.Db(), messages, 0, w), 0u);
    ASSERT_TRUE(tx.Commit());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : arrays.entries) out.emplace_back(e.name.View());
    return out;
  }

  test::TempDir tmp;
  DeviceRoot root{tmp.Path()};
  test::RecordingMessages messages;
  NavArrays arrays;
};

TEST_F(NavArraysTest, KeepsTheWaypointsInsideTheBoxInNameOrder) {
  const PlanBox b = Box();
  Make({
      Wpt("ZULU", "Z", b.maxLat, b.maxLon),          // on the corner: kept
      Wpt("ALPHA", "A", b.minLat, b.minLon),         // on the other corner: kept
      Wpt("MIKE", "M", 306000, -3000),
      Wpt("NORTH", "N", b.maxLat + 1, -3000),        // one unit outside each side
      Wpt("SOUTH", "S", b.minLat - 1, -3000),
      Wpt("EAST", "E", 306000, b.maxLon + 1),
      Wpt("WEST", "W", 306000, b.minLon - 1),
      Wpt("SYDNEY", "YSSY", -203400, 907200),
  });
  EXPECT_TRUE(arrays.stale);
  ASSERT_TRUE(LoadNavArrays(root, messages, "Uk", Box(), &arrays));
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "MIKE", "ZULU"}));
  const NavArrayEntry& m = arrays.entries[1];
  EXPECT_EQ(m.ident.View(), "M");
  EXPECT_EQ(m.lat, 306000);
  EXPECT_EQ(m.lon, -3000);
  EXPECT_EQ(m.type, 2);
  EXPECT_EQ(m.text.View(), "114.00");
  EXPECT_EQ(m.screenX, kNotDrawn);
  EXPECT_TRUE(arrays.stale);  // the caller clears it after the whole rebuild
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NavArraysTest, NothingInsideTheBoxOrNoPlanGivesAnEmptyArray) {
  Make({Wpt("SYDNEY", "YSSY", -203400, 907200)});
  arrays.entries.resize(3);
  ASSERT_TRUE(LoadNavArrays(root, messages, "Uk", Box(), &arrays));
  EXPECT_TRUE(arrays.entries.empty());
  EXPECT_EQ(HitTestNavArrays(arrays, 0, 0), -1);

  arrays.entries.resize(3);
  ASSERT_TRUE(LoadNavArrays(root, messages, "Uk", std::nullopt, &arrays));
  EXPECT_TRUE(arrays.entries.empty());
}

TEST_F(NavArraysTest, LongTextsAreCutToTheEntryAndAbsentOnesAreEmpty) {
  Waypoint longOne = Wpt(std::string(34, 'N') + "\xC3\x89" "XYZ", "ABCDEFG", 306000, -3000);
  longOne.freq1 = "12345678901234567890123";
  Make({longOne});
  {
    MountedNavDb nav(root, messages, "Uk", kWaypointNameProp);
    ASSERT_NE(nav.Db().Write(0, {Prop::Text(kWaypointNameProp, "BARE"), Prop::I4(0x00660003, 306000),
                                 Prop::I4(0x00670003, -3000)}),
              0u);
  }
  ASSERT_TRUE(LoadNavArrays(root, messages, "Uk", Box(), &arrays));
  ASSERT_EQ(arrays.entries.size(), 2u);
  const NavArrayEntry& bare = arrays.entries[0];
  EXPECT_EQ(bare.name.View(), "BARE");
  EXPECT_EQ(bare.ident.View(), "");
  EXPECT_EQ(bare.type, 0);
  EXPECT_EQ(bare.text.View(), "");
  const NavArrayEntry& cut = arrays.entries[1];
  EXPECT_EQ(cut.name.View(), std::string(34, 'N') + "\xC3\x89");  // 35 characters, 36 bytes
  EXPECT_EQ(cut.ident.View(), "ABCDE");
  EXPECT_EQ(cut.text.View(), "1234567890123456789");
  EXPECT_STREQ(cut.ident.CStr(), "ABCDE");
}

// The arrays are put in order by the loader itself, and must come out in
// exactly the order the database reads them: records without a name first,
// names byte by byte (past the first eight bytes too, bytes above 0x7F after
// the rest, a name before its longer continuations), equal names by
// identifier.
TEST_F(NavArraysTest, TheOrderIsTheDatabaseReadingOrder) {
  const std::vector<std::string> names = {"b",         "B",         "a",         "\xC3\xA9t\xC3\xA9", "a",
                                          "ab",        "",          "a ",        "ABCDEFGHb",      "ABCDEFGHa",
                                          "ABCDEFGH",  "ABCDEFG\xFF", "ABCDEFGHa", "ZZ",             "ABCDEFGHIJKLMNOPQRSTUVWXYZ1",
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"};
  Make({});
  {
    MountedNavDb nav(root, messages, "Uk", kWaypointNameProp);
    Transaction tx(nav.Vol().Sql());
    // Each record's ident tells it apart from another of the same name.
    for (size_t i = 0; i < names.size(); ++i)
      ASSERT_NE(nav.Db().Write(0, {Prop::Text(kWaypointNameProp, names[i]),
                                   Prop::Text(kWaypointIdentProp, std::to_string(i)),
                                   Prop::I4(0x00660003, 306000), Prop::I4(0x00670003, -3000)}),
                0u);
    for (const char* ident : {"U1", "U2"})  // no name
      ASSERT_NE(nav.Db().Write(0, {Prop::Text(kWaypointIdentProp, ident), Prop::I4(0x00660003, 306000),
                                   Prop::I4(0x00670003, -3000)}),
                0u);
    ASSERT_TRUE(tx.Commit());
  }
  std::vector<std::string> read;
  {
    MountedNavDb nav(root, messages, "Uk", kWaypointNameProp);
    nav.Db().Seek(SeekFrom::kStart, 0);
    PropList props;
    while (nav.Db().Read(&props) != 0) {
      std::string ident;
      GetProp(props, kWaypointIdentProp, &ident);
      read.push_back(ident);
    }
  }
  ASSERT_EQ(read.size(), names.size() + 2);
  ASSERT_TRUE(LoadNavArrays(root, messages, "Uk", Box(), &arrays));
  std::vector<std::string> loaded;
  for (const NavArrayEntry& e : arrays.entries) loaded.emplace_back(e.ident.View());
  EXPECT_EQ(loaded, read);
  EXPECT_EQ(loaded.front(), "U1");
  EXPECT_TRUE(messages.shown.empty());
}

// A damaged record used to end the loading, silently dropping every waypoint
// after it in name order from the instruments. Now it alone is left out, and
// the pilot is told once how many are missing.
TEST_F(NavArraysTest, ADamagedRecordIsLeftOutAndReportedAndTheRestAreKept) {
  Make({Wpt("ALPHA", "A", 306000, -3000), Wpt("BRAVO", "B", 306000, -3000), Wpt("CHARLIE", "C", 306000, -3000),
        Wpt("DELTA", "D", 306000, -3000)});
  {
    MountedNavDb nav(root, messages, "Uk", kWaypointNameProp);
    // BRAVO's properties cut short: a text whose length runs past the end.
    ASSERT_TRUE(nav.Vol().Sql().Exec("UPDATE recs SET props = x'0100' || x'1F0001000A000000' || x'4142' "
                                     "WHERE k1 = 'BRAVO'"));
  }
  // An earlier, longer set: nothing of it may survive the rebuild.
  arrays.entries.resize(7);
  arrays.entries[2].name.Assign("STALE");
  arrays.entries[0].screenX = 40;
  ASSERT_TRUE(LoadNavArrays(root, messages, "Uk", Box(), &arrays));
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "CHARLIE", "DELTA"}));
  EXPECT_EQ(arrays.entries[0].screenX, kNotDrawn);
  EXPECT_EQ(arrays.entries[1].ident.View(), "C");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Warning);
  EXPECT_EQ(messages.shown[0].text,
            "1 waypoint record of nav database Uk is damaged and cannot be shown on the instruments.");
}

TEST(FixedTextTest, NeverSpillsEvenForTextThatIsNotUtf8) {
  FixedText<5> t;
  t.Assign(std::string(100, '\x80'));  // continuation bytes only
  EXPECT_LE(t.View().size(), 20u);
  t.Assign("\xF0\x9F\x9B\xA9\xF0\x9F\x9B\xA9\xF0\x9F\x9B\xA9\xF0\x9F\x9B\xA9\xF0\x9F\x9B\xA9\xF0");
  EXPECT_EQ(t.View().size(), 20u);  // five four-byte characters
  t.Assign("ab");
  EXPECT_EQ(t.View(), "ab");
  EXPECT_STREQ(t.CStr(), "ab");
}

TEST_F(NavArraysTest, AMissingDatabaseIsReportedAndLeavesTheArrayAsItWas) {
  arrays.entries.resize(2);
  arrays.entries[0].name.Assign("KEPT");
  EXPECT_FALSE(LoadNavArrays(root, messages, "Absent", Box(), &arrays));
  ASSERT_EQ(arrays.entries.size(), 2u);
  EXPECT_EQ(arrays.entries[0].name.View(), "KEPT");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(messages.shown[0].text.rfind("Could not open nav database. Error:", 0), 0u);
}

TEST(NavArraysHitTest, FindsTheFirstSymbolStrictlyWithinNinePixels) {
  NavArrays arrays;
  arrays.entries.resize(4);
  arrays.entries[0].screenX = 100, arrays.entries[0].screenY = 100;
  arrays.entries[1].screenX = 105, arrays.entries[1].screenY = 104;
  arrays.entries[2].screenX = 150, arrays.entries[2].screenY = 150;
  // entries[3] was not drawn: its position is kNotDrawn.
  const struct {
    int px, py, index;
  } taps[] = {
      {100, 100, 0},
      {108, 108, 0},   // within 9 of both: the earlier in name order
      {109, 104, 1},   // exactly 9 from the first: outside it
      {91, 100, -1},
      {92, 92, 0},
      {113, 112, 1},
      {141, 150, -1},
      {158, 158, 2},
      {0, 0, -1},      // the top-left corner finds no undrawn entry
  };
  for (const auto& t : taps) EXPECT_EQ(HitTestNavArrays(arrays, t.px, t.py), t.index) << t.px << "," << t.py;

  ClearScreenPositions(&arrays);
  EXPECT_EQ(HitTestNavArrays(arrays, 100, 100), -1);
}

}  // namespace
}  // namespace glidex
