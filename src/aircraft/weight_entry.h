// The Enter weights dialog of the weight and balance: the list of the active
// aircraft's stations with their weights, the automatic weight of a single
// fuel station from the fuel plan, and the Enter weight dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/fuel_plan.h"
#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

inline constexpr const char* kEnterWeightsCaption = "Wt Bal";
inline constexpr const char* kEnterWeightsTitle = "Enter weights";
inline constexpr const char* kEnterWeightCaption = "Enter weight";

// The weight column's label: "Weight (Lb)" for units 1, "Weight (Kg)"
// otherwise.
//   wbUnits: 1 Imperial, 2 Metric.
std::string WeightColumnLabel(int16_t wbUnits);
// The Enter weight dialog's label: "Weight (Lb)" for units 1, "Weight (Kg.)"
// otherwise.
std::string EnterWeightLabel(int16_t wbUnits);

// One list line: the weight "%05d" padded with spaces to 24 characters, then
// the station name.
std::string LoadingListLine(const StationRecord& station);

// Lives for one opening of Enter weights.
struct WeightEntryState {
  bool fuelFilled = false;  // the single fuel station has taken the fuel plan's total
  // Set by each filling: the aircraft has one fuel station and, no fuel plan
  // having been computed yet, it kept its stored weight.
  bool storedFuelKept = false;
};

struct LoadingRow {
  Oid oid = 0;       // the station the row stands for
  std::string line;  // LoadingListLine
};

// Fills the list (on opening and after every change). First, when the
// aircraft has exactly one fuel station and the fuel is not yet filled in,
// that station's weight becomes the fuel plan's total converted to weight
// (rounded) and the fuel is marked filled in; with two or more fuel stations
// their weights are the pilot's. When that weight cannot be stored ("Record
// write failed") the list shows the stored weight and the fuel stays to be
// filled in. Before the fuel plan has computed anything (FuelPlanComputed)
// its figures are all 0: the fuel counts as filled in, the single fuel
// station keeps its stored weight and `storedFuelKept` says so.
//   acReg: the active registration.
//   active: the active aircraft's fuel and weight units and fuelLbPerUnit.
//   fuel: the fuel plan's published values.
std::vector<LoadingRow> FillWeightEntry(Volume& store, Messages& messages, std::string_view acReg,
                                        const ActiveAircraft& active,
                                        const FuelPlanPublished& fuel, WeightEntryState* state);

// After "Check fuel plan": the next filling takes the (possibly changed)
// fuel plan total again.
void FuelPlanChecked(WeightEntryState* state);

// Enter weight: the station's name and weight "%d" as the dialog shows them.
// False when the station no longer exists.
//   oid: the selected row's station.
bool ReadStationWeight(Volume& store, Messages& messages, Oid oid, std::string* name,
                       std::string* weight);
// OK in Enter weight: the weight read as a signed whole number; the
// station's registration, name, type and arm stay.
//   weightText: the field's text, weight units.
bool SetStationWeight(Volume& store, Messages& messages, Oid oid, std::string_view weightText);

}  // namespace glidex
