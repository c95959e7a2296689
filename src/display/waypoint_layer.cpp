/*
 * Places navigation-array entries in the instrument frame. A cheap integer window test comes
 * first; then the polar projection, the symbol choice, the label box and an on-screen check
 * produce the PlacedWaypoint list. LabelRect and KeepLabels decide where each measured label sits
 * and which labels are drawn without overlap. ApplyScreenPositions writes the placed corners back
 * into the arrays for tap tests.
 */
#include "display/waypoint_layer.h"

#include <cmath>
#include <cstdlib>

#include "navmath/polar_frame.h"

namespace glidex {

namespace {

// Screen coordinates beyond this are far outside any frame; clamping keeps
// the conversion to int32 defined.
constexpr double kCoordLimit = 1e6;

// For example, 3.4e9 becomes 1000000 before the cast.
int32_t TruncCoord(double v) {
  if (v > kCoordLimit) v = kCoordLimit;
  if (v < -kCoordLimit) v = -kCoordLimit;
  return static_cast<int32_t>(std::trunc(v));
}

// Right and bottom are exclusive, so a box whose right edge is 0 counts as outside.
bool Intersects(const PixelRect& r, int width, int height) {
  return r.right > 0 && r.left < width && r.bottom > 0 && r.top < height;
}

// Half-open on all sides: boxes that only share an edge do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Codes 2, 3, 7 and above, and negative codes all fall to kOther.
WaypointSymbol SymbolForType(int32_t type) {
  switch (type) {
    case 1:
      return WaypointSymbol::kType1;
    case 4:
      return WaypointSymbol::kType4;
    case 5:
      return WaypointSymbol::kType5;
    case 6:
      return WaypointSymbol::kType6;
    default:
      return WaypointSymbol::kOther;
  }
}

int SymbolSize(WaypointSymbol symbol) {
  return symbol == WaypointSymbol::kType4 || symbol == WaypointSymbol::kType5 ? 10 : 11;
}

std::vector<PlacedWaypoint> PlaceNavWaypoints(const NavArrays& arrays, double aircraftLat,
                                              double aircraftLon, const PolarFrame& frame) {
  std::vector<PlacedWaypoint> placed;
  // The magnitude bound keeps the later differences within range for the truncation to int64.
  if (!std::isfinite(aircraftLat) || !std::isfinite(aircraftLon) || !std::isfinite(frame.range) ||
      !std::isfinite(frame.track) || std::fabs(aircraftLat) > 1e9 || std::fabs(aircraftLon) > 1e9)
    return placed;
  for (size_t i = 0; i < arrays.entries.size(); ++i) {
    const NavArrayEntry& e = arrays.entries[i];
    // Integer rejection first: most of the arrays lie far away.
    const int64_t dLat = static_cast<int64_t>(std::trunc(aircraftLat - e.lat));
    const int64_t dLon = static_cast<int64_t>(std::trunc(aircraftLon - e.lon));
    if (std::llabs(dLat) > kWaypointLatWindow || std::llabs(dLon) > kWaypointLonWindow) continue;
    // The symbol's top left corner: the rounded point less half a symbol.
    const ScreenPointF p = PolarPosition(frame, aircraftLat, aircraftLon, e.lat, e.lon);
    PlacedWaypoint w;
    w.index = i;
    // Five is half the 11-pixel symbol, rounded down. For example, x = 100.4 gives trunc(95.9) =
    // 95, and x = 100.6 gives 96.
    w.topLeft = {TruncCoord(p.x + 0.5 - 5), TruncCoord(p.y + 0.5 - 5)};
    w.symbol = SymbolForType(e.type);
    // Any type below 5, including 1, 4 and negative codes, puts the label above the symbol.
    w.labelAbove = e.type < 5;
    const int x = w.topLeft.x, y = w.topLeft.y;
    // Both boxes are 52 pixels wide. The one above is 12 rows tall and ends 4 rows above the
    // symbol; the one below is 27 rows tall and starts at y + 11, just under an 11-pixel symbol.
    w.labelBox = w.labelAbove ? PixelRect{x - 20, y - 16, x + 32, y - 4}
                              : PixelRect{x - 20, y + 11, x + 32, y + 38};
    const int size = SymbolSize(w.symbol);
    const PixelRect symbolBox{x, y, x + size, y + size};
    // Either the symbol or the label on screen is enough to keep the entry, so a symbol just off
    // the frame may still show its label.
    if (!Intersects(symbolBox, kInstrumentFrameWidth, kInstrumentFrameHeight) &&
        !Intersects(w.labelBox, kInstrumentFrameWidth, kInstrumentFrameHeight))
      continue;
    placed.push_back(w);
  }
  return placed;
}

PixelRect LabelRect(const PlacedWaypoint& w, LabelSize size) {
  const PixelRect& box = w.labelBox;
  // For example, a 30-pixel label in the 52-pixel box starts 11 pixels in; a 60-pixel label starts
  // 4 pixels left of the box.
  const int left = box.left + (box.Width() - size.width) / 2;
  if (w.labelAbove) return {left, box.bottom - size.height, left + size.width, box.bottom};
  return {left, box.top, left + size.width, box.top + size.height};
}

std::vector<bool> KeepLabels(const std::vector<PixelRect>& rects, const std::vector<bool>& empty,
                             const PixelRect& clip) {
  std::vector<bool> keep(rects.size(), false);
  std::vector<PixelRect> kept;
  for (size_t i = 0; i < rects.size(); ++i) {
    const PixelRect& r = rects[i];
    // Entries missing from a shorter `empty` count as not empty.
    if ((i < empty.size() && empty[i]) || !Overlap(r, clip)) continue;
    bool free = true;
    // Greedy in index order: an earlier label always wins over a later one it overlaps.
    for (const PixelRect& k : kept) free = free && !Overlap(r, k);
    if (!free) continue;
    keep[i] = true;
    kept.push_back(r);
  }
  return keep;
}

void ApplyScreenPositions(const std::vector<PlacedWaypoint>& placed, NavArrays* arrays) {
  ClearScreenPositions(arrays);
  for (const PlacedWaypoint& w : placed) {
    // Stale indices from an older array are skipped rather than written out of bounds.
    if (w.index >= arrays->entries.size()) continue;
    arrays->entries[w.index].screenX = w.topLeft.x;
    arrays->entries[w.index].screenY = w.topLeft.y;
  }
}

}  // namespace glidex
