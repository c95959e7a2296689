// The incremental waypoint search as the dialogs drive it.
#include <gtest/gtest.h>

#include <filesystem>

#include "navdb_fixture.h"
#include "planning/navdb_files.h"
#include "planning/waypoint_search.h"
#include "platform/text.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

using Rows = std::vector<std::string>;

// Seven waypoints whose name and ident orders test where a search starts and where it stops.
class WaypointSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::MakeNavDb(root, "Test", {
        test::MakeWaypoint("ABC", "EGAB", -309050, -5085),
        test::MakeWaypoint("ABCD", "EGLL", 308824, -2772),
        test::MakeWaypoint("ABCE", "EGKK", 308888, -1141),
        test::MakeWaypoint("ABD", "OX", 1, 2),
        test::MakeWaypoint("ACDC", "EGLK", 0, 0),
        test::MakeWaypoint("ZABC", "ZZZ", 0, 0),  // contains AB, but past the first miss
        test::MakeWaypoint("abcf", "low", 0, 0),  // stored in lower case
    });
  }
  // Types text into the box for the given key and returns the list this produces.
  Rows Search(SearchKey key, std::string_view text) {
    search.TextChanged(key, text);
    return search.Rows();
  }

  test::TempDir tmp;
  DeviceRoot root{tmp.Path()};
  test::RecordingMessages messages;
  WaypointSearch search{root, messages, "Test"};
};

