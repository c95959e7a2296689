// Times of sunrise and sunset in UTC for a place and date, by the
// sunrise/sunset algorithm of the Almanac for Computers (1990) with the
// official zenith of 90°50′ (the sun's upper limb on the horizon, with
// refraction). The algorithm is good to a minute or two outside the polar
// regions. A pure function: safe to call from any thread.
#pragma once

namespace glidex {

// Results in place of a time: the sun never rises (stays below the horizon
// all day) or never sets (stays above it all day).
inline constexpr double kSunNeverRises = 99.0;
inline constexpr double kSunNeverSets = -99.0;

struct SunTimes {
  // Hours UTC, 0 to 24, or kSunNeverRises / kSunNeverSets; each event is
  // judged on its own.
  double sunrise;
  double sunset;
};

// Sunrise and sunset on a date.
//   latitude: decimal degrees, north positive, -90 to 90; a latitude at or
//     beyond a pole is taken as 89.9999999999 (or its negative), just short
//     of the pole.
//   longitude: decimal degrees, east positive, -180 to 180.
//   year: the full Gregorian year, e.g. 2026; any year.
//   month: 1 to 12.
//   day: day of the month, 1 to 31.
// The results are always finite; a non-finite latitude or longitude gives
// kSunNeverRises for both events.
SunTimes SunriseSunset(double latitude, double longitude, int year, int month, int day);

}  // namespace glidex
