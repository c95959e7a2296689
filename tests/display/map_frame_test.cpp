// The MAP view's computation: choosing the map for a position and a scale
// request among the default maps, placing the aircraft and the view window on
// the chart, the nearest-pixel copy, the symbol and track pointer, the scale
// bar, the drag holds and the route on the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "maps/device_calibration.h"
#include "display/map_frame.h"
#include "maps/map_georef.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// A device whose "Maps" holds the four default maps, with their bitmaps.
class MapSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
    ASSERT_NE(CreateStoreDatabase(store, kMapsName, 19900, kMapPathProp), 0u);
    SeedDefaultMaps(store, messages);
    fs::create_directories(tmp.Path() / "My Documents" / "Vyra");
    for (const char* name : {"World1.bmp", "Europe.bmp", "Usa.bmp", "Miami.bmp"})
      std::ofstream(tmp.Path() / "My Documents" / "Vyra" / name) << "BM";
  }
  std::optional<std::string> Select(double scale, int request, double lat, double lon) {
    MapFiles files(DeviceRoot(tmp.Path()), {});
    return SelectMapPath(store, messages, files, scale, request, lat, lon);
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
};

constexpr const char* kWorld = "\\My Documents\\Vyra\\World1.bmp";
constexpr const char* kEurope = "\\My Documents\\Vyra\\Europe.bmp";
constexpr const char* kUsa = "\\My Documents\\Vyra\\Usa.bmp";
constexpr const char* kMiami = "\\My Documents\\Vyra\\Miami.bmp";
constexpr double kWorldScale = 2.3958333, kEuropeScale = 16.966, kUsaScale = 14.4,
                 kMiamiScale = 1264.4;

