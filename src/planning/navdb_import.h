// Filling a navigation database from a waypoint list prepared on a desktop
// computer: a UTF-8 CSV file with the header line
//   name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks
// and one waypoint per line. Fields holding commas are quoted, a quote
// inside a quoted field is doubled; a record ends with its line (LF or
// CR LF), so a quote left open at the end of a line spoils that line only.
// Latitudes and longitudes are decimal degrees, north and east positive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "navmath/course.h"
#include "platform/device_root.h"
#include "platform/file_bytes.h"
#include "platform/messages.h"
#include "store/waypoint.h"

namespace glidex {

// The header line's column names, in order.
inline constexpr const char* kWaypointCsvHeader =
    "name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks";

struct CsvWaypoint {
  int line = 0;  // 1-based line of the file
  Waypoint wpt;
};

// A row skipped, with its line and reason.
using CsvRowProblem = LineProblem;

struct WaypointCsv {
  std::vector<CsvWaypoint> waypoints;   // the good rows, in file order
  std::vector<CsvRowProblem> problems;  // the rows skipped, in file order
};

// Splits one line (without its line end) into fields. False with the reason
// in `problem` for a quote left open or text after a closing quote.
bool SplitCsvLine(std::string_view line, std::vector<std::string>* fields, std::string* problem);

// Parses the whole text of a file (`text`, UTF-8, a leading byte-order mark
// ignored). Blank lines are skipped. Every bad row (wrong number of columns,
// latitude or longitude not a number or out of range, type not 1 to 9, an
// empty name, a text longer than the waypoint holds, a quote left open,
// bytes that are not UTF-8) goes to `problems` and the rest are kept. Names
// and idents are stored upper-cased, as the search expects. False, with the
// reason in `error`, when the first line is not the header line.
bool ParseWaypointCsv(std::string_view text, WaypointCsv* out, std::string* error);

// What an import did.
struct ImportCounts {
  size_t removed = 0;  // waypoints emptied out first (`replace`)
  size_t added = 0;    // new waypoints
  size_t updated = 0;  // waypoints already there (same name and ident), overwritten
  size_t failed = 0;   // rows that could not be written
};

// Writes `waypoints` to navigation database `dbName`, first creating it (as
// "New" does) when it does not exist, in one transaction. A row whose name
// and ident are those of a waypoint already in the database overwrites that
// waypoint instead of adding a second one, so importing the same list again
// changes nothing; other rows are added. With `replace` the database is
// emptied first, in the same transaction. False when the database could not
// be made or opened or the transaction failed (nothing is then written);
// failures are shown through `messages`.
bool ImportWaypoints(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                     const std::vector<CsvWaypoint>& waypoints, bool replace, ImportCounts* counts);

}  // namespace glidex
