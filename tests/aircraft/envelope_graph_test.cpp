/*
 * Tests the envelope graph: the labels, axes and grid built from an aircraft's graph scale, the
 * mapping of arm and weight to pixels, the loaded-point cross, and the inside check against the
 * envelope polygon. On the plan fixture's store it also tests the graph setup dialog and the
 * envelope point list. The plotting area runs from x 50 to 200 and y 10 to 110, so arm maps across
 * 150 pixels and weight down 100, with the highest weight at the top. Values off the scale map
 * beyond the area instead of being clipped.
 */
#include "aircraft/envelope_graph.h"

#include <cmath>

#include "aircraft/envelope_setup.h"
#include "planning/plan_fixture.h"

namespace glidex {
namespace {

// Only the graph bounds and units are set; every other field keeps its default.
AircraftRecord Scaled(double armMin, double armMax, double weightMin, double weightMax,
                      int16_t wbUnits = 1) {
  AircraftRecord a;
  a.graphArmMin = armMin;
  a.graphArmMax = armMax;
  a.graphWeightMin = weightMin;
  a.graphWeightMax = weightMax;
  a.wbUnits = wbUnits;
  return a;
}

// The weight labels (boxes at left 1) keyed by their box's top, or the arm
// labels (boxes at top 113) keyed by their box's left.
std::vector<std::pair<int32_t, std::string>> Labels(const EnvelopeGraph& g, bool arm) {
  std::vector<std::pair<int32_t, std::string>> out;
  for (const auto& l : g.labels) {
    if (arm && l.box.top == 113) out.push_back({l.box.left, l.text});
    if (!arm && l.box.left == 1) out.push_back({l.box.top, l.text});
  }
  return out;
}

using Placed = std::vector<std::pair<int32_t, std::string>>;

TEST(EnvelopeGraph, LabelsRunAlongBothAxes) {
  // Arm minimum 34.0, interval 2.8; weight minimum 1500, interval 180.
  AircraftRecord a = Scaled(34.0, 34.0 + 5 * 2.8, 1500, 1500 + 5 * 180);
  // The maximum is the minimum plus five intervals: 34.0 + 14.0 = 48.0, which gives six labels.
  EXPECT_DOUBLE_EQ(a.graphArmMax, 48.0);
  EnvelopeGraph g = BuildEnvelopeGraph(a, {}, false);
  // Arm labels are placed every 30 pixels from box left 35. Weight labels are placed every 20
  // pixels from box top 0, running from the maximum down to the minimum.
  EXPECT_EQ(Labels(g, true), (Placed{{35, "34.0"}, {65, "36.8"}, {95, "39.6"},
                                     {125, "42.4"}, {155, "45.2"}, {185, "48.0"}}));
  EXPECT_EQ(Labels(g, false), (Placed{{0, "2400"}, {20, "2220"}, {40, "2040"},
                                      {60, "1860"}, {80, "1680"}, {100, "1500"}}));
  EXPECT_EQ(g.axes, (std::vector<GraphPoint>{{50, 10}, {50, 110}, {200, 110}}));
  EXPECT_EQ(g.gridFrame, (std::vector<GraphPoint>{{50, 10}, {200, 10}, {200, 110}}));
  EXPECT_EQ(g.gridLines.size(), 9u);
  EXPECT_TRUE(g.envelope.empty());  // no points: axes, labels and grid only
}

TEST(EnvelopeGraph, WideArmLabelsLeaveTheirNeighboursOut) {
  struct Case {
    double armMin, interval;
    Placed expected;
  } cases[] = {
      // 105.0 and 115.0 (boxes 95 and 155) give way; 95.0 is narrow and stays.
      {95, 5, {{35, "95.0"}, {65, "100.0"}, {125, "110.0"}, {185, "120.0"}}},
      {100, 1, {{65, "101.0"}, {125, "103.0"}, {185, "105.0"}}},
      {80, 2, {{35, "80.0"}, {65, "82.0"}, {95, "84.0"}, {125, "86.0"}, {155, "88.0"}, {185, "90.0"}}},
  };
  // Each scale spans five intervals. In the second case every label is wide, and only every other
  // one, starting at box 65, is kept.
  for (const auto& c : cases) {
    EnvelopeGraph g = BuildEnvelopeGraph(Scaled(c.armMin, c.armMin + 5 * c.interval, 0, 100), {}, false);
    EXPECT_EQ(Labels(g, true), c.expected) << c.armMin;
  }
}

TEST(EnvelopeGraph, CaptionsAndLegendFollowUnitsAndUse) {
  // Keeps only the labels that are neither arm nor weight ticks, which leaves the axis captions
  // and the legend.
  auto texts = [](const EnvelopeGraph& g) {
    std::vector<std::string> out;
    for (const auto& l : g.labels)
      if (l.box.top != 113 && l.box.left != 1) out.push_back(l.text);
    return out;
  };
  // The weight caption is drawn one letter per label ("L", "b"), followed by the arm caption in
  // the unit's words.
  EXPECT_EQ(texts(BuildEnvelopeGraph(Scaled(0, 1, 0, 1, 1), {}, false)),
            (std::vector<std::string>{"L", "b", "Arm (in)"}));
  // With the third argument true, the legend entries "Take off" and "Landing" follow, and the
  // landing entry is right-aligned in the landing colour.
  EnvelopeGraph results = BuildEnvelopeGraph(Scaled(0, 1, 0, 1, 2), {}, true);
  EXPECT_EQ(texts(results), (std::vector<std::string>{"K", "g", "Arm (m/cm)", "Take off", "Landing"}));
  EXPECT_EQ(results.labels.back().colour, kLandingColour);
  EXPECT_EQ(results.labels.back().align, TextAlign::kRight);
  EXPECT_EQ(results.labels.back().box, (GraphBox{4, 200, 55, 214}));
}

TEST(EnvelopeGraph, PointsMapIntoThePlottingAreaOrBeyondIt) {
  const GraphScale s = ScaleOf(Scaled(34.0, 48.0, 1500, 2500));
  struct Case {
    double arm, weight;
    GraphPoint px;
  } cases[] = {
      {48.0, 1500, {200, 110}},  // arm maximum, weight minimum
      {34.0, 2500, {50, 10}},
      {35.0, 1950, {60, 65}},    // 50 + trunc(10.71), 10 + trunc(55)
      {60.0, 1000, {328, 160}},  // off the scale: outside the area
      {30.0, 1500, {8, 110}},    // 50 + trunc(-42.86): towards zero
  };
  // Pixels are truncated toward zero: an arm of 30.0 gives 50 + trunc(-42.86) = 8, not 7.
  for (const auto& c : cases) {
    auto p = ToGraphPixels(s, c.arm, c.weight);
    ASSERT_TRUE(p) << c.arm;
    EXPECT_EQ(*p, c.px) << c.arm << " " << c.weight;
  }
  // An arm of 1e300 gives an offset of exactly 100000 pixels, so a huge value still yields a
  // bounded coordinate.
  auto far = ToGraphPixels(s, 1e300, 1500);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->x, 50 + 100000);
}

TEST(EnvelopeGraph, AScaleWithoutLengthPlacesNothingAndShowsNoNaN) {
  // Equal bounds (a new aircraft) and bounds that are not numbers.
  const AircraftRecord scales[] = {Scaled(0, 0, 0, 0), Scaled(40, 40, 1000, 2000),
                                   Scaled(NAN, 48, 1500, INFINITY)};
  std::vector<EnvelopePoint> points(4);
  // Each scale has either an equal bound pair or a non-finite bound. None of them places a point
  // or a mark, builds an envelope from the four points, or prints nan or inf in a label.
  for (const auto& a : scales) {
    EXPECT_FALSE(ScaleUsable(ScaleOf(a)));
    EXPECT_FALSE(ToGraphPixels(ScaleOf(a), 40, 1500));
    EXPECT_FALSE(LoadedPointMark(ScaleOf(a), 40, 1500, kTakeOffColour));
    EnvelopeGraph g = BuildEnvelopeGraph(a, points, true);
    EXPECT_TRUE(g.envelope.empty());
    for (const auto& l : g.labels) {
      EXPECT_EQ(l.text.find("nan"), std::string::npos);
      EXPECT_EQ(l.text.find("inf"), std::string::npos);
    }
  }
}

TEST(EnvelopeGraph, MarksCrossTheLoadedPoint) {
  auto m = LoadedPointMark(ScaleOf(Scaled(34.0, 48.0, 1500, 2500)), 42.48, 2222, kTakeOffColour);
  ASSERT_TRUE(m);
  // dx = trunc(8.48 / 14 x 150) = 90, dy = trunc(278 / 1000 x 100) = 27.
  EXPECT_EQ(m->horizontal, (GraphLine{{135, 37}, {146, 37}}));
  EXPECT_EQ(m->vertical, (GraphLine{{140, 32}, {140, 43}}));
  EXPECT_EQ(m->colour, kTakeOffColour);
}

TEST(EnvelopeGraph, InsideTheEnvelopeOrNot) {
  // G-CESS: 35.0/1500, 35.0/1950, 39.5/2400, 47.3/2400, 47.3/1500, 35.0/1500.
  std::vector<EnvelopePoint> cess;
  // The outline is closed by repeating its first corner at the end.
  for (auto [arm, w] : std::initializer_list<std::pair<double, int>>{
           {35.0, 1500}, {35.0, 1950}, {39.5, 2400}, {47.3, 2400}, {47.3, 1500}, {35.0, 1500}})
    cess.push_back({"G-CESS", arm, w, 0});
  struct Case {
    double arm, weight;
    EnvelopeCheck expected;
  } cases[] = {
      {42.48, 2222, EnvelopeCheck::kInside},
      {35.5, 2300, EnvelopeCheck::kOutside},  // forward of the sloping edge
      {35.0, 1700, EnvelopeCheck::kInside},   // on the outline
      {47.3, 2400, EnvelopeCheck::kInside},   // a corner
      {42.0, 2401, EnvelopeCheck::kOutside},
      {NAN, 2000, EnvelopeCheck::kUnknown},
  };
  // Points on the outline and at a corner count as inside; a NaN arm gives kUnknown instead of
  // either answer.
  for (const auto& c : cases)
    EXPECT_EQ(CheckInsideEnvelope(cess, c.arm, c.weight), c.expected) << c.arm << "/" << c.weight;
  cess.resize(2);
  // Two points enclose no area, so the check gives kUnknown.
  EXPECT_EQ(CheckInsideEnvelope(cess, 40, 2000), EnvelopeCheck::kUnknown);
}

class EnvelopeSetupTest : public test::PlanFixture {
 protected:
  std::vector<EnvelopeEntry> Points(const std::string& reg) {
    return ReadAircraftEnvelope(store, messages, reg);
  }
};

TEST_F(EnvelopeSetupTest, GraphSetupShowsIntervalsAndStoresMaxima) {
  AircraftRecord a;
  ASSERT_TRUE(ReadAircraftRecord(store, messages, "G-CESS", &a));
  // The dialog shows intervals, not maxima: (48.0 - 34.0) / 5 = 2.8 and (2500 - 1500) / 5 = 200.
  GraphSetupEntries e = GraphSetupEntriesOf(a);
  EXPECT_EQ(e.armMin, "34.0");
  EXPECT_EQ(e.armInterval, "2.8");
  EXPECT_EQ(e.weightMin, "1500.0");
  EXPECT_EQ(e.weightInterval, "200.0");
  e.weightInterval = "180";
  e.armMin = "33.00000009";  // only 7 characters count: 33.0000
  // Applying turns the intervals back into maxima: 1500 + 5 × 180 = 2400 and 33.0 + 5 × 2.8 =
  // 47.0.
  ApplyGraphSetupEntries(e, &a);
  SaveAircraft(store, messages, "G-CESS", a);
  ASSERT_TRUE(ReadAircraftRecord(store, messages, "G-CESS", &a));
  EXPECT_EQ(a.graphWeightMax, 2400.0);
  EXPECT_EQ(a.graphArmMin, 33.0);
  EXPECT_DOUBLE_EQ(a.graphArmMax, 47.0);
  EXPECT_EQ(WeightAxisTitle(1), "Y-axis (Weight - Pounds)");
  EXPECT_EQ(ArmAxisTitle(2), "X-axis (Arm - Metres/cm)");
  EXPECT_EQ(CoordinateWeightLabel(2), "Weight (kg)");
  EXPECT_EQ(CoordinateArmLabel(1), "Arm (in)");
}

TEST_F(EnvelopeSetupTest, RowsAndEditingFollowThePointsAfterDeletions) {
  auto rows = ReadEnvelopeRows(store, messages, "G-CESS");
  ASSERT_EQ(rows.size(), 6u);
  // Each row shows the weight zero-padded to five digits, then the arm.
  EXPECT_EQ(rows[0].line, "  01500             35.0");
  // Delete the second row; editing the (new) second row edits that point.
  ASSERT_TRUE(DeleteEnvelopePointRow(store, messages, rows[1].oid));
  rows = ReadEnvelopeRows(store, messages, "G-CESS");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1].line, "  02400             39.5");
  auto points = Points("G-CESS");
  CoordinateEntries e = CoordinateEntriesOf(points[1].point);
  EXPECT_EQ(e.weight, "2400");
  EXPECT_EQ(e.arm, "39.5");
  e.arm = "39.0";
  ASSERT_TRUE(EditEnvelopePoint(store, messages, rows[1].oid, e));
  points = Points("G-CESS");
  EXPECT_EQ(points[1].point.arm, 39.0);
  // The edited point is the stored third point, number 3; deleting the second does not renumber
  // the others.
  EXPECT_EQ(points[1].point.number, 3);
}

