// Where the airspace outlines fall in the instrument frame: the records
// within 120 nm of the aircraft turned into the polylines and ellipses the
// renderer draws, in drawing order, with a solid 1-pixel light grey pen
// (ellipses filled black).
#pragma once

#include <cstdint>
#include <vector>

#include "airspace/airspace.h"
#include "navmath/polar_frame.h"

namespace glidex {

// Records farther than this from the aircraft are not drawn, nm.
inline constexpr double kAirspaceDrawRangeNm = 120.0;
// Angle between consecutive points of an arc, radians.
inline constexpr double kArcStepRadians = 0.03;
// The frame surface a circle must touch to be drawn, pixels.
inline constexpr double kFrameWidth = 240.0;
inline constexpr double kFrameHeight = 320.0;
// Light grey (red, green and blue 200).
inline constexpr int kAirspaceGrey = 200;

struct AirspaceShape {
  enum class Kind { kPolyline, kEllipse };
  Kind kind = Kind::kPolyline;
  // Polyline: its points, 2 or more. Ellipse: the bounding box's top-left
  // and bottom-right corners.
  std::vector<ScreenPoint> points;
};

// A record's point in the frame, rounded as the airspace layer rounds:
// x = trunc(centre x - r cos a + 0.5), y = trunc(r sin a + centre y + 0.5).
//   frame: centre, range and track.
//   bearing: true bearing from the aircraft, degrees.
//   distance: nautical miles, >= 0.
ScreenPoint AirspacePoint(const PolarFrame& frame, double bearing, double distance);

// The box of a circle of `radiusPx` pixels around `centre`, when it can touch
// the 240 x 320 frame: x < R + 240, x > -R, y < R + 320 and y > -R. The box
// runs from (trunc(x - R), trunc(y - R)) to (trunc(x + R), trunc(y + R)).
//   centre: the circle's centre, window pixels.
//   radiusPx: range * radius in nm, pixels; finite, below 1e8.
//   topLeft, bottomRight: receive the box when the function returns true.
// Returns false when the circle cannot touch the frame or its radius is not
// finite or 1e8 pixels or more.
bool AirspaceCircleBox(ScreenPoint centre, double radiusPx, ScreenPoint* topLeft,
                       ScreenPoint* bottomRight);

// The points of an arc of `radiusPx` pixels around `centre`. Screen angles
// run anticlockwise from the right: the arc starts at s = track - start
// bearing + 90 degrees and sweeps w = sweep degrees when `direction` is not
// 0, -sweep when it is 0 (clockwise). Points lie every 0.03 radian from s
// (downwards when w < 0) and the last at exactly s + w, each at
// (x + trunc(R cos t + 0.5), y - trunc(R sin t + 0.5)). A sweep beyond one
// turn draws one full turn and then the remainder, so the arc ends where it
// should and there are at most 420 points.
//   centre: the arc's centre, window pixels.
//   radiusPx: range * radius in nm, pixels; finite, below 1e8 (else no
//     point).
//   track: true track, degrees.
//   startBearing: true bearing of the arc's start from its centre, degrees.
//   sweep: degrees, any finite value.
//   direction: 0 clockwise, any other value anticlockwise.
std::vector<ScreenPoint> AirspaceArcPoints(ScreenPoint centre, double radiusPx, double track,
                                           double startBearing, double sweep, int32_t direction);

// The airspace layer of one frame. Records are walked in order with a skip
// flag: a GLINETO while the flag is set is passed over; any other record
// whose point is farther than 120 nm sets the flag and is passed over, a
// nearer one clears it. Then: GAT moves the current point; GLINETO draws a
// line from the current point (only moves it while there is none yet);
// CIRCLE draws an ellipse of radius range * radius when it can touch the
// frame; ARC draws its arc, whose last point becomes the current point;
// other types draw nothing. Consecutive lines are joined into one polyline.
//   records: the kept airspace records (LoadAirspace).
//   aircraftLat, aircraftLon: the aircraft, position units.
//   frame: centre, range (pixels per nm) and true track.
std::vector<AirspaceShape> PlaceAirspace(const std::vector<AirspaceRecord>& records,
                                         double aircraftLat, double aircraftLon,
                                         const PolarFrame& frame);

}  // namespace glidex
