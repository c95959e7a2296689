// Calibrating a bitmap on the device: the Calibrate dialog's entries, the
// tapped pixel, and the two corners completing a calibration.
#include <gtest/gtest.h>

#include "maps/device_calibration.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Each case feeds the six Calibrate dialog strings to CalibrateEntryPosition. Degrees and minutes
// combine as degrees plus minutes/60, and S or W negates the sum, so "S 33 51.6" gives -(33 +
// 0.86) = -33.86.
TEST(CalibrateEntryTest, DegreesAndMinutesWithHemispheres) {
  struct Case {
    const char* latH;
    const char* latD;
    const char* latM;
    const char* lonH;
    const char* lonD;
    const char* lonM;
    double lat, lon;
  } cases[] = {
      {"N", "51", "30", "E", "0", "30", 51.5, 0.5},
      {"S", "33", "51.6", "W", "151", "12", -(33 + 51.6 / 60), -(151 + 12.0 / 60)},
      {"N", "", "", "E", "", "", 0, 0},                     // empty fields give 0
      {"N", " 45abc", "x", "W", "7", "", 45, -7},           // as the C conversion reads them
      {"N", "1", "0000000000000030", "E", "0", "0", 1, 0},  // only 14 characters are read
      {"N", "9.99999999e307", "9.99999999e307", "E", "0", "0", 9.99999999e307 * (1 + 1.0 / 60), 0},
  };
  // In the fifth case "0000000000000030" is 16 characters, so reading 14 leaves zeros only and the
  // latitude is 1. The last case stays finite: 9.99999999e307 × (1 + 1/60) ≈ 1.0167e308, just
  // under the largest double.
  for (const auto& c : cases) {
    CalibrateEntry e;
    e.latHemisphere = c.latH, e.latDegrees = c.latD, e.latMinutes = c.latM;
    e.lonHemisphere = c.lonH, e.lonDegrees = c.lonD, e.lonMinutes = c.lonM;
    // Both outputs start at -1, a value no case expects. A call that left them unwritten therefore
    // fails even the cases whose answer is 0.
    double lat = -1, lon = -1;
    CalibrateEntryPosition(e, &lat, &lon);
    EXPECT_DOUBLE_EQ(lat, c.lat) << c.latD << " " << c.latM;
    EXPECT_DOUBLE_EQ(lon, c.lon) << c.lonD << " " << c.lonM;
  }
}

// Hemispheres start as N and E. A toggle flips its field between the two letters, so a second
// toggle of each returns both to where they began.
TEST(CalibrateEntryTest, HemisphereButtonsToggle) {
  CalibrateEntry e;
  EXPECT_EQ(e.latHemisphere, "N");
  EXPECT_EQ(e.lonHemisphere, "E");
  ToggleLatitudeHemisphere(&e);
  ToggleLongitudeHemisphere(&e);
  EXPECT_EQ(e.latHemisphere, "S");
  EXPECT_EQ(e.lonHemisphere, "W");
  ToggleLatitudeHemisphere(&e);
  ToggleLongitudeHemisphere(&e);
  EXPECT_EQ(e.latHemisphere, "N");
  EXPECT_EQ(e.lonHemisphere, "E");
}

// By the test name, x is the first argument less the third plus the fifth. y is the second less
// the fourth plus the sixth less a top offset: 120 - 120 + 50 - 14 = 36 and 500 - 120 + 254 - 14 =
// 620, so the offset is 14 pixels.
TEST(TappedPixelTest, CentreLessHomePlusMarkerLessTheTopOffset) {
  int32_t x = 0, y = 0;
  TappedBitmapPixel(120, 120, 120, 120, 30, 50, &x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 36);
  TappedBitmapPixel(780, 500, 120, 120, 240, 254, &x, &y);
  EXPECT_EQ(x, 900);
  EXPECT_EQ(y, 620);
}

// Each test gets a fresh object store in its own temporary folder, with an empty maps database.
// Its current map has the card bitmap path that a completed calibration is stored under.
class DeviceCalibrationTest : public ::testing::Test {
 protected:
  // An ASSERT failing in SetUp ends the test before its body runs, so no test works against a
  // store or maps database that was not created.
  void SetUp() override {
    ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
    ASSERT_NE(CreateStoreDatabase(store, kMapsName, kMapsDbType, kMapPathProp), 0u);
    map.path = "\\Storage Card\\chart.bmp";
  }
  // Tap chooses which corner the next tap fills and passes on the pixel and typed position, always
  // for a 1000 x 800 bitmap. The returned step tells whether a point was only stored, the map
  // calibrated, or why it was refused.
  CalibrationStep Tap(CalibrationCorner corner, int32_t x, int32_t y, double lat, double lon) {
    flags.next = corner;
    return AcceptCalibrationPoint(store, messages, &flags, &map, x, y, lat, lon, 1000, 800);
  }
  // Stored opens the maps database afresh and looks the current path up. It therefore sees only
  // what reached the store, not what sits in map.georef.
  bool Stored(MapGeoref* g) {
    Database maps = Database::Open(store, kMapsName, kMapPathProp);
    return FindMapGeoref(maps, map.path, g) != 0;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
  CurrentMap map;
  // The flags carry the entered corners between taps. They keep the first corner until a second
  // one completes the calibration or CancelCalibration clears it.
  CalibrationFlags flags;
};

// The scale checked below follows from the two taps: 900 - 100 = 800 pixels over one degree, from
// -0.5 to -1.5, gives 800 pixels per degree of longitude.
TEST_F(DeviceCalibrationTest, BothCornersCalibrateAndRegisterTheMap) {
  EXPECT_EQ(Tap(CalibrationCorner::kNorthEast, 900, 40, 51.5, -0.5), CalibrationStep::kPointStored);
  EXPECT_TRUE(flags.northEastDone);
  EXPECT_TRUE(messages.shown.empty());
  // Completing the calibration clears both done flags, so the next tap starts a new one.
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, 51.0, -1.5), CalibrationStep::kCalibrated);
  EXPECT_FALSE(flags.northEastDone);
  EXPECT_FALSE(flags.southWestDone);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Information...");
  EXPECT_EQ(messages.shown[0].text,
            "Map is now calibrated and will be loaded/unloaded into 'MAP' view when appropiate");
  EXPECT_EQ(map.georef.pixelsPerDegLon, 800.0);
  MapGeoref stored;
  ASSERT_TRUE(Stored(&stored));
  EXPECT_EQ(stored.westLimit, map.georef.westLimit);
  EXPECT_EQ(stored.neX, 900.0);
  EXPECT_EQ(stored.swLat, 51.0);
}

