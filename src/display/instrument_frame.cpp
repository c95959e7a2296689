/*
 * Builds one instrument frame as data, layer by layer. A PolarFrame made from the rose centre, the
 * range and the true track places the airspace and the waypoints. The navigation solution feeds
 * the data boxes, and the compass card follows the magnetic track. Waypoint labels are measured
 * with the caller's callback or estimated, then KeepLabels decides which of them are shown.
 */
#include "display/instrument_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/screen_layout.h"

namespace glidex {

namespace {

// Rectangles are half-open, so two that only share an edge do not overlap.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

LabelSize EstimateLabelSize(const std::string& text, bool wrapped) {
  constexpr int kCharWidth = 6, kLineHeight = 12, kBoxWidth = 52;
  const int width = static_cast<int>(text.size()) * kCharWidth;
  if (!wrapped || width <= kBoxWidth) return {width, kLineHeight};
  // Ceiling division. A 10-character name is 60 pixels, wider than 52, so it takes (60 + 51) / 52
  // = 2 lines and measures 52 x 24. Unwrapped, it would measure 60 x 12.
  const int lines = (width + kBoxWidth - 1) / kBoxWidth;
  return {kBoxWidth, lines * kLineHeight};
}

ScreenPoint LatLongWindowOrigin(const RoseGeometry& rose) {
  // Only these exact centre and radius pairs match; anything else takes the fallback.
  if (rose.centreY == 140 && rose.radius == 100) return {42, 24};
  if (rose.centreY == 215 && rose.radius == 193) return {42, 52};
  return {42, 44};
}

ScaleBar InstrumentScaleBar(int range) {
  const int g = std::max(range, 1);
  ScaleBar s;
  s.nm = 10;
  while (g * s.nm < 100) s.nm += 10;
  const int width = g * s.nm;
  const int x = (kInstrumentFrameWidth - width) / 2;
  s.bar = {x, 233, x + width, 233 + 12};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%dnm", s.nm);
  s.text = buf;
  return s;
}

InstrumentFrameModel ComposeInstrumentFrame(const InstrumentFrameInputs& in) {
  InstrumentFrameModel m;
  PolarFrame frame;
  frame.centreX = in.rose.centreX;
  frame.centreY = in.rose.centreY;
  // Held at 1 or more, as the scale bar does, so a range of 0 or below still gives a usable frame.
  frame.range = std::max(in.range, 1);
  // A track that is not finite counts as 0, so every placement uses a finite angle.
  frame.track = std::isfinite(in.fix.trueTrack) ? in.fix.trueTrack : 0.0;

  if (in.showAirspace && in.airspace)
    m.airspace = PlaceAirspace(*in.airspace, in.fix.latitude, in.fix.longitude, frame);

  if (in.arrays) {
    std::vector<PlacedWaypoint> placed =
        PlaceNavWaypoints(*in.arrays, in.fix.latitude, in.fix.longitude, frame);
    m.waypoints.reserve(placed.size());
    std::vector<PixelRect> rects;
    std::vector<bool> empty;
    for (const PlacedWaypoint& w : placed) {
      const int size = SymbolSize(w.symbol);
      const PixelRect symbol{w.topLeft.x, w.topLeft.y, w.topLeft.x + size, w.topLeft.y + size};
      // A waypoint is dropped only when both its symbol and its label lie outside the clip. One
      // whose label alone reaches in is kept.
      if (!Overlaps(symbol, m.layerClip) && !Overlaps(w.labelBox, m.layerClip)) continue;
      const NavArrayEntry& e = in.arrays->entries[w.index];
      WaypointMark mark{w, std::string(w.labelAbove ? e.ident.View() : e.name.View())};
      const bool wrapped = !w.labelAbove;
      mark.labelRect = LabelRect(w, in.measureLabel ? in.measureLabel(mark.label, wrapped)
                                                    : EstimateLabelSize(mark.label, wrapped));
      // rects and empty run in step with m.waypoints, one entry per kept mark, so index i in keep
      // belongs to waypoints[i].
      rects.push_back(mark.labelRect);
      empty.push_back(mark.label.empty());
      m.waypoints.push_back(std::move(mark));
    }
    const std::vector<bool> keep = KeepLabels(rects, empty, m.layerClip);
    for (size_t i = 0; i < m.waypoints.size(); ++i) m.waypoints[i].labelShown = keep[i];
  }

  // When in.plan is null, ComputeNavSolution gets this empty plan. Being static and const, it is
  // built once and only read.
  static const NavPlan kNoPlan;
  m.nav = ComputeNavSolution(in.plan ? *in.plan : kNoPlan, in.fix, in.activeSector, in.direct,
                             &frame);
  // The data boxes read m.nav.target, so they must follow the navigation solution.
  m.boxes = BuildDataBoxTexts(m.nav.target, in.fix, in.trackMadeGood);

  m.circle = CompassCircle(in.rose);
  m.ticks = CompassTicks(in.rose, in.fix.magTrack);
  m.headingText = HeadingBoxText(in.fix.magTrack);
  m.headingBox = HeadingBoxRect(in.rose);
  m.aircraft = AircraftPolygon(in.rose);
  m.lubber = LubberMark(in.rose);

  m.showLatLong = in.showLatLong;
  if (m.showLatLong) {
    const ScreenPoint o = LatLongWindowOrigin(in.rose);
    m.latLongWindow = {o.x, o.y, o.x + kLatLongWindowWidth, o.y + kLatLongWindowHeight};
    m.positionText = in.fix.positionText;
  }
  m.showScale = in.showScale;
  if (m.showScale) m.scale = InstrumentScaleBar(in.range);
  m.invalidSignal = in.invalidSignal;
  return m;
}

}  // namespace glidex
