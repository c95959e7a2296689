// The calibration arithmetic: derived limits and scale, pixel <-> position,
// and the on-map test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "maps/map_georef.h"

namespace glidex {
namespace {

// Points fills the eight reference values only. The limits and scale keep MapGeoref's start values
// until ComputeDerivedValues runs.
MapGeoref Points(double neX, double neY, double neLat, double neLon, double swX, double swY,
                 double swLat, double swLon) {
  MapGeoref g;
  g.neX = neX, g.neY = neY, g.neLat = neLat, g.neLon = neLon;
  g.swX = swX, g.swY = swY, g.swLat = swLat, g.swLon = swLon;
  return g;
}

// Truncates toward zero at three decimals, so -165.4957 becomes -165.495 and exact comparisons
// ignore the last digits.
double Trunc3(double v) { return std::trunc(v * 1000) / 1000; }

// The chart has 800 px over one degree of longitude, 800 px per degree, and 660 px over 0.5 degree
// of latitude, 1320 px per degree. Its west limit -1.58125 is -1.5 - 65/800, 65 pixels west of x =
// 100. Its north limit is 51.5 + 5/1320, five pixels above y = 40.
TEST(DerivedValuesTest, ExampleChartAndTheWorldMap) {
  MapGeoref chart = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, -1.5);
  ASSERT_TRUE(ComputeDerivedValues(&chart, 1000, 800));
  EXPECT_EQ(chart.pixelsPerDegLon, 800.0);
  EXPECT_DOUBLE_EQ(chart.westLimit, -1.58125);
  EXPECT_DOUBLE_EQ(chart.eastLimit, -0.41875);
  EXPECT_NEAR(chart.northLimit, 51.503788, 5e-7);
  EXPECT_NEAR(chart.southLimit, 50.950758, 5e-7);

  // The default World1 record's limits are those of an 862 x 432 bitmap.
  MapGeoref world = Points(719, 72, 60, 120, 144, 360, -60, -120);
  // The world map's scale is (719 - 144) / 240 = 2.3958333 pixels per degree of longitude.
  ASSERT_TRUE(ComputeDerivedValues(&world, 862, 432));
  EXPECT_EQ(Trunc3(world.westLimit), -165.495);
  EXPECT_EQ(Trunc3(world.eastLimit), 165.078);
  EXPECT_EQ(Trunc3(world.southLimit), -75.416);
  EXPECT_EQ(Trunc3(world.northLimit), 75.416);
  EXPECT_NEAR(world.pixelsPerDegLon, 2.3958333, 1e-7);
}

TEST(DerivedValuesTest, ReferencePointsOnOneMeridian) {
  // Longitudes less than 0.000001 apart, -0.5000005 among them, get the scale 9999999999 rather
  // than dividing by the tiny difference. The call still succeeds and both limits land at -0.5.
  for (double swLon : {-0.5, -0.5000005}) {
    MapGeoref g = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, swLon);
    ASSERT_TRUE(ComputeDerivedValues(&g, 1000, 800));
    EXPECT_EQ(g.pixelsPerDegLon, 9999999999.0) << swLon;
    EXPECT_NEAR(g.westLimit, -0.5, 1e-6);
    EXPECT_NEAR(g.eastLimit, -0.5, 1e-6);
  }
  MapGeoref exact = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, -0.5);
  ComputeDerivedValues(&exact, 1000, 800);
  EXPECT_EQ(exact.westLimit, -0.5);
  EXPECT_EQ(exact.eastLimit, -0.5);
}

