// The conversions dialog: which field was typed into decides the direction,
// and every other field of the mode follows.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "utils/conversions.h"

namespace glidex {
namespace {

using Expected = std::map<int, std::string>;  // row → text written

// Converts with `typed` in `row` (the source) and the other fields as given,
// and compares the rows written; rows not in `expected` must stay untouched.
void ExpectConversion(ConversionMode mode, int row, const ConversionFields& fields,
                      const Expected& expected, const std::string& what) {
  const auto out = Convert(mode, ConversionSourceCode(row), fields);
  for (int r = 0; r < kConversionRows; ++r) {
    const auto it = expected.find(r);
    if (it == expected.end()) {
      EXPECT_FALSE(out[r].has_value()) << what << ": row " << r << " rewritten as " << *out[r];
    } else {
      ASSERT_TRUE(out[r].has_value()) << what << ": row " << r;
      EXPECT_EQ(*out[r], it->second) << what << ": row " << r;
    }
  }
}

TEST(Conversions, FollowTheSourceField) {
  struct Case {
    ConversionMode mode;
    int row;
    const char* typed;
    Expected expected;
  } cases[] = {
      {ConversionMode::kVolume, 0, "100", {{1, "22.00"}, {2, "26.42"}}},
      {ConversionMode::kVolume, 1, "10", {{0, "45.46"}, {2, "12.01"}}},
      {ConversionMode::kVolume, 2, "10", {{0, "37.85"}, {1, "8.33"}}},
      {ConversionMode::kWeight, 1, "10", {{0, "22.05"}}},
      {ConversionMode::kWeight, 0, "22.05", {{1, "10.00"}}},
      {ConversionMode::kDistance, 2, "100", {{0, "54.00"}, {1, "62.14"}}},
      {ConversionMode::kDistance, 1, "100", {{0, "86.90"}, {2, "160.93"}}},
      {ConversionMode::kAirspeed, 0, "100", {{1, "115.08"}, {2, "185.20"}}},
      {ConversionMode::kTemperature, 0, "15", {{1, "59.00"}}},
      {ConversionMode::kTemperature, 1, "-40", {{0, "-40.00"}}},
      {ConversionMode::kPressure, 0, "1013.25", {{1, "29.92"}}},
      {ConversionMode::kPressure, 1, "29.92", {{0, "1013.20"}}},
      {ConversionMode::kVolume, 0, "abc", {{1, "0.00"}, {2, "0.00"}}},
      {ConversionMode::kVolume, 0, "", {{1, "0.00"}, {2, "0.00"}}},
      // Only the first 14 characters are read.
      {ConversionMode::kWeight, 1, "00000000000001000", {{0, "2.20"}}},
      // Too large for a double once converted: blank, never "inf".
      {ConversionMode::kTemperature, 0, "1.7e308", {{1, ""}}},
  };
  for (const auto& c : cases) {
    ConversionFields fields;
    fields[c.row] = c.typed;
    ExpectConversion(c.mode, c.row, fields, c.expected,
                     std::string(c.typed) + " in row " + std::to_string(c.row));
  }
}

TEST(Conversions, HiddenRowsKeepTheirText) {
  // Rows 2 to 5 do not exist in the weight mode; old text there stays.
  ConversionFields fields = {"10", "", "old", "old", "old", "old"};
  ExpectConversion(ConversionMode::kWeight, 0, fields, {{1, "4.54"}}, "weight");
  // No source yet (the dialog just opened), or a source the mode does not have.
  EXPECT_FALSE(Convert(ConversionMode::kVolume, kNoSource, fields)[1].has_value());
  EXPECT_FALSE(Convert(ConversionMode::kWeight, 3, fields)[0].has_value());
}

TEST(Conversions, VolumeToWeight) {
  struct Case {
    const char* what;
    int row;
    ConversionFields fields;  // litres, usg, img, lb, kg, sg
    Expected expected;
  } cases[] = {
      {"100 litres", 0, {"100", "", "", "", "", "0.72"},
       {{1, "26.48"}, {2, "22.05"}, {3, "158.73"}, {4, "72.00"}}},
      {"50 usg", 1, {"", "50", "", "", "", "0.72"},
       {{0, "188.85"}, {2, "41.63"}, {3, "299.76"}, {4, "135.97"}}},
      {"10 img", 2, {"", "", "10", "", "", "0.72"},
       {{0, "45.36"}, {1, "12.01"}, {3, "72.00"}, {4, "32.66"}}},
      {"100 lb", 3, {"", "", "", "100", "", "0.72"},
       {{0, "63.00"}, {1, "16.68"}, {2, "13.89"}, {4, "45.36"}}},
      // The kilograms as typed; the kilograms field itself is not rewritten.
      {"72 kg", 4, {"", "", "", "", "72", "0.72"},
       {{0, "100.00"}, {1, "26.48"}, {2, "22.05"}, {3, "158.73"}}},
      // A new specific gravity recomputes the volumes from the kilograms,
      // not the kilograms from a volume.
      {"sg 0.80", 5, {"100", "26.48", "22.05", "158.73", "72", "0.80"},
       {{0, "90.00"}, {1, "23.83"}, {2, "19.84"}, {3, "158.73"}}},
      // A specific gravity of 0 leaves the volumes blank, not "inf" or "nan".
      {"sg 0", 5, {"", "", "", "", "72", "0"},
       {{0, ""}, {1, ""}, {2, ""}, {3, "158.73"}}},
      {"litres, sg 0", 0, {"100", "", "", "", "", "0"},
       {{1, ""}, {2, ""}, {3, "0.00"}, {4, "0.00"}}},
      {"no sg", 4, {"", "", "", "", "72", ""},
       {{0, ""}, {1, ""}, {2, ""}, {3, "158.73"}}},
  };
  for (const auto& c : cases)
    ExpectConversion(ConversionMode::kVolumeToWeight, c.row, c.fields, c.expected, c.what);
}

TEST(Conversions, KilogramsAndGravityShareASourceCode) {
  EXPECT_EQ(ConversionSourceCode(0), 1);
  EXPECT_EQ(ConversionSourceCode(3), 4);
  EXPECT_EQ(ConversionSourceCode(4), 6);
  EXPECT_EQ(ConversionSourceCode(5), 6);
  EXPECT_EQ(ConversionSourceCode(6), kNoSource);
}

TEST(Conversions, ModeLayout) {
  struct Case {
    ConversionMode mode;
    int rows;
    const char* first;
    const char* last;
  } cases[] = {
      {ConversionMode::kVolume, 3, "Litres (ltr)", "US Galls (usg)"},
      {ConversionMode::kWeight, 2, "Pounds (lb)", "Kilogram (kg)"},
      {ConversionMode::kDistance, 3, "Nautical mile (nm)", "Kilometre (km)"},
      {ConversionMode::kTemperature, 2, "Celsius (°C)", "Fahrenheit (°F)"},
      {ConversionMode::kPressure, 2, "millibar (mb)", "inches (in)"},
      {ConversionMode::kAirspeed, 3, "Knots (kt)", "Km/Hour (kph)"},
      {ConversionMode::kVolumeToWeight, 6, "Litres (ltr)", "Specific gravity (sg)"},
  };
  for (const auto& c : cases) {
    const ConversionLayout layout = ConversionLayoutFor(c.mode);
    for (int row = 0; row < kConversionRows; ++row)
      EXPECT_EQ(layout.shown[row], row < c.rows) << c.first << " row " << row;
    EXPECT_EQ(layout.labels[0], c.first);
    EXPECT_EQ(layout.labels[c.rows - 1], c.last);
    EXPECT_EQ(layout.specificGravity.has_value(), c.mode == ConversionMode::kVolumeToWeight);
    EXPECT_EQ(layout.lowerInputPanel, c.mode == ConversionMode::kVolumeToWeight);
  }
  EXPECT_EQ(ConversionLayoutFor(ConversionMode::kVolumeToWeight).specificGravity, "0.72");
}

}  // namespace
}  // namespace glidex
