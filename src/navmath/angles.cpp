#include "navmath/angles.h"

#include <cmath>
#include <cstdint>

namespace glidex {
namespace {

// Beyond this many whole periods the turn count no longer fits 32 bits.
constexpr double kMaxTurns = 2147483648.0;

}  // namespace

double Normalize360(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  double r = std::fmod(degrees, 360.0);  // exact, with the sign of `degrees`
  if (r < 0) r += 360.0;
  // A tiny negative remainder plus 360 rounds to 360 itself, one whole turn.
  if (r >= 360.0) r = 0.0;
  return r + 0.0;  // never -0
}

double TrueToMagnetic(double trueDegrees, double variationWest) {
  if (!std::isfinite(trueDegrees) || !std::isfinite(variationWest)) return 0.0;
  return Normalize360(std::fmod(variationWest, 360.0) + std::fmod(trueDegrees, 360.0));
}

double MagneticToTrue(double magneticDegrees, double variationWest) {
  if (!std::isfinite(magneticDegrees) || !std::isfinite(variationWest)) return 0.0;
  return Normalize360(std::fmod(magneticDegrees, 360.0) - std::fmod(variationWest, 360.0));
}

double AngleDifference(double fromDegrees, double toDegrees) {
  if (!std::isfinite(fromDegrees) || !std::isfinite(toDegrees)) return 0.0;
  // Both in [0, 360), so the difference lies in (-360, 360) and one turn at
  // most brings it into (-180, 180].
  double d = Normalize360(toDegrees) - Normalize360(fromDegrees);
  if (d > 180.0) {
    d -= 360.0;
  } else if (d <= -180.0) {
    d += 360.0;
  }
  return d + 0.0;  // never -0
}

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

}  // namespace glidex
