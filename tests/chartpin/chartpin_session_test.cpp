// The desktop calibration program's rules without a window: view size and
// dragging, the calibration sequence, the typed positions it refuses, the
// read-back check and the world file.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "chartpin/calibration_core.h"
#include "chartpin/chartpin_session.h"
#include "chartpin/coordinate_entry.h"
#include "maps/map_georef.h"
#include "maps/world_file.h"

namespace glidex {
namespace {

// A session over a bitmap of bw x bh shown in a view of vw x vh.
ChartpinSession Session(int32_t bw, int32_t bh, int32_t vw, int32_t vh) {
  // The largest view is fixed at 640 x 433 here, so view sizes and centres do not depend on a
  // window.
  ChartpinSession s;
  s.largestViewWidth = 640;
  s.largestViewHeight = 433;
  MapOpened(&s, "/maps/chart.bmp", "chart.bmp", bw, bh);
  ViewSized(&s, vw, vh);
  return s;
}

TEST(ChartpinSessionTest, TheViewIsTheBitmapUpToTheLargestView) {
  ChartpinSession s = Session(900, 700, 640, 433);
  // Each dimension is the smaller of the bitmap's and the largest view's. For example, 2000 x 100
  // gives 640 wide and 100 high.
  EXPECT_EQ(ViewSizeForBitmap(s, 900, 700), (PixelPoint{640, 433}));
  EXPECT_EQ(ViewSizeForBitmap(s, 300, 200), (PixelPoint{300, 200}));
  EXPECT_EQ(ViewSizeForBitmap(s, 2000, 100), (PixelPoint{640, 100}));
  // The top-left corner shows after loading.
  EXPECT_EQ(s.cx, 320);
  EXPECT_EQ(s.cy, 216);
  EXPECT_EQ(ClickedPixel(s, 0, 0), (PixelPoint{0, 0}));
  EXPECT_TRUE(s.calibrateEnabled);
}

TEST(ChartpinSessionTest, DraggingIsClampedToTheBitmap) {
  const struct {
    const char* what;
    int32_t bw, bh, vw, vh;
    PixelPoint press, to, centre;
  } cases[] = {
      {"inside", 900, 700, 640, 433, {300, 200}, {250, 150}, {370, 266}},
      {"past the left and top", 900, 700, 640, 433, {300, 200}, {400, 300}, {320, 216}},
      {"past the right and bottom", 900, 700, 640, 433, {300, 200}, {-500, -500}, {580, 484}},
      // A bitmap no larger than the view cannot move at all.
      {"small, even", 300, 200, 300, 200, {100, 100}, {0, 0}, {150, 100}},
      {"small, even, other way", 300, 200, 300, 200, {100, 100}, {299, 199}, {150, 100}},
      // An odd size: the right bound wins in x, the top bound in y.
      {"small, odd, left", 301, 201, 301, 201, {100, 100}, {0, 0}, {151, 101}},
      {"small, odd, right", 301, 201, 301, 201, {100, 100}, {200, 200}, {150, 100}},
      {"narrow and tall", 300, 1000, 300, 433, {100, 300}, {50, 100}, {150, 416}},
  };
  // In "inside", the drag from 300,200 to 250,150 moves the view 50 pixels right and down, from
  // 320,216 to 370,266. The "past" cases clamp at 320,216 or at 580,484 (900 - 320 and 700 - 216).
  // In "narrow and tall", x stays at 150 and y moves 200, from 216 to 416.
  for (const auto& c : cases) {
    ChartpinSession s = Session(c.bw, c.bh, c.vw, c.vh);
    PressAt(&s, c.press.x, c.press.y);
    DragTo(&s, c.to.x, c.to.y);
    EXPECT_EQ((PixelPoint{s.cx, s.cy}), c.centre) << c.what;
  }
}

TEST(ChartpinSessionTest, CalibrationVisitsTheCornersInOrder) {
  ChartpinSession s = Session(900, 700, 640, 433);
  EXPECT_FALSE(PendingCorner(s));
  StartCalibration(&s);
  ASSERT_EQ(PendingCorner(s), Corner::kNorthEast);
  // 580 is 900 - 320, the centre that shows the bitmap's right edge.
  EXPECT_EQ((PixelPoint{s.cx, s.cy}), (PixelPoint{580, 216}));  // top-right corner
  // With the view's left edge at 580 - 320 = 260, view x 576 is bitmap x 836.
  EXPECT_EQ(ClickedPixel(s, 576, 45), (PixelPoint{836, 45}));
  const std::array<PixelPoint, 3> ne{{{480, 0}, {480, 160}, {640, 160}}};
  // The marker is a 160-pixel square drawn into the view's top-right corner, and at the
  // bottom-left for the south-west corner, where 273 = 433 - 160.
  EXPECT_EQ(CornerMarker(s, Corner::kNorthEast), ne);

  EXPECT_EQ(EnterPoint(&s, {836, 45}, 50.9, -1.0), PointOutcome::kSouthWestNext);
  ASSERT_EQ(PendingCorner(s), Corner::kSouthWest);
  // 484 = 700 - 216. The view's top edge is then 484 - 216 = 268, so view y 377 is bitmap y 645.
  EXPECT_EQ((PixelPoint{s.cx, s.cy}), (PixelPoint{320, 484}));  // bottom-left corner
  EXPECT_EQ(ClickedPixel(s, 76, 377), (PixelPoint{76, 645}));
  const std::array<PixelPoint, 3> sw{{{0, 273}, {160, 273}, {160, 433}}};
  EXPECT_EQ(CornerMarker(s, Corner::kSouthWest), sw);

  EXPECT_EQ(EnterPoint(&s, {76, 645}, 50.5, -1.6), PointOutcome::kBothEntered);
  EXPECT_EQ(s.northEast.x, 836);
  EXPECT_EQ(s.southWest.latitude, 50.5);
  EndCalibration(&s);
  EXPECT_FALSE(PendingCorner(s));
  EXPECT_FALSE(s.northEastDone || s.southWestDone);
  EXPECT_EQ(s.state, ChartpinState::kViewing);
}

TEST(ChartpinSessionTest, PointsOnOneRowOrColumnRestartAtTheNorthEastCorner) {
  // The first south-west point shares the north-east point's column (836), and the second shares
  // its row (45).
  for (PixelPoint sw : {PixelPoint{836, 600}, PixelPoint{76, 45}}) {
    ChartpinSession s = Session(900, 700, 640, 433);
    StartCalibration(&s);
    EnterPoint(&s, {836, 45}, 50.9, -1.0);
    EXPECT_EQ(EnterPoint(&s, sw, 50.5, -1.6), PointOutcome::kSameRowOrColumn);
    EXPECT_EQ(PendingCorner(s), Corner::kNorthEast);
    EXPECT_FALSE(s.northEastDone || s.southWestDone);
    EXPECT_EQ((PixelPoint{s.cx, s.cy}), (PixelPoint{580, 216}));
  }
}

TEST(ChartpinSessionTest, PromptsDifferOnlyInTheirFirstLetter) {
  EXPECT_EQ(PromptFor(Corner::kNorthEast).text, "Click on a known point within the rectangle");
  EXPECT_EQ(PromptFor(Corner::kSouthWest).text, "click on a known point within the rectangle");
  EXPECT_EQ(PromptFor(Corner::kNorthEast).caption, "NE calibration");
  EXPECT_EQ(PromptFor(Corner::kSouthWest).caption, "SW calibration");
}

TEST(ChartpinSessionTest, TargetCircleTruncatesTowardsZero) {
  const std::vector<PixelPoint> c = TargetCircle(100, 50);
  ASSERT_EQ(c.size(), 360u);
  EXPECT_EQ(c[0], (PixelPoint{92, 50}));
  EXPECT_EQ(c[90], (PixelPoint{100, 58}));
  EXPECT_EQ(c[180], (PixelPoint{108, 50}));
  EXPECT_EQ(c[45], (PixelPoint{94, 55}));  // 100 - 5.657, 50 + 5.657
  // Near the origin truncation goes towards zero, not down.
  EXPECT_EQ(TargetCircle(3, 3)[0], (PixelPoint{-5, 3}));
}

TEST(CoordinateEntryFaultTest, RefusesPositionsOffTheEarth) {
  const struct {
    const char* latD;
    const char* latM;
    const char* lonD;
    const char* lonM;
    bool refused;
  } cases[] = {
      {"90", "0", "180", "0", false},  {"89", "59.99", "179", "59.99", false},
      {"90", "0.01", "0", "0", true},  {"91", "", "0", "", true},
      {"0", "", "180", "0.5", true},   {"181", "", "0", "", true},
      {"50", "60", "1", "0", true},    {"50", "0", "1", "75", true},
      {"50", "-5", "1", "0", true},    {"", "", "", "", false},
  };
  for (const auto& c : cases) {
    CoordinateEntry e;
    e.latDegrees = c.latD, e.latMinutes = c.latM, e.lonDegrees = c.lonD, e.lonMinutes = c.lonM;
    EXPECT_EQ(!CoordinateEntryFault(e).empty(), c.refused) << c.latD << " " << c.latM << " / "
                                                           << c.lonD << " " << c.lonM;
  }
}

// The demo chart to calibrate: 900 x 700, 1140 px per degree of longitude,
// 1800 per degree of latitude, top-left corner at 50 56.5'N 1 44'W.
MapGeoref SolentGeoref() {
  Calibration cal;
  // The Solent reference points: 50 55'N 1 0'W at pixel 836,45 and 50 35'N 1 40'W at 76,645.
  EXPECT_EQ(BuildCalibration({836, 45, 50 + 55 / 60.0, -1.0}, {76, 645, 50 + 35 / 60.0, -(1 + 40 / 60.0)},
                             900, 700, "Solent.bmp", &cal),
            CalibrationStatus::kOk);
  return cal.georef;
}

TEST(ChartpinReadBackTest, BothPointsMustLandOnTheirPixels) {
  const CalibrationPoint ne{836, 45, 50 + 55 / 60.0, -1.0};
  const CalibrationPoint sw{76, 645, 50 + 35 / 60.0, -(1 + 40 / 60.0)};
  std::string detail;
  MapGeoref g = SolentGeoref();
  EXPECT_TRUE(ReadBackMatches(g, ne, sw, &detail)) << detail;
  MapGeoref shifted = g;
  // Moving the stored south-west pixel by 2 makes that point miss its pixel, and the detail must
  // name the south-west point.
  shifted.swX += 2;  // a file that was changed after writing
  EXPECT_FALSE(ReadBackMatches(shifted, ne, sw, &detail));
  EXPECT_NE(detail.find("south-west"), std::string::npos) << detail;
  MapGeoref broken = g;
  // Giving both points one x makes the scale unusable, so the read-back must fail rather than
  // divide by zero.
  broken.neX = broken.swX;
  EXPECT_FALSE(ReadBackMatches(broken, ne, sw, &detail));
}

TEST(WorldFileTest, NamesAndValues) {
  // The world file's extension is the first and last letters of the bitmap's extension followed by
  // "w", in lowercase: bmp gives bpw, png gives pgw, tiff gives tfw.
  EXPECT_EQ(WorldFilePath("/maps/chart.bmp"), "/maps/chart.bpw");
  EXPECT_EQ(WorldFilePath("/maps/chart.png"), "/maps/chart.pgw");
  EXPECT_EQ(WorldFilePath("/maps/Chart.BMP"), "/maps/Chart.bpw");
  EXPECT_EQ(WorldFilePath("/maps/chart.tiff"), "/maps/chart.tfw");
  // A path with no extension, where the only dot is in a folder name, or with a one-letter
  // extension gets no world file name.
  EXPECT_EQ(WorldFilePath("/maps.v1/chart"), "");
  EXPECT_EQ(WorldFilePath("/maps/chart.b"), "");

  std::istringstream in(WorldFileText(SolentGeoref()));
  double v[6];
  for (double& x : v) ASSERT_TRUE(in >> x);
  // Pixel width and height in degrees, two zero rotation terms, then the centre of the top-left
  // pixel. That centre is half a pixel inside the corner at 1 44'W, 50 56.5'N.
  const double expected[6] = {1 / 1140.0, 0, 0, -1 / 1800.0, -(1 + 44 / 60.0) + 0.5 / 1140,
                              50 + 56.5 / 60 - 0.5 / 1800};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-11) << "line " << i + 1;

