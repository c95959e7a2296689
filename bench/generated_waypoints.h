// The generated waypoints of the navigation database benchmark and the
// side-by-side comparison: spread evenly over Europe (35° to 70° N, 15° W to
// 35° E) with five-letter names and idents, every tenth with a frequency and
// the given remark. The same seed gives the same waypoints in both.
#pragma once

#include <cstdint>
#include <string>

#include "store/waypoint.h"

namespace glidex::bench {

// Calls `take` for each of `count` waypoints.
template <typename Take>
void MakeWaypoints(int count, const std::string& remark, Take&& take) {
  uint32_t x = 12345;
  auto next = [&x] { return x = x * 1103515245u + 12345u; };
  for (int i = 0; i < count; ++i) {
    Waypoint w;
    for (int k = 0; k < 5; ++k) w.name += static_cast<char>('A' + (next() >> 16) % 26);
    w.name += " " + std::to_string(i);
    for (int k = 0; k < 5; ++k) w.ident += static_cast<char>('A' + (next() >> 16) % 26);
    w.lat = 35 * 6000 + static_cast<int32_t>((next() >> 8) % (35 * 6000));
    w.lon = -15 * 6000 + static_cast<int32_t>((next() >> 8) % (50 * 6000));
    w.wptType = static_cast<int16_t>(1 + i % 9);
    w.elevation = std::to_string(i % 3000);
    if (i % 10 == 0) {
      w.freq1 = "118.500";
      w.remarks = remark;
    }
    take(w);
  }
}

}  // namespace glidex::bench
