// Rhumb-line course and distance, the wind triangle, and angle reduction.
// Positions are in position units: hundredths of an arc-minute (1/6000 degree),
// north and east positive. 1 nm = 100 units of latitude.
#pragma once

#include <cstdint>

namespace glidex {

// x reduced into one period y (y > 0): a non-negative x gives [0, y); a negative
// x gives (0, y], so a negative exact multiple of y gives y itself.
double AngleModTwoPi(double x, double y);

// True course (degrees, [0, 360]) and distance (nm) of the rhumb line from
// point 1 to point 2. Latitudes and longitudes in position units.
void CourseDistance(double lat1, double lon1, double lat2, double lon2, double* course,
                    double* distance);

// Heading (degrees true) and ground speed (knots) for flying `course` (degrees
// true) at `tas` knots in a wind from `windDir` (degrees true) at `windSpeed`
// knots. Returns the ground speed.
double WindTriangle(double tas, double course, int32_t windDir, int32_t windSpeed,
                    double* heading, double* groundSpeed);

}  // namespace glidex
