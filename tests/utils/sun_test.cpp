// Sunrise and sunset: the algorithm against independently known times, and
// the dialog's texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "utils/date_order.h"
#include "utils/field_text.h"
#include "utils/sun.h"
#include "utils/sun_dialog.h"

namespace glidex {
namespace {

constexpr double kPi = 3.141592653589793;
double Sin(double degrees) { return std::sin(degrees * kPi / 180.0); }
double Cos(double degrees) { return std::cos(degrees * kPi / 180.0); }

// Days from 1970-01-01 to a Gregorian date (the civil-from-days inverse).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Our own reference computation, sharing no formula with the code under
// test: the sun's apparent right ascension and declination from the
// low-precision solar coordinates of the astronomical almanacs (mean
// longitude, mean anomaly, ecliptic longitude and obliquity; good to about
// 0.01°), the Greenwich mean sidereal time, and the moment at which the
// sun's centre stands 50′ below the horizon (34′ of refraction and 16′ of
// semidiameter), found by iterating on the hour angle from local 06:00 or
// 18:00. Hours UTC in [0, 24), empty when the sun stays up or down.
std::optional<double> ReferenceEvent(bool rising, double lat, double lon, int y, int m, int d) {
  const double day0 = DaysFromCivil(y, m, d) - DaysFromCivil(2000, 1, 1) - 0.5;  // from J2000.0
  const double siderealDegreesPerDay = 360.98564736629;
  double hours = (rising ? 6.0 : 18.0) - lon / 15.0;
  for (int i = 0; i < 8; ++i) {
    const double n = day0 + hours / 24.0;
    const double meanLongitude = 280.460 + 0.9856474 * n;
    const double g = 357.528 + 0.9856003 * n;
    const double lambda = meanLongitude + 1.915 * Sin(g) + 0.020 * Sin(2 * g);
    const double epsilon = 23.439 - 0.0000004 * n;
    const double ra = std::atan2(Cos(epsilon) * Sin(lambda), Cos(lambda)) * 180.0 / kPi;
    const double dec = std::asin(Sin(epsilon) * Sin(lambda)) * 180.0 / kPi;
    const double cosH0 = (Sin(-50.0 / 60.0) - Sin(lat) * Sin(dec)) / (Cos(lat) * Cos(dec));
    if (cosH0 > 1.0 || cosH0 < -1.0) return std::nullopt;
    const double h0 = std::acos(cosH0) * 180.0 / kPi;
    const double gmst = 280.46061837 + siderealDegreesPerDay * n;
    double miss = (rising ? -h0 : h0) - (gmst + lon - ra);
    miss = std::remainder(miss, 360.0);
    hours += miss / siderealDegreesPerDay * 24.0;
  }
  double h = std::fmod(hours, 24.0);
  return h < 0 ? h + 24.0 : h;
}

// Minutes between two times of day, across midnight too.
double MinutesApart(double a, double b) { return std::fabs(std::remainder(a - b, 24.0)) * 60.0; }

// The algorithm is good to a minute or two outside the polar regions; over
// this grid it stays within 1.3 minutes of the reference.
TEST(SunriseSunset, AgreesWithAnIndependentComputation) {
  constexpr double kToleranceMinutes = 2.0;
  for (int lat = -60; lat <= 60; lat += 5) {
    for (int lon = -180; lon <= 180; lon += 45) {
      for (int month = 1; month <= 12; ++month) {
        for (int day : {1, 11, 21}) {
          const SunTimes times = SunriseSunset(lat, lon, 2026, month, day);
          const std::optional<double> rise = ReferenceEvent(true, lat, lon, 2026, month, day);
          const std::optional<double> set = ReferenceEvent(false, lat, lon, 2026, month, day);
          ASSERT_TRUE(rise && set);
          EXPECT_LE(MinutesApart(times.sunrise, *rise), kToleranceMinutes)
              << "sunrise at " << lat << "," << lon << " on 2026-" << month << "-" << day;
          EXPECT_LE(MinutesApart(times.sunset, *set), kToleranceMinutes)
              << "sunset at " << lat << "," << lon << " on 2026-" << month << "-" << day;
        }
      }
    }
  }
}

// Times as commonly published for these places (general astronomical
// knowledge, rounded to the minute, converted to UTC); the tolerance covers
// that rounding and the algorithm's own minute.
TEST(SunriseSunset, MatchesWellKnownTimes) {
  struct Case {
    const char* place;
    double lat, lon;
    int month, day;
    double rise, set;  // hours UTC
  } cases[] = {
      {"equator at the March equinox", 0, 0, 3, 20, 6 + 4 / 60.0, 18 + 11 / 60.0},
      {"London, June solstice", 51.5074, -0.1278, 6, 21, 3 + 43 / 60.0, 20 + 21 / 60.0},
      {"London, December solstice", 51.5074, -0.1278, 12, 21, 8 + 4 / 60.0, 15 + 53 / 60.0},
      // Rises on the previous UTC day and sets on the next.
      {"Sydney, June solstice", -33.87, 151.21, 6, 21, 21 + 0 / 60.0, 6 + 54 / 60.0},
      {"New York, June solstice", 40.71, -74.01, 6, 21, 9 + 25 / 60.0, 0 + 31 / 60.0},
  };
  for (const auto& c : cases) {
    const SunTimes times = SunriseSunset(c.lat, c.lon, 2026, c.month, c.day);
    EXPECT_LE(MinutesApart(times.sunrise, c.rise), 2.0) << c.place;
    EXPECT_LE(MinutesApart(times.sunset, c.set), 2.0) << c.place;
  }
}

TEST(SunriseSunset, PolarDayAndNight) {
  struct Case {
    const char* what;
    double lat, lon;
    int month, day;
    double result;  // for both events
  } cases[] = {
      {"Svalbard, midnight sun", 78, 15, 6, 15, kSunNeverSets},
      {"Svalbard, polar night", 78, 15, 12, 15, kSunNeverRises},
      {"north pole in June", 90, 0, 6, 21, kSunNeverSets},
      {"south pole in June", -90, 0, 6, 21, kSunNeverRises},
      {"south pole in December", -90, 0, 12, 21, kSunNeverSets},
  };
  for (const auto& c : cases) {
    const SunTimes times = SunriseSunset(c.lat, c.lon, 2026, c.month, c.day);
    EXPECT_EQ(times.sunrise, c.result) << c.what;
    EXPECT_EQ(times.sunset, c.result) << c.what;
  }
}

TEST(SunriseSunset, ResultsAreAlwaysTimesOfDayOrMarks) {
  auto ok = [](double r) {
    return r == kSunNeverRises || r == kSunNeverSets || (r >= 0.0 && r <= 24.0);
  };
  for (double lat : {-90.0, -89.99, -66.5, -45.0, 0.0, 45.0, 66.5, 89.99, 90.0, 95.0}) {
    for (double lon : {-1e6, -200.0, -180.0, -97.5, 0.0, 97.5, 180.0, 200.0, 1e6}) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; day += 3) {
          const SunTimes t = SunriseSunset(lat, lon, 2024, month, day);
          EXPECT_TRUE(ok(t.sunrise)) << lat << "," << lon << " " << month << "/" << day;
          EXPECT_TRUE(ok(t.sunset)) << lat << "," << lon << " " << month << "/" << day;
        }
      }
    }
  }
}

