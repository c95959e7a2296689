// Magnetic variation (declination) from the World Magnetic Model 2000, a
// spherical-harmonic model of the earth's main field evaluated without any
// data file. Safe to call from any thread.
#pragma once

#include <cstdint>

#include "navmath/julian_day.h"

namespace glidex {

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

}  // namespace glidex
