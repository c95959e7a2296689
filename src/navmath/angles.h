// Angles and their units, in one place: the degree and radian factors, the
// reduction of a direction into one turn, true and magnetic directions, and
// the short-way difference between two directions.
//
// Directions are in degrees clockwise from north unless a name says radians.
// Every function here is total: a not-a-number or an infinity in gives a
// documented finite result, so that no caller ever stores a not-a-number.
// The functions hold no state and are safe to call from any thread.
#pragma once

#include <numbers>

namespace glidex {

// π, 2π and the degree/radian factors, to full double precision.
inline constexpr double kPi = std::numbers::pi;                     // radians in half a turn
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;            // radians in one turn
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;  // 0.017453292519943295
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;  // 57.29577951308232

// A direction reduced into one turn.
//   degrees: any value, degrees.
// Returns degrees in [0, 360): 360 and every whole turn give 0, a negative
// value gives 360 minus its magnitude (-90 -> 270), a tiny negative value that
// would round up to 360 gives 0, and -0 gives +0. A not-a-number or an
// infinity gives 0.
double Normalize360(double degrees);

// The magnetic direction of a true one.
//   trueDegrees: direction, degrees true, any value.
//   variationWest: magnetic variation, degrees, west positive (east negative),
//     normally [-180, 180].
// Returns trueDegrees + variationWest in degrees magnetic, reduced into
// [0, 360) as Normalize360 does. Each term is reduced into one turn first, so
// no sum of two huge values can overflow or lose the fraction. A non-finite
// input gives 0.
double TrueToMagnetic(double trueDegrees, double variationWest);

// The true direction of a magnetic one: the inverse of TrueToMagnetic.
//   magneticDegrees: direction, degrees magnetic, any value.
//   variationWest: magnetic variation, degrees, west positive.
// Returns magneticDegrees - variationWest in degrees true, in [0, 360); a
// non-finite input gives 0.
double MagneticToTrue(double magneticDegrees, double variationWest);

// The short-way turn from one direction to another.
//   fromDegrees, toDegrees: directions, degrees, any value (same reference,
//     both true or both magnetic).
// Returns to - from reduced into (-180, 180], degrees: positive clockwise
// (to the right), negative anticlockwise; directions exactly opposite give
// +180. A non-finite input gives 0.
double AngleDifference(double fromDegrees, double toDegrees);

// x reduced into one period y (y > 0): a non-negative x gives [0, y); a negative
// x gives (0, y], so a negative exact multiple of y gives y itself.
//   x: the value to reduce, any unit (callers pass radians); any finite value.
//   y: the period in the unit of x, > 0 (callers pass kTwoPi).
// Returns 0 when x or y is not finite or y is 0.
double AngleModTwoPi(double x, double y);

}  // namespace glidex
