// Rhumb-line course and distance and the wind triangle. Angle reduction and
// the degree/radian factors are in navmath/angles.h.
// Positions are in position units: hundredths of an arc-minute (1/6000 degree),
// north and east positive. 1 nm = 100 units of latitude.
//
// The functions hold no state and are safe to call from any thread. They never
// return an infinity or a not-a-number, whatever their input.
#pragma once

#include <cstdint>

#include "navmath/angles.h"

namespace glidex {

// Position units per degree of latitude or longitude.
inline constexpr double kUnitsPerDegree = 6000.0;

// Decimal degrees (-90 to 90 / -180 to 180) to position units, rounded to the
// nearest unit.
int32_t DegreesToUnits(double degrees);

// The rhumb line from one point to another.
struct CourseAndDistance {
  double course = 0;    // true course, degrees, [0, 360]
  double distance = 0;  // nautical miles, >= 0
};

// True course (degrees, [0, 360]) and distance (nm) of the rhumb line from
// point 1 to point 2, on a sphere on which 1 nm is one arc-minute.
//   lat1, lat2: latitudes in position units, north positive, [-540000, 540000];
//     a latitude at or beyond a pole is taken as just short of that pole.
//   lon1, lon2: longitudes in position units, east positive, any finite value
//     (normally [-1080000, 1080000]).
// Returns the true course from point 1 to point 2 and the distance. Two points
// on one meridian are taken 1e-5 radian apart in longitude, so a leg due north
// gives a course just under 360, due south just over 180, and two identical
// points give 270. A non-finite input gives course 0 and distance 0.
CourseAndDistance CourseDistance(double lat1, double lon1, double lat2, double lon2);

// Heading (degrees true) and ground speed (knots) for flying `course` (degrees
// true) at `tas` knots in a wind from `windDir` (degrees true) at `windSpeed`
// knots. Returns the ground speed.
//   tas: true airspeed, knots, > 0.
//   course: true course to fly, degrees, any finite value; a course outside
//     [0, 360] is first reduced into [0, 360) (Normalize360), so 720 flies as
//     0 and -90 as 270.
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
