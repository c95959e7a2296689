// Waypoint lists in the exchange formats pilots already have, beside the
// CSV list of navdb_import.h:
//  - CUP: a comma-separated waypoint file with the header
//    name,code,country,lat,lon,elev,style,... ; latitudes "DDMM.mmmN",
//    longitudes "DDDMM.mmmE", elevations "504.0m" or "1650ft" (or empty:
//    the point is kept without one), a task section after
//    "-----Related Tasks-----" that is not read;
//  - GPX: the <wpt> elements of a GPS exchange file.
// Each bad record is reported with its line and reason and skipped; the
// rest of the file is read. Writing gives the CSV list and a GPX file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "planning/navdb_import.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "store/waypoint.h"

namespace glidex {

enum class WaypointFileKind { kCsv, kCup, kGpx, kUnknown };

// The kind a file's extension (.csv, .cup, .gpx, any letter case) names.
WaypointFileKind WaypointFileKindOf(const std::filesystem::path& file);

// The longest line read from a CSV or CUP file, bytes.
inline constexpr size_t kMaxWaypointLineBytes = 4096;

// Reads the text of a CUP file. The header line is optional; a first line
// whose first field is "name" is taken as one. Names and codes are
// upper-cased as the search expects; the code becomes the ident (at most 5
// characters), the style the type (airfields, VOR, NDB, intersection,
// reporting point, else "User def wpt"), the elevation feet, the frequency
// freq1, runway direction and length runway1, the description remarks.
// Returns false only when nothing in the file looks like a waypoint list.
bool ParseWaypointCup(std::string_view text, WaypointCsv* out, std::string* error);

// Reads the <wpt> elements of a GPX file: <name> (the ident when it has at
// most 5 characters), <desc> (the name when present), <ele> (metres, kept
// as feet), <type> (one of the type texts, else "Airport"/"Airfield" or a
// "User def wpt"), <cmt> (the remarks); an <extensions><gx:ident> written
// by WaypointsToGpx gives the ident exactly. False, with the reason, when the text
// is not a GPX file; broken XML after the first waypoints is reported on
// its line and the waypoints before it are kept.
bool ParseWaypointGpx(std::string_view text, WaypointCsv* out, std::string* error);

// Reads a waypoint list of any of the three kinds; a file of another
// extension is read as the CSV list, as the CSV import always did.
bool ParseWaypointFile(WaypointFileKind kind, std::string_view text, WaypointCsv* out,
                       std::string* error);

// The CSV list (header line first) the CSV import reads back: name, ident,
// position, type, elevation, freq1, runway1 and remarks. Line breaks in a
// remarks text become spaces (a CSV record is one line); `flattened`, when
// given, receives how many waypoints that changed.
std::string WaypointsToCsv(const std::vector<Waypoint>& waypoints, size_t* flattened = nullptr);

// A GPX 1.1 file of <wpt> elements: <name> the ident (the name when the
// ident is empty), <desc> the name, <ele> metres when the elevation is a
// number of feet, <type> the type text, <cmt> the remarks, and the ident
// again in <extensions><gx:ident> (namespace "urn:glidex:waypoint").
std::string WaypointsToGpx(const std::vector<Waypoint>& waypoints);

// Reads every waypoint of navigation database `name`, in name order.
// False when it cannot be opened (shown through `messages`).
bool ReadNavDatabase(const DeviceRoot& root, Messages& messages, std::string_view name,
                     std::vector<Waypoint>* waypoints);

}  // namespace glidex
