// The Stations list of the aircraft setup and the Station dialog: the list
// lines, the station types, and adding, editing and deleting a station.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

inline constexpr const char* kStationsTitle = "Stations";  // caption too
inline constexpr const char* kStationCaption = "Station";

// The arm column's label: "Arm (Inches)" for units 1, "Arm (Metres/cm)"
// otherwise.
//   wbUnits: 1 Imperial, 2 Metric.
std::string ArmColumnLabel(int16_t wbUnits);

// One list line: the arm "%06.2f" padded with spaces to 24 characters, then
// the station name.
std::string StationListLine(const StationRecord& station);

struct StationRow {
  Oid oid = 0;       // the station the row stands for
  std::string line;  // StationListLine
};

// The rows of aircraft `registration` in station-type order.
std::vector<StationRow> ReadStationRows(Volume& store, Messages& messages,
                                        std::string_view registration);

// The Station dialog's radio caption of a type: "basic wt (APS)", "Fuel",
// "Seat", "Baggage", "Auxillary"; "" outside 1 to 5.
//   type: 1 basic weight, 2 fuel, 3 seat, 4 baggage, 5 auxiliary.
std::string StationTypeName(int16_t type);

struct StationEntries {
  int16_t type = 0;  // the checked radio, 1 to 5; 0 none
  std::string name;  // edit texts
  std::string arm;   // "%0.2f" when editing
};

// The dialog's values for an existing station.
StationEntries StationEntriesOf(const StationRecord& station);

// "New": adds a station of weight 0 for aircraft `registration` (the weight
// is entered in the weight and balance). Refuses with a warning, writing
// nothing, a station without a type, a blank name, or an arm that is not a
// number. Returns whether it was added.
bool AddStation(Volume& store, Messages& messages, std::string_view registration,
                const StationEntries& entries);

// "Edit": rewrites station `oid` with the new type, name and arm, keeping its
// registration and weight; refuses as AddStation does. False when refused or
// the station no longer exists.
//   oid: the selected row's station.
bool EditStation(Volume& store, Messages& messages, Oid oid, const StationEntries& entries);

// "Delete": deletes station `oid`, without confirmation.
bool DeleteStationRow(Volume& store, Messages& messages, Oid oid);

}  // namespace glidex
