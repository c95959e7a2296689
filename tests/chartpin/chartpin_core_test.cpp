// The desktop calibration core: derived values, the file's exact bytes, the
// coordinate dialog's conversion, refusals, and writing the file.
#include <gtest/gtest.h>

#include <fstream>

#include "chartpin/calibration_core.h"
#include "chartpin/coordinate_entry.h"
#include "maps/calibration_file.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// The byte written between the fields of a calibration line. The expected lines below are built by
// joining their fields with it.
const std::string S = "\xB8";

// Builds a point the way the coordinate dialog does: from the typed strings and the hemisphere
// toggles. A hemisphere is toggled only when it differs from the entry's default of N and W.
CalibrationPoint Typed(double x, double y, const char* latD, const char* latM, const char* latH,
                       const char* lonD, const char* lonM, const char* lonH) {
  CoordinateEntry e;
  e.latDegrees = latD, e.latMinutes = latM, e.lonDegrees = lonD, e.lonMinutes = lonM;
  if (std::string(latH) != e.latHemisphere) ToggleLatHemisphere(&e);
  if (std::string(lonH) != e.lonHemisphere) ToggleLonHemisphere(&e);
  // Latitude and longitude start at zero and are then filled in from the entry.
  CalibrationPoint p{x, y, 0, 0};
  CoordinateEntryPosition(e, &p.latitude, &p.longitude);
  return p;
}

TEST(ChartpinCoreTest, TypedPointsGiveTheExactFileLine) {
  struct Case {
    const char* what;
    CalibrationPoint ne, sw;
    int32_t w, h;
    const char* name;
    std::string line;
  } cases[] = {
      {"example chart", Typed(900, 40, "51", "30.00", "N", "0", "30.00", "W"),
       Typed(100, 700, "51", "0.00", "N", "1", "30.00", "W"), 1000, 800, "chart.bmp",
       "chart.bmp" + S + "800.000000" + S + "900.000000" + S + "100.000000" + S + "40.000000" + S +
           "700.000000" + S + "-0.500000" + S + "-1.500000" + S + "51.500000" + S + "51.000000" +
           S + "50.950758" + S + "51.503788" + S + "-1.581250" + S + "-0.418750\n"},
      {"the hand-calibrated demo chart", Typed(836, 45, "50", "55", "N", "1", "0", "W"),
       Typed(76, 645, "50", "35", "N", "1", "40", "W"), 900, 700, "Solent.bmp",
       "Solent.bmp" + S + "1140.000000" + S + "836.000000" + S + "76.000000" + S + "45.000000" + S +
           "645.000000" + S + "-1.000000" + S + "-1.666667" + S + "50.916667" + S + "50.583333" +
           S + "50.572222" + S + "50.922222" + S + "-1.702632" + S + "-0.974561\n"},
  };
  for (const auto& c : cases) {
    Calibration out;
    // ASSERT_EQ stops the test at the first case that fails to build, since its output would be
    // meaningless to compare.
    ASSERT_EQ(BuildCalibration(c.ne, c.sw, c.w, c.h, c.name, &out), CalibrationStatus::kOk)
        << c.what;
    EXPECT_EQ(out.fileBytes, c.line) << c.what;
    // What the device reads back is the same calibration to six decimals.
    MapGeoref back;
    // The trailing newline is removed before parsing because the parser takes one line without its
    // terminator.
    ASSERT_TRUE(ParseCalibrationLine(out.fileBytes.substr(0, out.fileBytes.size() - 1), &back));
    // 5e-7 is half of the last decimal printed, so a value read back from six decimals must lie
    // within it.
    EXPECT_NEAR(back.westLimit, out.georef.westLimit, 5e-7) << c.what;
  }
}

TEST(ChartpinCoreTest, RefusesWhatTheDeviceCouldNotUse) {
  struct Case {
    const char* what;
    CalibrationPoint ne, sw;
    CalibrationStatus status;
  } cases[] = {
      {"one pixel column",
       {500, 40, 51.5, -0.5},
       {500, 700, 51.0, -1.5},
       CalibrationStatus::kSamePixelRowOrColumn},
      {"one pixel row",
       {900, 40, 51.5, -0.5},
       {100, 40, 51.0, -1.5},
       CalibrationStatus::kSamePixelRowOrColumn},
      {"an overflowing longitude",
       {900, 40, 51.5, 1.7e308},
       {100, 700, 51.0, -1.5},
       CalibrationStatus::kValueOutOfRange},
      {"one meridian",
       {900, 40, 51.5, -0.5},
       {100, 700, 51.0, -0.5},
       CalibrationStatus::kSameLatitudeOrLongitude},
      {"nearly one meridian, which has no scale",
       {900, 40, 51.5, -0.5},
       {100, 700, 51.0, -0.5000009},
       CalibrationStatus::kSameLatitudeOrLongitude},
      {"one parallel",
       {900, 40, 51.0, -0.5},
       {100, 700, 51.0, -1.5},
       CalibrationStatus::kSameLatitudeOrLongitude},
      {"every value zero but the pixels",
       {900, 40, 0, 0},
       {100, 700, 0, 0},
       CalibrationStatus::kSameLatitudeOrLongitude},
      {"north-east point south of the south-west one",
       {900, 40, 51.0, -0.5},
       {100, 700, 51.5, -1.5},
       CalibrationStatus::kNotNorthEast},
      {"west longitudes typed as east",
       {900, 40, 51.5, 0.5},
       {100, 700, 51.0, 1.5},
       CalibrationStatus::kNotNorthEast},
      {"a value too long to read",
       {900, 40, 51.5, 1e60},
       {100, 700, 51.0, 1e60 - 1e45},
       CalibrationStatus::kValueOutOfRange},
  };
  for (const auto& c : cases) {
    Calibration out;
    // This marker shows that a refused calibration leaves the output object untouched.
    out.fileBytes = "untouched";
    // Every case uses a 1000 x 800 bitmap, so only the two points decide the outcome. In the "west
    // longitudes typed as east" case, the north-east longitude 0.5 lies west of the south-west
    // longitude 1.5.
    EXPECT_EQ(BuildCalibration(c.ne, c.sw, 1000, 800, "c.bmp", &out), c.status) << c.what;
    EXPECT_EQ(out.fileBytes, "untouched") << c.what;
  }
  EXPECT_NE(CalibrationStatusText(CalibrationStatus::kSamePixelRowOrColumn)
                .find("same pixel row or column"),
            std::string::npos);
  EXPECT_NE(CalibrationStatusText(CalibrationStatus::kSameLatitudeOrLongitude)
                .find("share a latitude or a longitude"),
            std::string::npos);
  EXPECT_NE(CalibrationStatusText(CalibrationStatus::kNotNorthEast)
                .find("north and east of the south-west point"),
            std::string::npos);
}

