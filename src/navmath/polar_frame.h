// The track-up polar frame of the instrument views: a point at distance d
// and true bearing b from the aircraft is drawn at angle
// a = (90 - track + b) * (-pi/180) and radius r = range * d around the rose
// centre: x = centre x - r cos a, y = centre y + r sin a. Bearing b thus shows
// at b - track clockwise from straight up. Each layer rounds as it states.
#pragma once

#include <cstdint>

namespace glidex {

struct PolarFrame {
  double centreX = 120;  // rose centre, window pixels
  double centreY = 140;
  double range = 7;  // pixels per nautical mile, > 0 (1 to 16 in the views)
  double track = 0;  // true track, degrees: the bearing drawn straight up
};

struct ScreenPointF {
  double x = 0;
  double y = 0;
};

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The unrounded window point of bearing `bearing` and distance `distance`
// from the aircraft.
//   frame: centre, range and track.
//   bearing: true bearing from the aircraft, degrees, any finite value.
//   distance: nautical miles, >= 0.
// A non-finite input gives the centre.
ScreenPointF PolarPoint(const PolarFrame& frame, double bearing, double distance);

// Bearing and distance from the aircraft to a position (rhumb line,
// CourseDistance) placed with PolarPoint.
//   frame: centre, range and track.
//   aircraftLat, aircraftLon: the aircraft, position units (1/6000 degree).
//   lat, lon: the position, position units.
//   distance: when given, receives the distance in nautical miles.
ScreenPointF PolarPosition(const PolarFrame& frame, double aircraftLat, double aircraftLon,
                           double lat, double lon, double* distance = nullptr);

}  // namespace glidex
