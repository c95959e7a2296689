// The centre-of-gravity envelope graph as geometry and labels in the pixels
// of the dialog's drawing area: axes, weight and arm labels, unit captions,
// the envelope polygon, the grid, and the take-off and landing marks of the
// weight and balance. Drawing it is the caller's; nothing here draws.
//
// The plotting area runs from x = 50 (arm minimum) to x = 200 (arm maximum)
// and from y = 10 (weight maximum) to y = 110 (weight minimum), with 5 grid
// intervals on each axis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

struct GraphPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

struct GraphBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const GraphBox&, const GraphBox&) = default;
};

struct GraphLine {
  GraphPoint from, to;  // drawn as a line to `to`, which is itself not drawn
  friend bool operator==(const GraphLine&, const GraphLine&) = default;
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class TextAlign { kCentre, kRight };

struct GraphLabel {
  std::string text;
  GraphBox box;  // the text is placed in this box
  Rgb colour;
  TextAlign align = TextAlign::kCentre;
};

inline constexpr int32_t kPlotLeft = 50;
inline constexpr int32_t kPlotRight = 200;
inline constexpr int32_t kPlotTop = 10;
inline constexpr int32_t kPlotBottom = 110;

// Pens, brushes and text colours.
inline constexpr Rgb kAxesColour{255, 0, 255};       // the caller's pen, 3 pixels wide
inline constexpr Rgb kEnvelopePen{0, 0, 255};        // solid, 3 pixels wide
inline constexpr Rgb kEnvelopeFill{250, 252, 140};   // solid brush
inline constexpr Rgb kGridColour{128, 128, 128};     // dashed, thinnest pen
inline constexpr Rgb kLabelColour{0, 0, 0};          // weight and arm labels
inline constexpr Rgb kCaptionColour{0, 100, 255};    // unit captions
inline constexpr Rgb kTakeOffColour{255, 0, 0};      // legend and mark
inline constexpr Rgb kLandingColour{0, 255, 0};      // legend and mark

// The graph's scale, from the aircraft record.
struct GraphScale {
  double armMin = 0, armMax = 0;
  double weightMin = 0, weightMax = 0;
};

GraphScale ScaleOf(const AircraftRecord& aircraft);
// Whether points can be placed: all bounds finite and neither axis of zero
// length (a reversed axis is drawn reversed).
bool ScaleUsable(const GraphScale& scale);

// The pixel of (arm, weight): x = 50 + trunc((arm - arm minimum) / (arm
// range) x 150), y = 10 + trunc((weight maximum - weight) / (weight range) x
// 100). A point off the scale lands outside the plotting area (held within
// +-100000 pixels). Empty when the scale is not usable or a value is not
// finite.
//   arm: length unit of the aircraft; weight: its weight unit.
std::optional<GraphPoint> ToGraphPixels(const GraphScale& scale, double arm, double weight);

struct EnvelopeGraph {
  std::vector<GraphPoint> axes;       // polyline with the caller's pen
  std::vector<GraphLabel> labels;     // weight and arm labels, unit captions, legend
  std::vector<GraphPoint> envelope;   // one polygon, closing itself; empty when
                                      // there are no points or the scale is unusable
  std::vector<GraphPoint> gridFrame;  // polyline (50, 10), (200, 10), (200, 110)
  std::vector<GraphLine> gridLines;   // the inner grid
};

// The whole graph of `aircraft` with its envelope `points` (in point-number
// order; all of them are used, however many). The six weight labels, "%d",
// run from the weight maximum down by trunc(range x 0.2); the six arm
// labels, "%1.1f", from the arm minimum up by range x 0.2. The arm labels in
// the first, third and fifth box are left out when they read 100.0 or more,
// so that wide labels do not overlap.
//   results: true in the weight and balance results: adds the "Take off" and
//     "Landing" legend.
EnvelopeGraph BuildEnvelopeGraph(const AircraftRecord& aircraft,
                                 const std::vector<EnvelopePoint>& points, bool results);

// Reads aircraft `registration` and its points and builds its graph. False
// when it is not found (the graph then has axes and grid only).
//   aircraft, points: when given, receive the aircraft and its points as read
//     (left as they were when the aircraft is not found).
bool LoadEnvelopeGraph(Volume& store, Messages& messages, std::string_view registration,
                       bool results, EnvelopeGraph* graph, AircraftRecord* aircraft = nullptr,
                       std::vector<EnvelopePoint>* points = nullptr);

// The cross marking a loaded point: with dx, dy its pixel offsets in the
// plotting area, the horizontal line from (dx + 45, dy + 10) to (dx + 56,
// dy + 10) and the vertical one from (dx + 50, dy + 5) to (dx + 50, dy + 16),
// 1 pixel wide.
struct GraphMark {
  GraphLine horizontal, vertical;
  Rgb colour;
};

// The mark of a loaded point; empty without a centre of gravity or a usable
// scale.
//   cg: centre of gravity, length unit; weight: weight unit.
//   colour: kTakeOffColour or kLandingColour.
std::optional<GraphMark> LoadedPointMark(const GraphScale& scale, double cg, double weight,
                                         Rgb colour);

enum class EnvelopeCheck { kUnknown, kInside, kOutside };

// Whether (arm, weight) lies inside the envelope polygon of `points` (on its
// outline counts as inside). kUnknown with fewer than three points or a
// value that is not finite.
EnvelopeCheck CheckInsideEnvelope(const std::vector<EnvelopePoint>& points, double arm,
                                  double weight);

}  // namespace glidex
