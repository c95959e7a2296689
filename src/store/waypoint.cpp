/*
 * Converts between Waypoint structs and property lists through the 19-row kFields table, and reads
 * and writes them in a Database. It also formats and parses positions held in units of 1/6000
 * degree. Full reads go through CopyFields, key reads take only the name and ident properties, and
 * writes go through RecordToProps and WriteRecord. Both the read and write paths replace a
 * non-finite variation with 0.
 */
#include "store/waypoint.h"

#include <cmath>
#include <cstdlib>

#include "platform/text.h"
#include "store/db_access.h"
#include "store/record_fields.h"

namespace glidex {
namespace {

using W = Waypoint;
// The 19 properties in the order they are written.
const RecordField<W> kFields[] = {
    {kWaypointNameProp, &W::name},    {kWaypointIdentProp, &W::ident},
    {0x00660003, &W::lat},            {0x00670003, &W::lon},
    {0x00680005, &W::wptVariation},   {0x00690002, &W::wptType},
    {0x006A001F, &W::elevation},      {0x006B0002, &W::spare},
    {0x006C001F, &W::freq1},          {0x006D001F, &W::freq2},
    {0x006E001F, &W::freq3},          {0x006F001F, &W::freq4},
    {0x0070001F, &W::freq5},          {0x0071001F, &W::freq6},
    {0x0072001F, &W::runway1},        {0x0073001F, &W::runway2},
    {0x0074001F, &W::runway3},        {0x0075001F, &W::runway4},
    {0x0076001F, &W::remarks},
};

void CopyFields(const PropList& props, Waypoint* wpt) {
  PropsToRecord<W>(props, wpt, kFields);
  if (!std::isfinite(wpt->wptVariation)) wpt->wptVariation = 0;
}

PositionFields FieldsOf(int32_t pos, const char* degreeFormat, const char* negative,
                        const char* positive) {
  // The value is widened to 64 bits before llabs so that the magnitude of INT32_MIN fits. Example:
  // -307505 gives 51 degrees with 1505 units left over, so minutes "15.050" and the negative
  // hemisphere; 0 counts as positive.
  const int64_t a = std::llabs(static_cast<int64_t>(pos));
  PositionFields f;
  f.degrees = Printf(degreeFormat, static_cast<int>(a / 6000));
  f.minutes = Printf("%06.3f", static_cast<double>(a % 6000) * 0.01);
  f.hemisphere = pos < 0 ? negative : positive;
  return f;
}

bool PositionFrom(const PositionFields& f, int maxDegrees, const char* negative, int32_t* out) {
  const int32_t degrees = ReadLeadingInt32(f.degrees);
  const double minutes = ReadLeadingDouble(f.minutes);
  if (degrees < 0 || degrees > maxDegrees || !(minutes >= 0 && minutes < 60)) return false;
  // Minutes round to whole units, so "51", "15.050", "S" gives -307505. Also, 59.996 minutes
  // rounds to 6000 units, which is a full degree.
  const int64_t units = static_cast<int64_t>(degrees) * 6000 + std::llround(minutes * 100.0);
  // Catches totals past the limit that the per-field checks let through; e.g. "90" with "00.010"
  // gives 540001 > 540000.
  if (units > static_cast<int64_t>(maxDegrees) * 6000) return false;
  *out = static_cast<int32_t>(f.hemisphere == negative ? -units : units);
  return true;
}

}  // namespace

const std::array<const char*, kWaypointTypeCount> kWaypointTypeTexts = {
    "Airfield",     "VOR/DME",      "VOR",      "NDB",     "Intersection",
    "User def wpt", "Reporting pt", "Heliport", "Seaport",
};

const char* WaypointTypeText(int type) {
  // Type 1 maps to index 0; zero, negative values and values above 9 give the empty text.
  return type >= 1 && type <= kWaypointTypeCount ? kWaypointTypeTexts[type - 1] : "";
}

std::array<std::string*, kWaypointFreqCount> WaypointFreqs(Waypoint* w) {
  return {&w->freq1, &w->freq2, &w->freq3, &w->freq4, &w->freq5, &w->freq6};
}

std::array<std::string*, kWaypointRunwayCount> WaypointRunways(Waypoint* w) {
  return {&w->runway1, &w->runway2, &w->runway3, &w->runway4};
}

Oid ReadWaypoint(Database& db, Oid oid, Waypoint* wpt) {
  // Only the seek selects the record; the read itself is shared with ReadNextWaypoint.
  if (oid == 0 || db.Seek(SeekFrom::kOid, oid) == 0) return 0;
  return ReadNextWaypoint(db, wpt);
}

Oid ReadNextWaypoint(Database& db, Waypoint* wpt) {
  PropList props;
  const Oid oid = db.Read(&props);
  if (oid != 0) CopyFields(props, wpt);
  return oid;
}

Oid ReadWaypointKeys(Database& db, WaypointKeys* keys) {
  PropList props;
  const Oid oid = db.Read(&props);
  if (oid == 0) return 0;
  *keys = WaypointKeys{};
  // The keys were cleared just before, so a record lacking either property yields "" for it,
  // unlike the full readers, which leave preset fields as they are.
  GetProp(props, kWaypointNameProp, &keys->name);
  GetProp(props, kWaypointIdentProp, &keys->ident);
  return oid;
}

Oid ReadWaypointKeys(Database& db, std::string_view text, WaypointKeys* keys, bool* contains) {
  const Oid oid = ReadWaypointKeys(db, keys);
  if (oid != 0 && contains) {
    // The key searched follows the database's current sort: ident when sorted by ident, name for
    // any other order. An empty `text` always matches, and `contains` is left alone when no record
    // is read.
    const std::string& key = db.SortProp() == kWaypointIdentProp ? keys->ident : keys->name;
    *contains = key.find(text) != std::string::npos;
  }
  return oid;
}

bool ListLineOfWaypoint(Database& db, std::string* line) {
  WaypointKeys keys;
  if (ReadWaypointKeys(db, &keys) == 0) return false;
  *line = keys.name + "  " + keys.ident;
  return true;
}

Oid WriteWaypoint(Database& db, Messages& messages, Oid oid, const Waypoint& wpt) {
  // Works on a copy so the caller's struct keeps its own value while the stored variation becomes
  // 0.
  Waypoint w = wpt;
  if (!std::isfinite(w.wptVariation)) w.wptVariation = 0;
  return WriteRecord(db, messages, oid, RecordToProps<W>(w, kFields));
}

bool DeleteWaypoint(Database& db, Oid oid) { return db.Delete(oid); }

PositionFields LatitudeFields(int32_t lat) { return FieldsOf(lat, "%02d", "S", "N"); }
PositionFields LongitudeFields(int32_t lon) { return FieldsOf(lon, "%03d", "W", "E"); }

bool LatitudeFromFields(const PositionFields& f, int32_t* out) { return PositionFrom(f, 90, "S", out); }
bool LongitudeFromFields(const PositionFields& f, int32_t* out) {
  return PositionFrom(f, 180, "W", out);
}

// Comparisons are exact, so a lower-case "n" toggles to "N".
std::string ToggleLatHemisphere(std::string_view shown) { return shown == "N" ? "S" : "N"; }
std::string ToggleLonHemisphere(std::string_view shown) { return shown == "E" ? "W" : "E"; }

}  // namespace glidex
