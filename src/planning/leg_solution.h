// A sector's derived values from its track, distance, airspeed, wind,
// variation and fuel consumption.
#pragma once

#include <cstdint>

namespace glidex {

struct LegInputs {
  double tas = 0;          // true airspeed, knots
  double trueTrack = 0;    // degrees true
  double distance = 0;     // nautical miles
  int windDir = 0;         // wind from, degrees true
  int windSpeed = 0;       // knots
  double magVar = 0;       // degrees, west positive
  double consumption = 0;  // fuel units per hour
};

struct LegValues {
  int16_t groundSpeed = 0;  // knots as stored
  double legTime = 0;       // minutes
  double magHeading = 0;    // degrees magnetic, [0, 360)
  double legFuel = 0;       // fuel units
  // True when the aircraft cannot make good the track at all (the wind is as
  // strong as the airspeed across or along it): ground speed, time and fuel
  // are then 0 and the heading is the track.
  bool noGroundSpeed = false;
};

// The plan passes: the ground speed is rounded to the nearest knot and the
// time is computed with that whole number.
LegValues SolveLegForPass(const LegInputs& in);

// A sector being created: the time uses the exact ground speed, and the
// stored ground speed is truncated.
LegValues SolveLegForNewSector(const LegInputs& in);

}  // namespace glidex
