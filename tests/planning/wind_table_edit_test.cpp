// The wind table as its dialog edits it: the list lines, a working copy
// kept in altitude order, the three-row floor, and the one transaction that
// writes it back; and the reading of the typed fields.
#include "planning/wind_table_edit.h"

#include <gtest/gtest.h>

#include "plan_fixture.h"
#include "store/db_access.h"

namespace glidex {
namespace {

using WindTableEditTest = test::PlanFixture;

// The default table as the dialog lists it: altitude padded to five digits, direction to three and
// speed to two, then temperature, in four rows.
const std::vector<std::string> kDefaultLines = {
    "00000         100        10        15",
    "02000         110        15        11",
    "06000         120        20        03",
    "10000         130        25        -5",
};

// Loads a fresh WindTableEdit, so the lines show what the store holds, not what an unsaved working
// copy holds.
std::vector<std::string> StoredLines(Volume& store, Messages& messages) {
  WindTableEdit t;
  EXPECT_TRUE(t.Load(store, messages));
  return t.Lines();
}

TEST_F(WindTableEditTest, ChangesStayInTheWorkingCopyUntilSavedInAltitudeOrder) {
  WindTableEdit t;
  ASSERT_TRUE(t.Load(store, messages));
  EXPECT_EQ(t.Lines(), kDefaultLines);

  // Add returns the row's index in altitude order. 4000 ft goes between 2000 and 6000, at index 2.
  EXPECT_EQ(t.Add({4000, 90, 18, 7}), 2u);
  // Update also returns the new index; 500 ft still sorts first.
  EXPECT_EQ(t.Update(0, {500, 350, 5, -12}), 0u);
  EXPECT_EQ(t.Update(3, {12000, 140, 30, -9}), 4u);  // the 6000 ft row moves up to the top
  const std::vector<std::string> edited = {
      "00500         350        05        -12",
      "02000         110        15        11",
      "04000         090        18        07",
      "10000         130        25        -5",
      "12000         140        30        -9",
  };
  EXPECT_EQ(t.Lines(), edited);
  // Edits stay in the working copy until Save.
  EXPECT_EQ(StoredLines(store, messages), kDefaultLines);  // nothing written yet

  ASSERT_TRUE(t.Save(store, messages));
  EXPECT_EQ(StoredLines(store, messages), edited);

  // Deleted at once down to three rows; the fourth deletion is refused.
  ASSERT_TRUE(t.Delete(4, messages));
  // Five rows go down to three without any message.
  ASSERT_TRUE(t.Delete(0, messages));
  EXPECT_TRUE(messages.shown.empty());
  // One more deletion would leave two rows, so it is refused, with a single message and an empty
  // caption.
  EXPECT_FALSE(t.Delete(0, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Cannot have less than 3 wind table records");
  EXPECT_EQ(messages.shown[0].caption, "");
  // An index past the end returns false and shows nothing.
  EXPECT_FALSE(t.Delete(7, messages));  // no such row: nothing happens
  EXPECT_EQ(messages.shown.size(), 1u);

  // A second save after the first writes only what changed since.
  ASSERT_TRUE(t.Save(store, messages));
  // The two deletions reach the store, leaving the middle three rows.
  EXPECT_EQ(StoredLines(store, messages), (std::vector<std::string>{edited[1], edited[2], edited[3]}));
  WindAtAltitude w;
  ASSERT_TRUE(WindAt(store, messages, 3000, &w));
  EXPECT_EQ(w.windDir, 100);  // 110 to 90 halfway
}

TEST_F(WindTableEditTest, AWriteTheStoreRefusesKeepsTheTableAsItWas) {
  Database table = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
  WindRow row;
  // Row 3 from the start in altitude order is the 10000 ft row.
  const Oid top = ReadWindRow(table, SeekFrom::kStart, 3, &row);
  ASSERT_NE(top, 0u);
  // From here the store refuses any change to that record.
  RefuseChangesTo(top);

  WindTableEdit t;
  ASSERT_TRUE(t.Load(store, messages));
  t.Add({4000, 90, 18, 7});
  t.Update(0, {0, 200, 5, 15});
  ASSERT_TRUE(t.Delete(4, messages));  // the refused 10000 ft row
  // The refused deletion fails the whole save with one message. The stored lines show that the
  // added 4000 ft row and the change to row 0 were not written either.
  EXPECT_FALSE(t.Save(store, messages));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Record write failed"});
  EXPECT_EQ(StoredLines(store, messages), kDefaultLines);
}

TEST_F(WindTableEditTest, ATableAlreadyBelowThreeRowsLosesNoMore) {
  {
    Database table = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
    // Deletes two stored rows directly, going below the three-row floor the dialog keeps.
    ASSERT_TRUE(DeleteRecordAt(table, 0));
    ASSERT_TRUE(DeleteRecordAt(table, 0));
  }
  WindTableEdit t;
  ASSERT_TRUE(t.Load(store, messages));
  ASSERT_EQ(t.Count(), 2u);
  // The floor still applies to a table that was loaded already below it.
  EXPECT_FALSE(t.Delete(0, messages));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Cannot have less than 3 wind table records"});
  EXPECT_EQ(t.Count(), 2u);
}

TEST(WindFields, ReadAsWholeNumbersWithinTheirRanges) {
  // Each case gives the four typed fields (altitude, direction, speed, temperature) and either the
  // row read or the exact refusal text. Surrounding spaces and a leading + are accepted. A letter
  // O, a fraction, a lone minus, "nan" and a number too large for any integer are refused.
  const struct Case {
    WindFields typed;
    bool ok;
    WindRow row;          // when ok
    const char* problem;  // when refused
  } cases[] = {
      {{"3500", "270", "25", "-4"}, true, {3500, 270, 25, -4}, ""},
      {{" +99999 ", "360", "250", "99"}, true, {99999, 360, 250, 99}, ""},
      {{"-9999", "0", "0", "-99"}, true, {-9999, 0, 0, -99}, ""},
      {{"", "", "", ""}, true, {0, 0, 0, 0}, ""},  // empty fields read as 0
      {{"123456", "270", "25", "5"}, false, {}, "Altitude (ft) must be a whole number from -9999 to 99999."},
      {{"99999999999999999999", "0", "0", "0"}, false, {},
       "Altitude (ft) must be a whole number from -9999 to 99999."},
      {{"1O00", "270", "25", "5"}, false, {}, "Altitude (ft) must be a whole number from -9999 to 99999."},
      {{"1000", "361", "25", "5"}, false, {}, "Direction (\u00B0t) must be a whole number from 0 to 360."},
      {{"1000", "-1", "25", "5"}, false, {}, "Direction (\u00B0t) must be a whole number from 0 to 360."},
      {{"1000", "270", "-5", "5"}, false, {}, "Speed (kt) must be a whole number from 0 to 250."},
      {{"1000", "270", "2.5", "5"}, false, {}, "Speed (kt) must be a whole number from 0 to 250."},
      {{"1000", "270", "25", "-"}, false, {}, "Temp (\u00B0C) must be a whole number from -99 to 99."},
      {{"1000", "270", "25", "nan"}, false, {}, "Temp (\u00B0C) must be a whole number from -99 to 99."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[0] + "|" + c.typed[1] + "|" + c.typed[2] + "|" + c.typed[3]);
    // The preset values show whether a refused read leaves the row as it was.
    WindRow row{1, 2, 3, 4};
    std::string problem;
    EXPECT_EQ(WindRowFromFields(c.typed, &row, &problem), c.ok);
    if (c.ok) {
      EXPECT_EQ(WindFieldsOf(row), WindFieldsOf(c.row));
    } else {
      EXPECT_EQ(problem, c.problem);
      EXPECT_EQ(WindFieldsOf(row), WindFieldsOf(WindRow{1, 2, 3, 4}));  // untouched
    }
  }
  // Formatting a row back gives plain numbers with no padding.
  EXPECT_EQ(WindFieldsOf({-200, 5, 0, -7}), (WindFields{"-200", "5", "0", "-7"}));
}

}  // namespace
}  // namespace glidex
