#include "navmath/course.h"

#include <algorithm>
#include <cmath>

namespace glidex {
namespace {

constexpr double kRadiansPerUnit = 2.9088820866572157e-6;  // π / 1 080 000
constexpr double kNmPerRadian = 3437.7467707849396;        // 10 800 / π
constexpr double kQuarterPi = 0.7853981633974483;
// Two points on one meridian are taken this far apart (radians of longitude)
// so that the course stays defined.
constexpr double kEqualLongitudeNudge = 1e-5;
// Below this latitude difference (radians) the leg is taken as lying on one
// parallel: sqrt(1e-15).
const double kSameLatitudeTolerance = std::sqrt(1e-15);
// Latitudes are held just short of the poles, where the Mercator latitude
// (tan of π/2) is infinite. No valid latitude below 90° is changed.
constexpr double kMaxLatitude = 1.5707963267948966 - 1e-9;

}  // namespace

CourseAndDistance CourseDistance(double lat1, double lon1, double lat2, double lon2) {
  if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(lat2) ||
      !std::isfinite(lon2))
    return {};

  // Radians, longitudes counted west-positive.
  const double phi1 = std::clamp(lat1 * kRadiansPerUnit, -kMaxLatitude, kMaxLatitude);
  const double lambda1 = -lon1 * kRadiansPerUnit;
  const double phi2 = std::clamp(lat2 * kRadiansPerUnit, -kMaxLatitude, kMaxLatitude);
  double lambda2 = -lon2 * kRadiansPerUnit;
  if (lambda1 == lambda2) lambda2 = lambda1 + kEqualLongitudeNudge;

  const double dLambdaWest = AngleModTwoPi(lambda2 - lambda1, kTwoPi);
  const double dLambdaEast = AngleModTwoPi(lambda1 - lambda2, kTwoPi);
  // Difference of the Mercator latitudes.
  const double dPhiMercator =
      std::log(std::tan(phi2 / 2 + kQuarterPi) / std::tan(phi1 / 2 + kQuarterPi));
  const double dPhi = phi2 - phi1;
  const double q = std::fabs(dPhi) < kSameLatitudeTolerance ? std::cos(phi1) : dPhi / dPhiMercator;

  double c;
  double d;
  if (dLambdaWest < dLambdaEast) {
    c = AngleModTwoPi(std::atan2(-dLambdaWest, dPhiMercator), kTwoPi);
    d = std::sqrt(q * q * dLambdaWest * dLambdaWest + dPhi * dPhi);
  } else {  // eastward, and also when both ways are equal
    c = AngleModTwoPi(std::atan2(dLambdaEast, dPhiMercator), kTwoPi);
    d = std::sqrt(q * q * dLambdaEast * dLambdaEast + dPhi * dPhi);
  }
  const double courseDegrees = c * kDegreesPerRadian;
  return {courseDegrees + 0.0, d * kNmPerRadian};  // never -0
}

namespace {

double NoWindSolution(double course, double* heading, double* groundSpeed) {
  *heading = Normalize360(course);
  *groundSpeed = 0.0;
  return 0.0;
}

}  // namespace

double WindTriangle(double tas, double course, int32_t windDir, int32_t windSpeed,
                    double* heading, double* groundSpeed) {
  if (!std::isfinite(tas) || !std::isfinite(course) || tas <= 0)
    return NoWindSolution(course, heading, groundSpeed);
  // A course outside one turn is reduced first, so that the heading comes out
  // in [0, 360] for any course; a course in [0, 360] is taken as it is.
  if (course < 0.0 || course > 360.0) course = Normalize360(course);

  // Angle between the wind and the course, and the crosswind component as a
  // fraction of the airspeed.
  const double a = (static_cast<double>(windDir) - course) * kRadiansPerDegree;
  const double s = (windSpeed / tas) * std::sin(a);
  // |s| > 1: no heading holds the course; also catches a not-a-number s.
  if (!(std::fabs(s) <= 1.0)) return NoWindSolution(course, heading, groundSpeed);

  const double w = std::atan(s / std::sqrt(1 - s * s));  // wind correction angle
  double h = course * kRadiansPerDegree + w;
  if (h < 0) {
    h = h + kTwoPi;
  } else if (h > kTwoPi) {
    h = h - kTwoPi;
  }
  const double gs = std::sqrt(1 - s * s) * tas - windSpeed * std::cos(a);
  if (!std::isfinite(h) || !std::isfinite(gs)) return NoWindSolution(course, heading, groundSpeed);
  *heading = h * kDegreesPerRadian;
  *groundSpeed = gs;
  return gs;
}

int32_t DegreesToUnits(double degrees) {
  return static_cast<int32_t>(std::llround(degrees * kUnitsPerDegree));
}

}  // namespace glidex
