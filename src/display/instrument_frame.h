// One frame of the HSI and VYRA views, computed without drawing: what every
// layer puts where, in the order the renderer paints them. Built from the
// navigation step's snapshot (the fix, the plan, the active sector, the
// direct-to leg) and from the navigation arrays and airspace, which it only
// reads, so it can run away from the interface thread and changes nothing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_geometry.h"
#include "display/compass_card.h"
#include "display/screen_layout.h"
#include "navigation/nav_arrays.h"
#include "navigation/nav_solution.h"
#include "display/waypoint_layer.h"
#include "gps/gps_fix.h"
#include "planning/direct_to.h"

namespace glidex {

// The banner of a frame drawn while the receiver reports no valid fix.
inline constexpr const char* kInvalidGpsSignalText = " **** INVALID GPS SIGNAL **** ";
// Where the banner is centred, frame pixels.
inline constexpr PixelRect kInvalidGpsSignalBox{0, 100, kClientWidth, 130};

// The latitude/longitude window is this large; the text is centred in
// (0, 0)-(156, 16) of it.
inline constexpr int kLatLongWindowWidth = 158;
inline constexpr int kLatLongWindowHeight = 16;
inline constexpr int kLatLongTextWidth = 156;

// The latitude/longitude window's top-left for a rose: (42, 24) for the HSI
// rose (centre y 140, radius 100), (42, 52) for the VYRA rose (215, 193),
// (42, 44) for any other.
//   rose: centre and radius.
ScreenPoint LatLongWindowOrigin(const RoseGeometry& rose);

// The data strips cover rows 0 to 20 and 248 to 268: the airspace, the
// waypoints and the route are drawn only in the rows between them.
inline constexpr int kDataStripTopBottom = 21;
inline constexpr int kDataStripBottomTop = 248;
inline constexpr PixelRect kInstrumentLayerClip{0, kDataStripTopBottom, kInstrumentFrameWidth,
                                                kDataStripBottomTop};

// Measures a waypoint label as the renderer will draw it: `wrapped` for a
// name (wrapped to the label box's width), else an ident on one line. Must
// be callable on the thread that composes the frame.
using LabelMeasure = std::function<LabelSize(const std::string& text, bool wrapped)>;

// A label's size guessed without a font: 6 pixels a character, lines of
// 12 pixels, names wrapped to the 52-pixel label box.
LabelSize EstimateLabelSize(const std::string& text, bool wrapped);

struct ScaleBar {
  int nm = 10;       // the distance the bar stands for
  PixelRect bar;     // frame pixels: x = (240 - range * nm) / 2, y 233, height 12
  std::string text;  // "%dnm"
};

// The scale bar for a range: nm = 10, raised by 10 while range * nm < 100,
// so range 7 gives 20 nm over 140 pixels, 16 gives 10 nm over 160, 1 gives
// 100 nm over 100.
//   range: pixels per nautical mile, 1 to 16 (a smaller value counts as 1).
ScaleBar InstrumentScaleBar(int range);

// What a frame is computed from.
struct InstrumentFrameInputs {
  GpsFix fix;                                             // position units, degrees, knots
  RoseGeometry rose;                                      // the view's geometry
  int range = 7;                                          // pixels per nautical mile, 1 to 16
  const NavPlan* plan = nullptr;                          // the plan in sector order; may be null
  int32_t activeSector = 0;                               // 0-based, from the navigation step
  DirectToLeg direct;                                     // the direct-to leg, when active
  const NavArrays* arrays = nullptr;                      // may be null: no waypoints
  const std::vector<AirspaceRecord>* airspace = nullptr;  // may be null: no airspace
  bool showAirspace = true;                               // "Show airspace in VYRA/HSI"
  bool showLatLong = false;                               // "Show lat-long in VYRA/HSI"
  bool showScale = false;                                 // "Show scale in VYRA/HSI"
  bool trackMadeGood = false;  // the data-box toggle: " TMG:" instead of " DTK:"
  bool invalidSignal = false;  // the navigation step took the no-fix warning
  LabelMeasure measureLabel;   // empty: EstimateLabelSize
};

// A waypoint with its label text.
struct WaypointMark {
  PlacedWaypoint place;
  std::string label;        // the ident (types below 5) or the name
  bool labelShown = false;  // false: the label would print over an earlier one
  PixelRect labelRect;      // where the label lies, as measured
};

struct InstrumentFrameModel {
  // The airspace, the waypoints and the route are drawn only inside this.
  PixelRect layerClip = kInstrumentLayerClip;
  // 1. airspace (empty when not shown)
  std::vector<AirspaceShape> airspace;
  // 2. waypoints, in array order
  std::vector<WaypointMark> waypoints;
  // 3. the route (magenta, 3 px) and the data boxes
  NavSolution nav;
  DataBoxTexts boxes;
  // 4. the compass card
  std::vector<ScreenPoint> circle;
  std::vector<CompassTick> ticks;
  std::string headingText;
  PixelRect headingBox;
  std::array<ScreenPoint, 17> aircraft{};
  std::array<ScreenPoint, 3> lubber{};
  // 5. the latitude/longitude line
  bool showLatLong = false;
  PixelRect latLongWindow;  // the window; the text is centred in its first 156 x 16
  std::string positionText;
  // 6. the scale bar
  bool showScale = false;
  ScaleBar scale;
  // 7. the banner
  bool invalidSignal = false;
};

// Computes one frame: places the airspace (when shown) and the waypoints in
// the polar frame of the true track (leaving out those wholly outside the
// layers' clip, and keeping only the labels that overlap no earlier one), the
// route and the target of the active sector, and lays out the compass card
// for the magnetic track, the latitude/longitude line and the scale bar.
//   in: the frame's inputs; the pointers must stay valid during the call.
InstrumentFrameModel ComposeInstrumentFrame(const InstrumentFrameInputs& in);

}  // namespace glidex
