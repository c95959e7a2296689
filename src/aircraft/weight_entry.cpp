/*
 * Builds the Enter weights station list and edits station weights in the "Stations" store
 * database. FillWeightEntry reads the aircraft's stations, may rewrite a lone fuel station with
 * the fuel plan's total, then turns each station into a row. WeightEntryState carries across
 * fillings whether that rewrite is done, and FuelPlanChecked clears it so the next filling takes
 * the total again. ReadStationWeight and SetStationWeight each open the database themselves and
 * find the station by oid.
 */
#include "aircraft/weight_entry.h"

#include "aircraft/weight_balance.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {

std::string WeightColumnLabel(int16_t wbUnits) {
  return wbUnits == 1 ? "Weight (Lb)" : "Weight (Kg)";
}

std::string EnterWeightLabel(int16_t wbUnits) {
  return wbUnits == 1 ? "Weight (Lb)" : "Weight (Kg.)";
}

std::string LoadingListLine(const StationRecord& station) {
  std::string line = Printf("%05d", station.weight);
  // Padding applies only to shorter text: a weight of 42 gives "00042" plus 19 spaces. A line
  // already 24 characters or longer is kept whole, and the name follows it directly.
  if (line.size() < 24) line.resize(24, ' ');
  return line + station.name;
}

std::vector<LoadingRow> FillWeightEntry(Volume& store, Messages& messages, std::string_view acReg,
                                        const ActiveAircraft& active,
                                        const FuelPlanPublished& fuel, WeightEntryState* state) {
  std::vector<StationEntry> stations = ReadAircraftStations(store, messages, acReg);
  StationEntry* single = nullptr;
  int fuelStations = 0;
  // Type 2 counts as a fuel station. `single` ends on the last one found, which matters only when
  // the count is 1.
  for (auto& e : stations)
    if (e.station.type == 2) ++fuelStations, single = &e;
  const bool noFuelPlan = !FuelPlanComputed(fuel);
  // With no computed plan, marking the fuel filled blocks the rewrite below, so the stored weight
  // stays.
  if (noFuelPlan) state->fuelFilled = true;
  state->storedFuelKept = noFuelPlan && fuelStations == 1;
  if (!state->fuelFilled) {
    if (fuelStations == 1) {
      // The list shows what is stored: when the fuel cannot be written the
      // station keeps its weight and the next filling tries again.
      StationRecord filled = single->station;
      filled.weight = ToWeightUnitsRounded(fuel.total, active);
      Database db = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
      if (!db.Valid()) {
        // reported by the open
      } else if (RewriteStation(db, single->oid, filled) == 0) {
        messages.Error("Record write failed");
      } else {
        // The row copy changes only after the store has taken the new weight.
        single->station = filled;
        state->fuelFilled = true;
      }
    }
  }
  std::vector<LoadingRow> rows;
  for (const auto& e : stations) rows.push_back({e.oid, LoadingListLine(e.station)});
  return rows;
}

void FuelPlanChecked(WeightEntryState* state) { state->fuelFilled = false; }

bool ReadStationWeight(Volume& store, Messages& messages, Oid oid, std::string* name,
                       std::string* weight) {
  Database db = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
  StationRecord s;
  if (!db.Valid() || ReadStation(db, SeekFrom::kOid, oid, &s) == 0) return false;
  *name = s.name;
  *weight = Printf("%d", s.weight);
  return true;
}

bool SetStationWeight(Volume& store, Messages& messages, Oid oid, std::string_view weightText) {
  Database db = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
  StationRecord s;
  if (!db.Valid() || ReadStation(db, SeekFrom::kOid, oid, &s) == 0) return false;
  // Every field except the weight comes from the record just read, so the rewrite keeps them.
  s.weight = ReadLeadingInt32(weightText);
  return RewriteStation(db, oid, s) != 0;
}

}  // namespace glidex
