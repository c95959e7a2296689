#include "aircraft/fuel_plan.h"

#include "planning/plan_fixture.h"
#include "store/db_access.h"

namespace glidex {
namespace {

class FuelPlanTest : public test::PlanFixture {
 protected:
  // Sectors with the given leg fuel by phase, as the leg computation left them.
  void Sectors(std::initializer_list<std::pair<int16_t, double>> legs) {
    Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
    int16_t number = 1;
    for (auto [phase, fuel] : legs) {
      PlanSector s;
      s.sectorNumber = number;
      number += 50;
      s.phase = phase;
      s.legFuel = fuel;
      WritePlanSector(plan, messages, 0, s);
    }
  }

  FuelPlanPublished published{-1, -1};
};

TEST_F(FuelPlanTest, CalculateFuelAddsContingencyAndHolding) {
  // Climb 3.0, cruise 20.5 (two legs), descent 2.5 US gal; taxi 1.0; a phase
  // outside 1 to 3 counts nowhere.
  Sectors({{kClimb, 3.0}, {kCruise, 12.5}, {kCruise, 8.0}, {kDescent, 2.5}, {7, 99.0}});
  uint8_t fuelCalc = kFuelCalcCalculate;
  FuelPlan plan = OpenFuelPlan(ctx, fuelCalc, &published);
  EXPECT_EQ(plan.trip, 26.0);
  EXPECT_EQ(plan.total, 27);  // trunc(26 + 1 + 0.5)
  EXPECT_EQ(published.total, 27);
  EXPECT_EQ(published.tripFuel, 26.0);
  FuelPlanTexts t = FuelPlanTextsOf(plan, 5, fuelCalc);
  EXPECT_TRUE(t.calculateMode);
  EXPECT_EQ(t.groupTitle, "Fuel units: Usgal");
  EXPECT_EQ(t.climb, "3.0");
  EXPECT_EQ(t.cruise, "20.5");
  EXPECT_EQ(t.descent, "2.5");
  EXPECT_EQ(t.taxi, "1.0");
  EXPECT_EQ(t.holding, "0");

  // trunc(26 x 0.1 + 26 + 1 + 0.5) + 5 = trunc(30.1) + 5 = 35.
  RecomputeCalculated(&plan, "5", "10", &published);
  EXPECT_EQ(plan.total, 35);
  EXPECT_EQ(published.total, 35);
  EXPECT_EQ(FuelPlanTextsOf(plan, 5, fuelCalc).total, "35");
  // Empty fields read as 0; huge ones are held, never overflowing.
  RecomputeCalculated(&plan, "", "", &published);
  EXPECT_EQ(plan.total, 27);
  RecomputeCalculated(&plan, "99999999999", "0", &published);
  EXPECT_EQ(plan.total, 2147483647);
}

TEST_F(FuelPlanTest, FuelLoadedShowsTheReserve) {
  Sectors({{kClimb, 3.0}, {kCruise, 20.5}, {kDescent, 2.5}});
  uint8_t fuelCalc = 0;
  FuelPlan plan = OpenFuelPlan(ctx, fuelCalc, &published);
  // Opening in this mode publishes 0 until the fuel in the tanks is typed.
  EXPECT_EQ(published.total, 0);
  EXPECT_EQ(published.tripFuel, 26.0);
  struct Case {
    const char* inTanks;
    int32_t total;
    const char* reserve;
  } cases[] = {{"40", 40, "13"}, {"20", 20, "-7"}, {"", 0, "-27"}, {"27", 27, "0"}};
  for (const auto& c : cases) {
    RecomputeLoaded(&plan, c.inTanks, &published);
    FuelPlanTexts t = FuelPlanTextsOf(plan, 5, fuelCalc);
    EXPECT_FALSE(t.calculateMode);
    EXPECT_EQ(t.reserve, c.reserve) << c.inTanks;
    EXPECT_EQ(t.total, std::to_string(c.total));
    EXPECT_EQ(published.total, c.total);
  }
  // A reserve just under zero reads "0", not "-0".
  ctx.active.taxiFuel = 1.3;
  plan = OpenFuelPlan(ctx, fuelCalc, &published);
  RecomputeLoaded(&plan, "27", &published);
  EXPECT_EQ(FuelPlanTextsOf(plan, 5, fuelCalc).reserve, "0");
}

TEST_F(FuelPlanTest, ModeChangesRecomputeAndSetTheSetting) {
  Sectors({{kCruise, 20.0}});
  uint8_t fuelCalc = 7;  // any value but 1 is "Fuel loaded"
  FuelPlan plan = OpenFuelPlan(ctx, fuelCalc, &published);
  EXPECT_FALSE(FuelPlanTextsOf(plan, 5, fuelCalc).calculateMode);
  RecomputeLoaded(&plan, "50", &published);
  SelectCalculateFuel(&plan, &fuelCalc, &published);
  EXPECT_EQ(fuelCalc, 1);
  EXPECT_EQ(published.total, 21);  // trunc(20 + 1 + 0.5)
  SelectFuelLoaded(&plan, &fuelCalc, &published);
  EXPECT_EQ(fuelCalc, 0);
  EXPECT_EQ(published.total, 50);  // the fuel in tanks last typed
  EXPECT_EQ(plan.reserve, 29.0);
}

TEST_F(FuelPlanTest, EmptyOrMissingPlanLeavesTheSumsBlank) {
  FuelPlan plan = OpenFuelPlan(ctx, 1, &published);
  FuelPlanTexts t = FuelPlanTextsOf(plan, 1, 1);
  EXPECT_EQ(t.climb, "");
  EXPECT_EQ(t.cruise, "");
  EXPECT_EQ(t.descent, "");
  EXPECT_EQ(t.taxi, "1.0");
  EXPECT_EQ(t.total, "1");
  EXPECT_EQ(t.groupTitle, "Fuel units: lb");
  EXPECT_TRUE(messages.shown.empty());

  ctx.planName = "Missing";
  plan = OpenFuelPlan(ctx, 1, &published);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open database"});
  EXPECT_EQ(plan.trip, 0.0);

  // Cruise legs only: climb and descent read 0.0.
  ctx.planName = "Plan1";
  Sectors({{kCruise, 4.0}});
  t = FuelPlanTextsOf(OpenFuelPlan(ctx, 1, &published), 9, 1);
  EXPECT_EQ(t.climb, "0.0");
  EXPECT_EQ(t.descent, "0.0");
  EXPECT_EQ(t.groupTitle, "");  // unknown units keep the title
}

// A leg with no ground speed has unknown fuel, stored as 0: the sums that
// leave it out are flagged, never passed off as complete.
TEST_F(FuelPlanTest, ALegWithNoGroundSpeedFlagsTheSumsItIsMissingFrom) {
  Sectors({{kClimb, 3.0}, {kCruise, 12.5}, {kDescent, 2.5}});
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  PlanSector unsolved;
  unsolved.sectorNumber = 200, unsolved.phase = kCruise, unsolved.distance = 40;  // no time, no fuel
  WritePlanSector(plan, messages, 0, unsolved);
  struct Case {
    uint8_t fuelCalc;
    const char* total;
    const char* reserve;
  } cases[] = {{kFuelCalcCalculate, "19+", "0"}, {kFuelCalcLoaded, "0", "<-19"}};
  for (const auto& c : cases) {
    FuelPlan fp = OpenFuelPlan(ctx, c.fuelCalc, &published);
    EXPECT_EQ(fp.UnsolvedLegs(), 1);
    EXPECT_EQ(fp.unsolvedCruise, 1);
    FuelPlanTexts t = FuelPlanTextsOf(fp, 5, c.fuelCalc);
    EXPECT_EQ(t.climb, "3.0");
    EXPECT_EQ(t.cruise, "12.5+");
    EXPECT_EQ(t.descent, "2.5");
    EXPECT_EQ(t.total, c.total);
    EXPECT_EQ(t.reserve, c.reserve);
    EXPECT_EQ(t.incomplete, "1 leg has no solution: its fuel is not counted");
  }
  // Every leg solved: no flag.
  plan.Delete(plan.Oids().back());
  FuelPlanTexts t = FuelPlanTextsOf(OpenFuelPlan(ctx, kFuelCalcCalculate, &published), 5, kFuelCalcCalculate);
  EXPECT_EQ(t.cruise, "12.5");
  EXPECT_EQ(t.incomplete, "");
}

TEST(FuelPlanText, GroupTitles) {
  const char* titles[] = {"Fuel units: lb", "Fuel units: kg", "Fuel units: ltr",
                          "Fuel units: Impgal", "Fuel units: Usgal"};
  for (int16_t u = 1; u <= 5; ++u) EXPECT_EQ(FuelUnitsTitle(u), titles[u - 1]);
}

}  // namespace
}  // namespace glidex
