#include "navmath/magvar.h"

#include <cmath>
#include <string>

#include "navmath/angles.h"
#include "navmath/wmm2000_coefficients.h"
#include "navmath/wmm2025_coefficients.h"

namespace glidex {
namespace {

static_assert(wmm2000::kMaxDegree == wmm2025::kMaxDegree);
using wmm2000::kMaxDegree;
constexpr int kSize = kMaxDegree + 1;

constexpr double kDegreesPerUnit = 0.00016666666666666666;  // 1/6000

// The reference radius of the spherical-harmonic expansion, km.
constexpr double kR0 = 6371.2;

// A model's coefficient tables and the ellipsoid its positions are taken on
// (semi-major and semi-minor axes, km).
struct FieldModel {
  const double (*g)[kSize];
  const double (*h)[kSize];
  const double (*gDot)[kSize];
  const double (*hDot)[kSize];
  double a;
  double b;
};

// WMM-2000 as the program has always evaluated it: on the IAU 1966
// ellipsoid. WMM-2025 on WGS-84, the ellipsoid of its definition and of its
// published test values.
constexpr FieldModel kWmm2000Field{wmm2000::kG, wmm2000::kH, wmm2000::kGDot, wmm2000::kHDot,
                                   6378.16, 6356.774719195306 /* a * (1 - 1/298.25) */};
constexpr FieldModel kWmm2025Field{wmm2025::kG, wmm2025::kH, wmm2025::kGDot, wmm2025::kHDot,
                                   6378.137, 6356.752314245179 /* a * (1 - 1/298.257223563) */};

constexpr MagModelInfo kInfos[] = {
    {MagModel::kWmm2000, "wmm2000", "WMM-2000", 2000, 2005},
    {MagModel::kWmm2025, "wmm2025", "WMM-2025", 2025, 2030},
};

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

// The declination in radians, east positive, of `model` at a geodetic
// position, `t` years after the model's epoch.
double Declination(const FieldModel& model, double lat, double lon, double heightKm, double t) {
  if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(heightKm) || !std::isfinite(t))
    return 0.0;
  const RecursionFactors& f = Factors();
  const double h = heightKm;
  const double a = model.a;
  const double b = model.b;

  // Geodetic position to geocentric colatitude and radius.
  const double sinLat = std::sin(lat);
  const double cosLat = std::cos(lat);
  const double a2 = a * a;
  const double b2 = b * b;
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
      // The coefficients change linearly with time.
      const double g = model.g[n][m] + t * model.gDot[n][m];
      const double hc = model.h[n][m] + t * model.hDot[n][m];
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

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

const MagModelInfo& InfoOf(MagModel model) {
  for (const MagModelInfo& info : kInfos)
    if (info.model == model) return info;
  return kInfos[0];
}

std::optional<MagModel> MagModelOfKey(std::string_view key) {
  std::string folded;
  for (char c : key) {
    if (c == '-') continue;
    folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  for (const MagModelInfo& info : kInfos)
    if (folded == info.key) return info.model;
  return std::nullopt;
}

double MagVar(double lat, double lon, double heightKm, int32_t julianDay) {
  // Years since the epoch, from the day count.
  const double t = static_cast<double>(int64_t{julianDay} - kEpochJulianDay) * kYearsPerDay;
  return Declination(kWmm2000Field, lat, lon, heightKm, t);
}

double MagVarOfModel(MagModel model, double lat, double lon, double heightKm, double decimalYear) {
  const MagModelInfo& info = InfoOf(model);
  if (model == MagModel::kWmm2000)
    return Declination(kWmm2000Field, lat, lon, heightKm, decimalYear - info.epochYear);
  return Declination(kWmm2025Field, lat, lon, heightKm, decimalYear - info.epochYear);
}

double DecimalYear(int year, int month, int day) {
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  if (month < 1 || month > 12) month = 1;
  const int leap = IsLeapYear(year) && month > 2 ? 1 : 0;
  const int dayOfYear = kDaysBefore[month - 1] + leap + day;
  return year + (dayOfYear - 1) / (IsLeapYear(year) ? 366.0 : 365.0);
}

bool IsPastValidity(MagModel model, int year) { return year >= InfoOf(model).validUntilYear; }

std::string ValidityNote(MagModel model, int year) {
  if (!IsPastValidity(model, year)) return "";
  const MagModelInfo& info = InfoOf(model);
  return std::string(info.name) + " is valid to " + std::to_string(info.validUntilYear - 1) +
         ": the variation is extrapolated";
}

double MagVarDegreesWest(double latUnits, double lonUnits, int year, int month, int day) {
  const int32_t julianDay = JulianDayOfYear(year, month, day);
  const double lat = latUnits * kDegreesPerUnit * kRadiansPerDegree;
  const double lon = lonUnits * kDegreesPerUnit * kRadiansPerDegree;
  const double west = -MagVar(lat, lon, 0.0, julianDay) * kDegreesPerRadian;
  return west == 0.0 ? 0.0 : west;  // never -0
}

double MagVarDegreesWest(MagModel model, double latUnits, double lonUnits, int year, int month,
                         int day) {
  if (model == MagModel::kWmm2000) return MagVarDegreesWest(latUnits, lonUnits, year, month, day);
  const double lat = latUnits * kDegreesPerUnit * kRadiansPerDegree;
  const double lon = lonUnits * kDegreesPerUnit * kRadiansPerDegree;
  const double west =
      -MagVarOfModel(model, lat, lon, 0.0, DecimalYear(year, month, day)) * kDegreesPerRadian;
  return west == 0.0 ? 0.0 : west;  // never -0
}

}  // namespace glidex
