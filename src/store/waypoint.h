// The waypoints of a navigation database: the record, its two search keys,
// the waypoint types, and the degrees/minutes/hemisphere fields in which the
// dialogs show and take a position.
//
// A navigation database lives in a volume file of its own,
// "\\My Documents\\Vyra\\" + name + ".CDB", and the database inside bears the
// same name, type kNavDbType, with two sort orders: Name and ICAO/ident.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "store/database.h"

namespace glidex {

// Database type of a navigation database (the other databases use
// 19900-19905 and 20001-20003).
inline constexpr uint32_t kNavDbType = 19910;

// The two search keys, which are also the database's two sort orders.
inline constexpr PropId kWaypointNameProp = 0x0064001F;
inline constexpr PropId kWaypointIdentProp = 0x0065001F;

// The longest texts a waypoint holds, in characters.
inline constexpr size_t kWaypointNameMaxChars = 35;
inline constexpr size_t kWaypointIdentMaxChars = 5;
inline constexpr size_t kWaypointElevationMaxChars = 10;
inline constexpr size_t kWaypointFreqMaxChars = 17;
inline constexpr size_t kWaypointRunwayMaxChars = 23;
inline constexpr size_t kWaypointRemarksMaxChars = 1000;

inline constexpr int kWaypointFreqCount = 6;
inline constexpr int kWaypointRunwayCount = 4;

struct Waypoint {
  std::string name;          // search key 1, upper case
  std::string ident;         // ICAO/ident, search key 2, upper case
  int32_t lat = 0;           // position units (1/6000 degree), north positive
  int32_t lon = 0;           // position units, east positive
  double wptVariation = 0;   // degrees; picked up as the sector's variation, then replaced
  int16_t wptType = 0;       // 1 to 9, see WaypointTypeText
  std::string elevation;     // as typed, feet
  int16_t spare = 0;         // kept with the record, shown nowhere
  std::string freq1, freq2, freq3, freq4, freq5, freq6;  // freq1 is the one the map shows
  std::string runway1, runway2, runway3, runway4;
  std::string remarks;       // free text, may hold line breaks

  bool operator==(const Waypoint&) const = default;
};

// The frequency and runway texts by index (0-based).
std::array<std::string*, kWaypointFreqCount> WaypointFreqs(Waypoint* w);
std::array<std::string*, kWaypointRunwayCount> WaypointRunways(Waypoint* w);

// The type texts in list order: "Airfield", "VOR/DME", "VOR", "NDB",
// "Intersection", "User def wpt", "Reporting pt", "Heliport", "Seaport".
// The list position is the type value minus 1.
inline constexpr int kWaypointTypeCount = 9;
extern const std::array<const char*, kWaypointTypeCount> kWaypointTypeTexts;
// The text of type `type` (1 to 9); "" for any other value.
const char* WaypointTypeText(int type);

// The two keys of a record, as the search reads them.
struct WaypointKeys {
  std::string name;
  std::string ident;
};

// Reads record `oid` (any sort order) with all 19 fields. Returns `oid`, or
// 0 with `wpt` untouched when there is no such record. Properties absent
// from the record leave their fields as the caller preset them; a variation
// that is not a finite number reads as 0.
Oid ReadWaypoint(Database& db, Oid oid, Waypoint* wpt);
// Reads the record at the position and moves on to the next one in the
// database's order; as ReadWaypoint otherwise.
Oid ReadNextWaypoint(Database& db, Waypoint* wpt);

// Reads the next record in the database's order: its identifier and keys.
// Returns 0 when there is no next record.
Oid ReadWaypointKeys(Database& db, WaypointKeys* keys);
// As ReadWaypointKeys; `contains` receives whether `text` occurs anywhere in
// the key the database is sorted by (exact, case-sensitive comparison).
Oid ReadWaypointKeys(Database& db, std::string_view text, WaypointKeys* keys, bool* contains);

// The next record as a list line: name + two spaces + ident. False when
// there is no next record.
bool ListLineOfWaypoint(Database& db, std::string* line);

// Writes all 19 properties; `oid` 0 adds a waypoint. Shows "Record write
// failed" on failure and returns 0, else the record's identifier.
Oid WriteWaypoint(Database& db, Messages& messages, Oid oid, const Waypoint& wpt);
// Deletes record `oid`; false when there is no such record.
bool DeleteWaypoint(Database& db, Oid oid);

// ---- Position fields ------------------------------------------------------

// A latitude or longitude as the dialogs show it: whole degrees, minutes
// with three decimals, and the hemisphere button's letter.
struct PositionFields {
  std::string degrees;     // "%02d" (latitude) or "%03d" (longitude)
  std::string minutes;     // "%06.3f"
  std::string hemisphere;  // "N"/"S" or "E"/"W"

  bool operator==(const PositionFields&) const = default;
};

// `lat`, position units: "S" when negative, else "N".
PositionFields LatitudeFields(int32_t lat);
// `lon`, position units: "W" when negative, else "E".
PositionFields LongitudeFields(int32_t lon);

// The position typed into the fields: ±(degrees · 6000 + minutes · 100),
// rounded to the nearest unit, negative for "S" (latitude) or "W"
// (longitude). Degrees are read as a whole number (0 when not a number),
// minutes as a decimal number. Returns false, leaving `out` untouched, when
// the degrees are negative or beyond 90 (latitude) / 180 (longitude), the
// minutes are negative or 60 or more, or the whole lies beyond 90° / 180°.
bool LatitudeFromFields(const PositionFields& f, int32_t* out);
bool LongitudeFromFields(const PositionFields& f, int32_t* out);

// The hemisphere buttons: "N" becomes "S" and anything else "N"; "E"
// becomes "W" and anything else "E".
std::string ToggleLatHemisphere(std::string_view shown);
std::string ToggleLonHemisphere(std::string_view shown);

}  // namespace glidex
