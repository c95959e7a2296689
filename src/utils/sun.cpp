#include "utils/sun.h"

#include <cmath>

#include "navmath/angles.h"

namespace glidex {
namespace {

// Just short of a pole, where the cosine of the latitude would vanish.
constexpr double kNearPole = 89.9999999999;
// cos(90°50′): the sun's centre 50′ below the horizon at rising and setting.
constexpr double kCosZenith = -0.014543897651582;

constexpr double kNinth = 0.1111111111111111;
constexpr double kTwelfth = 0.08333333333333333;
constexpr double kQuarter = 0.25;
constexpr double kThird = 0.3333333333333333;
constexpr double kFifteenth = 0.06666666666666667;
constexpr double kTwentyFourth = 0.041666666666666664;
constexpr double kNinetieth = 0.011111111111111112;

// One event: sunrise when `rising`, else sunset.
double SunEvent(bool rising, double dayOfYear, double lngHour, double latitude) {
  const double t = dayOfYear + ((rising ? 6.0 : 18.0) - lngHour) * kTwentyFourth;
  // The sun's mean anomaly and true longitude, degrees.
  const double m = 0.9856 * t - 3.289;
  double l = m + 1.916 * std::sin(m * kRadiansPerDegree) +
             0.02 * std::sin(2.0 * m * kRadiansPerDegree) + 282.634;
  l = Normalize360(l);
  // Right ascension, degrees, put in the same quadrant as the longitude, then
  // hours.
  double ra = std::atan(0.91764 * std::tan(l * kRadiansPerDegree)) * kDegreesPerRadian;
  ra += std::floor(l * kNinetieth) * 90.0 - std::floor(ra * kNinetieth) * 90.0;
  ra *= kFifteenth;
  // Declination, and the local hour angle at which the sun is at the zenith
  // distance of rising and setting.
  const double sinDec = 0.39782 * std::sin(l * kRadiansPerDegree);
  const double cosDec = std::cos(std::asin(sinDec));
  const double latRadians = latitude * kRadiansPerDegree;
  const double cosH =
      (kCosZenith - sinDec * std::sin(latRadians)) / (cosDec * std::cos(latRadians));
  if (cosH > 1.0) return kSunNeverRises;
  if (cosH < -1.0) return kSunNeverSets;
  const double acosH = std::acos(cosH) * kDegreesPerRadian;
  const double h = (rising ? 360.0 - acosH : acosH) * kFifteenth;
  // Local mean time, then UTC brought into 0 to 24. One step of 24 h covers
  // every longitude from -180 to 180 on every day of the year; a longitude
  // beyond that, which one step would leave outside, is reduced fully.
  const double localMean = h + ra - 0.06571 * t - 6.622;
  double ut = localMean - lngHour;
  if (ut < 0.0) ut += 24.0;
  else if (ut > 24.0) ut -= 24.0;
  if (ut < 0.0 || ut > 24.0) {
    ut = std::fmod(ut, 24.0);
    if (ut < 0.0) ut += 24.0;
  }
  return ut;
}

}  // namespace

SunTimes SunriseSunset(double latitude, double longitude, int year, int month, int day) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude))
    return {kSunNeverRises, kSunNeverRises};
  if (latitude >= 90.0) latitude = kNearPole;
  else if (latitude <= -90.0) latitude = -kNearPole;

  const double n1 = std::floor(275.0 * month * kNinth);
  const double n2 = std::floor((month + 9.0) * kTwelfth);
  const double n3 = 1.0 + std::floor((year - 4.0 * std::floor(year * kQuarter) + 2.0) * kThird);
  const double dayOfYear = n1 - n2 * n3 + day - 30.0;
  const double lngHour = longitude * kFifteenth;

  return {SunEvent(true, dayOfYear, lngHour, latitude),
          SunEvent(false, dayOfYear, lngHour, latitude)};
}

}  // namespace glidex
