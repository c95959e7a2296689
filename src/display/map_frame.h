// The computation of the MAP view and the chart calibration display: which
// registered map to show for a position and a scale request, where the
// aircraft and the view window lie on the bitmap at a zoom, the nearest-pixel
// copy of that window, the aircraft symbol with its track pointer, the scale
// bar, the route burnt into the chart and the drag holds.
//
// Coordinates: bitmap pixels have their origin at the bitmap's top-left pixel;
// window pixels are those of the main window's client area (240 x 268). The
// map area is the square x 0 .. 240, y 14 .. 254 of the window; "view"
// coordinates are measured from its top-left corner, so the home point
// (120, 120) is the middle of the map area. No function here yields a
// not-a-number or an infinity.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maps/chart_tiles.h"
#include "maps/map_files.h"
#include "navigation/nav_solution.h"
#include "display/screen_layout.h"
#include "navmath/polar_frame.h"
#include "planning/direct_to.h"
#include "platform/messages.h"
#include "store/map_record.h"
#include "store/volume.h"

namespace glidex {

// The map area's size and place and the home point (kMapAreaSize,
// kMapAreaTop, kMapHome) are in display/screen_layout.h.

// A rectangle in window pixels, right and bottom exclusive.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// ---------------------------------------------------------------------------
// Map selection

// The map-choosing rule over the records of "Maps" in path order. A record is
// a candidate when its calibration passes CheckGeoref, the position lies on
// it (its four limits, inclusive), its path is not empty and `fileExists`
// says its bitmap exists. With c the
// current map's scale and s a candidate's:
//   scaleRequest +1: the smallest s with s > c;
//   scaleRequest -1: the largest s with s < c;
//   scaleRequest  0: the first candidate with c <= s + 10 (when c != 0), else
//                    the largest s.
// Among equal scales the first record in path order wins.
//   records: the maps in path order.
//   fileExists: whether a device path names an existing bitmap.
//   currentScale: c, pixels per degree of longitude of the map in use (1.0
//     before any map was loaded), any finite value.
//   scaleRequest: -1, 0 or +1 ("Scale out", none, "Scale in").
//   lat, lon: the aircraft, decimal degrees.
// Returns the chosen record's path, nothing when no record qualifies.
std::optional<std::string> ChooseMapRecord(const std::vector<MapRecord>& records,
                                           const std::function<bool(std::string_view)>& fileExists,
                                           double currentScale, int scaleRequest, double lat,
                                           double lon);

// Reads "Maps" in path order and applies ChooseMapRecord. When "Maps" cannot
// be opened, "Could not open database" is shown and nothing is chosen.
//   store: the object store; messages: where a failure goes.
//   files: resolves the bitmaps' device paths.
//   currentScale, scaleRequest, lat, lon: as for ChooseMapRecord.
//   unusable: when given, a chart it names (a bitmap that failed to load
//     and has not changed since) is no candidate, as a missing one.
std::optional<std::string> SelectMapPath(
    Volume& store, Messages& messages, const MapFiles& files, double currentScale,
    int scaleRequest, double lat, double lon,
    const std::function<bool(std::string_view)>& unusable = {});

// ---------------------------------------------------------------------------
// Placement of the aircraft and the view window

struct MapPlacement {
  int32_t centreX = kMapHome;  // the bitmap pixel drawn at the home point
  int32_t centreY = kMapHome;
  int32_t aircraftX = kMapHome;  // view point of the aircraft symbol
  int32_t aircraftY = kMapHome;
  // False when the calibration cannot place the aircraft (its reference
  // points share a latitude or a longitude): the chart is then shown from its
  // top-left corner and no aircraft is drawn.
  bool aircraftKnown = false;
};

// The frame update: the aircraft's bitmap pixel px = trunc(PositionToPixel)
// becomes the centre, the aircraft is drawn at the home point; only at zoom
// exactly 1.0 the view is held on the bitmap, each axis alone (x shown):
//   px < homeX                      -> centreX = homeX, aircraftX = px;
//   then px > panX + width - 120    -> centreX = panX + width - 120,
//                                      aircraftX = homeX - centreX + px,
// with panX = homeX - 120.
//   georef: the current calibration.
//   lat, lon: the aircraft, decimal degrees.
//   homeX, homeY: the home point, view pixels (120, 120 unless dragged).
//   zoom: 0.25, 0.5, 1.0, 2.0 or 4.0.
//   width, height: the loaded bitmap's size, pixels (0 when none).
MapPlacement PlaceAircraft(const MapGeoref& georef, double lat, double lon, int homeX, int homeY,
                           double zoom, int32_t width, int32_t height);

// The placement right after a bitmap is loaded: the home point shows the
// bitmap pixel of the same coordinates, so the bitmap's top-left corner is at
// the view's top-left while the home point is (120, 120).
//   homeX, homeY: the home point, view pixels.
MapPlacement PlacementAtHome(int homeX, int homeY);

// The part of the bitmap a frame shows: the square of side trunc(240 / zoom)
// whose top-left pixel is (trunc(centreX - homeX / zoom), trunc(centreY -
// homeY / zoom)), stretched over the map area, and the white rectangles
// where that square leaves the bitmap.
struct ChartWindow {
  int64_t srcLeft = 0;
  int64_t srcTop = 0;
  int32_t side = kMapAreaSize;
  std::vector<ScreenRect> whiteFill;  // window pixels
};

//   centreX, centreY: the placement's centre, bitmap pixels.
//   homeX, homeY: the home point, view pixels.
//   zoom: 0.25 to 4.0, powers of two.
//   width, height: the bitmap's size, pixels (0 when none is loaded).
ChartWindow ComputeChartWindow(int32_t centreX, int32_t centreY, int homeX, int homeY, double zoom,
                               int32_t width, int32_t height);

// For each of the 240 destination pixels of one axis the source pixel that a
// nearest-pixel stretch of `side` source pixels starting at `start` copies:
// start + floor(d * side / 240); -1 where that lies outside 0 .. extent - 1.
//   start: first source pixel, any value.
//   side: source pixels across the map area, >= 1.
//   extent: the bitmap's size along the axis, pixels, >= 0.
std::array<int32_t, kMapAreaSize> StretchIndices(int64_t start, int32_t side, int32_t extent);

// Copies the chart window into a 240 x 240 picture, nearest pixel, white
// (0xFFFFFFFF) where the window leaves the bitmap.
//   src: the bitmap, 32-bit pixels, row by row; may be null when width or
//     height is 0.
//   width, height: the bitmap's size, pixels.
//   srcStride: 32-bit pixels from one bitmap row to the next.
//   window: what ComputeChartWindow gave.
//   dst: 240 rows of `dstStride` 32-bit pixels.
void StretchChartWindow(const uint32_t* src, int32_t width, int32_t height, int32_t srcStride,
                        const ChartWindow& window, uint32_t* dst, int32_t dstStride);

// The same copy from the chart's tiles: a pixel whose tile has not been
// built is white. Equal to StretchChartWindow over the whole picture once
// PrepareChartWindow has built the window's tiles.
//   tiles: the chart in use.
//   window, dst, dstStride: as for StretchChartWindow.
void StretchChartTiles(const ChartTileCache& tiles, const ChartWindow& window, uint32_t* dst,
                       int32_t dstStride);

// Builds the tiles the window shows (the square of `side` pixels at
// srcLeft, srcTop). False, with the reason, when the chart's file cannot be
// read.
bool PrepareChartWindow(ChartTileCache* tiles, const ChartWindow& window, std::string* error);

// ---------------------------------------------------------------------------
// Aircraft symbol and track pointer

// The 13 points of the aircraft cross around window point (a + 1, b + 14),
// 16 pixels wide and high; every y clamped into 14 .. 252.
//   a, b: the placement's aircraft point, view pixels.
std::array<ScreenPoint, 13> AircraftSymbolPoints(int32_t a, int32_t b);

struct TrackPointer {
  bool shown = false;
  ScreenPoint base;  // (a, b + 14)
  ScreenPoint tip;
  ScreenPoint left;   // the head's corners, at L - 10 from the base
  ScreenPoint right;
  double length = 0;  // L, pixels
  double headHalfAngle = 0;  // degrees
};

// The pointer along the true track, v / 2.1 pixels long, shown only when
// the ground speed exceeds 10 knots. Head half-angle 11 degrees below 71
// knots, 7 below 121, else 4. Direction trunc(track - 90) degrees on the
// screen (0 right, clockwise).
//   a, b: the aircraft point, view pixels.
//   groundSpeed: knots, any value (not finite: no pointer).
//   trueTrack: degrees true, any value (not finite: no pointer).
TrackPointer ComputeTrackPointer(int32_t a, int32_t b, double groundSpeed, double trueTrack);

// ---------------------------------------------------------------------------
// Latitude/longitude line and scale bar

// The latitude/longitude line, window pixels, and the box its text is
// centred in.
inline constexpr ScreenRect kLatLongWindow{42, 24, 200, 40};
inline constexpr ScreenRect kLatLongTextBox{42, 24, 198, 40};

struct MapScaleBar {
  bool shown = false;  // false when more than 50 nm would be needed
  int nm = 0;          // whole nautical miles the bar stands for
  double screenLength = 0;  // pixels
  ScreenRect rect;     // the bar's window: x centred, top 231, 14 high
  std::string text;    // "  %d nm  "
};

// The scale bar: the bitmap rows of latitude 50 and 50 + n/60 through the
// latitude axis of the calibration, each truncated; starting at n = 6, n is
// raised while the bar is shorter than 100 screen pixels and then lowered
// while it is longer than 150 (never below 1). Hidden beyond 50 nm, or when
// the calibration has no latitude axis.
//   georef: the current calibration.
//   zoom: the view's zoom, 0.25 to 4.0.
MapScaleBar ComputeMapScaleBar(const MapGeoref& georef, double zoom);

// ---------------------------------------------------------------------------
// Dragging

// The MAP view's drag hold at zoom 1.0: homeX <= centreX, then homeX >=
// centreX - width + 240; the same for y.
//   centreX, centreY: the placement's centre, bitmap pixels.
//   width, height: the bitmap's size, pixels.
//   homeX, homeY: the home point after the stylus move; adjusted in place.
void HoldHomeOnChart(int32_t centreX, int32_t centreY, int32_t width, int32_t height, int* homeX,
                     int* homeY);

// The calibration display's drag: what was remembered at the stylus press.
struct CalibrationPress {
  int x = 0;  // window pixels
  int y = 0;
  int32_t centreX = kMapHome;  // the centre at the press, bitmap pixels
  int32_t centreY = kMapHome;
};

// A stylus move in the calibration states: the marker follows the stylus,
// the chart follows it too (centre = centre at press + press - stylus), then
// the 240-pixel view is held inside the bitmap (home point 120, 120): x to
// 120 (marker x 0), then independently to width - 120 (marker x 240); y to
// 120 (marker y 0), otherwise to height - 120 (marker y 240).
//   press: the press point and the centre then.
//   x, y: the stylus, window pixels.
//   width, height: the bitmap's size, pixels.
//   centreX, centreY, markerX, markerY: receive the new centre and marker.
void CalibrationDragMove(const CalibrationPress& press, int x, int y, int32_t width,
                         int32_t height, int32_t* centreX, int32_t* centreY, int* markerX,
                         int* markerY);

// The red tap marker's ring: 360 points (x - 8 cos i deg, y + 8 sin i deg),
// i = 0 .. 359, each coordinate truncated, drawn as one open polyline.
//   x, y: the marker, window pixels.
std::vector<ScreenPoint> MarkerRingPoints(int x, int y);

// ---------------------------------------------------------------------------
// The route burnt into the chart

struct RouteOnChart {
  // Two bitmap points per sector (start, end), trunc(v + 0.5): the solid
  // magenta line, then the dashed black one over it.
  std::vector<ScreenPoint> route;
  // With a direct-to: its start and target, drawn in magenta, and the route
  // with its first two points replaced by them, dashed black over all.
  std::optional<std::pair<ScreenPoint, ScreenPoint>> directLeg;
  std::vector<ScreenPoint> directRoute;
};

// The route of `plan` and the direct-to leg on the chart of `georef`. Empty
// when the calibration cannot place a position.
//   plan: the current plan in sector order (positions in 1/6000 degree).
//   direct: the direct-to leg; used when active.
//   georef: the current calibration.
RouteOnChart ComputeRouteOnChart(const NavPlan& plan, const DirectToLeg& direct,
                                 const MapGeoref& georef);

}  // namespace glidex
