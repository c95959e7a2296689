// Rhumb-line course and distance, the wind triangle, and angle reduction.
// Positions are in position units: hundredths of an arc-minute (1/6000 degree),
// north and east positive. 1 nm = 100 units of latitude.
//
// The functions hold no state and are safe to call from any thread. They never
// return an infinity or a not-a-number, whatever their input.
#pragma once

#include <cstdint>

namespace glidex {

// Position units per degree of latitude or longitude.
inline constexpr double kUnitsPerDegree = 6000.0;

// Decimal degrees (-90 to 90 / -180 to 180) to position units, rounded to the
// nearest unit.
int32_t DegreesToUnits(double degrees);

// x reduced into one period y (y > 0): a non-negative x gives [0, y); a negative
// x gives (0, y], so a negative exact multiple of y gives y itself.
//   x: the value to reduce, any unit (callers pass radians); any finite value.
//   y: the period in the unit of x, > 0 (callers pass 2π = 6.283185307179586).
// Returns 0 when x or y is not finite or y is 0.
double AngleModTwoPi(double x, double y);

// True course (degrees, [0, 360]) and distance (nm) of the rhumb line from
// point 1 to point 2, on a sphere on which 1 nm is one arc-minute.
//   lat1, lat2: latitudes in position units, north positive, [-540000, 540000];
//     a latitude at or beyond a pole is taken as just short of that pole.
//   lon1, lon2: longitudes in position units, east positive, any finite value
//     (normally [-1080000, 1080000]).
//   course: receives the true course from point 1 to point 2, degrees [0, 360].
//     Two points on one meridian are taken 1e-5 radian apart in longitude, so
//     a leg due north gives just under 360, due south just over 180, and two
//     identical points give 270.
//   distance: receives the distance in nautical miles, >= 0.
// Both results are always written; a non-finite input gives course 0 and
// distance 0.
void CourseDistance(double lat1, double lon1, double lat2, double lon2, double* course,
                    double* distance);

// Heading (degrees true) and ground speed (knots) for flying `course` (degrees
// true) at `tas` knots in a wind from `windDir` (degrees true) at `windSpeed`
// knots. Returns the ground speed.
//   tas: true airspeed, knots, > 0.
//   course: true course to fly, degrees, [0, 360].
//   windDir: direction the wind blows from, degrees true, normally [0, 360].
//   windSpeed: wind speed, knots, normally >= 0.
//   heading: receives the true heading, degrees, [0, 360].
//   groundSpeed: receives the ground speed, knots; it is negative when a
//     headwind is stronger than the airspeed.
// When there is no solution (tas <= 0, a crosswind component stronger than
// tas, or a non-finite input) heading receives `course` reduced into [0, 360)
// (0 when not finite), groundSpeed receives 0 and the function returns 0.
// Callers take a ground speed that rounds to 0 knots or less as "no solution".
double WindTriangle(double tas, double course, int32_t windDir, int32_t windSpeed,
                    double* heading, double* groundSpeed);

}  // namespace glidex
