/*
 * Builds the Stations list lines and the Station dialog's values, and adds, edits or deletes
 * station records in the store's "Stations" database. TakeEntries is the one check AddStation and
 * EditStation share: it fills a record only when type, name and arm all pass, and each caller
 * writes only after it succeeds.
 */
#include "aircraft/station_setup.h"

#include <algorithm>

#include "aircraft/whole_numbers.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {
namespace {

// Checks the entries and fills `station`'s type, name and arm.
bool TakeEntries(Messages& messages, const StationEntries& e, StationRecord* station) {
  // The checks run type, name, arm, so only the first failing entry is warned about.
  if (e.type < 1 || e.type > 5) {
    messages.Warning("Please choose the type of station");
    return false;
  }
  // An empty name also passes all_of, so it counts as blank.
  if (std::all_of(e.name.begin(), e.name.end(), [](char c) { return c == ' ' || c == '\t'; })) {
    messages.Warning("Please enter the station's name");
    return false;
  }
  size_t used = 0;
  // Only the number at the start of the arm text is read; a `used` of 0 means the text does not
  // begin with one.
  double arm = ReadLeadingDouble(e.arm, &used);
  if (used == 0) {
    messages.Warning("Please enter the station's arm");
    return false;
  }
  station->type = e.type;
  station->name = e.name;
  station->arm = arm;
  return true;
}

Database OpenStations(Volume& store, Messages& messages) {
  return OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
}

}  // namespace

std::string ArmColumnLabel(int16_t wbUnits) {
  return wbUnits == 1 ? "Arm (Inches)" : "Arm (Metres/cm)";
}

std::string StationListLine(const StationRecord& station) {
  std::string line = PrintfFinite("%06.2f", station.arm);
  // Example: arm 85.5 prints as "085.50" plus 18 spaces; an arm text of 24 or more characters is
  // not cut.
  if (line.size() < 24) line.resize(24, ' ');
  return line + station.name;
}

std::vector<StationRow> ReadStationRows(Volume& store, Messages& messages,
                                        std::string_view registration) {
  std::vector<StationRow> rows;
  for (const auto& e : ReadAircraftStations(store, messages, registration))
    rows.push_back({e.oid, StationListLine(e.station)});
  return rows;
}

std::string StationTypeName(int16_t type) {
  static constexpr const char* kNames[] = {"basic wt (APS)", "Fuel", "Seat", "Baggage", "Auxillary"};
  // `type - 1` indexes the five captions only after the range check.
  return type >= 1 && type <= 5 ? kNames[type - 1] : "";
}

StationEntries StationEntriesOf(const StationRecord& station) {
  return {station.type, station.name, PrintfFinite("%0.2f", station.arm)};
}

bool AddStation(Volume& store, Messages& messages, std::string_view registration,
                const StationEntries& entries) {
  StationRecord station;
  station.registration = std::string(registration);
  station.weight = 0;
  // Entries are checked before the database is opened, so a refused entry opens and writes
  // nothing.
  if (!TakeEntries(messages, entries, &station)) return false;
  Database db = OpenStations(store, messages);
  return db.Valid() && WriteStation(db, messages, station) != 0;
}

bool EditStation(Volume& store, Messages& messages, Oid oid, const StationEntries& entries) {
  Database db = OpenStations(store, messages);
  StationRecord station;
  // Reading the stored record first keeps its registration and weight, since TakeEntries replaces
  // only type, name and arm.
  if (!db.Valid() || ReadStation(db, SeekFrom::kOid, oid, &station) == 0) return false;
  if (!TakeEntries(messages, entries, &station)) return false;
  return RewriteStation(db, oid, station) != 0;
}

bool DeleteStationRow(Volume& store, Messages& messages, Oid oid) {
  Database db = OpenStations(store, messages);
  return db.Valid() && DeleteStation(db, oid);
}

}  // namespace glidex
