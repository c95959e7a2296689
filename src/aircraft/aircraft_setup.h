// The aircraft setup: the list of aircraft, adding and deleting one, the
// choice of the active aircraft when the setup closes, and the values and
// texts of the Aircraft, Performance and Wt Bal setup dialogs.
//
// Every operation names the aircraft by its registration, the key of the
// "Aircraft" database, never by its place in a list: a list sorted another
// way (a list box ignores case) then still reaches the right record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "planning/plan_context.h"
#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

inline constexpr const char* kAircraftSetupCaption = "A/c setup";
inline constexpr const char* kAircraftSetupTitle = "Aircraft setup";
inline constexpr const char* kEditAircraftCaption = "Aircraft";
inline constexpr const char* kEditAircraftTitle = "Edit aircraft";
inline constexpr const char* kPerformanceTitle = "Performance";  // caption too
inline constexpr const char* kWtBalSetupCaption = "Wt Bal setup";
inline constexpr const char* kWtBalSetupTitle = "Weight & balance";

// What the setup list shows.
struct AircraftList {
  std::vector<std::string> registrations;  // in the database's order
  int selected = -1;  // the entry equal to the active registration; -1 none
};

// Fills the setup list.
//   acReg: the active registration (setting "AcReg"), any text.
AircraftList ReadAircraftList(Volume& store, Messages& messages, std::string_view acReg);

// "New": adds an aircraft the pilot then completes in the Aircraft,
// Performance and Wt Bal setup dialogs. Its registration is "NEW-1" (or
// "NEW-2", ... the first one not in use); type empty; every speed, rate,
// consumption, weight, arm, taxi fuel and graph bound 0; Imperial units,
// Avgas in US gallons. It has no stations and no envelope points and does
// not become the active aircraft. Returns the registration, "" on failure
// (reported).
std::string AddNewAircraft(Volume& store, Messages& messages);

enum class DeleteAircraftResult { kDeleted, kActiveRefused, kNotConfirmed, kFailed };

// "Delete" for the selected aircraft: refuses the active one with "Cannot
// delete - active a/c", asks "Are you sure?" (caption "Warning"), then
// deletes the aircraft with its stations and envelope points in one
// transaction.
//   acReg: the active registration.
//   selectedReg: the registration selected in the list.
DeleteAircraftResult DeleteSetupAircraft(Volume& store, Messages& messages, std::string_view acReg,
                                         std::string_view selectedReg);

struct SetupDoneResult {
  bool activeChanged = false;   // ctx.acReg now names the selected aircraft
  bool planRecomputed = false;  // the wind pass ran over the plan
};

// Done in the aircraft setup. With an aircraft selected: when it is not the
// active one, asks "make active a/c?" under the selected registration and on
// Yes makes it active (ctx.acReg; the caller stores it in the settings);
// then, whether or not it changed, runs the wind pass with the aircraft's
// speeds, which reloads ctx.active. Finally sets `fuelLbPerUnit`.
//   selectedReg: the selected registration, nullptr when none is selected.
SetupDoneResult FinishAircraftSetup(PlanContext& ctx, const std::string* selectedReg);

// ---- Aircraft dialog ----

struct AircraftEntries {
  std::string registration;  // edit texts as shown and typed
  std::string type;
  std::string taxiFuel;      // "%0.1f" of the start/taxi fuel, fuel units
  int16_t fuelType = 1;      // the stored value until a radio button sets 1 or 2
  int16_t fuelUnits = 5;     // the stored value until a radio button sets 1 to 5
};

// The dialog's values for `record`.
AircraftEntries AircraftEntriesOf(const AircraftRecord& record);
// Which fuel-type radio is checked: Avgas exactly when the type is 1.
//   fuelType: any stored value.
bool AvgasChecked(int16_t fuelType);
// Which units radio is checked: the units code itself, 0 (none) outside 1 to 5.
//   fuelUnits: any stored value.
int16_t UnitsRadioChecked(int16_t fuelUnits);

// OK in the Aircraft dialog: applies `entries` to `setup` (the record read
// when the dialog opened) and saves it under `oldReg`, moving its stations
// and envelope points when the registration changed. Refuses, with a
// warning and nothing written, a registration that is empty, longer than
// kMaxRegistrationChars or already used by another aircraft (two aircraft
// under one registration would share their stations and points). When the
// active aircraft is renamed, *acReg follows it. Returns whether it saved.
//   oldReg: the registration selected in the list.
//   acReg: the active registration, updated on a rename of the active aircraft.
bool SaveAircraftEntries(Volume& store, Messages& messages, std::string_view oldReg,
                         const AircraftEntries& entries, AircraftRecord* setup, std::string* acReg);

// ---- Performance dialog ----

struct PerformanceEntries {
  std::string climbTas, climbFuel;  // knots "%d"; fuel units per hour "%0.1f"
  std::string cruiseTas, cruiseFuel;
  std::string descentTas, descentFuel;
};

PerformanceEntries PerformanceEntriesOf(const AircraftRecord& record);
// The consumption label for the fuel units: "Cons.(Lb/hr)", "Cons.(Kg/hr)",
// "Cons.(Ltr/hr)", "Cons.(Impgal/hr)", "Cons.(Usgal/hr)"; "" (keep the
// dialog's own label) outside 1 to 5.
//   fuelUnits: 1 lb, 2 kg, 3 litre, 4 Imperial gallon, 5 US gallon.
std::string ConsumptionLabel(int16_t fuelUnits);
// OK: the airspeeds as whole knots (held within 0 to 32767), the
// consumptions as decimal numbers; the caller then saves with SaveAircraft.
void ApplyPerformanceEntries(const PerformanceEntries& entries, AircraftRecord* setup);

// ---- Wt Bal setup dialog ----

struct WtBalEntries {
  int16_t wbUnits = 1;  // the stored value until a radio button sets 1 or 2
  std::string ramp, takeOff, landing, zeroFuel;  // whole weights "%d"
};

WtBalEntries WtBalEntriesOf(const AircraftRecord& record);
// "Max weights - Pounds" (units 1) or "Max weights - Kilos" (otherwise).
//   wbUnits: 1 Imperial, 2 Metric.
std::string MaxWeightsTitle(int16_t wbUnits);
// OK: the four weights as signed whole numbers and the units; the caller
// then saves with SaveAircraft.
void ApplyWtBalEntries(const WtBalEntries& entries, AircraftRecord* setup);

}  // namespace glidex
