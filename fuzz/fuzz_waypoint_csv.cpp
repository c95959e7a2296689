// A waypoint list prepared on a desktop computer: any text parses without a
// fault, every row is either kept or reported with its line, and every kept
// waypoint has a position in range and a type the database knows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "planning/navdb_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace glidex;
  std::string text(reinterpret_cast<const char*>(data), size);
  // Half the inputs get the header line, so that the rows are reached.
  if (size > 0 && (data[0] & 1)) text = std::string(kWaypointCsvHeader) + "\n" + text.substr(1);
  WaypointCsv csv;
  std::string error;
  if (!ParseWaypointCsv(text, &csv, &error)) return 0;
  int lastLine = 0;
  for (const CsvWaypoint& w : csv.waypoints) {
    if (w.line <= lastLine) std::abort();
    lastLine = w.line;
    if (w.wpt.lat < -90 * 6000 || w.wpt.lat > 90 * 6000) std::abort();
    if (w.wpt.lon < -180 * 6000 || w.wpt.lon > 180 * 6000) std::abort();
    if (w.wpt.wptType < 1 || w.wpt.wptType > 9 || w.wpt.name.empty()) std::abort();
  }
  for (const CsvRowProblem& p : csv.problems)
    if (p.line < 1 || p.reason.empty()) std::abort();
  return 0;
}