  MapGeoref degenerate;
  // A default georef has no usable scale, so it produces no text.
  EXPECT_EQ(WorldFileText(degenerate), "");
}

// The world file Chartpin writes registers the chart where its calibration
// placed it: every pixel keeps its position.
TEST(WorldFileTest, ReadBackGivesTheSamePositions) {
  const MapGeoref written = SolentGeoref();
  MapGeoref read;
  std::string why;
  ASSERT_TRUE(GeorefFromWorldFile(WorldFileText(written), 900, 700, &read, &why)) << why;
  // The points checked are the centre of the first pixel, the two reference pixels and the centre
  // of the last pixel.
  for (auto [x, y] : {std::pair{0.5, 0.5}, std::pair{836.0, 45.0}, std::pair{76.0, 645.0},
                      std::pair{899.5, 699.5}}) {
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    ASSERT_TRUE(PixelToPosition(written, x, y, &lat1, &lon1));
    ASSERT_TRUE(PixelToPosition(read, x, y, &lat2, &lon2));
    EXPECT_NEAR(lat2, lat1, 1e-9) << x << "," << y;
    EXPECT_NEAR(lon2, lon1, 1e-9) << x << "," << y;
  }
  EXPECT_NEAR(read.pixelsPerDegLon, written.pixelsPerDegLon, 1e-6);
}

}  // namespace
}  // namespace glidex