TEST_F(WaypointSearchTest, ListsTheKeysFromTheTypedTextThatContainIt) {
  struct Case {
    SearchKey key;
    const char* typed;
    const char* boxText;
    Rows rows;
  };
  // The typed text is upper-cased. The search starts at the first key not before it and lists keys
  // while each contains it. For AB the list stops at ACDC, so ZABC beyond it is never reached. For
  // ABE the first key is already ACDC.
  const Case cases[] = {
      {SearchKey::kName, "AB", "AB", {"ABC", "ABCD", "ABCE", "ABD"}},
      {SearchKey::kName, "abc", "ABC", {"ABC", "ABCD", "ABCE"}},  // upper-cased, the equal key first
      {SearchKey::kName, "ABCD", "ABCD", {"ABCD"}},   // a key equal to the text is offered
      {SearchKey::kName, "abe", "ABE", {}},           // the first key after ABE lacks it
      {SearchKey::kName, "ZZ", "ZZ", {}},             // nothing after the text
      {SearchKey::kIdent, "eg", "EG", {"EGAB", "EGKK", "EGLK", "EGLL"}},
      {SearchKey::kIdent, "OX", "OX", {"OX"}},        // a two-letter ident is reachable
      {SearchKey::kIdent, "LO", "LO", {}},            // "low" is stored in lower case
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(search.TextChanged(c.key, c.typed)) << c.typed;
    EXPECT_EQ(search.Rows(), c.rows) << c.typed;
    EXPECT_EQ(search.BoxText(), c.boxText);
    // The drop-down opens only when there are rows.
    EXPECT_EQ(search.DropDownOpen(), !c.rows.empty());
    EXPECT_EQ(search.CurrentKey(), c.key);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WaypointSearchTest, OneCharacterSearchesNothingAndKeepsTheList) {
  Search(SearchKey::kName, "AB");
  // Under two characters TextChanged returns false, and the rows and the current key stay as they
  // were. Characters are counted, not bytes.
  EXPECT_FALSE(search.TextChanged(SearchKey::kIdent, "E"));
  EXPECT_FALSE(search.TextChanged(SearchKey::kIdent, ""));
  EXPECT_FALSE(search.TextChanged(SearchKey::kIdent, "\xC3\xA9"));  // one character, two bytes
  EXPECT_EQ(search.Rows(), (Rows{"ABC", "ABCD", "ABCE", "ABD"}));
  EXPECT_EQ(search.CurrentKey(), SearchKey::kName);
}

TEST_F(WaypointSearchTest, OnlyTheFirstEighteenCharactersCount) {
  // Only ABCDEFGHIJKLMNOPQR is searched, and no key from there on contains it.
  EXPECT_EQ(Search(SearchKey::kName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), Rows{});
  EXPECT_EQ(search.BoxText(), "ABCDEFGHIJKLMNOPQR");
}

TEST_F(WaypointSearchTest, SelectionReadsTheWaypointForTheOtherBoxAndThePosition) {
  Search(SearchKey::kName, "ab");
  PickedWaypoint pick;
  // Picking by name gives the ident as the other box's text, the position as fields and a nonzero
  // oid.
  ASSERT_TRUE(search.Select(0, &pick));
  EXPECT_EQ(pick.wpt.name, "ABC");
  EXPECT_EQ(pick.otherKey, "EGAB");
  EXPECT_EQ(pick.lat, (PositionFields{"51", "30.500", "S"}));
  EXPECT_EQ(pick.lon, (PositionFields{"000", "50.850", "W"}));
  EXPECT_NE(pick.oid, 0u);

  // By ident only EGKK contains EGK, so the pick is ABCE and its name is the other key.
  Search(SearchKey::kIdent, "EGK");
  ASSERT_TRUE(search.Select(0, &pick));
  EXPECT_EQ(pick.otherKey, "ABCE");
  EXPECT_EQ(pick.wpt.lat, 308888);

  PickedWaypoint untouched;
  // A row past the end or a negative row fails and leaves the pick untouched.
  EXPECT_FALSE(search.Select(1, &untouched));
  EXPECT_FALSE(search.Select(-1, &untouched));
  EXPECT_EQ(untouched.oid, 0u);
}

TEST_F(WaypointSearchTest, AWaypointDeletedSinceTheSearchCannotBeSelected) {
  // ACDC is listed, then deleted through a separate mount. Select has to find it in the database,
  // so it fails.
  Search(SearchKey::kName, "ACD");
  {
    MountedNavDb nav(root, messages, "Test", kWaypointNameProp);
    WaypointKeys keys;
    nav.Db().SeekValue(SeekFrom::kFirstEqualKey, std::string("ACDC"));
    ASSERT_TRUE(DeleteWaypoint(nav.Db(), nav.Db().Seek(SeekFrom::kCurrent, 0)));
  }
  PickedWaypoint pick;
  EXPECT_FALSE(search.Select(0, &pick));
}

TEST(WaypointSearchLimitTest, ListsAtMostEightyRows) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  std::vector<Waypoint> many;
  // A hundred names, WP000 to WP099, all contain WP. The list stops at 80 rows, WP000 to WP079,
  // and row 80 cannot be selected.
  for (int i = 0; i < 100; ++i) many.push_back(test::MakeWaypoint(Printf("WP%03d", i), "X"));
  test::MakeNavDb(root, "Many", many);
  test::RecordingMessages messages;
  WaypointSearch search(root, messages, "Many");
  ASSERT_TRUE(search.TextChanged(SearchKey::kName, "WP"));
  ASSERT_EQ(search.Rows().size(), 80u);
  EXPECT_EQ(search.Rows().front(), "WP000");
  EXPECT_EQ(search.Rows().back(), "WP079");
  PickedWaypoint pick;
  ASSERT_TRUE(search.Select(79, &pick));
  EXPECT_EQ(pick.wpt.name, "WP079");
  EXPECT_FALSE(search.Select(80, &pick));
}

TEST(WaypointSearchFailureTest, AMissingDatabaseIsReportedAndListsNothing) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  test::RecordingMessages messages;
  WaypointSearch search(root, messages, "Absent");
  // The text is taken, but a database that cannot open lists nothing and keeps the drop-down shut.
  // It reports the failure once and allows no selection.
  EXPECT_TRUE(search.TextChanged(SearchKey::kName, "AB"));
  EXPECT_TRUE(search.Rows().empty());
  EXPECT_FALSE(search.DropDownOpen());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open Nav database"});
  PickedWaypoint pick;
  EXPECT_FALSE(search.Select(0, &pick));
}

}  // namespace
}  // namespace glidex
