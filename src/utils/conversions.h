// The conversions dialog: the user types into any one field of a group and
// every other field of the group follows at once, in volume, weight,
// distance, temperature, pressure and airspeed units, and between a fuel
// volume and its weight for a given specific gravity.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace glidex {

enum class ConversionMode {
  kVolume = 1,
  kWeight = 2,
  kDistance = 3,
  kTemperature = 4,
  kPressure = 5,
  kAirspeed = 6,
  kVolumeToWeight = 7,
};

// The dialog's six fields, top to bottom, are rows 0 to 5 here. Rows 3 to 5
// (pounds, kilograms, specific gravity) exist only in kVolumeToWeight.
inline constexpr int kConversionRows = 6;
using ConversionFields = std::array<std::string, kConversionRows>;

// Fields are read as at most this many characters.
inline constexpr size_t kConversionFieldChars = 14;
// The specific gravity put in its field when kVolumeToWeight is selected.
inline constexpr char kDefaultSpecificGravity[] = "0.72";

// Source codes: the field that last received the focus. The kilogram and
// the specific gravity fields share one code; both mean "convert from the
// kilograms", so changing the specific gravity recomputes the volumes from
// the weight, never the weight from a volume.
inline constexpr int kNoSource = 0;

// The source code of a row: 1, 2, 3, 4, 6, 6 for rows 0 to 5.
//   row: 0 to 5; any other value gives kNoSource.
int ConversionSourceCode(int row);

struct ConversionLayout {
  std::array<bool, kConversionRows> shown{};     // rows shown in this mode
  std::array<std::string, kConversionRows> labels;  // "" for hidden rows
  bool lowerInputPanel = false;  // kVolumeToWeight lowers the input panel
  // Text put in the specific gravity field (row 5), kVolumeToWeight only.
  std::optional<std::string> specificGravity;
};

// What selecting a mode shows. The dialog then clears row 0 and gives it the
// focus, without converting; the other rows keep their old text until the
// next conversion.
//   mode: the selected mode.
ConversionLayout ConversionLayoutFor(ConversionMode mode);

// The new texts after a change in the source field: every other row of the
// mode gets "%1.2f" of its value; rows without a value here (hidden rows, the
// source itself) stay empty optionals and keep their text. A value that is
// not finite (a specific gravity of 0, a number too large) is written as ""
// (blank) rather than as an infinity or a not-a-number.
//   mode: the current mode.
//   source: the source code (ConversionSourceCode of the focused row); a
//     code not shown in the mode, or kNoSource, converts nothing.
//   fields: the six fields as they read now; each is read as its first
//     kConversionFieldChars characters, empty or non-numeric as 0.
std::array<std::optional<std::string>, kConversionRows> Convert(ConversionMode mode, int source,
                                                                const ConversionFields& fields);

}  // namespace glidex