TEST_F(EnvelopeSetupTest, NewPointsFollowEveryExistingPointEvenAfterDeletions) {
  // Numbered by record count + 1, the third point below would take the
  // first one's number after two deletions and sort before the second.
  ASSERT_TRUE(AddEnvelopePoint(store, messages, "G-CESS", {"1600", "34.0"}));
  ASSERT_TRUE(AddEnvelopePoint(store, messages, "G-CESS", {"1700", "34.5"}));
  // Deleting two of G-TIGR's points lowers the total record count, which a count-based numbering
  // would then reuse.
  ASSERT_TRUE(DeleteEnvelopePointRow(store, messages, Points("G-TIGR")[0].oid));
  ASSERT_TRUE(DeleteEnvelopePointRow(store, messages, Points("G-TIGR")[0].oid));
  ASSERT_TRUE(AddEnvelopePoint(store, messages, "G-CESS", {"1800", "35.0"}));
  auto points = Points("G-CESS");
  ASSERT_EQ(points.size(), 9u);
  EXPECT_EQ(points[6].point.weight, 1600);
  EXPECT_EQ(points[7].point.weight, 1700);
  EXPECT_EQ(points[8].point.weight, 1800);
  EXPECT_LT(points[7].point.number, points[8].point.number);
  EXPECT_GT(points[6].point.number, 12);  // above every default number

  messages.Clear();
  // An empty weight and a non-numeric arm show the same message, and neither adds a point.
  EXPECT_FALSE(AddEnvelopePoint(store, messages, "G-CESS", {"", "34.5"}));
  EXPECT_FALSE(AddEnvelopePoint(store, messages, "G-CESS", {"1700", "arm"}));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Please enter the weight and the arm",
                                                        "Please enter the weight and the arm"}));
  EXPECT_EQ(Points("G-CESS").size(), 9u);
}