TEST_F(DeviceCalibrationTest, ACalibrationTheStoreRefusesIsNotAnnounced) {
  // The trigger aborts every insert into the recs table, so the calibration is computed but cannot
  // be written.
  ASSERT_TRUE(store.Sql().Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON recs BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  Tap(CalibrationCorner::kNorthEast, 900, 40, 51.5, -0.5);
  // A failed write shows only the write-failure message, not the calibrated announcement as well.
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, 51.0, -1.5), CalibrationStep::kNotSaved);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Record write failed"});
  MapGeoref stored;
  EXPECT_FALSE(Stored(&stored));
}

// The second tap at x = 900 shares the first's pixel column, and the third at y = 40 shares its
// row. Either would divide by zero in the scale, so each is refused with its own message while the
// north-east point stays entered.
TEST_F(DeviceCalibrationTest, PointsOnOneRowOrColumnWaitForABetterCorner) {
  Tap(CalibrationCorner::kNorthEast, 900, 40, 51.5, -0.5);
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 900, 700, 51.0, -1.5),
            CalibrationStep::kSamePixelRowOrColumn);
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 40, 51.0, -1.5),
            CalibrationStep::kSamePixelRowOrColumn);
  MapGeoref stored;
  EXPECT_FALSE(Stored(&stored));
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{
                "Map not calibrated: its two reference points lie on one pixel column",
                "Map not calibrated: its two reference points lie on one pixel row"}));
  // Both points stay entered: a new south-west tap completes the calibration.
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, 51.0, -1.5), CalibrationStep::kCalibrated);
}

// What the Calibrate dialog lets one type (empty fields, a hemisphere left
// as it was) must not register a map that cannot place the aircraft.
TEST_F(DeviceCalibrationTest, ImpossibleTypedCornersAreRefusedWithTheirReason) {
  // The all-zero case has pixels 900/100 and 40/700 that differ, so its first fault is the shared
  // longitude rather than a pixel column or row.
  struct Case {
    const char* what;
    double neLat, neLon, swLat, swLon;
    const char* text;
  } cases[] = {
      {"every field left empty", 0, 0, 0, 0,
       "Map not calibrated: its two reference points share a longitude"},
      {"one longitude", 51.5, -0.5, 51.0, -0.5,
       "Map not calibrated: its two reference points share a longitude"},
      {"one latitude", 51.0, -0.5, 51.0, -1.5,
       "Map not calibrated: its two reference points share a latitude"},
      {"west typed as east", 51.5, 0.5, 51.0, 1.5,
       "Map not calibrated: the north-east point is not north-east of the south-west point"},
  };
  // Cancelling first clears the last case's corners, so the north-east tap returns kPointStored
  // instead of completing against a stale south-west point.
  for (const Case& c : cases) {
    messages.Clear();
    CancelCalibration(&flags);
    EXPECT_EQ(Tap(CalibrationCorner::kNorthEast, 900, 40, c.neLat, c.neLon),
              CalibrationStep::kPointStored);
    EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, c.swLat, c.swLon),
              CalibrationStep::kImpossible)
        << c.what;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.text}) << c.what;
    EXPECT_EQ(messages.shown[0].caption, "Warning");
    MapGeoref stored;
    EXPECT_FALSE(Stored(&stored)) << c.what;
    // The scale stays at 1.0 after every refusal: refused values never reach the map in use.
    EXPECT_EQ(map.georef.pixelsPerDegLon, 1.0) << c.what;
  }
  // The corners stay entered: the south-west corner typed again completes it.
  messages.Clear();
  Tap(CalibrationCorner::kNorthEast, 900, 40, 51.5, -0.5);
  // No cancel comes between these taps, so the north-east point is still entered and a corrected
  // south-west tap is enough to complete.
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, 51.0, -0.5), CalibrationStep::kImpossible);
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, 51.0, -1.5), CalibrationStep::kCalibrated);
}

TEST_F(DeviceCalibrationTest, CancelForgetsBothCornersAndHugeValuesAreRefused) {
  Tap(CalibrationCorner::kNorthEast, 900, 40, 51.5, -0.5);
  // After the cancel the south-west tap finds no north-east corner entered, so it only stores its
  // point.
  CancelCalibration(&flags);
  EXPECT_EQ(Tap(CalibrationCorner::kSouthWest, 100, 700, 51.0, -1.5),
            CalibrationStep::kPointStored);

  // A longitude of 1.7e308 is refused as out of range with its own message, and neither the store
  // nor the map's scale changes.
  EXPECT_EQ(Tap(CalibrationCorner::kNorthEast, 900, 40, 51.5, 1.7e308),
            CalibrationStep::kOutOfRange);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Coordinates out of range, map not calibrated"});
  MapGeoref stored;
  EXPECT_FALSE(Stored(&stored));
  EXPECT_EQ(map.georef.pixelsPerDegLon, 1.0);
}

}  // namespace
}  // namespace glidex
