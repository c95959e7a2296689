/*
 * Keeps the calibration program's rules as plain functions over one ChartpinSession. MapOpened
 * comes first, then ViewSized for the drawing area; PressAt stores the anchor from which DragTo
 * moves the view centre (cx, cy). StartCalibration, ClickedPixel and two EnterPoint calls collect
 * the north-east and then the south-west point, moving the view to each corner, and EndCalibration
 * clears the sequence. ReadBackMatches, WorldFilePath and WorldFileText serve the steps after the
 * calibration file is written.
 */
#include "chartpin/chartpin_session.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "maps/map_georef.h"

namespace glidex {

PixelPoint ViewSizeForBitmap(const ChartpinSession& s, int32_t bitmapWidth, int32_t bitmapHeight) {
  // With the view no larger than the bitmap, DragTo's bounds never cross: halfW is at most
  // bitmapWidth / 2, so bitmapWidth - halfW is at least halfW.
  return {std::min(bitmapWidth, s.largestViewWidth), std::min(bitmapHeight, s.largestViewHeight)};
}

void MapOpened(ChartpinSession* s, std::string_view path, std::string_view name,
               int32_t bitmapWidth, int32_t bitmapHeight) {
  s->mapPath = path;
  s->mapName = name;
  s->bitmapWidth = bitmapWidth;
  s->bitmapHeight = bitmapHeight;
  s->state = ChartpinState::kViewing;
  s->calibrateEnabled = true;
}

void ViewSized(ChartpinSession* s, int32_t width, int32_t height) {
  s->viewWidth = width;
  s->viewHeight = height;
  s->cx = width / 2;
  s->cy = height / 2;
}

void PressAt(ChartpinSession* s, int32_t x, int32_t y) {
  s->anchorMouse = {x, y};
  s->anchorCentre = {s->cx, s->cy};
}

bool DragTo(ChartpinSession* s, int32_t x, int32_t y) {
  if (s->state == ChartpinState::kNoMap) return false;
  const int32_t halfW = s->viewWidth / 2, halfH = s->viewHeight / 2;
  // The centre moves opposite to the mouse so the map follows it: from an anchor centre of 500, a
  // drag 30 pixels right gives 470.
  int32_t cx = s->anchorCentre.x + (s->anchorMouse.x - x);
  int32_t cy = s->anchorCentre.y + (s->anchorMouse.y - y);
  if (cx < halfW) cx = halfW;
  // The right bound is applied after the left one, so it wins if they cross; for y the else makes
  // the top bound win instead.
  if (cx > s->bitmapWidth - halfW) cx = s->bitmapWidth - halfW;
  if (cy < halfH)
    cy = halfH;
  else if (cy > s->bitmapHeight - halfH)
    cy = s->bitmapHeight - halfH;
  const bool changed = cx != s->cx || cy != s->cy;
  s->cx = cx;
  s->cy = cy;
  return changed;
}

void StartCalibration(ChartpinSession* s) {
  if (s->state == ChartpinState::kNoMap) return;
  s->state = ChartpinState::kCalibrating;
  s->northEastPending = true;
  // Puts the view's right edge on the bitmap's right edge and its top on row 0: a 2000-wide bitmap
  // in a 600-wide view gives cx = 1700, showing columns 1400 to 2000.
  s->cx = s->bitmapWidth - s->viewWidth / 2;
  s->cy = s->viewHeight / 2;
}

PixelPoint ClickedPixel(const ChartpinSession& s, int32_t x, int32_t y) {
  // The view's left column is cx - W/2; with cx = 1700 and W = 600, a click at x = 550 is pixel
  // 1400 + 550 = 1950.
  return {s.cx - s.viewWidth / 2 + x, s.cy - s.viewHeight / 2 + y};
}

PointOutcome EnterPoint(ChartpinSession* s, PixelPoint pixel, double latitude, double longitude) {
  const CalibrationPoint p{static_cast<double>(pixel.x), static_cast<double>(pixel.y), latitude,
                           longitude};
  if (s->northEastPending) {
    s->northEast = p;
    s->northEastDone = true;
    s->northEastPending = false;
    // Moves the view to the bitmap's bottom-left corner, where the south-west point is expected.
    s->cx = s->viewWidth / 2;
    s->cy = s->bitmapHeight - s->viewHeight / 2;
    return PointOutcome::kSouthWestNext;
  }
  s->southWest = p;
  s->southWestDone = true;
  if (!s->northEastDone) {
    // A south-west point without a north-east one (cannot come from the
    // window's sequence): ask for the north-east corner again.
    StartCalibration(s);
    return PointOutcome::kSouthWestNext;
  }
  // The same test as BuildCalibration's first check, made here so the sequence restarts before any
  // calibration is built.
  if (s->northEast.x == s->southWest.x || s->northEast.y == s->southWest.y) {
    s->northEastDone = s->southWestDone = false;
    StartCalibration(s);
    return PointOutcome::kSameRowOrColumn;
  }
  return PointOutcome::kBothEntered;
}

void EndCalibration(ChartpinSession* s) {
  s->northEastDone = s->southWestDone = false;
  s->northEastPending = false;
  // Only a calibration falls back to viewing; kNoMap and kViewing stay as they are.
  if (s->state == ChartpinState::kCalibrating) s->state = ChartpinState::kViewing;
}

std::optional<Corner> PendingCorner(const ChartpinSession& s) {
  if (s.state != ChartpinState::kCalibrating) return std::nullopt;
  return s.northEastPending ? Corner::kNorthEast : Corner::kSouthWest;
}

CornerPrompt PromptFor(Corner corner) {
  if (corner == Corner::kNorthEast)
    return {"Click on a known point within the rectangle", "NE calibration"};
  return {"click on a known point within the rectangle", "SW calibration"};
}

std::array<PixelPoint, 3> CornerMarker(const ChartpinSession& s, Corner corner) {
  const int32_t ww = s.viewWidth, wh = s.viewHeight, m = kCornerMarkerSide;
  // North-east runs from (W-160, 0) down to (W-160, 160), then right to (W, 160): the left and
  // bottom sides of the top-right square. South-west mirrors it with the top and right sides.
  if (corner == Corner::kNorthEast) return {{{ww - m, 0}, {ww - m, m}, {ww, m}}};
  return {{{0, wh - m}, {m, wh - m}, {m, wh}}};
}

std::vector<PixelPoint> TargetCircle(int32_t x, int32_t y) {
  std::vector<PixelPoint> points;
  points.reserve(360);
  for (int i = 0; i < 360; ++i) {
    const double a = i * std::numbers::pi / 180.0;
    // Point 0 lies at (x - 8, y), left of the click; the cast truncates towards zero, so -0.5
    // becomes 0.
    points.push_back({static_cast<int32_t>(x - kTargetRadius * std::cos(a)),
                      static_cast<int32_t>(y + kTargetRadius * std::sin(a))});
  }
  return points;
}

bool ReadBackMatches(const MapGeoref& read, const CalibrationPoint& ne, const CalibrationPoint& sw,
                     std::string* detail) {
  const struct {
    const char* name;
    const CalibrationPoint& p;
  } points[] = {{"north-east", ne}, {"south-west", sw}};
  for (const auto& c : points) {
    double x = 0, y = 0;
    // Maps the typed position back through the calibration as read and compares it with the
    // clicked pixel; the first point that fails ends the check.
    if (!PositionToPixel(read, c.p.latitude, c.p.longitude, &x, &y)) {
      *detail = std::string("the file cannot place the ") + c.name + " point";
      return false;
    }
    if (std::fabs(x - c.p.x) > 1.0 || std::fabs(y - c.p.y) > 1.0) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "the file puts the %s point at pixel (%.1f, %.1f) instead of (%.0f, %.0f)",
                    c.name, x, y, c.p.x, c.p.y);
      *detail = buf;
      return false;
    }
  }
  return true;
}