TEST(ChartpinCoreTest, NamesAreMadeReadableByTheDevice) {
  EXPECT_EQ(CalibrationFileName("chart.bmp"), "chart.bmp");
  // The two-byte sequence C3 B8 becomes a single underscore, and so do the newline and carriage
  // return below.
  EXPECT_EQ(CalibrationFileName("Bod\xC3\xB8.bmp"), "Bod_.bmp");  // U+00F8 is C3 B8 in UTF-8
  EXPECT_EQ(CalibrationFileName("a\nb\r.bmp"), "a_b_.bmp");
  // Other multi-byte characters are kept as they are.
  EXPECT_EQ(CalibrationFileName("\xC3\xA9t\xC3\xA9.bmp"), "\xC3\xA9t\xC3\xA9.bmp");
  std::string longName = std::string(50, 'x') + "\xC3\xA9" + ".bmp";
  // Fifty 'x' bytes plus the two-byte character make 52 bytes. Cutting at 51 would split the
  // character, so the name stops after the 'x's.
  EXPECT_EQ(CalibrationFileName(longName),
            std::string(50, 'x'));  // at most 51 bytes, never half a character

  Calibration out;
  // A 255-byte name still gives a line the device parser accepts, with the pixels-per-degree field
  // (800 here) intact after the shortened name.
  ASSERT_EQ(BuildCalibration({900, 40, 51.5, -0.5}, {100, 700, 51.0, -1.5}, 1000, 800,
                             std::string(255, 'n') + ".bmp", &out),
            CalibrationStatus::kOk);
  MapGeoref back;
  ASSERT_TRUE(ParseCalibrationLine(out.fileBytes.substr(0, out.fileBytes.size() - 1), &back));
  EXPECT_EQ(back.pixelsPerDegLon, 800.0);
}

TEST(CoordinateEntryTest, FieldsAndHemispheres) {
  CoordinateEntry e;
  EXPECT_EQ(e.latHemisphere, "N");
  EXPECT_EQ(e.lonHemisphere, "W");
  double lat = 1, lon = 1;
  // With every field empty, both outputs are set to zero, overwriting the 1 placed in them
  // beforehand.
  CoordinateEntryPosition(e, &lat, &lon);  // empty fields
  EXPECT_EQ(lat, 0.0);
  EXPECT_EQ(lon, 0.0);
  // Toggling from the default N gives south, so the latitude is negative. Unreadable minutes ("x")
  // add nothing, so longitude 3 W becomes -3.0.
  e.latDegrees = "12", e.latMinutes = "30.5", e.lonDegrees = "3", e.lonMinutes = "x";
  ToggleLatHemisphere(&e);
  CoordinateEntryPosition(e, &lat, &lon);
  EXPECT_DOUBLE_EQ(lat, -(12 + 30.5 / 60));
  EXPECT_EQ(lon, -3.0);
  ToggleLonHemisphere(&e);
  CoordinateEntryPosition(e, &lat, &lon);
  EXPECT_EQ(lon, 3.0);
  // Degree text may be empty or digits only, with leading zeros allowed. A point or a sign is
  // refused.
  EXPECT_TRUE(IsDegreeText("051"));
  EXPECT_TRUE(IsDegreeText(""));
  EXPECT_FALSE(IsDegreeText("5.1"));
  EXPECT_FALSE(IsDegreeText("-5"));
}

TEST(ChartpinFileTest, WritesBesideTheBitmapUnderTheNdxName) {
  test::TempDir tmp;
  std::string error;
  // The `.ndx` file is written beside the bitmap. The stem keeps its case, while the extension is
  // always the lowercase "ndx".
  ASSERT_TRUE(WriteCalibrationFile(tmp.Path() / "CHART.BMP", "line\n", &error)) << error;
  EXPECT_EQ(test::ReadFileBytes(tmp.Path() / "CHART.ndx"), "line\n");
  // An existing file is emptied first.
  ASSERT_TRUE(WriteCalibrationFile(tmp.Path() / "CHART.BMP", "x\n", &error));
  EXPECT_EQ(test::ReadFileBytes(tmp.Path() / "CHART.ndx"), "x\n");

  // A missing folder fails, and the system's error text is passed back in `error`.
  EXPECT_FALSE(WriteCalibrationFile(tmp.Path() / "absent" / "c.bmp", "x\n", &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace glidex