TEST_F(EnvelopeSetupTest, MoreThanThirtyPointsAreAllDrawn) {
  // A 40-corner envelope: every corner lands in the polygon, in order.
  for (int i = 0; i < 40; ++i) {
    const double angle = i * 2 * M_PI / 40;
    // Weights run 1600 to 2400 and arms 35 to 47 around 41.0/2000. Each arm text is cut to six
    // characters, such as "47.000".
    const CoordinateEntries e{std::to_string(2000 + static_cast<int>(400 * std::sin(angle))),
                              std::to_string(41.0 + 6 * std::cos(angle)).substr(0, 6)};
    ASSERT_TRUE(AddEnvelopePoint(store, messages, "G-RND", e));
  }
  AircraftRecord a = Scaled(34.0, 48.0, 1500, 2500);
  a.registration = "G-RND";
  std::vector<EnvelopePoint> points;
  for (const auto& p : Points("G-RND")) points.push_back(p.point);
  ASSERT_EQ(points.size(), 40u);
  EnvelopeGraph g = BuildEnvelopeGraph(a, points, false);
  // All 40 corners become polygon points, and they stay within kPlotLeft to kPlotRight because
  // every arm lies inside the 34–48 scale.
  ASSERT_EQ(g.envelope.size(), 40u);
  EXPECT_EQ(g.envelope[0], *ToGraphPixels(ScaleOf(a), points[0].arm, points[0].weight));
  EXPECT_EQ(g.envelope[39], *ToGraphPixels(ScaleOf(a), points[39].arm, points[39].weight));
  for (const auto& p : g.envelope) {
    EXPECT_GE(p.x, kPlotLeft);
    EXPECT_LE(p.x, kPlotRight);
  }
  // The circle's centre lies inside the 40-corner envelope.
  EXPECT_EQ(CheckInsideEnvelope(points, 41.0, 2000), EnvelopeCheck::kInside);
}

