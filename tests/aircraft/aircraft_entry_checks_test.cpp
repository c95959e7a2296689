/*
 * Checks ReadNumberField against a table of texts for a whole-number field and a decimal field:
 * which texts it takes, the value it stores, and the one warning it shows for each text it
 * refuses.
 */
#include "aircraft/aircraft_entry_checks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_support.h"

namespace glidex {
namespace {

// What each kind of field takes and refuses, and the number it reads.
TEST(AircraftEntryChecks, ReadNumberFieldTakesOnlyWholeNumbersInRange) {
  const NumberField whole{"Ramp", 0, 9999999, true};
  const NumberField decimal{"Arm", -99999, 99999, false};
  const struct {
    const NumberField* field;
    const char* text;
    bool taken;
    double value;
  } cases[] = {
      {&whole, "2400", true, 2400},
      {&whole, " +2400 ", true, 2400},
      {&whole, "007", true, 7},
      {&whole, "9999999", true, 9999999},
      {&whole, "10000000", false, 0},
      {&whole, "99999999999999999999", false, 0},
      {&whole, "-1", false, 0},
      {&whole, "2,400", false, 0},
      {&whole, "2400.0", false, 0},
      {&whole, "2e3", false, 0},
      {&whole, "", false, 0},
      {&whole, "-", false, 0},
      {&decimal, "-35.5", true, -35.5},
      {&decimal, "1e3", true, 1000},
      {&decimal, ".5", true, 0.5},
      {&decimal, "-0", true, 0},
      {&decimal, "99999.01", false, 0},
      {&decimal, "0x10", false, 0},
      {&decimal, "inf", false, 0},
      {&decimal, "nan", false, 0},
      {&decimal, "1e999", false, 0},
      {&decimal, "12 kg", false, 0},
      {&decimal, "   ", false, 0},
  };
  for (const auto& c : cases) {
    test::RecordingMessages messages;
    // -7 is a sentinel that lets the test see whether the output was written: a refused text must
    // leave it as it was.
    double value = -7;
    EXPECT_EQ(ReadNumberField(messages, *c.field, c.text, &value), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(value, c.value) << c.text;
      // A taken value must never come back as negative zero, which "-0" on the decimal field would
      // otherwise give.
      EXPECT_FALSE(std::signbit(value) && value == 0) << c.text;
      EXPECT_TRUE(messages.shown.empty()) << c.text;
    } else {
      EXPECT_EQ(value, -7) << c.text;
      // Each refused text shows exactly one warning, and a taken text shows none.
      ASSERT_EQ(messages.shown.size(), 1u) << c.text;
      EXPECT_EQ(messages.shown[0].caption, "Warning");
      // The warning names the field and its range, and its wording differs between whole-number
      // and decimal fields.
      EXPECT_EQ(messages.shown[0].text, c.field->whole ? "Ramp must be a whole number from 0 to 9999999"
                                                       : "Arm must be a number from -99999 to 99999");
    }
  }
}

}  // namespace
}  // namespace glidex