TEST_F(MapSelectionTest, ChoosesByPositionAndScaleRequest) {
  struct Case {
    const char* what;
    double scale;
    int request;
    double lat, lon;
    const char* expected;  // nullptr: nothing chosen, the map in use stays
  } cases[] = {
      // First entry (scale 1.0): the first candidate in path order.
      {"over Europe", 1.0, 0, 50, 10, kEurope},
      {"over the USA", 1.0, 0, 40, -100, kUsa},
      {"over Miami", 1.0, 0, 25.8, -80.5, kMiami},
      {"over the ocean", 1.0, 0, 40, -40, kWorld},
      {"exactly on Europe's west limit", 1.0, 0, 50, -8.89, kEurope},
      // Scale in: the smallest scale above the current one.
      {"scale in from World1 near Miami", kWorldScale, 1, 25.8, -80.5, kUsa},
      {"scale in again", kUsaScale, 1, 25.8, -80.5, kMiami},
      {"no more detailed map", kMiamiScale, 1, 25.8, -80.5, nullptr},
      // Scale out: the largest scale below the current one.
      {"scale out from Europe", kEuropeScale, -1, 50, 10, kWorld},
      {"nothing less detailed than World1", kWorldScale, -1, 50, 10, nullptr},
      // No request and no map as detailed as the current one: the most detailed.
      {"leaving Miami for the USA", kMiamiScale, 0, 40, -100, kUsa},
      {"outside every map", 1.0, 0, 89, 179, nullptr},
  };
  for (const Case& c : cases) {
    auto chosen = Select(c.scale, c.request, c.lat, c.lon);
    if (c.expected == nullptr) {
      EXPECT_FALSE(chosen.has_value()) << c.what << ": " << chosen.value_or("");
    } else {
      EXPECT_EQ(chosen.value_or("(none)"), c.expected) << c.what;
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MapSelectionTest, AMissingBitmapIsNoCandidate) {
  fs::remove(tmp.Path() / "My Documents" / "Vyra" / "Usa.bmp");
  EXPECT_EQ(Select(1.0, 0, 40, -100).value_or(""), kWorld);
  EXPECT_EQ(Select(kWorldScale, 1, 25.8, -80.5).value_or(""), kMiami);
}

// A record that cannot place the aircraft (stored before such calibrations
// were refused) never takes over MAP, whatever its limits and scale say.
TEST_F(MapSelectionTest, AnImpossibleRecordIsNeverChosen) {
  MapGeoref flat;  // one longitude for both points, 5000 px/deg, around Shoreham
  flat.pixelsPerDegLon = 5000;
  flat.neX = 836, flat.swX = 76, flat.neY = 45, flat.swY = 645;
  flat.neLon = flat.swLon = -1;
  flat.neLat = 50.9, flat.swLat = 50.6;
  flat.southLimit = 50.5, flat.northLimit = 51, flat.westLimit = -1.7, flat.eastLimit = -0.2;
  ASSERT_NE(WriteMapRecord(store, "\\My Documents\\Vyra\\Solent.bmp", flat), 0u);
  std::ofstream(tmp.Path() / "My Documents" / "Vyra" / "Solent.bmp") << "BM";
  EXPECT_EQ(Select(1.0, 0, 50.83, -0.29).value_or(""), kEurope);
  EXPECT_EQ(Select(kEuropeScale, 1, 50.83, -0.29).value_or("(none)"), "(none)");
}

TEST(ChooseMapRecordTest, EqualScalesKeepTheFirstInPathOrder) {
  MapGeoref g;
  g.neX = 100, g.swX = 0, g.neY = 0, g.swY = 100, g.neLat = 10, g.swLat = -10, g.neLon = 10,
  g.swLon = -10;
  g.pixelsPerDegLon = 50;
  g.southLimit = -10, g.northLimit = 10, g.westLimit = -10, g.eastLimit = 10;
  std::vector<MapRecord> records{{"\\a.bmp", g}, {"\\b.bmp", g}, {"", g}};
  auto all = [](std::string_view) { return true; };
  EXPECT_EQ(ChooseMapRecord(records, all, 1.0, 1, 0, 0).value_or(""), "\\a.bmp");
  EXPECT_EQ(ChooseMapRecord(records, all, 100.0, 0, 0, 0).value_or(""), "\\a.bmp");
  EXPECT_EQ(ChooseMapRecord(records, all, 100.0, -1, 0, 0).value_or(""), "\\a.bmp");
}

// 100 pixels per degree both ways: pixel (lon * 100, (10 - lat) * 100) on a
// 1000 x 1000 chart.
MapGeoref SquareChart() {
  MapGeoref g;
  g.neX = 1000, g.swX = 0, g.neY = 0, g.swY = 1000;
  g.neLon = 10, g.swLon = 0, g.neLat = 10, g.swLat = 0;
  EXPECT_TRUE(ComputeDerivedValues(&g, 1000, 1000));
  return g;
}

TEST(PlaceAircraftTest, HoldsTheViewOnTheChartOnlyAtZoomOne) {
  const MapGeoref g = SquareChart();
  struct Case {
    const char* what;
    double lat, lon;
    int homeX, homeY;
    double zoom;
    MapPlacement expected;
  } cases[] = {
      {"30 pixels from the left edge", 5, 0.30, 120, 120, 1.0, {120, 500, 30, 120, true}},
      {"near the left edge at zoom 2", 5, 0.30, 120, 120, 2.0, {30, 500, 120, 120, true}},
      {"20 pixels from the right edge", 5, 9.80, 120, 120, 1.0, {880, 500, 220, 120, true}},
      {"near the top, home dragged", 9.875, 5, 150, 100, 1.0, {500, 100, 150, 12, true}},
      {"right edge with the home dragged left", 5, 9.80, 60, 120, 1.0, {820, 500, 220, 120, true}},
      {"far off the chart", 5, 20, 120, 120, 0.5, {2000, 500, 120, 120, true}},
  };
  for (const Case& c : cases) {
    MapPlacement p = PlaceAircraft(g, c.lat, c.lon, c.homeX, c.homeY, c.zoom, 1000, 1000);
    EXPECT_EQ(p.centreX, c.expected.centreX) << c.what;
    EXPECT_EQ(p.centreY, c.expected.centreY) << c.what;
    EXPECT_EQ(p.aircraftX, c.expected.aircraftX) << c.what;
    EXPECT_EQ(p.aircraftY, c.expected.aircraftY) << c.what;
    EXPECT_TRUE(p.aircraftKnown) << c.what;
  }
}

TEST(PlaceAircraftTest, AnUncalibratedChartShowsItsCornerWithoutAircraft) {
  MapGeoref startUp;  // scale 1.0, all else 0
  MapPlacement p = PlaceAircraft(startUp, 50, 10, 120, 120, 1.0, 500, 500);
  EXPECT_FALSE(p.aircraftKnown);
  EXPECT_EQ(p.centreX, 120);
  EXPECT_EQ(p.centreY, 120);
}

TEST(ChartWindowTest, WhiteFillWhereTheWindowLeavesTheChart) {
  // Zoom 2 near the left edge: 30 bitmap pixels short on the left.
  ChartWindow w = ComputeChartWindow(30, 500, 120, 120, 2.0, 1000, 1000);
  EXPECT_EQ(w.side, 120);
  EXPECT_EQ(w.srcLeft, -30);
  ASSERT_EQ(w.whiteFill.size(), 1u);
  EXPECT_EQ(w.whiteFill[0], (ScreenRect{0, 14, 60, 254}));
  // Zoom 0.25 on a 300 x 200 chart centred: white right and below.
  w = ComputeChartWindow(150, 100, 120, 120, 0.25, 300, 200);
  EXPECT_EQ(w.side, 960);
  EXPECT_EQ(w.srcLeft, -330);
  ASSERT_EQ(w.whiteFill.size(), 4u);
  EXPECT_EQ(w.whiteFill[0], (ScreenRect{0, 14, 82, 254}));    // left: 330 * 0.25
  EXPECT_EQ(w.whiteFill[1], (ScreenRect{158, 14, 240, 254}));  // right: 240 - trunc(82.5)
  EXPECT_EQ(w.whiteFill[2], (ScreenRect{0, 14, 240, 109}));    // top: 380 * 0.25 = 95
  EXPECT_EQ(w.whiteFill[3], (ScreenRect{0, 159, 240, 254}));   // bottom: (580 - 200) * 0.25
  // Entirely inside: no fill.
  EXPECT_TRUE(ComputeChartWindow(500, 500, 120, 120, 1.0, 1000, 1000).whiteFill.empty());
}

TEST(ChartWindowTest, NearestPixelStretch) {
  // Each bitmap pixel holds y * 1000 + x.
  const int w = 300, h = 300;
  std::vector<uint32_t> src(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) src[y * w + x] = y * 1000 + x;
  std::vector<uint32_t> dst(240 * 240);
  auto at = [&](int x, int y) { return dst[y * 240 + x]; };

  StretchChartWindow(src.data(), w, h, w, ComputeChartWindow(120, 120, 120, 120, 1.0, w, h),
                     dst.data(), 240);
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(239, 17), 17239u);

  // Zoom 2 from pixel (100, 100): each bitmap pixel covers 2 x 2.
  StretchChartWindow(src.data(), w, h, w, ComputeChartWindow(160, 160, 120, 120, 2.0, w, h),
                     dst.data(), 240);
  EXPECT_EQ(at(0, 0), 100100u);
  EXPECT_EQ(at(1, 1), 100100u);
  EXPECT_EQ(at(3, 2), 101101u);

  // Zoom 0.5 from pixel (-60, 0): every second pixel, white left of the chart.
  StretchChartWindow(src.data(), w, h, w, ComputeChartWindow(180, 240, 120, 120, 0.5, w, h),
                     dst.data(), 240);
  EXPECT_EQ(at(29, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(30, 0), 0u);
  EXPECT_EQ(at(31, 1), 2002u);
  EXPECT_EQ(at(200, 0), 0xFFFFFFFFu);  // past column 300
  EXPECT_EQ(at(5, 239), 0xFFFFFFFFu);  // past row 300

  // No bitmap loaded: all white.
  StretchChartWindow(nullptr, 0, 0, 0, ComputeChartWindow(120, 120, 120, 120, 1.0, 0, 0),
                     dst.data(), 240);
  EXPECT_EQ(at(120, 120), 0xFFFFFFFFu);
}

TEST(AircraftSymbolTest, CrossAroundTheHomePointClampedToTheMapArea) {
  auto pts = AircraftSymbolPoints(120, 120);
  EXPECT_EQ(pts[0], (ScreenPoint{119, 126}));
  EXPECT_EQ(pts[3], (ScreenPoint{129, 132}));
  EXPECT_EQ(pts[6], (ScreenPoint{123, 142}));
  EXPECT_EQ(pts[9], (ScreenPoint{113, 136}));
  EXPECT_EQ(pts[12], pts[0]);
  auto top = AircraftSymbolPoints(10, -3);
  EXPECT_EQ(top[0].y, 14);
  EXPECT_EQ(top[6].y, 19);
  auto bottom = AircraftSymbolPoints(10, 240);
  EXPECT_EQ(bottom[0].y, 246);
  EXPECT_EQ(bottom[6].y, 252);
}

TEST(TrackPointerTest, LengthHeadAndDirection) {
  struct Case {
    double speed, track;
    bool shown;
    double length, head;
    ScreenPoint tip;
  } cases[] = {
      {10, 90, false, 0, 0, {}},
      {120, 90, true, 57.142857, 7, {177, 134}},  // east: to the right
      {120, 0, true, 57.142857, 7, {120, 76}},    // north: up
      {70, 180, true, 33.333333, 11, {120, 167}},
      {121, 270, true, 57.619048, 4, {62, 134}},
      {NAN, 90, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    TrackPointer t = ComputeTrackPointer(120, 120, c.speed, c.track);
    EXPECT_EQ(t.shown, c.shown) << c.speed;
    if (!c.shown) continue;
    EXPECT_NEAR(t.length, c.length, 1e-6) << c.speed;
    EXPECT_EQ(t.headHalfAngle, c.head) << c.speed;
    EXPECT_EQ(t.base, (ScreenPoint{120, 134}));
    EXPECT_EQ(t.tip, c.tip) << c.speed << " " << c.track;
  }
  // The head: at L - 10 either side of the track.
  TrackPointer east = ComputeTrackPointer(120, 120, 120, 90);
  const double r = 47.142857, a = 7 * M_PI / 180;
  EXPECT_EQ(east.left, (ScreenPoint{static_cast<int32_t>(120 + r * std::cos(a)),
                                    static_cast<int32_t>(134 - r * std::sin(a))}));
  EXPECT_EQ(east.right, (ScreenPoint{static_cast<int32_t>(120 + r * std::cos(a)),
                                     static_cast<int32_t>(134 + r * std::sin(a))}));
}

TEST(MapScaleBarTest, WholeMilesBetween100And150Pixels) {
  // 2.5 bitmap pixels per nautical mile; the 0.3 keeps the rows off whole
  // numbers so that their truncation is plain.
  MapGeoref g;
  g.neLat = 60, g.swLat = 40, g.neY = 0.3, g.swY = 3000.3;
  MapGeoref upsideDown = g;
  upsideDown.neLat = 40, upsideDown.swLat = 60;
  MapGeoref detailed = g;  // 200 pixels per mile
  detailed.swY = 240000.3;
  MapGeoref flat = g;
  flat.swY = flat.neY;
  struct Case {
    const char* what;
    MapGeoref g;
    double zoom;
    bool shown;
    int nm;
    double length;
    ScreenRect rect;
  } cases[] = {
      {"zoom 1", g, 1.0, true, 40, 100, {70, 231, 170, 245}},
      {"zoom 4", g, 4.0, true, 10, 100, {70, 231, 170, 245}},
      {"zoom 0.25: more than 50 nm", g, 0.25, false, 0, 0, {}},
      {"north down", upsideDown, 1.0, true, 40, 100, {70, 231, 170, 245}},
      {"one mile longer than 150", detailed, 1.0, true, 1, 200, {20, 231, 220, 245}},
      {"no latitude axis", flat, 1.0, false, 0, 0, {}},
      {"start-up calibration", MapGeoref{}, 1.0, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    MapScaleBar bar = ComputeMapScaleBar(c.g, c.zoom);
    EXPECT_EQ(bar.shown, c.shown) << c.what;
    if (!c.shown) continue;
    EXPECT_EQ(bar.nm, c.nm) << c.what;
    EXPECT_NEAR(bar.screenLength, c.length, 1e-9) << c.what;
    EXPECT_EQ(bar.rect, c.rect) << c.what;
    EXPECT_EQ(bar.text, "  " + std::to_string(c.nm) + " nm  ") << c.what;
  }
}

TEST(DragTest, HomeHeldOnTheChartAtZoomOne) {
  struct Case {
    int homeX, homeY;
    int expectedX, expectedY;
  } cases[] = {
      {600, 100, 500, 100},   // dragged right past the left edge
      {-400, -300, -260, -260},  // dragged past the right and bottom edges
      {120, 120, 120, 120},
  };
  for (const Case& c : cases) {
    int hx = c.homeX, hy = c.homeY;
    HoldHomeOnChart(500, 500, 1000, 1000, &hx, &hy);
    EXPECT_EQ(hx, c.expectedX);
    EXPECT_EQ(hy, c.expectedY);
  }
}

TEST(DragTest, CalibrationDragMovesTheChartUnderTheMarker) {
  struct Case {
    const char* what;
    int x, y;
    int32_t width, height;
    int32_t centreX, centreY;
    int markerX, markerY;
  } cases[] = {
      {"chart follows the stylus", 50, 70, 900, 700, 170, 150, 50, 70},
      {"held at the top-left", 200, 200, 900, 700, 120, 120, 0, 0},
      {"held at the bottom-right", -2000, -2000, 900, 700, 780, 580, 240, 240},
      // Narrower and lower than the view: x ends at the right edge, y at the top.
      {"small chart", 200, 200, 200, 200, 80, 120, 240, 0},
  };
  const CalibrationPress press{100, 100, 120, 120};
  for (const Case& c : cases) {
    int32_t cx = 0, cy = 0;
    int mx = 0, my = 0;
    CalibrationDragMove(press, c.x, c.y, c.width, c.height, &cx, &cy, &mx, &my);
    EXPECT_EQ(cx, c.centreX) << c.what;
    EXPECT_EQ(cy, c.centreY) << c.what;
    EXPECT_EQ(mx, c.markerX) << c.what;
    EXPECT_EQ(my, c.markerY) << c.what;
  }
  // A tap after the chart moved by (50, 30): window point (10, 24) is bitmap
  // pixel (170 - 120 + 10, 150 - 120 + 24 - 14).
  int32_t cx = 0, cy = 0;
  int mx = 0, my = 0;
  CalibrationDragMove(press, 50, 70, 900, 700, &cx, &cy, &mx, &my);
  int32_t px = 0, py = 0;
  TappedBitmapPixel(cx, cy, 120, 120, 10, 24, &px, &py);
  EXPECT_EQ(px, 60);
  EXPECT_EQ(py, 40);
}

TEST(RouteOnChartTest, TwoPointsPerSectorAndTheDirectLeg) {
  const MapGeoref g = SquareChart();
  auto units = [](double deg) { return static_cast<int32_t>(std::lround(deg * 6000)); };
  NavPlan plan;
  plan.push_back({units(5), units(1), units(6), units(2.004), 0, 0, "B"});
  plan.push_back({units(6), units(2.004), units(5.5), units(4), 0, 0, "C"});
  RouteOnChart r = ComputeRouteOnChart(plan, DirectToLeg{}, g);
  ASSERT_EQ(r.route.size(), 4u);
  EXPECT_EQ(r.route[0], (ScreenPoint{100, 500}));
  EXPECT_EQ(r.route[1], (ScreenPoint{200, 400}));  // 200.4 rounds down
  EXPECT_EQ(r.route[3], (ScreenPoint{400, 450}));
  EXPECT_FALSE(r.directLeg.has_value());

  DirectToLeg direct;
  direct.active = true;
  direct.directFromLat = units(4), direct.directFromLon = units(3);
  direct.directToLat = units(6), direct.directToLon = units(2.004);
  r = ComputeRouteOnChart(plan, direct, g);
  ASSERT_TRUE(r.directLeg.has_value());
  EXPECT_EQ(r.directLeg->first, (ScreenPoint{300, 600}));
  ASSERT_EQ(r.directRoute.size(), 4u);
  EXPECT_EQ(r.directRoute[0], (ScreenPoint{300, 600}));
  EXPECT_EQ(r.directRoute[1], (ScreenPoint{200, 400}));
  EXPECT_EQ(r.directRoute[2], r.route[2]);

  // A direct-to with an empty plan still draws its leg.
  r = ComputeRouteOnChart({}, direct, g);
  EXPECT_TRUE(r.route.empty());
  ASSERT_EQ(r.directRoute.size(), 2u);
  // An uncalibrated chart has no route.
  EXPECT_TRUE(ComputeRouteOnChart(plan, direct, MapGeoref{}).route.empty());
}

}  // namespace
}  // namespace glidex