TEST_F(EnvelopeSetupTest, LoadingTheGraphReadsTheAircraftAndItsPoints) {
  EnvelopeGraph g;
  ASSERT_TRUE(LoadEnvelopeGraph(store, messages, "G-CESS", true, &g));
  ASSERT_EQ(g.envelope.size(), 6u);
  // 35.0/1500: x = 50 + trunc(1/14 x 150) = 60, y = 10 + 100 = 110.
  EXPECT_EQ(g.envelope[0], (GraphPoint{60, 110}));
  // The last point repeats the first, which closes the outline.
  EXPECT_EQ(g.envelope[5], g.envelope[0]);
  // After the failed load for an unknown registration, g holds no envelope but still has its three
  // axis points.
  EXPECT_FALSE(LoadEnvelopeGraph(store, messages, "G-NONE", false, &g));
  EXPECT_TRUE(g.envelope.empty());
  EXPECT_EQ(g.axes.size(), 3u);
}

TEST_F(EnvelopeSetupTest, LoadingTheGraphHandsBackWhatItRead) {
  EnvelopeGraph g;
  AircraftRecord aircraft;
  std::vector<EnvelopePoint> points;
  // The optional outputs receive the aircraft record and the points read for the graph.
  ASSERT_TRUE(LoadEnvelopeGraph(store, messages, "G-CESS", false, &g, &aircraft, &points));
  EXPECT_EQ(aircraft.registration, "G-CESS");
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[0].weight, 1500);
  EXPECT_EQ(points[0].arm, 35.0);
  // Not found: what was passed in stays as it was.
  aircraft.registration = "(kept)";
  EXPECT_FALSE(LoadEnvelopeGraph(store, messages, "G-NONE", false, &g, &aircraft, &points));
  EXPECT_EQ(aircraft.registration, "(kept)");
  // The points vector also keeps the six points from the earlier load.
  EXPECT_EQ(points.size(), 6u);
}

}  // namespace
}  // namespace glidex
