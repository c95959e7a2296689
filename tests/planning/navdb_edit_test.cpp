// The "Database" dialog's logic (edit and add) and "Freq/Rwy".
#include <gtest/gtest.h>

#include <algorithm>

#include "navdb_fixture.h"
#include "planning/navdb_edit.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Entries the dialog accepts, each field within its limits. The name and ident are typed in mixed
// or lower case so the upper-casing shows, and every refusing case below starts from these and
// breaks one field.
WaypointEntries GoodEntries() {
  WaypointEntries e;
  e.name = "Lasham";
  e.ident = "eghl";
  // Degrees, minutes and hemisphere as typed. With 6000 units a degree, 51°11.232'N is expected as
  // 51*6000 + 1123 = 307123, with the minutes kept to hundredths. The W hemisphere makes 1°02.010'
  // the negative -(6000 + 201) = -6201.
  e.lat = {"51", "11.232", "N"};
  e.lon = {"001", "02.010", "W"};
  e.typeIndex = 0;
  e.elevation = "618";
  e.remarks = "Gliding site\r\nPPR";
  e.freqRwy.freqs[0] = "131.030";
  e.freqRwy.runways[0] = "09/27";
  return e;
}

TEST(WaypointEntriesTest, BuildsTheWaypointWithUpperCaseKeys) {
  Waypoint w;
  // Fields the entries do not carry are preset so the test can show they are kept, not reset.
  w.wptVariation = 2.5;
  w.spare = 3;
  std::string problem;
  ASSERT_TRUE(WaypointFromEntries(GoodEntries(), &w, &problem)) << problem;
  EXPECT_EQ(w.name, "LASHAM");
  EXPECT_EQ(w.ident, "EGHL");
  EXPECT_EQ(w.lat, 51 * 6000 + 1123);
  EXPECT_EQ(w.lon, -(1 * 6000 + 201));
  // Type index 0 of the entries is stored as type 1.
  EXPECT_EQ(w.wptType, 1);
  EXPECT_EQ(w.elevation, "618");
  EXPECT_EQ(w.remarks, "Gliding site\r\nPPR");
  EXPECT_EQ(w.freq1, "131.030");
  EXPECT_EQ(w.runway1, "09/27");
  EXPECT_EQ(w.wptVariation, 2.5);  // kept
  EXPECT_EQ(w.spare, 3);

  // Shown and taken back unchanged, a waypoint stays exactly as it was.
  Waypoint again = w;
  // EntriesOf turns the stored units back into text, and taking that text back must give the same
  // units, so formatting and parsing agree.
  ASSERT_TRUE(WaypointFromEntries(EntriesOf(w), &again, &problem));
  EXPECT_EQ(again, w);
}

