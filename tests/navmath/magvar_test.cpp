#include "navmath/magvar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "navmath/angles.h"
#include "navmath/wmm2000_coefficients.h"
#include "navmath/wmm2025_coefficients.h"
#include "reference_field.h"
#include "support/test_support.h"

namespace glidex {
namespace {

constexpr int32_t kEpoch = 2451545;  // 1 January 2000

TEST(JulianDay, MapsTwoDigitYearsAroundTheYear2000) {
  struct Case {
    int year, month, day;
    int32_t expected;
  } cases[] = {
      {4, 11, 30, 2453340},  // 30 November 2004
      {0, 1, 1, 2451545},    // 1 January 2000
      {-1, 12, 31, 2451544},  // 1999
      {99, 12, 31, 2451544},  // also 1999
      {0, 2, 29, 2451604},    // leap day 2000
      {0, 3, 1, 2451605},
      {49, 12, 31, 2469807},  // the last year taken as 20xx
      {50, 1, 1, 2433283},    // 1950, not 2050
  };
  for (const auto& c : cases)
    EXPECT_EQ(JulianDay(c.year, c.month, c.day), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
}

// Julian day number of a date by the standard library's calendar.
int32_t CalendarJulianDay(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return static_cast<int32_t>(date.time_since_epoch().count() + 2440588);  // 1970-01-01
}

TEST(JulianDay, FullYearsStayInTheirCenturyUnlikeTheTwoDigitMapping) {
  using namespace std::chrono;
  for (sys_days d = sys_days{1950y / January / 1}; d <= sys_days{2149y / December / 31};
       d += days{1}) {
    const year_month_day ymd{d};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const int32_t expected = CalendarJulianDay(y, m, day);
    ASSERT_EQ(JulianDayOfYear(y, m, day), expected) << y << "-" << m << "-" << day;
    // The two-digit mapping is right up to 2049 and a century early after.
    const int32_t twoDigit = JulianDay(y - 2000, m, day);
    if (y < 2050) {
      ASSERT_EQ(twoDigit, expected) << y << "-" << m << "-" << day;
    } else if (!(m == 2 && day == 29)) {
      ASSERT_EQ(twoDigit, CalendarJulianDay(y - 100, m, day)) << y << "-" << m << "-" << day;
    }
  }
}

// Reference declinations kept with the test, so that the model is checked in
// every checkout. They were computed by the independent evaluation in
// reference_field.cpp from the published WMM-2000 coefficient file, at six
// decimals; the model agrees with that evaluation to about 1e-13 degrees.
// The places cover both hemispheres, high latitudes, a height of 3 km, dates
// before the epoch and far beyond it.
TEST(MagVar, MatchesTheReferenceDeclinations) {
  struct Case {
    double latDeg, lonDeg, heightKm;
    int year, month, day;
    double eastDeg;  // declination, degrees, east positive
  } cases[] = {
      {51.5, -0.1, 0, 2000, 1, 1, -3.151971},
      {40.7, -74.0, 0, 2000, 1, 1, -13.359699},
      {-33.9, 151.2, 0, 2000, 1, 1, 12.626855},
      {35.7, 139.7, 0, 2002, 7, 2, -6.958282},
      {-33.9, 18.4, 0, 2004, 11, 30, -23.627588},
      {64.1, -21.9, 0, 2004, 6, 15, -17.757869},
      {0.0, -60.0, 0, 2003, 3, 1, -14.286080},
      {80.0, 0.0, 0, 2000, 1, 1, -9.918001},
      {-80.0, 120.0, 0, 2005, 1, 1, -140.237376},
      {60.2, -150.0, 3, 2001, 9, 9, 21.253155},
      {47.0, 8.0, 0, 1995, 3, 15, -0.439953},
      {-45.0, 170.0, 3, 2010, 1, 1, 24.219280},
      {20.0, -160.0, 0, 2051, 6, 1, 6.986420},
      {-70.0, -90.0, 0, 2000, 1, 1, 35.941069},
  };
  for (const auto& c : cases) {
    const int32_t jd = JulianDayOfYear(c.year, c.month, c.day);
    const double east =
        MagVar(c.latDeg * kRadiansPerDegree, c.lonDeg * kRadiansPerDegree, c.heightKm, jd) *
        kDegreesPerRadian;
    EXPECT_NEAR(east, c.eastDeg, 1e-5) << c.latDeg << " " << c.lonDeg << " " << c.year;
    // The program's own entry point: position units and a date, west positive.
    if (c.heightKm == 0) {
      EXPECT_NEAR(MagVarDegreesWest(c.latDeg * 6000, c.lonDeg * 6000, c.year, c.month, c.day),
                  -c.eastDeg, 1e-5)
          << c.latDeg << " " << c.lonDeg << " " << c.year;
    }
  }
}

// The comparisons below need the published coefficient file of the shared
// data folder and skip without it; the table above does not.
class MagVarModel : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto dir = test::SharedDataDir();
    if (dir.empty() || !test::ReadCoefficientFile(dir / "wmm2000.cof", &published_))
      GTEST_SKIP() << "the published coefficient file is not available";
  }
  test::GaussCoefficients published_;
};

TEST_F(MagVarModel, CompiledCoefficientsAreThePublishedOnes) {
  for (int n = 0; n <= wmm2000::kMaxDegree; ++n) {
    for (int m = 0; m <= wmm2000::kMaxDegree; ++m) {
      EXPECT_EQ(wmm2000::kG[n][m], published_.g[n][m]) << n << "," << m;
      EXPECT_EQ(wmm2000::kH[n][m], published_.h[n][m]) << n << "," << m;
      EXPECT_EQ(wmm2000::kGDot[n][m], published_.gDot[n][m]) << n << "," << m;
      EXPECT_EQ(wmm2000::kHDot[n][m], published_.hDot[n][m]) << n << "," << m;
    }
  }
}

TEST_F(MagVarModel, AgreesWithAnIndependentEvaluation) {
  const int32_t dates[] = {
      kEpoch,                      // the epoch itself
      JulianDayOfYear(2002, 7, 2),
      JulianDayOfYear(2004, 11, 30),
      JulianDayOfYear(1995, 3, 15),  // before the epoch
      JulianDayOfYear(2051, 6, 1),   // far beyond it
  };
  for (int32_t jd : dates) {
    const double years = (jd - kEpoch) / 365.25;
    for (double height : {0.0, 3.0}) {
      for (int latDeg = -80; latDeg <= 80; latDeg += 10) {
        for (int lonDeg = -180; lonDeg < 180; lonDeg += 15) {
          const double lat = latDeg / kDegreesPerRadian;
          const double lon = lonDeg / kDegreesPerRadian;
          const double expected =
              test::ReferenceDeclinationDegrees(published_, lat, lon, height, years);
          ASSERT_NEAR(MagVar(lat, lon, height, jd) * kDegreesPerRadian, expected, 1e-6)
              << "lat " << latDeg << " lon " << lonDeg << " height " << height << " day " << jd;
        }
      }
    }
  }
}

TEST_F(MagVarModel, AtTheEpochIgnoresTheSecularChange) {
  test::GaussCoefficients mainFieldOnly = published_;
  for (auto* table : {&mainFieldOnly.gDot, &mainFieldOnly.hDot})
    for (auto& row : *table)
      for (double& cell : row) cell = 0;
  for (const auto& place : {std::pair{51.5, -0.1}, {-33.9, 18.4}, {35.7, 139.7}, {0.0, -60.0}}) {
    const double lat = place.first / kDegreesPerRadian;
    const double lon = place.second / kDegreesPerRadian;
    EXPECT_NEAR(MagVar(lat, lon, 0, kEpoch) * kDegreesPerRadian,
                test::ReferenceDeclinationDegrees(mainFieldOnly, lat, lon, 0, 0.0), 1e-6);
  }
}

TEST_F(MagVarModel, HelperCountsYearsFrom2050OnForward) {
  // 1 June 2051 is 51.4 years after the epoch; a two-digit year would have
  // made it 1951, 48.6 years before it.
  const double latDeg = 47.0;
  const double lonDeg = 8.0;
  const double lat = latDeg / kDegreesPerRadian;
  const double lon = lonDeg / kDegreesPerRadian;
  const double forward = test::ReferenceDeclinationDegrees(
      published_, lat, lon, 0, (JulianDayOfYear(2051, 6, 1) - kEpoch) / 365.25);
  const double backward = test::ReferenceDeclinationDegrees(
      published_, lat, lon, 0, (JulianDayOfYear(1951, 6, 1) - kEpoch) / 365.25);
  ASSERT_GT(std::fabs(forward - backward), 1.0);
  EXPECT_NEAR(MagVarDegreesWest(latDeg * 6000, lonDeg * 6000, 2051, 6, 1), -forward, 1e-6);
}

TEST(MagVar, IsFiniteAtThePolesAndZeroForNonFiniteInputs) {
  const double halfPi = 1.5707963267948966;
  for (double lat : {halfPi, -halfPi, std::nextafter(halfPi, 0.0), std::nextafter(-halfPi, 0.0),
                     90 * kRadiansPerDegree, -90 * kRadiansPerDegree}) {
    for (double lon : {0.0, 1.0, -2.5}) {
      const double v = MagVar(lat, lon, 0, kEpoch);
      EXPECT_TRUE(std::isfinite(v)) << lat << " " << lon;
    }
  }
  EXPECT_TRUE(std::isfinite(MagVarDegreesWest(540000, 0, 2004, 6, 1)));
  EXPECT_TRUE(std::isfinite(MagVarDegreesWest(-540000, 0, 2004, 6, 1)));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(MagVar(nan, 0, 0, kEpoch), 0.0);
  EXPECT_EQ(MagVar(0, inf, 0, kEpoch), 0.0);
  EXPECT_EQ(MagVar(0, 0, nan, kEpoch), 0.0);
  EXPECT_EQ(MagVarDegreesWest(nan, 0, 2004, 6, 1), 0.0);
  // Dates absurdly far away are extrapolated but stay finite.
  for (int32_t jd : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
    EXPECT_TRUE(std::isfinite(MagVar(0.8, 0.1, 0, jd))) << jd;
}

TEST(MagVar, GivesTheWellKnownVariationOfFamiliarPlaces) {
  // Rough declinations of 2000 as printed on charts of the time, west
  // positive. These only guard against gross faults (a sign, a swapped
  // component, a wrong frame), hence the generous 2° tolerance; the exact
  // values are checked against the independent evaluation above.
  struct Case {
    const char* place;
    double latDeg, lonDeg;
    double west;
  } cases[] = {
      {"New York", 40.7, -74.0, 13.5},
      {"Boulder", 40.0, -105.3, -10.3},
      {"Sydney", -33.9, 151.2, -12.4},
      {"Cape Town", -33.9, 18.4, 24.5},
      {"Tokyo", 35.7, 139.7, 6.9},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(MagVarDegreesWest(c.latDeg * 6000, c.lonDeg * 6000, 2000, 1, 1), c.west, 2.0)
        << c.place;
}

// WMM-2025 against the test values NOAA published with the model (the
// model report's table, declination to two decimals), and against the
// declinations listed with the coefficient file in the shared data folder
// (an independent evaluation at 2026.5, sea level). Both are kept here so
// that every checkout checks them.
TEST(MagVarWmm2025, MatchesThePublishedTestValues) {
  struct Case {
    double decimalYear, heightKm, latDeg, lonDeg;
    double eastDeg;  // declination, east positive, as published
  } cases[] = {
      // NOAA, "Test Values for WMM2025".
      {2025.0, 0, 80, 0, 1.28},
      {2025.0, 0, 0, 120, -0.16},
      {2025.0, 0, -80, 240, 68.78},
      {2025.0, 100, 80, 0, 0.85},
      {2025.0, 100, 0, 120, -0.15},
      {2025.0, 100, -80, 240, 68.21},
      {2027.5, 0, 80, 0, 2.59},
      {2027.5, 0, 0, 120, -0.24},
      {2027.5, 0, -80, 240, 68.49},
      {2027.5, 100, 80, 0, 2.16},
      {2027.5, 100, 0, 120, -0.23},
      {2027.5, 100, -80, 240, 67.93},
      // The coefficient file's own check, eight places on every continent.
      {2026.5, 0, 51.5, -0.5, 1.04},
      {2026.5, 0, 40, -100, 4.68},
      {2026.5, 0, -33.9, 151.2, 12.83},
      {2026.5, 0, 64, -22, -11.11},
      {2026.5, 0, 0, 0, -3.83},
      {2026.5, 0, 70, 100, 3.13},
      {2026.5, 0, -60, -60, 9.54},
      {2026.5, 0, 35, 139, -7.82},
  };
  for (const auto& c : cases) {
    const double east = MagVarOfModel(MagModel::kWmm2025, c.latDeg * kRadiansPerDegree,
                                      c.lonDeg * kRadiansPerDegree, c.heightKm, c.decimalYear) *
                        kDegreesPerRadian;
    // Equal when rounded to the two decimals given.
    EXPECT_NEAR(east, c.eastDeg, 0.005 + 1e-9)
        << c.decimalYear << " " << c.heightKm << " km " << c.latDeg << " " << c.lonDeg;
  }
}

TEST(MagVarWmm2025, TheProgramsEntryPointTakesTheDateAndTheChosenModel) {
  // 2 July 2026 is 2026 + 182/365; west positive, in position units.
  EXPECT_DOUBLE_EQ(DecimalYear(2026, 7, 2), 2026 + 182 / 365.0);
  EXPECT_DOUBLE_EQ(DecimalYear(2028, 3, 1), 2028 + 60 / 366.0);  // after a leap day
  EXPECT_DOUBLE_EQ(DecimalYear(2025, 1, 1), 2025.0);
  const double london = MagVarDegreesWest(MagModel::kWmm2025, 51.5 * 6000, -0.5 * 6000, 2026, 7, 2);
  EXPECT_NEAR(london, -1.04, 0.006);
  // WMM-2000 through the model switch is exactly the program's own model.
  for (const auto& [lat, lon] : {std::pair{51.5, -0.1}, {-33.9, 18.4}, {70.0, 100.0}})
    EXPECT_EQ(MagVarDegreesWest(MagModel::kWmm2000, lat * 6000, lon * 6000, 2026, 12, 13),
              MagVarDegreesWest(lat * 6000, lon * 6000, 2026, 12, 13));
}

TEST(MagVarWmm2025, OldModelDriftsByTheDegreesTheFileRecords) {
  // WMM-2000 extrapolated to mid-2026 against WMM-2025, west positive.
  struct Case {
    const char* place;
    double latDeg, lonDeg;
    double drift;  // |WMM-2000 - WMM-2025|, degrees, to 0.1
  } cases[] = {
      {"London", 51.5, -0.5, 0.6},
      {"Reykjavik", 64, -22, 1.3},
      {"70N 100E", 70, 100, 3.2},
  };
  for (const auto& c : cases) {
    const double old = MagVarDegreesWest(MagModel::kWmm2000, c.latDeg * 6000, c.lonDeg * 6000, 2026, 7, 2);
    const double now = MagVarDegreesWest(MagModel::kWmm2025, c.latDeg * 6000, c.lonDeg * 6000, 2026, 7, 2);
    EXPECT_NEAR(std::fabs(old - now), c.drift, 0.05) << c.place;
  }
}

TEST(MagVarWmm2025, KeysNamesAndValidity) {
  EXPECT_EQ(MagModelOfKey("wmm2025"), MagModel::kWmm2025);
  EXPECT_EQ(MagModelOfKey("WMM-2025"), MagModel::kWmm2025);
  EXPECT_EQ(MagModelOfKey("WMM2000"), MagModel::kWmm2000);
  for (const char* bad : {"", "wmm", "wmm2020", "igrf", "2025"})
    EXPECT_EQ(MagModelOfKey(bad), std::nullopt) << bad;
  EXPECT_STREQ(InfoOf(MagModel::kWmm2025).name, "WMM-2025");
  EXPECT_STREQ(InfoOf(MagModel::kWmm2000).key, "wmm2000");
  EXPECT_EQ(ValidityNote(MagModel::kWmm2025, 2029), "");
  EXPECT_EQ(ValidityNote(MagModel::kWmm2025, 2030),
            "WMM-2025 is valid to 2029: the variation is extrapolated");
  EXPECT_EQ(ValidityNote(MagModel::kWmm2000, 2004), "");
  EXPECT_EQ(ValidityNote(MagModel::kWmm2000, 2026),
            "WMM-2000 is valid to 2004: the variation is extrapolated");
}

TEST(MagVarWmm2025, IsFiniteAtThePolesAndZeroForNonFiniteInputs) {
  const double halfPi = 1.5707963267948966;
  for (double lat : {halfPi, -halfPi})
    for (double lon : {0.0, 2.0})
      EXPECT_TRUE(std::isfinite(MagVarOfModel(MagModel::kWmm2025, lat, lon, 0, 2026.5)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(MagVarOfModel(MagModel::kWmm2025, nan, 0, 0, 2026.5), 0.0);
  EXPECT_EQ(MagVarOfModel(MagModel::kWmm2025, 0.5, 0, 0, nan), 0.0);
}

// With the coefficient file of the shared data folder: the compiled tables
// are its numbers, and the evaluation agrees with the independent one on
// WGS-84 over the globe, at and away from the epoch.
TEST(MagVarWmm2025, CompiledTablesAndEvaluationAgreeWithTheFile) {
  const auto dir = test::SharedDataDir();
  test::GaussCoefficients published;
  if (dir.empty() || !test::ReadCoefficientFile(dir / "wmm2025.cof", &published))
    GTEST_SKIP() << "the coefficient file is not available";
  for (int n = 0; n <= wmm2025::kMaxDegree; ++n) {
    for (int m = 0; m <= wmm2025::kMaxDegree; ++m) {
      EXPECT_EQ(wmm2025::kG[n][m], published.g[n][m]) << n << "," << m;
      EXPECT_EQ(wmm2025::kH[n][m], published.h[n][m]) << n << "," << m;
      EXPECT_EQ(wmm2025::kGDot[n][m], published.gDot[n][m]) << n << "," << m;
      EXPECT_EQ(wmm2025::kHDot[n][m], published.hDot[n][m]) << n << "," << m;
    }
  }
  for (double years : {0.0, 1.5, 4.9, 8.0}) {
    for (double height : {0.0, 3.0}) {
      for (int latDeg = -80; latDeg <= 80; latDeg += 20) {
        for (int lonDeg = -180; lonDeg < 180; lonDeg += 30) {
          const double lat = latDeg / kDegreesPerRadian;
          const double lon = lonDeg / kDegreesPerRadian;
          const double expected = test::ReferenceDeclinationDegrees(
              published, lat, lon, height, years, 6378.137, 1 / 298.257223563);
          ASSERT_NEAR(MagVarOfModel(MagModel::kWmm2025, lat, lon, height, 2025 + years) *
                          kDegreesPerRadian,
                      expected, 1e-6)
              << "lat " << latDeg << " lon " << lonDeg << " height " << height << " +" << years;
        }
      }
    }
  }
}

}  // namespace
}  // namespace glidex
