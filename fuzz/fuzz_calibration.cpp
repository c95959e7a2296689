// A chart's calibration file, as a damaged card or another tool could leave
// it: the reader never faults, and a calibration it takes has finite values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_files.h"
#include "maps/calibration_file.h"
#include "platform/messages.h"

namespace {

void CheckFinite(const glidex::MapGeoref& g) {
  for (double v : {g.pixelsPerDegLon, g.neX, g.swX, g.neY, g.swY, g.neLon, g.swLon, g.neLat, g.swLat, g.southLimit,
                   g.northLimit, g.westLimit, g.eastLimit})
    if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace glidex;
  MapGeoref line;
  if (ParseCalibrationLine(std::string_view(reinterpret_cast<const char*>(data), size), &line)) CheckFinite(line);
  SilentMessages messages;
  MapGeoref georef;
  ReadCalibrationFile(messages, fuzz::WriteInput("chart.ndx", data, size), &georef);
  CheckFinite(georef);
  return 0;
}
