/*
 * Ties the aircraft setup dialogs to the "Aircraft" database, naming each aircraft by its
 * registration. The list, New and Delete work directly on stored records. FinishAircraftSetup
 * settles the active aircraft and reruns the wind pass. Each dialog has an ...EntriesOf function
 * that turns a record into edit texts and an Apply or Save function that reads them back. The
 * Apply functions use the lenient leading-number readers, which take the number at the start of a
 * text and clamp or keep it. The checks in aircraft_entry_checks refuse texts those readers would
 * misread.
 */
#include "aircraft/aircraft_setup.h"

#include <algorithm>

#include "aircraft/whole_numbers.h"
#include "planning/plan_passes.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {
namespace {

bool IsBlank(std::string_view s) {
  // An empty string counts as blank, because all_of over nothing is true.
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

int16_t ReadTas(std::string_view text) {
  // The int32 reading is held within 0 to 32767, so "40000" becomes 32767 and "-5" becomes 0.
  return static_cast<int16_t>(std::clamp<int32_t>(ReadLeadingInt32(text), 0, 32767));
}

}  // namespace

AircraftList ReadAircraftList(Volume& store, Messages& messages, std::string_view acReg) {
  AircraftList list;
  list.registrations = ReadAircraftRegistrations(store, messages);
  // The match is exact and case-sensitive. With no match, selected stays -1.
  for (size_t i = 0; i < list.registrations.size(); ++i)
    if (list.registrations[i] == acReg) {
      list.selected = static_cast<int>(i);
      break;
    }
  return list;
}

std::string AddNewAircraft(Volume& store, Messages& messages) {
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  if (!db.Valid()) return "";
  AircraftRecord record;
  // Tries NEW-1, NEW-2, ... and stops at the first registration the lookup does not find.
  for (size_t n = 1;; ++n) {
    record.registration = "NEW-" + std::to_string(n);
    AircraftRecord existing;
    if (ReadAircraftByReg(db, record.registration, &existing) == 0) break;
  }
  // Imperial weights, Avgas and US gallons; every other field keeps its value-initialised default.
  record.wbUnits = 1;
  record.fuelType = 1;
  record.fuelUnits = 5;
  return WriteAircraft(db, messages, record) != 0 ? record.registration : "";
}

DeleteAircraftResult DeleteSetupAircraft(Volume& store, Messages& messages, std::string_view acReg,
                                         std::string_view selectedReg) {
  // The active aircraft is refused before any question, so the pilot is never asked about a delete
  // that cannot happen.
  if (selectedReg == acReg) {
    messages.Error("Cannot delete - active a/c");
    return DeleteAircraftResult::kActiveRefused;
  }
  if (!messages.Ask("Are you sure?")) return DeleteAircraftResult::kNotConfirmed;
  return DeleteAircraftWithItsData(store, messages, selectedReg) ? DeleteAircraftResult::kDeleted
                                                                 : DeleteAircraftResult::kFailed;
}

SetupDoneResult FinishAircraftSetup(PlanContext& ctx, const std::string* selectedReg) {
  SetupDoneResult result;
  if (selectedReg != nullptr) {
    // Short-circuit: no question is asked when the selection is already the active aircraft.
    if (*selectedReg != ctx.acReg && ctx.messages.Ask("make active a/c?", *selectedReg)) {
      ctx.acReg = *selectedReg;
      result.activeChanged = true;
    }
    // Runs even when the active aircraft did not change, so edits to its speeds reach the plan.
    result.planRecomputed = RecomputePlanWinds(ctx, true);
  }
  // This runs even with nothing selected.
  UpdateFuelLbPerUnit(&ctx.active);
  return result;
}

AircraftEntries AircraftEntriesOf(const AircraftRecord& record) {
  AircraftEntries e;
  e.registration = record.registration;
  e.type = record.type;
  e.taxiFuel = PrintfFinite("%0.1f", record.taxiFuel);
  e.fuelType = record.fuelType;
  e.fuelUnits = record.fuelUnits;
  return e;
}

bool AvgasChecked(int16_t fuelType) { return fuelType == 1; }

int16_t UnitsRadioChecked(int16_t fuelUnits) {
  // Out-of-range codes give 0, so no units radio is checked.
  return fuelUnits >= 1 && fuelUnits <= 5 ? fuelUnits : 0;
}

bool SaveAircraftEntries(Volume& store, Messages& messages, std::string_view oldReg,
                         const AircraftEntries& entries, AircraftRecord* setup, std::string* acReg) {
  const std::string& reg = entries.registration;
  if (IsBlank(reg)) {
    messages.Warning("Please enter a registration");
    return false;
  }
  if (Utf8Length(reg) > kMaxRegistrationChars) {
    messages.Warning(Printf("A registration has at most %zu characters", kMaxRegistrationChars));
    return false;
  }
  // Duplicates are looked for only on a rename, so an aircraft saved under its own registration is
  // not refused.
  if (reg != oldReg) {
    const std::vector<std::string> used = ReadAircraftRegistrations(store, messages);
    if (std::find(used.begin(), used.end(), reg) != used.end()) {
      messages.Warning("Registration " + reg + " is already in use");
      return false;
    }
  }
  // Works on a copy; *setup and *acReg stay untouched if the save fails.
  AircraftRecord updated = *setup;
  updated.registration = reg;
  updated.type = entries.type;
  updated.taxiFuel = ReadLeadingDouble(entries.taxiFuel);
  updated.fuelType = entries.fuelType;
  updated.fuelUnits = entries.fuelUnits;
  if (!SaveAircraft(store, messages, oldReg, updated)) return false;
  *setup = updated;
  // Only a rename of the active aircraft moves acReg.
  if (acReg != nullptr && *acReg == oldReg) *acReg = reg;
  return true;
}

PerformanceEntries PerformanceEntriesOf(const AircraftRecord& r) {
  PerformanceEntries e;
  e.climbTas = Printf("%d", r.climbTas);
  e.climbFuel = PrintfFinite("%0.1f", r.climbFuel);
  e.cruiseTas = Printf("%d", r.cruiseTas);
  e.cruiseFuel = PrintfFinite("%0.1f", r.cruiseFuel);
  e.descentTas = Printf("%d", r.descentTas);
  e.descentFuel = PrintfFinite("%0.1f", r.descentFuel);
  return e;
}

std::string ConsumptionLabel(int16_t fuelUnits) {
  static constexpr const char* kLabels[] = {"Cons.(Lb/hr)", "Cons.(Kg/hr)", "Cons.(Ltr/hr)",
                                            "Cons.(Impgal/hr)", "Cons.(Usgal/hr)"};
  // Indexed by fuelUnits - 1: for example 3 gives "Cons.(Ltr/hr)". Out of range gives "".
  return fuelUnits >= 1 && fuelUnits <= 5 ? kLabels[fuelUnits - 1] : "";
}

void ApplyPerformanceEntries(const PerformanceEntries& e, AircraftRecord* setup) {
  setup->climbTas = ReadTas(e.climbTas);
  setup->climbFuel = ReadLeadingDouble(e.climbFuel);
  setup->cruiseTas = ReadTas(e.cruiseTas);
  setup->cruiseFuel = ReadLeadingDouble(e.cruiseFuel);
  setup->descentTas = ReadTas(e.descentTas);
  setup->descentFuel = ReadLeadingDouble(e.descentFuel);
}

WtBalEntries WtBalEntriesOf(const AircraftRecord& r) {
  WtBalEntries e;
  e.wbUnits = r.wbUnits;
  e.ramp = Printf("%d", r.maxRampWeight);
  e.takeOff = Printf("%d", r.maxTakeoffWeight);
  e.landing = Printf("%d", r.maxLandingWeight);
  e.zeroFuel = Printf("%d", r.maxZeroFuelWeight);
  return e;
}

std::string MaxWeightsTitle(int16_t wbUnits) {
  // Every value other than 1, including 0 and garbage, gives the Kilos title.
  return wbUnits == 1 ? "Max weights - Pounds" : "Max weights - Kilos";
}

void ApplyWtBalEntries(const WtBalEntries& e, AircraftRecord* setup) {
  setup->wbUnits = e.wbUnits;
  // Unlike the airspeeds, weights are not clamped; negative readings are stored as read.
  setup->maxRampWeight = ReadLeadingInt32(e.ramp);
  setup->maxTakeoffWeight = ReadLeadingInt32(e.takeOff);
  setup->maxLandingWeight = ReadLeadingInt32(e.landing);
  setup->maxZeroFuelWeight = ReadLeadingInt32(e.zeroFuel);
}

}  // namespace glidex
