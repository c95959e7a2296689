// Magnetic variation (declination) from the World Magnetic Model, a
// spherical-harmonic model of the earth's main field evaluated without any
// data file: WMM-2000, the program's own model, and WMM-2025, the current one,
// offered as a setting. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navmath/julian_day.h"

namespace glidex {

// The field models. WMM-2000 is the default; extrapolated to today it is off
// by degrees in places (3.2° at 70° N 100° E in 2026).
enum class MagModel : uint8_t { kWmm2000 = 0, kWmm2025 = 1 };

struct MagModelInfo {
  MagModel model;
  const char* key;     // "wmm2000", "wmm2025": the stored setting and glidexctl's --model
  const char* name;    // "WMM-2000", "WMM-2025": as the program shows it
  int epochYear;       // 2000, 2025
  int validUntilYear;  // the model covers dates before 1 January of this year: 2005, 2030
};
const MagModelInfo& InfoOf(MagModel model);

// The model of a key ("wmm2025"), or of its name ("WMM-2025"), case ignored;
// nullopt for anything else.
std::optional<MagModel> MagModelOfKey(std::string_view key);

// True when `year` (full Gregorian year) is past the model's validity.
bool IsPastValidity(MagModel model, int year);
// "WMM-2025 is valid to 2029: the variation is extrapolated" past the
// validity, else empty.
std::string ValidityNote(MagModel model, int year);

// The date as a decimal year, as the model's time is counted: the year plus
// the days before the date over the days of its year (1 July 2027 is
// 2027 + 181/365).
double DecimalYear(int year, int month, int day);

// The declination of `model` in radians, east positive, [-π, π], at a
// geodetic position (latitude, longitude in radians; height above the
// ellipsoid in km) at `decimalYear`, extrapolated linearly outside the model's
// years. WMM-2025 takes positions on WGS-84, WMM-2000 on the IAU 1966
// ellipsoid as MagVar does. 0 for a non-finite input or a zero horizontal
// field; finite at the geographic poles.
double MagVarOfModel(MagModel model, double lat, double lon, double heightKm, double decimalYear);

// The magnetic variation (declination) in radians, east positive, [-π, π].
//   lat: geodetic latitude, radians, north positive, [-π/2, π/2].
//   lon: longitude, radians, east positive, any finite value.
//   heightKm: height above the ellipsoid, km, [-10, 1000] (callers pass 0).
//   julianDay: the date as a Julian day number (see JulianDay); dates away
//     from 1 January 2000 are extrapolated linearly, without limit.
// Returns 0 when the horizontal field is exactly 0 or an input is not finite;
// never an infinity or a not-a-number (finite at the geographic poles too).
double MagVar(double lat, double lon, double heightKm, int32_t julianDay);

// The magnetic variation in degrees, WEST positive, as the rest of the program
// keeps it (magnetic = true + variation), at a position and date.
//   latUnits: latitude in position units (1/6000 degree), north positive,
//     [-540000, 540000].
//   lonUnits: longitude in position units, east positive,
//     [-1080000, 1080000].
//   year: the full Gregorian year, e.g. 2004; any year from -4700 on is taken
//     as it is (2050 stays 2050).
//   month: 1 to 12.
//   day: day of the month, 1 to 31.
double MagVarDegreesWest(double latUnits, double lonUnits, int year, int month, int day);

// The same with the chosen model; with WMM-2000 exactly the above.
double MagVarDegreesWest(MagModel model, double latUnits, double lonUnits, int year, int month,
                         int day);

}  // namespace glidex
