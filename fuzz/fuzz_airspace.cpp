// The airspace file of a device: any bytes load without a fault, and every
// record kept has finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "airspace/airspace.h"
#include "fuzz_files.h"
#include "platform/device_root.h"
#include "platform/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace glidex;
  fuzz::WriteInput("My Documents/Vyra/EuroAip.txt", data, size);
  SilentMessages messages;
  // A box over the whole world, so that every record is kept and read on.
  const PlanBox box{90 * 6000, -90 * 6000, 180 * 6000, -180 * 6000};
  std::vector<AirspaceRecord> records;
  AirspaceLoadStats stats;
  LoadAirspace(DeviceRoot(fuzz::ScratchRoot()), messages, box, &records, &stats);
  for (const AirspaceRecord& r : records)
    for (double v : {r.radius, r.startBearing, r.sweep})
      if (!std::isfinite(v)) std::abort();
  if (records.size() > stats.linesRead) std::abort();
  return 0;
}