std::string WorldFilePath(std::string_view bitmapPath) {
  const size_t slash = bitmapPath.find_last_of("/\\");
  const size_t dot = bitmapPath.rfind('.');
  // A dot before the last slash or backslash belongs to a directory, so the name has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "";
  const std::string_view ext = bitmapPath.substr(dot + 1);
  if (ext.size() < 2) return "";
  std::string out(bitmapPath.substr(0, dot + 1));
  // Keeps the path through the dot and lowercases only the two letters used: "Chart.BMP" gives
  // "Chart.bpw".
  out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ext.front()))));
  out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ext.back()))));
  out.push_back('w');
  return out;
}

std::string WorldFileText(const MapGeoref& g) {
  double lat0 = 0, lon0 = 0;
  // Pixel coordinate (0.5, 0.5) is taken as the centre of the top-left pixel, the point a world
  // file anchors to.
  if (!PixelToPosition(g, 0.5, 0.5, &lat0, &lon0)) return "";
  // Degrees per pixel between the two reference points. NE (900, 100, 50 N, 10 E) and SW (100,
  // 700, 49 N, 8 E) give sizeX = -2 / -800 = 0.0025 and sizeY = -1 / 600, about -0.0016667.
  const double sizeX = (g.swLon - g.neLon) / (g.swX - g.neX);
  const double sizeY = (g.swLat - g.neLat) / (g.swY - g.neY);
  // Equal columns or rows divide by zero and give a size that is not finite, which is refused
  // here.
  if (!std::isfinite(sizeX) || !std::isfinite(sizeY)) return "";
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.12f\n%.12f\n%.12f\n%.12f\n%.12f\n%.12f\n", sizeX, 0.0, 0.0,
                sizeY, lon0, lat0);
  return buf;
}

}  // namespace glidex
