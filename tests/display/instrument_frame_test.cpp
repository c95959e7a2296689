// The instrument frame's computation: where waypoints, ticks, labels, the
// heading box and the scale bar go, and which layers a frame holds.
#include "display/instrument_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/compass_card.h"
#include "display/waypoint_layer.h"

namespace glidex {
namespace {

// The third field is the rose radius in pixels: the card's north tick lands at (120, 40), 100
// above the centre (120, 140), and the heading box and lubber mark sit just inside that top edge.
constexpr RoseGeometry kHsi{120, 140, 100};
constexpr RoseGeometry kVyra{120, 215, 193};
// Positions count 6000 units per degree, as the 2.1-degree cases below use 12600, so 1000 units
// are ten minutes of latitude, the ten nautical miles the placement cases describe.
constexpr double kLat = 300000;  // 50 degrees north
constexpr double kLon = 0;

// The range doubles as pixels per nautical mile: at range 7 a 10 nm offset moves a point 70
// pixels, and the scale bar and airspace circle below rely on the same ratio.
PolarFrame Frame(const RoseGeometry& rose, double range, double track) {
  return PolarFrame{static_cast<double>(rose.centreX), static_cast<double>(rose.centreY), range,
                    track};
}

// Only the fields the waypoint layer reads are set; screen positions keep their defaults until
// ApplyScreenPositions writes them.
NavArrayEntry Entry(const char* name, const char* ident, int32_t lat, int32_t lon, int32_t type) {
  NavArrayEntry e;
  e.name.Assign(name);
  e.ident.Assign(ident);
  e.lat = lat;
  e.lon = lon;
  e.type = type;
  return e;
}

NavArrays Arrays(std::vector<NavArrayEntry> entries) {
  NavArrays a;
  a.entries = std::move(entries);
  return a;
}

// ---- waypoint layer ----

TEST(WaypointLayerTest, PlacesTheSymbolsTopLeftInTheTrackUpFrame) {
  struct Case {
    const char* what;
    double track;
    int32_t dLat, dLon;  // from the aircraft, position units
    ScreenPoint topLeft;
  };
  // Each top-left is the projected point less 5 in x and y; at range 7, 10 nm north is 70 pixels
  // from the aircraft at (120, 140), so track 0 gives (115, 65) and track 90 turns north to the
  // left, (45, 135).
  const Case cases[] = {
      {"10 nm dead ahead", 0, 1000, 0, {115, 65}},
      {"10 nm north, flying east: on the left", 90, 1000, 0, {45, 135}},
      {"10 nm north, flying south: below", 180, 1000, 0, {115, 205}},
      {"at the aircraft", 0, 0, 0, {115, 135}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NavArrays arrays =
        Arrays({Entry("X", "X", static_cast<int32_t>(kLat) + c.dLat, c.dLon, 1)});
    const auto placed = PlaceNavWaypoints(arrays, kLat, kLon, Frame(kHsi, 7, c.track));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].topLeft, c.topLeft);
  }
}

TEST(WaypointLayerTest, RejectsWaypointsOutsideTwoDegreesOfLatitudeAndOneAndAHalfOfLongitude) {
  struct Case {
    const char* what;
    int32_t dLat, dLon;
    bool drawn;
  };
  // The window is two degrees of latitude inclusive and a degree and a half of longitude either
  // way; the boundary case at exactly 12000 units is still drawn.
  const Case cases[] = {
      {"2.1 degrees north", 12600, 0, false},      {"2.1 degrees south", -12600, 0, false},
      {"exactly 2 degrees north", 12000, 0, true}, {"1.6 degrees east", 0, 9600, false},
      {"1.4 degrees west", 0, -8400, true},
  };
  for (const Case& c : cases) {
    for (int range : {1, 7, 16}) {
      SCOPED_TRACE(testing::Message() << c.what << " at range " << range);
      const NavArrays arrays =
          Arrays({Entry("X", "X", static_cast<int32_t>(kLat) + c.dLat, c.dLon, 2)});
      const auto placed = PlaceNavWaypoints(arrays, kLat, kLon, Frame(kHsi, range, 0));
      // Far waypoints that pass the window still fall off the frame at the
      // larger ranges; only range 1 shows them.
      const bool expected = c.drawn && range == 1;
      EXPECT_EQ(!placed.empty(), expected);
    }
  }
}

TEST(WaypointLayerTest, LabelsTheIdentAboveBelowTypeFiveAndTheNameBelowFromIt) {
  const int32_t lat = static_cast<int32_t>(kLat) + 1000;
  const NavArrays arrays =
      Arrays({Entry("VOR ONE", "V1", lat, 0, 4), Entry("FIELD", "EGXX", lat, 0, 5),
              Entry("TOWN", "T", lat, 0, 9), Entry("NDB", "N", lat, 0, 0)});
  // Type 4 and a record of type 0 label their ident above the symbol, type 5 its name below; type
  // 9 maps to the generic symbol.
  const auto placed = PlaceNavWaypoints(arrays, kLat, kLon, Frame(kHsi, 7, 0));
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_TRUE(placed[0].labelAbove);
  // Both boxes are 52 pixels wide from x 95 around the symbol at (115, 65): the ident's 12-row box
  // ends 4 rows above the symbol, the name's 27-row box starts 11 rows below its top.
  EXPECT_EQ(placed[0].labelBox, (PixelRect{95, 49, 147, 61}));
  EXPECT_EQ(placed[0].symbol, WaypointSymbol::kType4);
  EXPECT_FALSE(placed[1].labelAbove);
  EXPECT_EQ(placed[1].labelBox, (PixelRect{95, 76, 147, 103}));
  EXPECT_EQ(placed[1].symbol, WaypointSymbol::kType5);
  EXPECT_EQ(placed[2].symbol, WaypointSymbol::kOther);
  EXPECT_TRUE(placed[3].labelAbove);  // a record without a type
  EXPECT_EQ(SymbolSize(WaypointSymbol::kType4), 10);
  EXPECT_EQ(SymbolSize(WaypointSymbol::kType5), 10);
  EXPECT_EQ(SymbolSize(WaypointSymbol::kType1), 11);
  EXPECT_EQ(SymbolSize(WaypointSymbol::kType6), 11);
}

// Non-finite latitude, longitude or track, and a finite latitude far beyond any real position,
// each yield an empty placement instead of garbage coordinates.
TEST(WaypointLayerTest, AnUnusableFixPlacesNothing) {
  const NavArrays arrays = Arrays({Entry("X", "X", 0, 0, 1)});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(PlaceNavWaypoints(arrays, nan, 0, Frame(kHsi, 7, 0)).empty());
  EXPECT_TRUE(PlaceNavWaypoints(arrays, 0, inf, Frame(kHsi, 7, 0)).empty());
  EXPECT_TRUE(PlaceNavWaypoints(arrays, 0, 0, Frame(kHsi, 7, nan)).empty());
  EXPECT_TRUE(PlaceNavWaypoints(arrays, 1e300, 0, Frame(kHsi, 7, 0)).empty());
}

TEST(WaypointLayerTest, TapsFindOnlyTheSymbolsOfTheLastFrame) {
  const int32_t lat = static_cast<int32_t>(kLat);
  // Drawn before: a stale position that the new frame must wipe.
  NavArrays arrays =
      Arrays({Entry("FAR", "F", lat + 12600, 0, 1), Entry("NEAR", "N", lat + 1000, 0, 1)});
  // This stale position is exactly where NEAR will land, so a wrong hit after the new frame would
  // show that FAR kept its old coordinates.
  arrays.entries[0].screenX = 115;
  arrays.entries[0].screenY = 65;
  const auto placed = PlaceNavWaypoints(arrays, kLat, kLon, Frame(kHsi, 7, 0));
  ApplyScreenPositions(placed, &arrays);
  EXPECT_EQ(arrays.entries[0].screenX, kNotDrawn);
  EXPECT_EQ(HitTestNavArrays(arrays, 115, 65), 1);
  // Nine pixels right of NEAR's top-left already misses, which bounds the hit area on that side.
  EXPECT_EQ(HitTestNavArrays(arrays, 115 + 9, 65), -1);
  // A placement from other (larger) arrays is ignored, not written past the end.
  std::vector<PlacedWaypoint> foreign(1);
  foreign[0].index = 5;
  // Applying a placement list first wipes every entry's position, so even though index 5 is
  // skipped, NEAR is no longer hittable afterwards.
  ApplyScreenPositions(foreign, &arrays);
  EXPECT_EQ(HitTestNavArrays(arrays, 115, 65), -1);
}

// ---- compass card ----

const CompassTick* Labelled(const std::vector<CompassTick>& ticks, const std::string& label) {
  // Only long ticks carry labels, so short ticks with an empty label can never match.
  for (const CompassTick& t : ticks)
    if (t.isLong && t.label == label) return &t;
  return nullptr;
}

TEST(CompassCardTest, TheMagneticTrackReadsAtTheTopAndHeadingsRunClockwise) {
  struct Case {
    double track;
    const char* label;
    ScreenPoint outer;
  };
  // Cardinal headings are labelled by letter and the others by heading in tens, so 30 reads "3"
  // and 330 reads "33" at the top when flown as the track.
  const Case cases[] = {
      {0, "N", {120, 40}},   {0, "E", {220, 140}}, {0, "S", {120, 240}},
      {0, "W", {20, 140}},   {90, "N", {20, 140}}, {90, "E", {120, 40}},
      {270, "W", {120, 40}}, {30, "3", {120, 40}}, {330, "33", {120, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "track " << c.track << " label " << c.label);
    const auto ticks = CompassTicks(kHsi, c.track);
    const CompassTick* t = Labelled(ticks, c.label);
    ASSERT_NE(t, nullptr);
    // Truncation may pull a point one pixel towards the centre.
    EXPECT_NEAR(t->outer.x, c.outer.x, 1);
    EXPECT_NEAR(t->outer.y, c.outer.y, 1);
  }
}

TEST(CompassCardTest, TicksStartAtTheWholeDegreeOfTheTrackWithEveryThirdLong) {
  // The fractional track is dropped to 123 before the first tick, so ticks run 123, 133 and on in
  // 10-degree steps through 483.
  const auto ticks = CompassTicks(kHsi, 123.7);
  ASSERT_EQ(ticks.size(), 37u);  // 123, 133, ... 483: one full turn and back to the start
  const double a = 123 * std::acos(-1.0) / 180;
  EXPECT_EQ(ticks[0].outer,
            (ScreenPoint{static_cast<int32_t>(std::trunc(120 - 100 * std::cos(a))),
                         static_cast<int32_t>(std::trunc(140 + 100 * std::sin(a)))}));
  // The tick's heading field steps down by 10 per tick and wraps, so tick 28 is 270 minus 280,
  // which becomes 350.
  EXPECT_EQ(ticks[0].heading, 270);
  EXPECT_FALSE(ticks[0].isLong);
  EXPECT_EQ(ticks[1].heading, 260);
  EXPECT_EQ(ticks[28].heading, 350);
  for (size_t k = 0; k < ticks.size(); ++k) {
    SCOPED_TRACE(k);
    // Tick 0 is short even though 0 is a multiple of three; from there every third tick is long,
    // 20 pixels against 10.
    EXPECT_EQ(ticks[k].isLong, k > 0 && k % 3 == 0);
    const ScreenPoint d{ticks[k].outer.x - ticks[k].inner.x, ticks[k].outer.y - ticks[k].inner.y};
    const double length = std::hypot(d.x, d.y);
    EXPECT_NEAR(length, ticks[k].isLong ? 20 : 10, 1.5);
  }
  EXPECT_EQ(ticks[36].label, "W");
  // Labels centred +-25 x +-8 around the point 28 pixels inside the circle.
  EXPECT_EQ(ticks[3].labelBox.Width(), 50);
  EXPECT_EQ(ticks[3].labelBox.Height(), 16);
}

TEST(CompassCardTest, HeadingBoxCircleAircraftAndLubberMark) {
  // Headings are rounded, then padded to three digits between spaces; NaN reads as zero rather
  // than failing.
  EXPECT_EQ(HeadingBoxText(123.7), " 124 ");
  EXPECT_EQ(HeadingBoxText(0), " 000 ");
  EXPECT_EQ(HeadingBoxText(7.2), " 007 ");
  EXPECT_EQ(HeadingBoxText(std::numeric_limits<double>::quiet_NaN()), " 000 ");
  // The 50 by 20 box is centred on x 120 and starts 4 rows below the circle's top: 140 minus 100
  // plus 4 for HSI, 215 minus 193 plus 4 for VYRA.
  EXPECT_EQ(HeadingBoxRect(kHsi), (PixelRect{95, 44, 145, 64}));
  EXPECT_EQ(HeadingBoxRect(kVyra), (PixelRect{95, 26, 145, 46}));

  const auto circle = CompassCircle(kHsi);
  ASSERT_EQ(circle.size(), 360u);
  // Circle point 0 is the left edge and point 90 the bottom, one point per degree.
  EXPECT_EQ(circle[0], (ScreenPoint{20, 140}));
  EXPECT_EQ(circle[90], (ScreenPoint{120, 240}));

  const auto plane = AircraftPolygon(kVyra);
  EXPECT_EQ(plane.front(), (ScreenPoint{122, 208}));
  // The polygon closes on itself, so its first and last points match.
  EXPECT_EQ(plane.front(), plane.back());
  EXPECT_EQ(plane[8], (ScreenPoint{115, 227}));
  const auto lubber = LubberMark(kHsi);
  EXPECT_EQ(lubber[0], (ScreenPoint{113, 46}));
  // The mark's apex sits 2 pixels above the circle's top row at 40.
  EXPECT_EQ(lubber[2], (ScreenPoint{120, 38}));
}

// ---- scale bar, lat-long window ----

TEST(InstrumentScaleBarTest, TheBarStandsForTheFirstTenMultipleReachingOneHundredPixels) {
  struct Case {
    int range, nm, width, x;
    const char* text;
  };
  // Width is nm times range, centred on x 120: range 7 needs 20 nm for 140 pixels, x 50; range 13
  // takes 10 nm, 130 pixels, x 55; range 0 is drawn like range 1.
  const Case cases[] = {
      {7, 20, 140, 50, "20nm"}, {16, 10, 160, 40, "10nm"}, {1, 100, 100, 70, "100nm"},
      {4, 30, 120, 60, "30nm"}, {13, 10, 130, 55, "10nm"}, {0, 100, 100, 70, "100nm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const ScaleBar s = InstrumentScaleBar(c.range);
    EXPECT_EQ(s.nm, c.nm);
    EXPECT_EQ(s.bar, (PixelRect{c.x, 233, c.x + c.width, 245}));
    EXPECT_EQ(s.text, c.text);
  }
}

TEST(InstrumentFrameTest, TheLatLongWindowFollowsTheGeometry) {
  EXPECT_EQ(LatLongWindowOrigin(kHsi), (ScreenPoint{42, 24}));
  EXPECT_EQ(LatLongWindowOrigin(kVyra), (ScreenPoint{42, 52}));
  // Only the row follows the geometry; the window always starts at x 42 in these cases.
  EXPECT_EQ(LatLongWindowOrigin(RoseGeometry{120, 220, 200}), (ScreenPoint{42, 44}));
}

TEST(WaypointLayerTest, LabelsLieCentredOnTheirBoxAboveOrBelowTheSymbol) {
  PlacedWaypoint ident;
  ident.labelAbove = true;
  ident.labelBox = {95, 49, 147, 61};
  // An ident is centred on its box and bottom-aligned: centre x 121, bottom 61, so a 20 by 10
  // label spans 111 to 131 and 51 to 61.
  EXPECT_EQ(LabelRect(ident, {20, 10}), (PixelRect{111, 51, 131, 61}));
  PlacedWaypoint name = ident;
  name.labelAbove = false;
  name.labelBox = {95, 76, 147, 103};
  // A name is drawn from its box's top-left corner, so a 52 by 24 label fills 95 to 147 and 76 to
  // 100.
  EXPECT_EQ(LabelRect(name, {52, 24}), (PixelRect{95, 76, 147, 100}));
}

TEST(WaypointLayerTest, KeepsOnlyLabelsThatOverlapNoLabelKeptBeforeThem) {
  // The clip spans rows 21 to 248, between the top and bottom data strips.
  const PixelRect clip{0, 21, 240, 248};
  const struct Case {
    const char* what;
    std::vector<PixelRect> rects;
    std::vector<bool> empty;
    std::vector<bool> keep;
  } cases[] = {
      {"apart", {{0, 30, 20, 40}, {30, 30, 50, 40}}, {false, false}, {true, true}},
      {"edge to edge", {{0, 30, 20, 40}, {20, 30, 40, 40}}, {false, false}, {true, true}},
      {"overlapping: the later one goes",
       {{0, 30, 20, 40}, {10, 35, 30, 45}, {25, 40, 45, 50}},
       {false, false, false},
       {true, false, true}},
      {"stacked on one point", {{5, 50, 40, 60}, {5, 50, 40, 60}, {5, 50, 40, 60}},
       {false, false, false}, {true, false, false}},
      {"an empty label blocks nothing", {{0, 30, 20, 40}, {0, 30, 20, 40}}, {true, false},
       {false, true}},
      {"under a data strip", {{0, 5, 20, 21}, {0, 248, 20, 260}, {0, 240, 20, 250}},
       {false, false, false}, {false, false, true}},
  };
  // Earlier labels win: only kept labels block later ones, rectangles that merely share an edge do
  // not overlap, empty labels are never kept or blocking, and a label needs some part inside the
  // clip.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeepLabels(c.rects, c.empty, clip), c.keep);
  }
}

// ---- the whole frame ----

class ComposeTest : public ::testing::Test {
 protected:
  ComposeTest() {
    in.fix.latitude = kLat;
    in.fix.longitude = kLon;
    in.fix.groundSpeed = 100;
    in.fix.positionText = "  N50°00.000 E000°00.000 ";
    in.rose = kHsi;
    in.range = 7;
    in.plan = &plan;
    in.arrays = &arrays;
    in.airspace = &airspace;
    // The one sector runs from 5 nm to 12 nm north of the aircraft, so its start lands 35 pixels
    // above the centre at range 7.
    plan.push_back(
        {static_cast<int32_t>(kLat) + 500, 0, static_cast<int32_t>(kLat) + 1200, 0, 0, 0, "NORTH"});
    // FAR lies 2.1 degrees north, outside the lat-long window, so only AHEAD can be placed.
    arrays = Arrays({Entry("AHEAD", "AHD", static_cast<int32_t>(kLat) + 1000, 0, 1),
                     Entry("FAR", "FAR", static_cast<int32_t>(kLat) + 12600, 0, 1)});
    AirspaceRecord circle;
    circle.kind = AirspaceKind::kCircle;
    circle.type = "CIRCLE";
    circle.latitude = static_cast<int32_t>(kLat);
    // A 5 nm radius at 7 pixels per nautical mile gives a 70-pixel-wide circle.
    circle.radius = 5;
    airspace.push_back(circle);
  }
  InstrumentFrameInputs in;
  NavPlan plan;
  NavArrays arrays;
  std::vector<AirspaceRecord> airspace;
};

TEST_F(ComposeTest, HoldsEveryLayerForTheFixAndTheSettings) {
  in.fix.magTrack = 123.7;
  in.showLatLong = true;
  in.showScale = true;
  in.invalidSignal = true;
  const InstrumentFrameModel m = ComposeInstrumentFrame(in);
  // The expected values all follow from the fixture: the 37 ticks from a track of 123.7, heading
  // text " 124 ", and a 20 nm scale bar at range 7.
  ASSERT_EQ(m.airspace.size(), 1u);  // a 5 nm circle at range 7: 70 x 70
  EXPECT_EQ(m.airspace[0].points[1].x - m.airspace[0].points[0].x, 70);
  ASSERT_EQ(m.waypoints.size(), 1u);
  EXPECT_EQ(m.waypoints[0].label, "AHD");
  EXPECT_EQ(m.waypoints[0].place.topLeft, (ScreenPoint{115, 65}));
  ASSERT_EQ(m.nav.route.size(), 2u);
  EXPECT_EQ(m.nav.route[0], (ScreenPoint{120, 105}));
  EXPECT_EQ(m.boxes.name, "NORTH");
  EXPECT_EQ(m.headingText, " 124 ");
  EXPECT_EQ(m.ticks.size(), 37u);
  EXPECT_TRUE(m.showLatLong);
  EXPECT_EQ(m.latLongWindow, (PixelRect{42, 24, 200, 40}));
  EXPECT_EQ(m.positionText, in.fix.positionText);
  EXPECT_TRUE(m.showScale);
  EXPECT_EQ(m.scale.text, "20nm");
  EXPECT_TRUE(m.invalidSignal);
}

TEST_F(ComposeTest, LeavesOutWhatIsSwitchedOffOrMissing) {
  in.showAirspace = false;
  InstrumentFrameModel m = ComposeInstrumentFrame(in);
  EXPECT_TRUE(m.airspace.empty());
  EXPECT_FALSE(m.showLatLong);
  EXPECT_FALSE(m.showScale);
  EXPECT_FALSE(m.invalidSignal);

  in.plan = nullptr;
  in.arrays = nullptr;
  in.airspace = nullptr;
  in.showAirspace = true;
  // Null plan, arrays and airspace are accepted and just empty their layers.
  m = ComposeInstrumentFrame(in);
  EXPECT_TRUE(m.waypoints.empty());
  EXPECT_TRUE(m.nav.route.empty());
  EXPECT_TRUE(m.boxes.name.empty());
  EXPECT_EQ(m.circle.size(), 360u);  // the card is always there
}

TEST_F(ComposeTest, TargetsTheSnapshotsSectorAndNeverMovesOn) {
  // The first sector's end lies behind the aircraft: composing the frame
  // still targets it, as often as it is composed; the navigation step alone
  // moves on.
  plan.insert(plan.begin(), {static_cast<int32_t>(kLat) - 900, 0, static_cast<int32_t>(kLat) - 200,
                             0, 0, 0, "BEHIND"});
  // Composing twice checks that the frame reads activeSector without advancing it, even when the
  // sector is already passed.
  for (int paint = 0; paint < 2; ++paint)
    EXPECT_EQ(ComposeInstrumentFrame(in).boxes.name, "BEHIND");
  in.activeSector = 1;
  EXPECT_EQ(ComposeInstrumentFrame(in).boxes.name, "NORTH");
}

TEST_F(ComposeTest, CrowdedLabelsAreLeftOutButEverySymbolStays) {
  const int32_t ahead = static_cast<int32_t>(kLat) + 300;
  // All four symbols share one point 3 nm ahead; types 5 to 7 show names below and type 1 its
  // ident above.
  arrays = Arrays({Entry("FIRST FIELD", "F1", ahead, 0, 5), Entry("SECOND FIELD", "F2", ahead, 0, 6),
                   Entry("THIRD FIELD", "F3", ahead, 0, 7), Entry("BEACON", "BCN", ahead, 0, 1)});
  std::vector<std::pair<std::string, bool>> measured;
  in.measureLabel = [&measured](const std::string& text, bool wrapped) {
    measured.emplace_back(text, wrapped);
    return LabelSize{40, 24};
  };
  const InstrumentFrameModel m = ComposeInstrumentFrame(in);
  ASSERT_EQ(m.waypoints.size(), 4u);
  EXPECT_TRUE(m.waypoints[0].labelShown);
  EXPECT_FALSE(m.waypoints[1].labelShown);
  EXPECT_FALSE(m.waypoints[2].labelShown);
  EXPECT_TRUE(m.waypoints[3].labelShown);  // the ident above the symbols is clear of the names
  EXPECT_EQ(m.waypoints[0].labelRect, LabelRect(m.waypoints[0].place, {40, 24}));
  // Every label is measured even when later dropped: names wrapped, idents not, in entry order.
  ASSERT_EQ(measured.size(), 4u);
  EXPECT_EQ(measured[0], (std::pair<std::string, bool>{"FIRST FIELD", true}));
  EXPECT_EQ(measured[3], (std::pair<std::string, bool>{"BCN", false}));

  // Without a measure the sizes are estimated, with the same outcome.
  in.measureLabel = nullptr;
  const InstrumentFrameModel estimated = ComposeInstrumentFrame(in);
  EXPECT_TRUE(estimated.waypoints[0].labelShown);
  EXPECT_FALSE(estimated.waypoints[1].labelShown);
}

TEST_F(ComposeTest, WaypointsUnderTheBottomStripAreLeftOut) {
  // 17 nm behind at range 7: the symbol at row 254, its name below it, all
  // under the bottom data strip; an ident above such a symbol still shows.
  const int32_t behind = static_cast<int32_t>(kLat) - 1700;
  // HIDDEN's symbol and name below lie wholly under row 248, so the whole waypoint is dropped;
  // SHOWN keeps its symbol because its ident box above reaches into the clip.
  arrays = Arrays({Entry("HIDDEN", "HID", behind, 0, 5), Entry("SHOWN", "SHN", behind, 0, 1)});
  const InstrumentFrameModel m = ComposeInstrumentFrame(in);
  EXPECT_EQ(m.layerClip, (PixelRect{0, 21, 240, 248}));
  ASSERT_EQ(m.waypoints.size(), 1u);
  EXPECT_EQ(m.waypoints[0].label, "SHN");
  EXPECT_EQ(m.waypoints[0].place.topLeft.y, 254);
}

}  // namespace
}  // namespace glidex
