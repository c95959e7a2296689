// A reference point of a chart: a bitmap pixel tied to a known position.
#pragma once

namespace glidex {

struct CalibrationPoint {
  double x = 0;          // pixel column, whole number, 0 at the left
  double y = 0;          // pixel row, whole number, 0 at the top, y downwards
  double latitude = 0;   // decimal degrees, north positive
  double longitude = 0;  // decimal degrees, east positive
};

}  // namespace glidex
