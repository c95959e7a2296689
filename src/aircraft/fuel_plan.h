// The fuel plan: the current plan's fuel by flight phase plus the taxi fuel,
// and either the fuel to load (with holding fuel and a contingency) or, from
// the fuel in the tanks, the reserve at the end of the flight. All
// quantities are in the active aircraft's fuel units; nothing is converted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "planning/plan_context.h"

namespace glidex {

inline constexpr const char* kFuelPlanTitle = "Fuel plan";  // caption too

// The values each recomputation publishes for the weight and balance (trip
// burn, and the weight of a single fuel station). Owned by the application;
// they stay as last computed when the dialog closes.
struct FuelPlanPublished {
  double tripFuel = 0;  // fuel units
  int32_t total = 0;    // fuel units: to load, or in the tanks
};

// Whether the fuel plan has computed anything this session: until it has,
// the published figures are all 0.
inline bool FuelPlanComputed(const FuelPlanPublished& p) { return p.tripFuel != 0 || p.total != 0; }

// The setting "FuelCalc": 1 "Calculate fuel"; every other value "Fuel
// loaded" (kept as stored until the pilot changes the mode).
inline constexpr uint8_t kFuelCalcCalculate = 1;
inline constexpr uint8_t kFuelCalcLoaded = 0;
bool IsCalculateMode(uint8_t fuelCalc);

struct FuelPlan {
  int sectors = 0;      // sectors read from the plan
  double climb = 0;     // sums of the sectors' leg fuel by phase
  double cruise = 0;
  double descent = 0;
  double taxi = 0;      // the aircraft's start/taxi fuel
  double trip = 0;      // climb + cruise + descent
  uint32_t holding = 0;      // typed ("Calculate fuel")
  uint32_t contingency = 0;  // percent of the trip fuel ("Calculate fuel")
  uint32_t inTanks = 0;      // typed ("Fuel loaded")
  int32_t total = 0;    // fuel to load, or the fuel in the tanks
  double reserve = 0;   // in tanks - taxi - trip ("Fuel loaded")
  // Sectors with no solution (no ground speed, SectorHasNoSolution): their
  // fuel is unknown and missing from the sums, by phase and in all.
  int unsolvedClimb = 0;
  int unsolvedCruise = 0;
  int unsolvedDescent = 0;
  int UnsolvedLegs() const { return unsolvedClimb + unsolvedCruise + unsolvedDescent; }
};

// Opening: sums the current plan's leg fuel by phase (a phase other than 1,
// 2 or 3 adds to none; a plan that cannot be opened, reported, counts as
// empty), takes the taxi fuel of ctx.active, starts holding, contingency and
// in tanks at 0, computes the total for the mode and publishes.
//   fuelCalc: the setting "FuelCalc".
FuelPlan OpenFuelPlan(PlanContext& ctx, uint8_t fuelCalc, FuelPlanPublished* published);

// The holding or contingency field changed: total = trunc(contingency % of
// the trip + trip + taxi + 0.5) + holding (held within the 32-bit range);
// publishes.
//   holdingText, contingencyText: the fields' texts, digits only; empty is 0.
void RecomputeCalculated(FuelPlan* plan, std::string_view holdingText,
                         std::string_view contingencyText, FuelPlanPublished* published);
// The in-tanks field changed: reserve = in tanks - taxi - trip; total = in
// tanks; publishes.
//   inTanksText: the field's text, digits only; empty is 0.
void RecomputeLoaded(FuelPlan* plan, std::string_view inTanksText, FuelPlanPublished* published);

// The "Calculate fuel" radio: FuelCalc = 1, recomputed from the holding and
// contingency last entered.
void SelectCalculateFuel(FuelPlan* plan, uint8_t* fuelCalc, FuelPlanPublished* published);
// The "Fuel loaded" radio: recomputed from the fuel in tanks last entered,
// FuelCalc = 0.
void SelectFuelLoaded(FuelPlan* plan, uint8_t* fuelCalc, FuelPlanPublished* published);

// What the dialog shows.
struct FuelPlanTexts {
  bool calculateMode = true;  // "Calculate fuel" checked: holding and
                              // contingency shown; else in tanks and reserve
  std::string groupTitle;     // "Fuel units: lb" ...; "" keeps the title
  std::string taxi;           // "%1.1f"
  std::string climb, cruise, descent;  // "%1.1f"; all "" for an empty plan;
                                       // "+" follows when a leg is missing
  // When a leg is missing the fuel to load is at least the total shown and
  // the reserve less than the one shown: "+" follows the total ("Calculate
  // fuel") and "<" comes before the reserve.
  std::string total;          // whole number
  std::string reserve;        // "%1.0f" ("0", never "-0")
  // "1 leg has no solution: its fuel is not counted" ...; "" when every leg
  // has its fuel.
  std::string incomplete;
  std::string holding, contingency, inTanks;  // the entries as whole numbers
};

//   fuelUnits: 1 lb, 2 kg, 3 litre, 4 Imperial gallon, 5 US gallon.
//   fuelCalc: the setting "FuelCalc".
FuelPlanTexts FuelPlanTextsOf(const FuelPlan& plan, int16_t fuelUnits, uint8_t fuelCalc);

// "Fuel units: lb", "Fuel units: kg", "Fuel units: ltr", "Fuel units:
// Impgal", "Fuel units: Usgal"; "" outside 1 to 5.
std::string FuelUnitsTitle(int16_t fuelUnits);

}  // namespace glidex
