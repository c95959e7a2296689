// The waypoint layer of the instrument views: which entries of the
// navigation arrays are near enough to draw, where their symbols and labels
// go, and the screen positions that stylus taps are tested against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/compass_card.h"
#include "display/screen_layout.h"
#include "navigation/nav_arrays.h"
#include "navmath/polar_frame.h"

namespace glidex {

// Entries farther than this from the aircraft are rejected before any
// trigonometry, position units: 2 degrees of latitude, 1.5 of longitude.
inline constexpr int64_t kWaypointLatWindow = 12000;
inline constexpr int64_t kWaypointLonWindow = 9000;

// The five symbols, chosen by the waypoint's type code.
enum class WaypointSymbol {
  kType1,  // 11 x 11: magenta diamond outline with a centre dot
  kType4,  // 10 x 10: green ring of dots with a centre block
  kType5,  // 10 x 10: blue filled triangle
  kType6,  // 11 x 11: white star-shaped ring
  kOther,  // 11 x 11: yellow square with an inner circle
};

// The symbol of a type code (1 to 9; anything else draws kOther).
WaypointSymbol SymbolForType(int32_t type);
// The symbol's drawn size in pixels, square: 10 for types 4 and 5, else 11.
int SymbolSize(WaypointSymbol symbol);

struct PlacedWaypoint {
  size_t index = 0;     // the entry in the navigation arrays
  ScreenPoint topLeft;  // the symbol's top-left corner, frame pixels
  WaypointSymbol symbol = WaypointSymbol::kOther;
  bool labelAbove = true;  // types below 5: the ident above; else the name below
  PixelRect labelBox;      // the label is centred (horizontally) in it
};

// The frame the layer draws into is kInstrumentFrameWidth x
// kInstrumentFrameHeight (display/screen_layout.h): a waypoint whose symbol
// and label fall wholly outside it is not drawn (nor tappable).

// Places the entries of `arrays`, in array order: an entry is skipped unless
// |trunc(aircraftLat - lat)| <= 12000 and |trunc(aircraftLon - lon)| <= 9000;
// otherwise, with (x, y) its point in the polar frame (PolarPosition), its
// symbol's top-left corner is (trunc(x + 0.5 - 5), trunc(y + 0.5 - 5)). The label runs from
// x - 20 to x + 32, in the rows y - 16 to y - 4 (ident, types below 5) or
// y + 11 to y + 38 (name, types 5 and above). Entries whose symbol and label
// lie wholly outside the 240 x 280 frame are left out. A position that is
// not finite places nothing.
//   arrays: the navigation arrays; only read.
//   aircraftLat, aircraftLon: the aircraft, position units.
//   frame: rose centre, range (pixels per nm) and true track.
std::vector<PlacedWaypoint> PlaceNavWaypoints(const NavArrays& arrays, double aircraftLat,
                                              double aircraftLon, const PolarFrame& frame);

// The size of a label as drawn, pixels: an ident on one line, a name
// wrapped to the label box's width.
struct LabelSize {
  int width = 0;
  int height = 0;
};

// Where a label of `size` lies: centred across the waypoint's label box,
// an ident resting on the box's bottom row, a name hanging from its top row.
PixelRect LabelRect(const PlacedWaypoint& w, LabelSize size);

// Which of the labels, in order, are drawn: a label is kept unless it is
// empty, lies wholly outside `clip`, or overlaps a label kept before it, so
// that crowded labels never print over one another. `rects` and `empty` are
// parallel.
std::vector<bool> KeepLabels(const std::vector<PixelRect>& rects, const std::vector<bool>& empty,
                             const PixelRect& clip);

// Writes the drawn positions into the arrays after clearing every entry's
// (ClearScreenPositions), so that a tap finds only the symbols on screen.
// Placements whose index lies beyond the arrays are ignored.
//   placed: the waypoints of the frame on screen.
//   arrays: receives the screen positions.
void ApplyScreenPositions(const std::vector<PlacedWaypoint>& placed, NavArrays* arrays);

}  // namespace glidex
