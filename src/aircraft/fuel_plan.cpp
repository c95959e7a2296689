/*
 * Totals the plan's leg fuel per phase, then works out either the fuel to load or the reserve left
 * from the fuel in the tanks. Trip fuel and total are published after every recomputation.
 * OpenFuelPlan reads the sectors once; later field edits and mode switches recompute only from the
 * sums kept in FuelPlan. FuelPlanTextsOf formats the result for the dialog.
 */
#include "aircraft/fuel_plan.h"

#include <cmath>

#include "aircraft/whole_numbers.h"
#include "platform/text.h"
#include "store/db_access.h"
#include "store/plan_sector.h"

namespace glidex {
namespace {

void Publish(const FuelPlan& plan, FuelPlanPublished* published) {
  // Only trip and total are published; the reserve stays local to the dialog.
  published->tripFuel = plan.trip;
  published->total = plan.total;
}

void ComputeCalculated(FuelPlan* plan) {
  // Adding 0.5 before truncation rounds a non-negative sum to the nearest whole unit. With trip
  // 40, contingency 10 and taxi 2, this gives 4 + 40 + 2 + 0.5 = 46.5, which truncates to 46;
  // adding a holding of 15 gives 61.
  double fuel = plan->contingency * plan->trip * 0.01 + plan->trip + plan->taxi + 0.5;
  // The addition is done in int64, so a large holding cannot wrap before the clamp.
  plan->total = ClampToInt32(int64_t{TruncToInt32Held(fuel)} + plan->holding);
}

void ComputeLoaded(FuelPlan* plan) {
  // The reserve goes negative when the tanks hold less than taxi plus trip.
  plan->reserve = plan->inTanks - plan->taxi - plan->trip;
  // inTanks is unsigned and may exceed the int32 range, hence the clamp.
  plan->total = ClampToInt32(plan->inTanks);
}

// A non-finite leg or taxi value counts as 0, so one bad value cannot turn every sum into NaN.
double Finite(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace

bool IsCalculateMode(uint8_t fuelCalc) { return fuelCalc == kFuelCalcCalculate; }

FuelPlan OpenFuelPlan(PlanContext& ctx, uint8_t fuelCalc, FuelPlanPublished* published) {
  FuelPlan plan;
  std::vector<PlanSector> sectors;
  ReadPlanSectors(ctx.store, ctx.messages, ctx.planName, &sectors);
  for (const PlanSector& s : sectors) {
    ++plan.sectors;
    double fuel = Finite(s.legFuel);
    const bool unsolved = SectorHasNoSolution(s);
    // Each unsolved sector adds 1 to its phase's count; a phase other than these three is counted
    // in sectors but adds to no sum.
    if (s.phase == kClimb) plan.climb += fuel, plan.unsolvedClimb += unsolved;
    else if (s.phase == kCruise) plan.cruise += fuel, plan.unsolvedCruise += unsolved;
    else if (s.phase == kDescent) plan.descent += fuel, plan.unsolvedDescent += unsolved;
  }
  plan.taxi = Finite(ctx.active.taxiFuel);
  plan.trip = plan.climb + plan.cruise + plan.descent;
  // At opening, holding, contingency and in tanks are all 0, so the calculated total is just the
  // rounded trip plus taxi.
  if (IsCalculateMode(fuelCalc)) {
    ComputeCalculated(&plan);
  } else {
    ComputeLoaded(&plan);
  }
  Publish(plan, published);
  return plan;
}

void RecomputeCalculated(FuelPlan* plan, std::string_view holdingText,
                         std::string_view contingencyText, FuelPlanPublished* published) {
  plan->holding = ReadDigitsUint32(holdingText);
  plan->contingency = ReadDigitsUint32(contingencyText);
  ComputeCalculated(plan);
  Publish(*plan, published);
}

void RecomputeLoaded(FuelPlan* plan, std::string_view inTanksText, FuelPlanPublished* published) {
  plan->inTanks = ReadDigitsUint32(inTanksText);
  ComputeLoaded(plan);
  Publish(*plan, published);
}

void SelectCalculateFuel(FuelPlan* plan, uint8_t* fuelCalc, FuelPlanPublished* published) {
  *fuelCalc = kFuelCalcCalculate;
  // Uses the holding and contingency already stored in plan from the last RecomputeCalculated.
  ComputeCalculated(plan);
  Publish(*plan, published);
}

void SelectFuelLoaded(FuelPlan* plan, uint8_t* fuelCalc, FuelPlanPublished* published) {
  ComputeLoaded(plan);
  Publish(*plan, published);
  *fuelCalc = kFuelCalcLoaded;
}

std::string FuelUnitsTitle(int16_t fuelUnits) {
  static constexpr const char* kTitles[] = {"Fuel units: lb", "Fuel units: kg", "Fuel units: ltr",
                                            "Fuel units: Impgal", "Fuel units: Usgal"};
  // Units outside 1 to 5 give an empty title.
  return fuelUnits >= 1 && fuelUnits <= 5 ? kTitles[fuelUnits - 1] : "";
}

FuelPlanTexts FuelPlanTextsOf(const FuelPlan& plan, int16_t fuelUnits, uint8_t fuelCalc) {
  FuelPlanTexts t;
  t.calculateMode = IsCalculateMode(fuelCalc);
  t.groupTitle = FuelUnitsTitle(fuelUnits);
  t.taxi = PrintfFinite("%1.1f", plan.taxi);
  // An empty plan leaves the phase texts empty rather than showing 0.0.
  if (plan.sectors > 0) {
    t.climb = PrintfFinite("%1.1f", plan.climb) + (plan.unsolvedClimb > 0 ? "+" : "");
    t.cruise = PrintfFinite("%1.1f", plan.cruise) + (plan.unsolvedCruise > 0 ? "+" : "");
    t.descent = PrintfFinite("%1.1f", plan.descent) + (plan.unsolvedDescent > 0 ? "+" : "");
  }
  t.holding = Printf("%u", plan.holding);
  t.contingency = Printf("%u", plan.contingency);
  t.inTanks = Printf("%u", plan.inTanks);
  t.total = Printf("%d", plan.total);
  t.reserve = PrintfFinite("%1.0f", plan.reserve);
  // A small negative reserve such as -0.3 prints as "-0" under "%1.0f".
  if (t.reserve == "-0") t.reserve = "0";
  // Missing legs mark the total with "+" in calculate mode, or the reserve with "<" otherwise.
  // With two missing legs the message reads "2 legs have no solution: their fuel is not counted".
  if (const int n = plan.UnsolvedLegs(); n > 0) {
    if (t.calculateMode) t.total += "+";
    else t.reserve = "<" + t.reserve;
    t.incomplete = Printf("%d %s no solution: %s not counted", n, n == 1 ? "leg has" : "legs have",
                          n == 1 ? "its fuel is" : "their fuel is");
  }
  return t;
}

}  // namespace glidex
