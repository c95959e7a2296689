// The desktop calibration program's coordinate dialog "Enter coordinates":
// hemisphere buttons, degree and minute fields, and the signed decimal
// degrees they give.
#pragma once

#include <string>
#include <string_view>

namespace glidex {

inline constexpr std::string_view kCoordinateDialogCaption = "Enter coordinates";
inline constexpr std::string_view kDegreesLabel = "(d)dd";
inline constexpr std::string_view kMinutesLabel = "mm.mm";

// The fields as typed. The hemisphere buttons start as "N" and "W" each time
// the dialog opens.
struct CoordinateEntry {
  std::string latHemisphere = "N";  // "N" or "S"
  std::string latDegrees;           // whole degrees, digits only
  std::string latMinutes;           // decimal minutes, e.g. "30.5"
  std::string lonHemisphere = "W";  // "W" or "E"
  std::string lonDegrees;
  std::string lonMinutes;
};

// A press of a hemisphere button: "N" <-> "S", "W" <-> "E".
//   entry: the dialog's fields.
void ToggleLatHemisphere(CoordinateEntry* entry);
void ToggleLonHemisphere(CoordinateEntry* entry);

// Whether `text` may stand in a degree field: digits only (or empty).
//   text: the field's text as it would become.
bool IsDegreeText(std::string_view text);

// The typed position: each field's first 14 characters read as the C
// library's decimal conversion does (empty or not a number gives 0), then
// degrees + minutes / 60, negated for "S" or "W". No range check is made.
//   entry: the dialog's fields.
//   lat, lon: receive decimal degrees, north and east positive; always finite.
void CoordinateEntryPosition(const CoordinateEntry& entry, double* lat, double* lon);

// Why the typed position cannot be a point on the earth, or "" when it can:
// a latitude beyond 90 degrees, a longitude beyond 180 degrees, or minutes
// that are negative or 60 and more (read as CoordinateEntryPosition reads
// them).
//   entry: the dialog's fields.
std::string CoordinateEntryFault(const CoordinateEntry& entry);

}  // namespace glidex
