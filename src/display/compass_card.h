// The compass card of the instrument views: the rose circle, the ticks every
// ten degrees with their labels, the heading box, the aircraft symbol and the
// lubber mark, all around the rose centre. The card turns with the magnetic
// track so that the track reads at the top and headings run clockwise.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "display/screen_layout.h"
#include "navmath/polar_frame.h"

namespace glidex {

// Where the rose stands in the frame, pixels.
struct RoseGeometry {
  int centreX = kClientCentreX;  // rose centre, frame pixels, 0 to 239
  int centreY = 140;  // rose centre, frame pixels, 0 to 279
  int radius = 100;   // rose radius, pixels, > 28 (100 HSI, 193 VYRA)
};

// An axis-aligned rectangle, pixels: left and top inclusive, right and
// bottom the far edges (width = right - left).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct CompassTick {
  ScreenPoint outer;    // on the rose circle
  ScreenPoint inner;    // radius R - 20 for a long tick, R - 10 otherwise
  bool isLong = false;  // every third tick, with a label
  int heading = 0;      // the magnetic heading it stands for, 0 to 350
  std::string label;    // long ticks: "N", "E", "S", "W" or heading / 10; else ""
  PixelRect labelBox;   // long ticks: +-25 x +-8 around the point at radius R - 28
};

// The rose circle: 360 points, point i at (trunc(cx - R cos i deg),
// trunc(cy + R sin i deg)), drawn as one open polyline.
//   rose: centre and radius.
std::vector<ScreenPoint> CompassCircle(const RoseGeometry& rose);

// The ticks for magnetic track T: k = 0, 1, ... while trunc(T) + 10k <= T + 360;
// tick k stands for heading 270 - 10k (plus 360 when negative) and lies at
// angle trunc(T) + 10k degrees, measured like the circle's points. Ticks
// k = 3, 6, 9, ... are long and labelled.
//   rose: centre and radius.
//   magTrack: degrees magnetic, [0, 360); a value that is not finite counts as 0.
std::vector<CompassTick> CompassTicks(const RoseGeometry& rose, double magTrack);

// The label of a long tick: "N" for 0 or 360, "E" 90, "S" 180, "W" 270, else
// heading / 10 ("3" for 30, "33" for 330).
//   heading: degrees, 0 to 360, a multiple of 10.
std::string CompassLabel(int heading);

// The heading box's text, " %03.0f " of the magnetic track (five characters;
// 123.7 reads " 124 ").
//   magTrack: degrees magnetic, [0, 360); not finite reads as 0.
std::string HeadingBoxText(double magTrack);

// The heading box: (cx - 25, cy - R + 4) to (cx + 25, cy - R + 24).
//   rose: centre and radius.
PixelRect HeadingBoxRect(const RoseGeometry& rose);

// The aircraft symbol at the rose centre: a closed 17-point polygon.
//   rose: centre and radius.
std::array<ScreenPoint, 17> AircraftPolygon(const RoseGeometry& rose);

// The lubber mark at the top of the rose: (113, cy - R + 6),
// (127, cy - R + 6), (120, cy - R - 2).
//   rose: centre and radius.
std::array<ScreenPoint, 3> LubberMark(const RoseGeometry& rose);

}  // namespace glidex
