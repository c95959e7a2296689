/*
 * Turns an aircraft's graph scale and envelope points into pixel geometry and label text for the
 * envelope graph, and tests whether a loaded point lies inside the envelope. BuildEnvelopeGraph
 * fills the axes first, then the weight labels, arm labels and captions, then maps each point
 * through ToGraphPixels, and adds the grid last. LoadEnvelopeGraph reads the record and its points
 * from the store before building. LoadedPointMark uses the same ToGraphPixels mapping, so a mark
 * lands on the same scale as the polygon. CheckInsideEnvelope works in the aircraft's own units,
 * not in pixels.
 */
#include "aircraft/envelope_graph.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "aircraft/whole_numbers.h"
#include "platform/text.h"

namespace glidex {
namespace {

constexpr double kPlotWidth = kPlotRight - kPlotLeft;    // 150 pixels of arm
constexpr double kPlotHeight = kPlotBottom - kPlotTop;   // 100 pixels of weight
// Bound on any offset, so the int32 cast below always has a value in range.
constexpr double kPixelLimit = 100000;

// trunc(fraction x pixels), held so that a point far off the scale still
// makes a drawable coordinate.
std::optional<int32_t> Offset(double numerator, double range, double pixels) {
  double v = numerator / range * pixels;
  // A range tiny enough to overflow the division, or an infinite arm or weight, gives a non-finite
  // v; the point is then refused.
  if (!std::isfinite(v)) return std::nullopt;
  // Clamp before the cast, so the conversion stays in range: 5 ranges past the minimum is 750
  // pixels and is kept, while 1e9 becomes 100000.
  return static_cast<int32_t>(std::trunc(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

void AddWeightLabels(const GraphScale& s, std::vector<GraphLabel>* labels) {
  const bool finite = std::isfinite(s.weightMin) && std::isfinite(s.weightMax);
  // Labels run top to bottom, from weightMax downwards; int64 keeps six subtractions of a held
  // step from wrapping. With weights 300 to 800 the step is 100, giving labels 800, 700 and so on
  // down to 300.
  int64_t value = TruncToInt32Held(s.weightMax);
  const int64_t step = TruncToInt32Held((s.weightMax - s.weightMin) * 0.2);
  for (int32_t t = 0; t <= 100; t += 20, value -= step) {
    // Non-finite bounds still push six boxes, each with empty text.
    std::string text = finite ? Printf("%lld", static_cast<long long>(value)) : "";
    labels->push_back({text, {1, t, 55, t + 20}, kLabelColour, TextAlign::kCentre});
  }
}

void AddArmLabels(const GraphScale& s, std::vector<GraphLabel>* labels) {
  // With arms 70 to 100 the step is 6, so the values are 70, 76, 82, 88, 94 and 100. Each 30-pixel
  // box is centred on a grid line at 50 + 30i.
  const double step = (s.armMax - s.armMin) * 0.2;
  double value = s.armMin;
  for (int i = 0; i < 6; ++i, value += step) {
    const int32_t l = 35 + 30 * i;
    std::string text = PrintfFinite("%1.1f", value);
    // Boxes 35, 95 and 155 give way to their wide neighbours.
    if (i % 2 == 0 && !text.empty() && ReadLeadingDouble(text) >= 100.0) continue;
    labels->push_back({text, {l, 113, l + 30, 133}, kLabelColour, TextAlign::kCentre});
  }
}

void AddCaptions(int16_t wbUnits, bool results, std::vector<GraphLabel>* labels) {
  // Only 1 gives the imperial captions; every other value gives the metric ones, stacked
  // vertically as two letters.
  const bool imperial = wbUnits == 1;
  labels->push_back({imperial ? "L" : "K", {4, 40, 12, 52}, kCaptionColour, TextAlign::kCentre});
  labels->push_back({imperial ? "b" : "g", {4, 54, 12, 70}, kCaptionColour, TextAlign::kCentre});
  labels->push_back(
      {imperial ? "Arm (in)" : "Arm (m/cm)", {20, 126, 220, 138}, kCaptionColour, TextAlign::kCentre});
  if (results) {
    labels->push_back({"Take off", {4, 180, 55, 192}, kTakeOffColour, TextAlign::kRight});
    labels->push_back({"Landing", {4, 200, 55, 214}, kLandingColour, TextAlign::kRight});
  }
}

void AddGrid(EnvelopeGraph* g) {
  // Covers the top and right edges; the axes cover the left and bottom edges.
  g->gridFrame = {{kPlotLeft, kPlotTop}, {kPlotRight, kPlotTop}, {kPlotRight, kPlotBottom}};
  // Vertical lines sit at x = 80, 110, 140, 170 and 200 (150 / 5). The horizontal lines sit at y =
  // 30, 50, 70 and 90; y = 110 is left out because it is the axis.
  for (int32_t x = 80; x <= kPlotRight; x += 30)
    g->gridLines.push_back({{x, kPlotTop}, {x, kPlotBottom}});
  for (int32_t y = 30; y < kPlotBottom; y += 20)
    g->gridLines.push_back({{kPlotLeft, y}, {kPlotRight, y}});
}

}  // namespace

GraphScale ScaleOf(const AircraftRecord& a) {
  return {a.graphArmMin, a.graphArmMax, a.graphWeightMin, a.graphWeightMax};
}

bool ScaleUsable(const GraphScale& s) {
  return std::isfinite(s.armMin) && std::isfinite(s.armMax) && std::isfinite(s.weightMin) &&
         std::isfinite(s.weightMax) && s.armMax != s.armMin && s.weightMax != s.weightMin;
}

std::optional<GraphPoint> ToGraphPixels(const GraphScale& s, double arm, double weight) {
  if (!ScaleUsable(s)) return std::nullopt;
  auto dx = Offset(arm - s.armMin, s.armMax - s.armMin, kPlotWidth);
  // Pixel y grows downwards, so y is measured from weightMax. With weights 300 to 800, a weight of
  // 550 gives 250 / 500 × 100 = 50, so y = 60.
  auto dy = Offset(s.weightMax - weight, s.weightMax - s.weightMin, kPlotHeight);
  if (!dx || !dy) return std::nullopt;
  return GraphPoint{kPlotLeft + *dx, kPlotTop + *dy};
}

EnvelopeGraph BuildEnvelopeGraph(const AircraftRecord& aircraft,
                                 const std::vector<EnvelopePoint>& points, bool results) {
  EnvelopeGraph g;
  const GraphScale scale = ScaleOf(aircraft);
  g.axes = {{kPlotLeft, kPlotTop}, {kPlotLeft, kPlotBottom}, {kPlotRight, kPlotBottom}};
  AddWeightLabels(scale, &g.labels);
  AddArmLabels(scale, &g.labels);
  AddCaptions(aircraft.wbUnits, results, &g.labels);
  // Any unplaceable point drops the whole polygon. With an unusable scale the first point already
  // fails, leaving the envelope empty.
  for (const EnvelopePoint& p : points) {
    auto px = ToGraphPixels(scale, p.arm, p.weight);
    if (!px) {
      g.envelope.clear();  // a polygon with a corner missing would mislead
      break;
    }
    g.envelope.push_back(*px);
  }
  AddGrid(&g);
  return g;
}

bool LoadEnvelopeGraph(Volume& store, Messages& messages, std::string_view registration,
                       bool results, EnvelopeGraph* graph, AircraftRecord* aircraftOut,
                       std::vector<EnvelopePoint>* pointsOut) {
  AircraftRecord aircraft;
  // When the aircraft is not found, the graph is reset to axes and grid only, with no labels, and
  // the out-parameters stay untouched.
  if (!ReadAircraftRecord(store, messages, registration, &aircraft)) {
    *graph = EnvelopeGraph{};
    graph->axes = {{kPlotLeft, kPlotTop}, {kPlotLeft, kPlotBottom}, {kPlotRight, kPlotBottom}};
    AddGrid(graph);
    return false;
  }
  std::vector<EnvelopePoint> points;
  for (auto& e : ReadAircraftEnvelope(store, messages, registration)) points.push_back(e.point);
  *graph = BuildEnvelopeGraph(aircraft, points, results);
  // The aircraft and points are moved out only after BuildEnvelopeGraph has finished reading them.
  if (aircraftOut) *aircraftOut = std::move(aircraft);
  if (pointsOut) *pointsOut = std::move(points);
  return true;
}

std::optional<GraphMark> LoadedPointMark(const GraphScale& scale, double cg, double weight,
                                         Rgb colour) {
  auto p = ToGraphPixels(scale, cg, weight);
  if (!p) return std::nullopt;
  GraphMark m;
  // The arms reach 5 pixels back and 6 pixels forward because the end pixel is not drawn, so each
  // drawn line is symmetric about the point.
  m.horizontal = {{p->x - 5, p->y}, {p->x + 6, p->y}};
  m.vertical = {{p->x, p->y - 5}, {p->x, p->y + 6}};
  m.colour = colour;
  return m;
}

EnvelopeCheck CheckInsideEnvelope(const std::vector<EnvelopePoint>& points, double arm,
                                  double weight) {
  if (points.size() < 3 || !std::isfinite(arm) || !std::isfinite(weight)) return EnvelopeCheck::kUnknown;
  bool inside = false;
  const size_t n = points.size();
  // j trails i, so the pairs cover every edge, including the closing edge from the last point back
  // to the first.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = points[i].arm, yi = points[i].weight;
    const double xj = points[j].arm, yj = points[j].weight;
    // On the outline: collinear with the edge and within its extent.
    const double cross = (xj - xi) * (weight - yi) - (yj - yi) * (arm - xi);
    // Product of the edge length and the distance to the vertex, both as L1 norms, so the
    // tolerance scales with the magnitudes. A point on a vertex gives 0 ≤ 0 and counts as on the
    // outline.
    const double scale = (std::fabs(xj - xi) + std::fabs(yj - yi)) * (std::fabs(arm - xi) + std::fabs(weight - yi));
    if (std::fabs(cross) <= 1e-12 * scale && arm >= std::min(xi, xj) && arm <= std::max(xi, xj) &&
        weight >= std::min(yi, yj) && weight <= std::max(yi, yj))
      return EnvelopeCheck::kInside;
    // Counts the edges that cross the horizontal line through the point to its right. The
    // half-open test counts a shared vertex once and skips horizontal edges, so yj - yi is never 0
    // here. For the square (0,0) to (10,10) and the point (5,5), only the right edge toggles, so
    // the point is inside.
    if ((yi > weight) != (yj > weight) && arm < (xj - xi) * (weight - yi) / (yj - yi) + xi)
      inside = !inside;
  }
  return inside ? EnvelopeCheck::kInside : EnvelopeCheck::kOutside;
}

}  // namespace glidex
