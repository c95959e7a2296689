// The map in use: the bitmap's device path and its calibration. One instance
// is owned by the application and handed to the code that reads or sets it.
#pragma once

#include <string>
#include <string_view>

#include "store/map_record.h"

namespace glidex {

// The map the moving map falls back to when a selected bitmap cannot be
// loaded.
inline constexpr std::string_view kFallbackMapPath = "\\My Documents\\Vyra\\World1.bmp";

struct CurrentMap {
  // Device path of the bitmap in use; empty before any map was chosen.
  std::string path;
  // Its calibration; at start the scale is 1.0 and the other twelve values 0.
  MapGeoref georef;
};

}  // namespace glidex