SunEntries Entries(const char* latDeg, const char* latMin, bool south, const char* lonDeg,
                   const char* lonMin, bool east) {
  SunEntries e;
  e.latDegrees = latDeg;
  e.latMinutes = latMin;
  e.south = south;
  e.lonDegrees = lonDeg;
  e.lonMinutes = lonMin;
  e.east = east;
  return e;
}

TEST(SunDialog, ShowsTruncatedMinutes) {
  const UtcDate solstice{2026, 6, 21};
  struct Case {
    SunEntries entries;
    const char* rise;
    const char* set;
  } cases[] = {
      {Entries("51", "30", false, "000", "00", false), "03:42", "20:20"},
      {Entries("51", "30", false, "001", "00", false), "03:46", "20:24"},  // west
      {Entries("51", "30", false, "001", "00", true), "03:38", "20:16"},   // east
      {Entries("78", "00", false, "015", "00", true), "no rise", "no set"},
      {Entries("90", "00", false, "000", "00", false), "no rise", "no set"},
      {Entries("90", "30", true, "000", "00", false), "no rise", "no set"},
  };
  for (const auto& c : cases) {
    const SunTexts texts = SunDialogCalculate(c.entries, solstice);
    EXPECT_EQ(texts.sunrise, c.rise) << c.entries.latDegrees << " " << c.entries.lonDegrees;
    EXPECT_EQ(texts.sunset, c.set) << c.entries.latDegrees << " " << c.entries.lonDegrees;
  }
  // The first case to four decimals of an hour.
  const SunTimes times = SunriseSunset(51.5, 0, 2026, 6, 21);
  EXPECT_NEAR(times.sunrise, 3.7077, 5e-5);
  EXPECT_NEAR(times.sunset, 20.3482, 5e-5);
}

TEST(SunDialog, TimeText) {
  struct Case {
    double hours;
    const char* shown;
  } cases[] = {
      {3.7077, "03:42"}, {20.3482, "20:20"}, {0.0, "00:00"},      {23.99999, "23:59"},
      {12.5, "12:30"},   {kSunNeverRises, "never"}, {kSunNeverSets, "never"},
  };
  for (const auto& c : cases) EXPECT_EQ(SunTimeText(c.hours, "never"), c.shown) << c.hours;
}

