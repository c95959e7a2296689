#include "navmath/course.h"

#include <algorithm>
#include <cmath>

namespace glidex {
namespace {

constexpr double kRadiansPerUnit = 2.9088820866572157e-6;  // π / 1 080 000
constexpr double kNmPerRadian = 3437.7467707849396;        // 10 800 / π
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kOneTurn = 6.283185307179586;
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

// Beyond this many whole periods the turn count no longer fits 32 bits.
constexpr double kMaxTurns = 2147483648.0;

}  // namespace

double AngleModTwoPi(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || y == 0.0) return 0.0;
  const double turns = x / y;
  if (std::fabs(turns) >= kMaxTurns) {
    // Same result ranges as below, without an overflowing turn count.
    const double r = std::fmod(x, y);
    return x >= 0 ? r : r + y;
  }
  const int32_t n = static_cast<int32_t>(turns);  // truncates toward zero
  if (x >= 0) return x - n * y;
  return x + (1.0 - n) * y;
}

void CourseDistance(double lat1, double lon1, double lat2, double lon2, double* course,
                    double* distance) {
  *course = 0.0;
  *distance = 0.0;
  if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(lat2) ||
      !std::isfinite(lon2))
    return;

  // Radians, longitudes counted west-positive.
  const double phi1 = std::clamp(lat1 * kRadiansPerUnit, -kMaxLatitude, kMaxLatitude);
  const double lambda1 = -lon1 * kRadiansPerUnit;
  const double phi2 = std::clamp(lat2 * kRadiansPerUnit, -kMaxLatitude, kMaxLatitude);
  double lambda2 = -lon2 * kRadiansPerUnit;
  if (lambda1 == lambda2) lambda2 = lambda1 + kEqualLongitudeNudge;

  const double dLambdaWest = AngleModTwoPi(lambda2 - lambda1, kOneTurn);
  const double dLambdaEast = AngleModTwoPi(lambda1 - lambda2, kOneTurn);
  // Difference of the Mercator latitudes.
  const double dPhiMercator =
      std::log(std::tan(phi2 / 2 + kQuarterPi) / std::tan(phi1 / 2 + kQuarterPi));
  const double dPhi = phi2 - phi1;
  const double q = std::fabs(dPhi) < kSameLatitudeTolerance ? std::cos(phi1) : dPhi / dPhiMercator;

  double c;
  double d;
  if (dLambdaWest < dLambdaEast) {
    c = AngleModTwoPi(std::atan2(-dLambdaWest, dPhiMercator), kOneTurn);
    d = std::sqrt(q * q * dLambdaWest * dLambdaWest + dPhi * dPhi);
  } else {  // eastward, and also when both ways are equal
    c = AngleModTwoPi(std::atan2(dLambdaEast, dPhiMercator), kOneTurn);
    d = std::sqrt(q * q * dLambdaEast * dLambdaEast + dPhi * dPhi);
  }
  const double courseDegrees = c * kDegreesPerRadian;
  *course = courseDegrees == 0.0 ? 0.0 : courseDegrees;  // never -0
  *distance = d * kNmPerRadian;
}

namespace {

// An angle in degrees reduced into [0, 360); 0 when not finite.
double ReduceDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0 || r == 0.0) r = 0.0;  // a tiny negative rounds up to 360; no -0
  return r;
}

double NoWindSolution(double course, double* heading, double* groundSpeed) {
  *heading = ReduceDegrees(course);
  *groundSpeed = 0.0;
  return 0.0;
}

}  // namespace

double WindTriangle(double tas, double course, int32_t windDir, int32_t windSpeed,
                    double* heading, double* groundSpeed) {
  if (!std::isfinite(tas) || !std::isfinite(course) || tas <= 0)
    return NoWindSolution(course, heading, groundSpeed);

  // Angle between the wind and the course, and the crosswind component as a
  // fraction of the airspeed.
  const double a = (static_cast<double>(windDir) - course) * kRadiansPerDegree;
  const double s = (windSpeed / tas) * std::sin(a);
  // |s| > 1: no heading holds the course; also catches a not-a-number s.
  if (!(std::fabs(s) <= 1.0)) return NoWindSolution(course, heading, groundSpeed);

  const double w = std::atan(s / std::sqrt(1 - s * s));  // wind correction angle
  double h = course * kRadiansPerDegree + w;
  if (h < 0) {
    h = h + kOneTurn;
  } else if (h > kOneTurn) {
    h = h - kOneTurn;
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