TEST(WaypointEntriesTest, RefusesEntriesThatWouldStoreAWrongWaypoint) {
  struct Case {
    const char* what;
    void (*change)(WaypointEntries&);
  };
  // One field at a time goes out of range. A 36-character name, a 6-character ident, an
  // 11-character elevation and 1001 characters of remarks are too long. 90°00.010' passes 90
  // although its degrees alone do not. Minutes of 60 and degrees of 181 are refused, and type
  // index -1 is no type chosen while 9 lies past the type list.
  const Case cases[] = {
      {"empty name", [](WaypointEntries& e) { e.name.clear(); }},
      {"long name", [](WaypointEntries& e) { e.name = std::string(36, 'A'); }},
      {"name of spaces", [](WaypointEntries& e) { e.name = "   "; }},
      {"empty ident", [](WaypointEntries& e) { e.ident.clear(); }},
      {"long ident", [](WaypointEntries& e) { e.ident = "EGHLX1"; }},
      {"no degrees", [](WaypointEntries& e) { e.lat.degrees.clear(); }},
      {"no longitude degrees", [](WaypointEntries& e) { e.lon.degrees = "x"; }},
      {"latitude beyond 90", [](WaypointEntries& e) { e.lat = {"90", "00.010", "N"}; }},
      {"minutes of 60", [](WaypointEntries& e) { e.lon.minutes = "60.000"; }},
      {"longitude beyond 180", [](WaypointEntries& e) { e.lon.degrees = "181"; }},
      {"no type", [](WaypointEntries& e) { e.typeIndex = -1; }},
      {"type past the list", [](WaypointEntries& e) { e.typeIndex = 9; }},
      {"long elevation", [](WaypointEntries& e) { e.elevation = "12345678901"; }},
      {"long remarks", [](WaypointEntries& e) { e.remarks = std::string(1001, 'r'); }},
  };
  for (const Case& c : cases) {
    WaypointEntries e = GoodEntries();
    c.change(e);
    // The output starts as a distinct record, so the last check proves a refused entry leaves it
    // unchanged rather than half-written.
    Waypoint w = test::MakeWaypoint("KEEP", "K");
    std::string problem;
    EXPECT_FALSE(WaypointFromEntries(e, &w, &problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
    EXPECT_EQ(w, test::MakeWaypoint("KEEP", "K")) << c.what;
  }
}

// Frequencies keep at most 17 characters and runways 23, counted as characters. The sixth
// frequency is a two-byte character plus 18 digits, 19 characters in all. Its first 17 survive:
// the character and 16 digits, which is 18 bytes.
TEST(FreqRwyTest, TakesTextsCutToTheirLimits) {
  FreqRwyTexts typed;
  typed.freqs[0] = "123456789012345678";             // 18
  typed.freqs[5] = "\xC3\xA9" "234567890123456789";   // cut after 17 characters, not bytes
  typed.runways[0] = "12345678901234567890123";       // 23 fits
  typed.runways[3] = "123456789012345678901234";      // 24
  const FreqRwyTexts held = TakeFreqRwy(typed);
  EXPECT_EQ(held.freqs[0], "12345678901234567");
  EXPECT_EQ(held.freqs[5], "\xC3\xA9" "2345678901234567");
  EXPECT_EQ(held.runways[0], typed.runways[0]);
  EXPECT_EQ(held.runways[3], "12345678901234567890123");
  // Slots nobody typed into come back empty.
  EXPECT_EQ(held.freqs[1], "");
}

// Three waypoints are written as SHOREHAM, BLACKBUSHE, LASHAM. They read back in name order, so
// LASHAM is second and SHOREHAM third when the tests index the list.
class DatabaseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SHOREHAM carries a variation, a spare value and a second frequency that an edit must keep.
    // Its position 305014 is 50*6000 + 5014, shown as 50°50.140'N, and -1783 is shown as
    // 000°17.830'W.
    Waypoint shoreham = test::MakeWaypoint("SHOREHAM", "EGKA", 305014, -1783);
    shoreham.wptVariation = 1.25;
    shoreham.spare = 9;
    shoreham.freq2 = "123.150";
    test::MakeNavDb(root, "Uk", {shoreham, test::MakeWaypoint("BLACKBUSHE", "EGLK"),
                                 test::MakeWaypoint("LASHAM", "EGHL")});
  }

  test::TempDir tmp;
  DeviceRoot root{tmp.Path()};
  test::RecordingMessages messages;
};

TEST_F(DatabaseDialogTest, EditShowsTheChosenWaypointAndWritesItBack) {
  EditWaypointDialog dialog(root, messages, "Uk");
  // The title carries the record count.
  EXPECT_EQ(dialog.Title(), "Edit Db (3)");
  EXPECT_FALSE(dialog.HasChosen());

  // Of the three idents only EGKA contains EGK, so row 0 is SHOREHAM.
  ASSERT_TRUE(dialog.Search().TextChanged(SearchKey::kIdent, "egk"));
  ASSERT_TRUE(dialog.Choose(0));
  WaypointEntries shown = dialog.Entries();
  EXPECT_EQ(shown.name, "SHOREHAM");
  EXPECT_EQ(shown.lat, (PositionFields{"50", "50.140", "N"}));
  EXPECT_EQ(shown.lon, (PositionFields{"000", "17.830", "W"}));
  EXPECT_EQ(shown.typeIndex, 0);
  EXPECT_EQ(shown.freqRwy.freqs[1], "123.150");

  shown.elevation = "7";
  shown.freqRwy.runways[0] = "02/20";
  ASSERT_TRUE(dialog.Ok(shown));
  std::vector<Waypoint> all = test::ReadNavDb(root, "Uk");
  ASSERT_EQ(all.size(), 3u);
  const Waypoint& saved = all[2];
  EXPECT_EQ(saved.name, "SHOREHAM");
  // The position went out as text and came back unedited, yet the stored units must match exactly.
  EXPECT_EQ(saved.lat, 305014);  // unchanged fields read back exactly
  EXPECT_EQ(saved.lon, -1783);
  EXPECT_EQ(saved.elevation, "7");
  EXPECT_EQ(saved.runway1, "02/20");
  EXPECT_EQ(saved.freq2, "123.150");
  EXPECT_EQ(saved.wptVariation, 1.25);
  EXPECT_EQ(saved.spare, 9);
  EXPECT_TRUE(messages.shown.empty());
}

