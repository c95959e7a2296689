// Degree and radian factors of the pilot calculators, written out to full
// double precision so that every result is reproducible to the last digit.
#pragma once

namespace glidex {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;  // π / 180
inline constexpr double kDegreesPerRadian = 57.29577951308232;     // 180 / π

}  // namespace glidex
