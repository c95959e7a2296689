// The sunrise and sunset dialog: a position typed as degrees, minutes and
// hundredths of a minute with hemisphere buttons, and the times of sunrise
// and sunset in UTC on the current UTC date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/utc_date.h"
#include "utils/date_order.h"

namespace glidex {

inline constexpr char kSunDialogCaption[] = "Sunrise - Sunset";
inline constexpr char kSunDialogTitle[] = "Sunrise/sunset";
// The label over the coordinate fields.
inline constexpr char kSunCoordinateLabel[] = "(d)dd°mm.mm'";
inline constexpr char kNoRiseText[] = "no rise";
inline constexpr char kNoSetText[] = "no set";
// Coordinate fields are read as at most this many characters.
inline constexpr size_t kSunFieldChars = 14;

// The coordinate fields, each checked against its limit with CheckFieldLimit
// when it loses the focus.
enum class SunField {
  kLatDegrees,     // limit 90
  kLatMinutes,     // limit 59
  kLatHundredths,  // limit 99
  kLonDegrees,     // limit 180
  kLonMinutes,     // limit 59
  kLonHundredths,  // limit 99
};

// The largest value a coordinate field accepts.
//   field: the field.
int32_t SunFieldLimit(SunField field);

// The dialog's entries. The defaults are what every opening shows: "00",
// "00", "00" with "N" and "000", "00", "00" with "W".
struct SunEntries {
  std::string latDegrees = "00";
  std::string latMinutes = "00";
  std::string latHundredths = "00";
  bool south = false;  // hemisphere button "S" (set) or "N"
  std::string lonDegrees = "000";
  std::string lonMinutes = "00";
  std::string lonHundredths = "00";
  bool east = false;  // hemisphere button "E" (set) or "W"
};

// The hemisphere buttons' texts: "N" or "S", and "W" or "E".
//   south, east: the flags the buttons toggle.
const char* LatitudeHemisphereText(bool south);
const char* LongitudeHemisphereText(bool east);

// The latitude of the entries in decimal degrees, north positive; a value
// beyond 90° (a degrees field of 90 with minutes) is taken as the pole.
//   entries: the dialog's entries; empty or non-numeric fields count as 0.
double SunEntriesLatitude(const SunEntries& entries);

// The longitude of the entries in decimal degrees, east positive, -180 to
// 180; a value beyond 180° (a degrees field of 180 with minutes) is carried
// round into the other hemisphere.
//   entries: the dialog's entries; empty or non-numeric fields count as 0.
double SunEntriesLongitude(const SunEntries& entries);

// A result of SunriseSunset as the dialog shows it: "%02d:%02d" of the
// whole hours and the minutes truncated (not rounded), or `never` in place of
// kSunNeverRises and kSunNeverSets.
//   hours: hours UTC, 0 to 24, or kSunNeverRises / kSunNeverSets.
//   never: the text shown when the event does not happen ("no rise" for the
//     sunrise field, "no set" for the sunset field).
std::string SunTimeText(double hours, const char* never);

struct SunTexts {
  std::string sunrise;  // "%02d:%02d" or "no rise"
  std::string sunset;   // "%02d:%02d" or "no set"
};

// The dialog's "Calculate": the times for the entries' position on `date`.
//   entries: the dialog's entries.
//   date: the current UTC date, read when "Calculate" is pressed.
SunTexts SunDialogCalculate(const SunEntries& entries, const UtcDate& date);

// The title of the "UTC time" group: "UTC time %02d/%02d/%d" with day, month
// and year, or month, day and year when the locale writes the month first.
//   date: the date shown.
//   order: the locale's date order; only kMonthDayYear puts the month first.
std::string UtcDateTitle(const UtcDate& date, DateOrder order);

}  // namespace glidex
