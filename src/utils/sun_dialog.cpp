/*
 * Turns the sunrise dialog's text entries into a signed position, runs SunriseSunset for a UTC
 * date and formats its two results as hour:minute texts or the no-rise and no-set words. Degrees
 * sums the three fields of one coordinate. The latitude is clamped to 90 before its hemisphere
 * sign is applied. The longitude is signed first and then wrapped into -180 to 180.
 * SunDialogCalculate joins these steps, while the field limits and the date title serve the
 * dialog's field checks and group caption.
 */
#include "utils/sun_dialog.h"

#include <time.h>

#include <cmath>

#include "platform/text.h"
#include "utils/field_text.h"
#include "utils/sun.h"

namespace glidex {
namespace {

constexpr double kDegreesPerMinute = 0.016666666666666666;
// A hundredth of a minute is 1/6000 of a degree. For example, 12°30.50′ entered as 12, 30 and 50
// reads 12 + 0.5 + 0.00833 = 12.50833°.
constexpr double kDegreesPerHundredth = 0.00016666666666666666;

// The three parts are summed without checking their limits, so a minutes field above 59 still adds
// its full value.
double Degrees(const std::string& degrees, const std::string& minutes,
               const std::string& hundredths) {
  return ReadFieldDouble(degrees, kSunFieldChars) +
         ReadFieldDouble(minutes, kSunFieldChars) * kDegreesPerMinute +
         ReadFieldDouble(hundredths, kSunFieldChars) * kDegreesPerHundredth;
}

}  // namespace

int32_t SunFieldLimit(SunField field) {
  switch (field) {
    case SunField::kLatDegrees: return 90;
    case SunField::kLonDegrees: return 180;
    case SunField::kLatMinutes:
    case SunField::kLonMinutes: return 59;
    case SunField::kLatHundredths:
    case SunField::kLonHundredths: return 99;
  }
  // Reached only for a value outside the enumerators, since the switch covers each of them.
  return 0;
}

const char* LatitudeHemisphereText(bool south) { return south ? "S" : "N"; }
const char* LongitudeHemisphereText(bool east) { return east ? "E" : "W"; }

double SunEntriesLatitude(const SunEntries& entries) {
  double latitude = Degrees(entries.latDegrees, entries.latMinutes, entries.latHundredths);
  if (latitude > 90.0) latitude = 90.0;
  else if (latitude < -90.0) latitude = -90.0;
  return entries.south ? -latitude : latitude;
}

double SunEntriesLongitude(const SunEntries& entries) {
  // West negative.
  double longitude = -Degrees(entries.lonDegrees, entries.lonMinutes, entries.lonHundredths);
  if (entries.east) longitude = -longitude;
  // Only a value beyond ±180 is reduced. For example, 180°30′ east is 180.5; fmod leaves 180.5,
  // and subtracting 360 gives -179.5, just west of the antimeridian.
  if (longitude > 180.0 || longitude < -180.0) {
    longitude = std::fmod(longitude, 360.0);
    if (longitude > 180.0) longitude -= 360.0;
    else if (longitude < -180.0) longitude += 360.0;
  }
  return longitude;
}

std::string SunTimeText(double hours, const char* never) {
  // Any value outside 0 to 24, not only the two markers, shows the `never` text, so a NaN never
  // reaches the integer casts.
  if (hours == kSunNeverRises || hours == kSunNeverSets || !std::isfinite(hours) || hours < 0.0 ||
      hours > 24.0)
    return never;
  const double whole = std::floor(hours);
  // Minutes are truncated, not rounded: 6.9999 hours shows 06:59. Exactly 24.0 passes the range
  // check and shows 24:00.
  const double minutes = std::trunc((hours - whole) * 60.0);
  return Printf("%02d:%02d", static_cast<int>(whole), static_cast<int>(minutes));
}

SunTexts SunDialogCalculate(const SunEntries& entries, const UtcDate& date) {
  const SunTimes times = SunriseSunset(SunEntriesLatitude(entries), SunEntriesLongitude(entries),
                                       date.year, date.month, date.day);
  return {SunTimeText(times.sunrise, kNoRiseText), SunTimeText(times.sunset, kNoSetText)};
}

std::string UtcDateTitle(const UtcDate& date, DateOrder order) {
  // Only the month-first order swaps day and month; the year is printed in full.
  if (order == DateOrder::kMonthDayYear)
    return Printf("UTC time %02d/%02d/%d", date.month, date.day, date.year);
  return Printf("UTC time %02d/%02d/%d", date.day, date.month, date.year);
}

}  // namespace glidex