// OK with nothing chosen still returns true, closing the dialog, but writes no record.
TEST_F(DatabaseDialogTest, EditOkWithoutAChosenWaypointWritesNothing) {
  EditWaypointDialog dialog(root, messages, "Uk");
  EXPECT_TRUE(dialog.Ok(GoodEntries()));
  EXPECT_EQ(test::ReadNavDb(root, "Uk").size(), 3u);
}

TEST_F(DatabaseDialogTest, EditRefusesABadEntryAndStaysOpen) {
  EditWaypointDialog dialog(root, messages, "Uk");
  // The search starts at LASHAM, the first name not before LA, and stops at SHOREHAM, which lacks
  // LA, so LASHAM is the only row.
  dialog.Search().TextChanged(SearchKey::kName, "LA");
  ASSERT_TRUE(dialog.Choose(0));
  WaypointEntries shown = dialog.Entries();
  // Minutes of 75 are refused. OK returns false so the dialog stays open, one warning shows, and
  // LASHAM keeps the latitude 0 it was made with.
  shown.lat.minutes = "75";
  EXPECT_FALSE(dialog.Ok(shown));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Warning");
  EXPECT_EQ(test::ReadNavDb(root, "Uk")[1].lat, 0);
}

TEST_F(DatabaseDialogTest, DeleteAsksThenRemovesTheWaypointAndCountsOneFewer) {
  EditWaypointDialog dialog(root, messages, "Uk");
  EXPECT_FALSE(dialog.Delete());  // nothing chosen: no question
  EXPECT_TRUE(messages.shown.empty());

  dialog.Search().TextChanged(SearchKey::kName, "BL");
  ASSERT_TRUE(dialog.Choose(0));
  // The recorded answers feed the question in order. Answering no leaves the record, the count and
  // the shown entries alone.
  messages.answers = {false};
  EXPECT_FALSE(dialog.Delete());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Delete this record");
  EXPECT_EQ(messages.shown[0].caption, "Warning");
  EXPECT_EQ(dialog.Title(), "Edit Db (3)");
  EXPECT_EQ(dialog.Entries().name, "BLACKBUSHE");

  // Answering yes removes BLACKBUSHE, drops the title's count to 2, resets the entries to their
  // defaults and forgets the choice.
  messages.answers = {true};
  EXPECT_TRUE(dialog.Delete());
  EXPECT_EQ(dialog.Title(), "Edit Db (2)");
  EXPECT_EQ(dialog.Entries(), WaypointEntries{});
  EXPECT_FALSE(dialog.HasChosen());
  EXPECT_EQ(test::ReadNavDb(root, "Uk").size(), 2u);
  // OK after the deletion writes nothing back.
  EXPECT_TRUE(dialog.Ok(GoodEntries()));
  EXPECT_EQ(test::ReadNavDb(root, "Uk").size(), 2u);
}

TEST_F(DatabaseDialogTest, AddWritesANewWaypoint) {
  AddWaypointDialog dialog(root, messages, "Uk");
  EXPECT_EQ(dialog.Title(), "Add to Db (3)");
  // A new dialog starts with no type chosen (-1), which OK refuses with one message.
  EXPECT_EQ(dialog.Entries().typeIndex, -1);

  WaypointEntries bad = GoodEntries();
  bad.typeIndex = -1;
  EXPECT_FALSE(dialog.Ok(bad));
  EXPECT_EQ(messages.shown.size(), 1u);

  ASSERT_TRUE(dialog.Ok(GoodEntries()));
  std::vector<Waypoint> all = test::ReadNavDb(root, "Uk");
  ASSERT_EQ(all.size(), 4u);
  // The fixture already holds a LASHAM/EGHL with no elevation. The added record is found by its
  // elevation of 618, showing that adding makes a fourth record rather than changing that one.
  const auto added = std::find_if(all.begin(), all.end(),
                                  [](const Waypoint& w) { return w.elevation == "618"; });
  ASSERT_NE(added, all.end());
  EXPECT_EQ(added->name, "LASHAM");
  EXPECT_EQ(added->ident, "EGHL");
  // A new waypoint starts with no variation.
  EXPECT_EQ(added->wptVariation, 0.0);
  EXPECT_EQ(EditDbTitle(4), "Edit Db (4)");
}

// With no database the count reads 0, the open failure is shown once, and OK cannot write.
TEST(DatabaseDialogFailureTest, AMissingDatabaseShowsTheOpenFailure) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  test::RecordingMessages messages;
  AddWaypointDialog dialog(root, messages, "Absent");
  EXPECT_EQ(dialog.Title(), "Add to Db (0)");
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open Nav database"});
  EXPECT_FALSE(dialog.Ok(GoodEntries()));
}

}  // namespace
}  // namespace glidex
