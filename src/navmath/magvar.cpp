#include "navmath/magvar.h"

#include <cmath>

#include "navmath/angles.h"
#include "navmath/wmm2000_coefficients.h"

namespace glidex {
namespace {

using wmm2000::kMaxDegree;
constexpr int kSize = kMaxDegree + 1;

constexpr double kDegreesPerUnit = 0.00016666666666666666;  // 1/6000

// Reference ellipsoid (IAU 1966), km, and the reference radius of the
// spherical-harmonic expansion, km.
constexpr double kA = 6378.16;
constexpr double kB = 6356.774719195306;  // kA * (1 - 1/298.25)
constexpr double kR0 = 6371.2;

// Years per day: 1 / 365.25.
constexpr double kYearsPerDay = 0.0027378507871321013;
// 1 January 2000, the epoch of the coefficients.
constexpr int64_t kEpochJulianDay = 2451545;

// Factors of the Schmidt semi-normalised Legendre recursions; they depend only
// on n and m, so they are computed once and shared, read-only, by every call.
struct RecursionFactors {
  // sqrt((2n - 1) / (2n)): P(n,n) from P(n-1,n-1), n >= 2.
  double sectoral[kSize] = {};
  // (2n - 1) / sqrt(n² - m²) and sqrt((n - 1)² - m²) / sqrt(n² - m²):
  // P(n,m) from P(n-1,m) and P(n-2,m), m < n.
  double previous[kSize][kSize] = {};
  double beforePrevious[kSize][kSize] = {};
};

const RecursionFactors& Factors() {
  // A function-local static is initialised exactly once, even when the first
  // calls come from several threads at the same time.
  static const RecursionFactors factors = [] {
    RecursionFactors f;
    for (int n = 2; n <= kMaxDegree; ++n) f.sectoral[n] = std::sqrt((2.0 * n - 1) / (2.0 * n));
    for (int n = 1; n <= kMaxDegree; ++n) {
      for (int m = 0; m < n; ++m) {
        const double root = std::sqrt(static_cast<double>(n * n - m * m));
        f.previous[n][m] = (2.0 * n - 1) / root;
        f.beforePrevious[n][m] = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) / root;
      }
    }
    return f;
  }();
  return factors;
}

}  // namespace

double MagVar(double lat, double lon, double heightKm, int32_t julianDay) {
  if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(heightKm)) return 0.0;
  const RecursionFactors& f = Factors();
  const double h = heightKm;

  // Geodetic position to geocentric colatitude and radius.
  const double sinLat = std::sin(lat);
  const double cosLat = std::cos(lat);
  const double a2 = kA * kA;
  const double b2 = kB * kB;
  const double a4 = a2 * a2;
  const double b4 = b2 * b2;
  const double sr = std::sqrt(a2 * cosLat * cosLat + b2 * sinLat * sinLat);
  const double theta = std::atan2(cosLat * (h * sr + a2), sinLat * (h * sr + b2));
  const double sin2 = sinLat * sinLat;
  const double r =
      std::sqrt(h * h + 2.0 * h * sr + (a4 - (a4 - b4) * sin2) / (a2 - (a2 - b2) * sin2));

  const double cosTheta = std::cos(theta);
  const double sinTheta = std::sin(theta);
  // At a geographic pole sin θ is 0; the nudge keeps the east component finite
  // (its terms all carry a factor sin θ, so they tend to a finite limit).
  const double invSinTheta = 1.0 / (sinTheta == 0.0 ? sinTheta + 1e-8 : sinTheta);

  // Years since the epoch; the coefficients change linearly with time.
  const double t = static_cast<double>(int64_t{julianDay} - kEpochJulianDay) * kYearsPerDay;

  // Schmidt semi-normalised P(n,m)(cos θ) and dP(n,m)/dθ.
  double p[kSize][kSize] = {};
  double dp[kSize][kSize] = {};
  p[0][0] = 1.0;
  for (int n = 1; n <= kMaxDegree; ++n) {
    if (n == 1) {
      p[1][1] = sinTheta;
      dp[1][1] = cosTheta;
    } else {
      p[n][n] = f.sectoral[n] * sinTheta * p[n - 1][n - 1];
      dp[n][n] = f.sectoral[n] * (sinTheta * dp[n - 1][n - 1] + cosTheta * p[n - 1][n - 1]);
    }
    for (int m = 0; m < n; ++m) {
      const double older = n >= 2 ? p[n - 2][m] : 0.0;
      const double olderDerivative = n >= 2 ? dp[n - 2][m] : 0.0;
      p[n][m] = f.previous[n][m] * cosTheta * p[n - 1][m] - f.beforePrevious[n][m] * older;
      dp[n][m] = f.previous[n][m] * (cosTheta * dp[n - 1][m] - sinTheta * p[n - 1][m]) -
                 f.beforePrevious[n][m] * olderDerivative;
    }
  }

  double sinMLon[kSize];
  double cosMLon[kSize];
  for (int m = 0; m <= kMaxDegree; ++m) {
    sinMLon[m] = std::sin(m * lon);
    cosMLon[m] = std::cos(m * lon);
  }

  // Geocentric field components: B_r outward, B_θ southward, B_φ eastward.
  const double ratio = kR0 / r;
  double radial = ratio * ratio;  // becomes (r0/r)^(n+2)
  double bR = 0.0;
  double bTheta = 0.0;
  double bPhi = 0.0;
  for (int n = 1; n <= kMaxDegree; ++n) {
    radial *= ratio;
    double sumR = 0.0;
    double sumTheta = 0.0;
    double sumPhi = 0.0;
    for (int m = 0; m <= n; ++m) {
      const double g = wmm2000::kG[n][m] + t * wmm2000::kGDot[n][m];
      const double hc = wmm2000::kH[n][m] + t * wmm2000::kHDot[n][m];
      const double cosPart = g * cosMLon[m] + hc * sinMLon[m];
      sumR += cosPart * p[n][m];
      sumTheta += cosPart * dp[n][m];
      sumPhi += m * (g * sinMLon[m] - hc * cosMLon[m]) * p[n][m];
    }
    bR += (n + 1) * radial * sumR;
    bTheta -= radial * sumTheta;
    bPhi += radial * sumPhi;
  }
  bPhi *= invSinTheta;

  // Rotate into the geodetic frame: ψ is the geodetic minus the geocentric
  // latitude.
  const double psi = theta - (kPi / 2.0 - lat);
  const double north = -bTheta * std::cos(psi) - bR * std::sin(psi);
  const double east = bPhi;
  if (north == 0.0 && east == 0.0) return 0.0;
  const double variation = std::atan2(east, north);
  // Only an absurd date (coefficients beyond the double range) can get here.
  return std::isfinite(variation) ? variation : 0.0;
}

double MagVarDegreesWest(double latUnits, double lonUnits, int year, int month, int day) {
  const int32_t julianDay = JulianDayOfYear(year, month, day);
  const double lat = latUnits * kDegreesPerUnit * kRadiansPerDegree;
  const double lon = lonUnits * kDegreesPerUnit * kRadiansPerDegree;
  const double west = -MagVar(lat, lon, 0.0, julianDay) * kDegreesPerRadian;
  return west == 0.0 ? 0.0 : west;  // never -0
}

}  // namespace glidex
