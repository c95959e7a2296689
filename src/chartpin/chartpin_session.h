// The desktop calibration program's state and its rules, without a window:
// the open map, the view over it and its dragging, the calibration sequence
// (north-east corner, then south-west), the corner marker, the click target,
// and the checks made after the calibration file is written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartpin/calibration_point.h"
#include "store/map_record.h"

namespace glidex {

inline constexpr std::string_view kChartpinVersionText = "Chartpin Version 1.2";
inline constexpr std::string_view kChartpinCaption = "Glidex map calibration utility";
// The outer size of the window before a map is open.
inline constexpr int32_t kChartpinWindowWidth = 640;
inline constexpr int32_t kChartpinWindowHeight = 480;
// The side of the square the corner marker outlines, pixels.
inline constexpr int32_t kCornerMarkerSide = 160;
// The radius of the target drawn at a click, pixels.
inline constexpr int32_t kTargetRadius = 8;

enum class ChartpinState {
  kNoMap,        // nothing opened yet
  kViewing,      // a map is shown
  kCalibrating,  // a corner is pending
};

enum class Corner { kNorthEast, kSouthWest };

struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Everything Chartpin knows: one window, one map.
struct ChartpinSession {
  std::string mapPath;  // the open bitmap's path, UTF-8
  std::string mapName;  // its file name with extension, e.g. "chart.bmp"
  int32_t bitmapWidth = 0, bitmapHeight = 0;
  // The first drawing area of the window: the largest view ever used.
  int32_t largestViewWidth = 0, largestViewHeight = 0;
  // The drawing area now (W x H).
  int32_t viewWidth = 0, viewHeight = 0;
  // The bitmap pixel shown at the centre of the drawing area.
  int32_t cx = 0, cy = 0;
  // The mouse point and the view centre at the last left-button press.
  PixelPoint anchorMouse;
  PixelPoint anchorCentre;
  ChartpinState state = ChartpinState::kNoMap;
  bool calibrateEnabled = false;  // set by the first successful open
  bool northEastPending = false;  // while calibrating: the next click is the north-east point
  bool northEastDone = false;
  bool southWestDone = false;
  CalibrationPoint northEast;
  CalibrationPoint southWest;
};

// The drawing area for a bitmap: the smaller of the bitmap and the largest
// view in each axis.
PixelPoint ViewSizeForBitmap(const ChartpinSession& s, int32_t bitmapWidth, int32_t bitmapHeight);

// A bitmap has been loaded: keeps its path, name and size, enables
// "Calibrate" and shows the map (a calibration under way is left; its
// corner flags stay until the next "Calibrate").
void MapOpened(ChartpinSession* s, std::string_view path, std::string_view name,
               int32_t bitmapWidth, int32_t bitmapHeight);

// The drawing area after the window was sized for the map: W x H, and the
// view centre (W / 2, H / 2) so that the bitmap's top-left corner shows.
void ViewSized(ChartpinSession* s, int32_t width, int32_t height);

// A left-button press at (x, y) in the drawing area: the drag anchor.
void PressAt(ChartpinSession* s, int32_t x, int32_t y);

// A move to (x, y) with the left button held alone: the centre follows the
// mouse from the anchor, then is clamped so that the view stays on the
// bitmap (x: both bounds, the right one last; y: the top one, otherwise the
// bottom one). Returns whether the centre changed.
bool DragTo(ChartpinSession* s, int32_t x, int32_t y);

// "Calibrate": the north-east corner becomes pending and the view jumps to
// the bitmap's top-right corner. Does nothing without a map.
void StartCalibration(ChartpinSession* s);

// The bitmap pixel under a click at (x, y) in the drawing area.
PixelPoint ClickedPixel(const ChartpinSession& s, int32_t x, int32_t y);

enum class PointOutcome {
  kSouthWestNext,     // the north-east point is stored; the south-west corner is pending
  kBothEntered,       // both points are in: build and write the calibration
  kSameRowOrColumn,   // the two points share a pixel row or column: restarted at north-east
};

// The coordinate dialog's OK for the pending corner: stores the clicked
// pixel with the typed position. After the north-east point the view jumps
// to the bottom-left corner. When both are in but share a pixel row or
// column, the calibration restarts at the north-east corner (both points
// forgotten, the view at the top-right corner).
PointOutcome EnterPoint(ChartpinSession* s, PixelPoint pixel, double latitude, double longitude);

// Ends the calibration (Cancel, a refusal, or the file written): both corner
// flags cleared, the map shown.
void EndCalibration(ChartpinSession* s);

// The corner the next click defines, when calibrating.
std::optional<Corner> PendingCorner(const ChartpinSession& s);

struct CornerPrompt {
  std::string_view text;
  std::string_view caption;
};
CornerPrompt PromptFor(Corner corner);

// The corner marker: the inner two sides of the 160-pixel square at that
// corner of the drawing area, as a three-point polyline.
std::array<PixelPoint, 3> CornerMarker(const ChartpinSession& s, Corner corner);

// The target at a click: 360 points of a circle of radius 8 around (x, y),
// point i at (x - 8 cos i deg, y + 8 sin i deg), each truncated towards zero.
std::vector<PixelPoint> TargetCircle(int32_t x, int32_t y);

// Whether a calibration read back from its file puts both reference
// positions on their clicked pixels, within one pixel in each axis.
//   read: the calibration as the device reads it from the file.
//   ne, sw: the points as clicked and typed.
//   detail: receives the first disagreement in words on failure.
bool ReadBackMatches(const MapGeoref& read, const CalibrationPoint& ne, const CalibrationPoint& sw,
                     std::string* detail);

// The world file beside a bitmap (for GIS programs): the extension's first
// and last letters followed by "w", in lower case ("chart.bmp" gives
// "chart.bpw", "chart.png" gives "chart.pgw"). "" when the file name has no
// extension of at least two characters.
std::string WorldFilePath(std::string_view bitmapPath);

// The six lines of the world file of a north-up calibration: degrees of
// longitude per pixel, two zero rotation terms, degrees of latitude per
// pixel (negative, rows grow southwards), then the longitude and latitude of
// the centre of the top-left pixel. Each value printed with 12 decimals.
//   georef: a calibration whose points differ in pixel column and row.
// Returns "" when the calibration cannot give finite values.
std::string WorldFileText(const MapGeoref& georef);

}  // namespace glidex