// Each refusal returns false and leaves the scale at 1.0 and the west limit at 0.0, so no
// half-computed limits come back. The third case fails because 1.7e308 - (-1.7e308) exceeds the
// largest double.
TEST(DerivedValuesTest, RefusesWhatWouldDivideByZeroOrOverflow) {
  const MapGeoref cases[] = {
      Points(500, 40, 51.5, -0.5, 500, 700, 51.0, -1.5),         // one pixel column
      Points(900, 40, 51.5, -0.5, 100, 40, 51.0, -1.5),          // one pixel row
      Points(900, 40, 51.5, 1.7e308, 100, 700, 51.0, -1.7e308),  // dLon overflows
  };
  for (const MapGeoref& c : cases) {
    MapGeoref g = c;
    EXPECT_FALSE(ComputeDerivedValues(&g, 1000, 800));
    EXPECT_EQ(g.pixelsPerDegLon, 1.0);
    EXPECT_EQ(g.westLimit, 0.0);
  }
}

// Every calibration is checked before it is stored or used; the ones that
// cannot place an aircraft are refused with their reason.
TEST(CheckGeorefTest, RefusesCalibrationsThatCannotPlaceAnything) {
  MapGeoref chart = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, -1.5);
  ASSERT_TRUE(ComputeDerivedValues(&chart, 1000, 800));
  EXPECT_EQ(CheckGeoref(chart), GeorefFault::kNone);
  // Even kNone has a text, namely the bare prefix that every reason is appended to.
  EXPECT_EQ(NotCalibratedText(GeorefFault::kNone), "Map not calibrated: ");

  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  // Each case changes the valid chart in one way. The all-zero case has a shared column, row,
  // longitude and latitude and a zero scale at once, and it reports the column, so the column is
  // tested before those other faults.
  struct Case {
    const char* what;
    void (*change)(MapGeoref&);
    GeorefFault fault;
    const char* reason;
  } cases[] = {
      {"all zero", [](MapGeoref& g) { g = MapGeoref{}; g.pixelsPerDegLon = 0; },
       GeorefFault::kSamePixelColumn, "its two reference points lie on one pixel column"},
      {"one pixel column", [](MapGeoref& g) { g.swX = g.neX; },
       GeorefFault::kSamePixelColumn, "its two reference points lie on one pixel column"},
      {"one pixel row", [](MapGeoref& g) { g.swY = g.neY; },
       GeorefFault::kSamePixelRow, "its two reference points lie on one pixel row"},
      {"one longitude, 5000 px/deg", [](MapGeoref& g) {
         // The scale is set to 5000 by hand, so the shared longitude is found from the two points
         // themselves, not from the 9999999999 scale. The next case shows that points 9e-7 apart
         // are refused too.
         g.swLon = g.neLon; g.pixelsPerDegLon = 5000; },
       GeorefFault::kSameLongitude, "its two reference points share a longitude"},
      {"longitudes less than 0.000001 apart", [](MapGeoref& g) { g.swLon = g.neLon - 9e-7; },
       GeorefFault::kSameLongitude, "its two reference points share a longitude"},
      {"one latitude", [](MapGeoref& g) { g.swLat = g.neLat; },
       GeorefFault::kSameLatitude, "its two reference points share a latitude"},
      {"north-east point south of the other", [](MapGeoref& g) {
         std::swap(g.neLat, g.swLat); },
       GeorefFault::kNotNorthEast, "the north-east point is not north-east of the south-west point"},
      {"north-east point west of the other (a west hemisphere typed as east)",
       [](MapGeoref& g) { g.neLon = 0.5; g.swLon = 1.5; },
       GeorefFault::kNotNorthEast, "the north-east point is not north-east of the south-west point"},
      {"an infinite limit", [](MapGeoref& g) { g.eastLimit = kInf; },
       GeorefFault::kNotFinite, "a calibration value is not a finite number"},
      {"a limit not a number", [](MapGeoref& g) { g.southLimit = kNan; },
       GeorefFault::kNotFinite, "a calibration value is not a finite number"},
      {"a reference value not a number", [](MapGeoref& g) { g.neLat = kNan; },
       GeorefFault::kNotFinite, "a calibration value is not a finite number"},
      {"a scale of zero", [](MapGeoref& g) { g.pixelsPerDegLon = 0; },
       GeorefFault::kScaleNotPositive, "its scale is not a positive number"},
  };
  for (const Case& c : cases) {
    MapGeoref g = chart;
    c.change(g);
    EXPECT_EQ(CheckGeoref(g), c.fault) << c.what;
    EXPECT_EQ(NotCalibratedText(CheckGeoref(g)), std::string("Map not calibrated: ") + c.reason)
        << c.what;
  }
}

