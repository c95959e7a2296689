/*
 * Solves the wind triangle for one sector and derives ground speed, magnetic heading, minutes and
 * fuel, in two variants that differ only in how ground speed is rounded before the time is
 * computed.
 */
#include "planning/leg_solution.h"

#include <cmath>

#include "navmath/course.h"

namespace glidex {
namespace {

constexpr double kPerMinute = 0.016666666666666666;  // 1/60

int16_t ClampToInt16(double v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

}  // namespace

LegValues SolveLegForPass(const LegInputs& in) {
  LegValues out;
  double heading = 0, gs = 0;
  WindTriangle(in.tas, in.trueTrack, in.windDir, in.windSpeed, &heading, &gs);
  // E.g. 89.6 kt rounds to 90, so 30 nm takes 20 minutes and 12 units per hour burn 4.
  int16_t rounded = ClampToInt16(std::trunc(gs + 0.5));
  out.magHeading = TrueToMagnetic(heading, in.magVar);
  // The heading is set before this check, so a leg without ground speed still gets one.
  if (rounded <= 0) {
    out.noGroundSpeed = true;
    return out;
  }
  out.groundSpeed = rounded;
  out.legTime = in.distance / rounded * 60.0;
  out.legFuel = out.legTime * in.consumption * kPerMinute;
  return out;
}

LegValues SolveLegForNewSector(const LegInputs& in) {
  LegValues out;
  double heading = 0, gs = 0;
  WindTriangle(in.tas, in.trueTrack, in.windDir, in.windSpeed, &heading, &gs);
  out.magHeading = TrueToMagnetic(heading, in.magVar);
  if (gs < 0.5) {  // would show as 0 kt: no usable time
    out.noGroundSpeed = true;
    return out;
  }
  out.groundSpeed = ClampToInt16(std::trunc(gs));
  out.legTime = in.distance / gs * 60.0;
  out.legFuel = out.legTime * in.consumption * kPerMinute;
  return out;
}

}  // namespace glidex