TEST(SunDialog, Coordinates) {
  const SunEntries opening;
  EXPECT_EQ(opening.latDegrees + opening.latMinutes + opening.latHundredths, "000000");
  EXPECT_EQ(opening.lonDegrees + opening.lonMinutes + opening.lonHundredths, "0000000");
  EXPECT_STREQ(LatitudeHemisphereText(opening.south), "N");
  EXPECT_STREQ(LongitudeHemisphereText(opening.east), "W");
  EXPECT_STREQ(LatitudeHemisphereText(true), "S");
  EXPECT_STREQ(LongitudeHemisphereText(true), "E");

  struct Case {
    SunEntries entries;
    double lat, lon;
  } cases[] = {
      {Entries("51", "30", false, "000", "30", false), 51.5, -0.5},  // west is negative
      {Entries("33", "52", true, "151", "12", true), -(33 + 52 / 60.0), 151.2},
      {Entries("", "", false, "", "", false), 0.0, 0.0},
      // Beyond the pole is the pole; beyond 180° carries into the other hemisphere.
      {Entries("90", "59", false, "180", "30", false), 90.0, 179.5},
      {Entries("90", "59", true, "180", "30", true), -90.0, -179.5},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SunEntriesLatitude(c.entries), c.lat, 1e-12) << c.entries.latDegrees;
    EXPECT_NEAR(SunEntriesLongitude(c.entries), c.lon, 1e-12) << c.entries.lonDegrees;
  }
  SunEntries hundredths;
  hundredths.latHundredths = "50";
  hundredths.lonHundredths = "50";
  EXPECT_NEAR(SunEntriesLatitude(hundredths), 0.5 / 60.0, 1e-12);
  EXPECT_NEAR(SunEntriesLongitude(hundredths), -0.5 / 60.0, 1e-12);
}

TEST(SunDialog, FieldLimits) {
  test::RecordingMessages messages;
  std::string degrees = "95";
  EXPECT_FALSE(CheckFieldLimit(&degrees, SunFieldLimit(SunField::kLatDegrees), messages));
  EXPECT_EQ(degrees, "90");
  std::string longitude = "180";
  EXPECT_TRUE(CheckFieldLimit(&longitude, SunFieldLimit(SunField::kLonDegrees), messages));
  std::string minutes = "60";
  EXPECT_FALSE(CheckFieldLimit(&minutes, SunFieldLimit(SunField::kLonMinutes), messages));
  EXPECT_EQ(minutes, "59");
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Max 90", "Max 59"}));
}

TEST(SunDialog, DateTitleFollowsTheLocaleOrder) {
  const UtcDate date{2026, 12, 6};
  EXPECT_EQ(UtcDateTitle(date, DateOrder::kMonthDayYear), "UTC time 12/06/2026");
  EXPECT_EQ(UtcDateTitle(date, DateOrder::kDayMonthYear), "UTC time 06/12/2026");
  EXPECT_EQ(UtcDateTitle(date, DateOrder::kYearMonthDay), "UTC time 06/12/2026");
}

TEST(DateOrder, FromTheLocaleDateFormat) {
  struct Case {
    const char* format;
    DateOrder order;
  } cases[] = {
      {"%m/%d/%y", DateOrder::kMonthDayYear},  {"%d/%m/%Y", DateOrder::kDayMonthYear},
      {"%d.%m.%Y", DateOrder::kDayMonthYear},  {"%Y-%m-%d", DateOrder::kYearMonthDay},
      {"%D", DateOrder::kMonthDayYear},        {"%F", DateOrder::kYearMonthDay},
      {"%e %B %Y", DateOrder::kDayMonthYear},  {"%-m/%-d/%Y", DateOrder::kMonthDayYear},
      {"%Ey年%m月%d日", DateOrder::kYearMonthDay}, {"%%m %d/%m", DateOrder::kDayMonthYear},
      {"%b %e, %Y", DateOrder::kMonthDayYear}, {"", DateOrder::kDayMonthYear},
      {"%", DateOrder::kDayMonthYear},
  };
  for (const auto& c : cases) EXPECT_EQ(DateOrderFromFormat(c.format), c.order) << c.format;
}

TEST(DateOrder, UserLocaleComesFromTheEnvironment) {
  const char* saved = getenv("LC_ALL");
  const std::string previous = saved ? saved : "";
  // The C locale writes dates "%m/%d/%y".
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(UserDateOrder(), DateOrder::kMonthDayYear);
  // A locale that cannot be loaded gives the day-first default.
  setenv("LC_ALL", "xx_NOWHERE.bogus", 1);
  EXPECT_EQ(UserDateOrder(), DateOrder::kDayMonthYear);
  if (saved) setenv("LC_ALL", previous.c_str(), 1);
  else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace glidex