// Pixel (500, 370) gives lon -0.5 - (900 - 500)/800 = -1.0 and lat 51.5 - (370 - 40)/1320 = 51.25.
// PositionToPixel turns that position back into the same pixel.
TEST(PixelMappingTest, RoundTripsAndTruncatesTowardsZero) {
  MapGeoref g = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, -1.5);
  double lat = 0, lon = 0, x = 0, y = 0;
  ASSERT_TRUE(PixelToPosition(g, 500, 370, &lat, &lon));
  EXPECT_DOUBLE_EQ(lon, -1.0);
  EXPECT_DOUBLE_EQ(lat, 51.25);
  ASSERT_TRUE(PositionToPixel(g, 51.25, -1.0, &x, &y));
  EXPECT_DOUBLE_EQ(x, 500);
  EXPECT_DOUBLE_EQ(y, 370);

  int32_t px = 1, py = 1;
  // 0.3 px left of column 0 and 0.3 px above row 0 both truncate to 0.
  ASSERT_TRUE(PositionToPixelTrunc(g, 51.5 + 40.3 / 1320, -1.625 - 0.3 / 800, &px, &py));
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  // Here x = 900 + 0.7 and y = 40 + 0.5, which truncate to the north-east point's own pixel.
  ASSERT_TRUE(PositionToPixelTrunc(g, 51.5 - 0.5 / 1320, -0.5 + 0.7 / 800, &px, &py));
  EXPECT_EQ(px, 900);
  EXPECT_EQ(py, 40);
  // Far outside the bitmap the pixel is clamped, never undefined.
  MapGeoref fine = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, -0.5000001);
  // Longitudes 1e-7 apart give billions of pixels per degree, so 170 degrees east lies far past
  // the int32 range and comes back as its maximum.
  ASSERT_TRUE(PositionToPixelTrunc(fine, 51.0, 170.0, &px, &py));
  EXPECT_EQ(px, std::numeric_limits<int32_t>::max());
}

// Each failing call leaves its outputs as they were, as a and i still holding 7 shows. The
// meridian calibration's two points share longitude -0.5 exactly.
TEST(PixelMappingTest, DegenerateCalibrationsPlaceNothing) {
  double a = 7, b = 7;
  int32_t i = 7, j = 7;
  MapGeoref start;  // the start values: every reference point 0
  EXPECT_FALSE(PositionToPixel(start, 51, -1, &a, &b));
  EXPECT_FALSE(PixelToPosition(start, 10, 10, &a, &b));
  MapGeoref meridian = Points(900, 40, 51.5, -0.5, 100, 700, 51.0, -0.5);
  EXPECT_FALSE(PositionToPixelTrunc(meridian, 51, -1, &i, &j));
  EXPECT_EQ(a, 7);
  EXPECT_EQ(i, 7);
}

// A point exactly on any of the four limits is on the map. A point 0.00001 beyond west or east, or
// 0.0001 beyond south or north, is off it.
TEST(OnMapTest, AllFourLimitsAreInclusive) {
  MapGeoref g;
  g.westLimit = -1.58125, g.eastLimit = -0.41875, g.southLimit = 50.95, g.northLimit = 51.5;
  struct Case {
    double lat, lon;
    bool on;
  } cases[] = {
      {51.2, -1.0, true},      {51.2, -1.58125, true}, {51.2, -0.41875, true},
      {50.95, -1.0, true},     {51.5, -1.0, true},     {51.2, -1.58126, false},
      {51.2, -0.41874, false}, {50.9499, -1.0, false}, {51.5001, -1.0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOnMap(g, c.lat, c.lon), c.on) << c.lat << " " << c.lon;
}

}  // namespace
}  // namespace glidex
