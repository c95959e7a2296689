// Julian day numbers of calendar dates (Gregorian calendar), as the magnetic
// variation model counts time.
#pragma once

#include <cstdint>

namespace glidex {

// The Julian day number of a date given with a two-digit style year.
//   year: a year below 50 means 2000 + year (so -1 is 1999 and 4 is 2004);
//     any other value means 1900 + year (so 99 is 1999 and 50 is 1950).
//   month: 1 to 12.
//   day: day of the month, 1 to 31.
// JulianDay(0, 1, 1) = 2451545 (1 January 2000).
int32_t JulianDay(int year, int month, int day);

// The Julian day number of a date with a full year, by the same formula:
//   fullYear: the Gregorian year as written, e.g. 2051; correct for any year
//     from -4700 on; the result is clamped to the 32-bit range.
//   month: 1 to 12.
//   day: day of the month, 1 to 31.
// Unlike JulianDay, every year is taken as it is, so 2050 and later stay in
// their own century.
int32_t JulianDayOfYear(int fullYear, int month, int day);

}  // namespace glidex
