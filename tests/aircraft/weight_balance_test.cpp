#include "aircraft/weight_balance.h"

#include "aircraft/station_setup.h"
#include "aircraft/weight_entry.h"
#include "planning/plan_fixture.h"

namespace glidex {
namespace {

ActiveAircraft Units(int16_t fuelUnits, int16_t fuelType, int16_t wbUnits) {
  ActiveAircraft a;
  a.fuelUnits = fuelUnits;
  a.fuelType = fuelType;
  a.wbUnits = wbUnits;
  UpdateFuelLbPerUnit(&a);
  return a;
}

TEST(ToWeightUnits, ConvertsFuelToTheWeightAndBalanceUnit) {
  struct Case {
    const char* what;
    ActiveAircraft units;
    double quantity;
    double weight;    // not rounded
    int32_t rounded;  // rounded after each multiplication
  } cases[] = {
      {"US gal Avgas to lb", Units(5, 1, 1), 40, 241.2, 241},
      {"kg to lb", Units(2, 1, 1), 30, 66.138, 66},
      {"lb to lb", Units(1, 1, 1), 57, 57, 57},
      {"lb to kg", Units(1, 1, 2), 100, 45.35970244035199, 45},
      // Kilograms of fuel are already metric: no pound-to-kilogram factor.
      {"kg to kg", Units(2, 1, 2), 100, 100, 100},
      // 10 x 1.736 = 17.36, rounded 17, x 0.4536 = 7.71, rounded 8.
      {"litres Avtur to kg", Units(3, 2, 2), 10, 17.36 * kKgPerLb, 8},
      {"Imperial gal Avtur to lb", Units(4, 2, 1), 10, 79.2, 79},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ToWeightUnits(c.quantity, c.units), c.weight, 1e-9) << c.what;
    EXPECT_EQ(ToWeightUnitsRounded(c.quantity, c.units), c.rounded) << c.what;
  }
}

StationRecord Station(const char* name, int16_t type, double arm, int32_t weight) {
  StationRecord s;
  s.registration = "TEST";
  s.name = name;
  s.type = type;
  s.arm = arm;
  s.weight = weight;
  return s;
}

TEST(WeightBalance, TankRulesAndTruncations) {
  const ActiveAircraft usg = Units(5, 1, 1);  // taxi 1.0 US gal = 6.03 lb
  // Each station's moment is truncated alone: 2 x trunc(31.5) = 62, not 63.
  LoadingSheet sheet = PrepareLoadingSheet(
      {Station("A", 3, 10.5, 3), Station("B", 3, 10.5, 3)}, usg, 0);
  EXPECT_EQ(sheet.zfwMoment, 62);
  EXPECT_TRUE(sheet.tanks.empty());

  // Four fuel stations: three tanks, the fourth loads the zero-fuel weight.
  sheet = PrepareLoadingSheet({Station("T1", 2, 40, 100), Station("T2", 2, 50, 100),
                               Station("T3", 2, 60, 100), Station("T4", 2, 70, 100),
                               Station("APS", 1, 40, 1000)},
                              usg, 12.5);
  ASSERT_EQ(sheet.tanks.size(), 3u);
  EXPECT_EQ(sheet.tanks[2].name, "T3");
  EXPECT_EQ(sheet.zfwWeight, 1100);
  EXPECT_EQ(sheet.zfwMoment, 47000);
  // A trip of 12.5 units counts as 13: 13 x 6.03 = 78.39, 78 lb.
  EXPECT_EQ(sheet.totalBurn, 78);
  EXPECT_TRUE(NeedsTankBurns(sheet));
  EXPECT_EQ(TotalBurnText(sheet, 1), "78 Lbs");
  EXPECT_EQ(TotalBurnText(sheet, 2), "78 Kgs");

  // Burns from the dialog; the highest checked box names the taxi tank, and a
  // box on a row without a tank counts for nothing.
  TankBurnEntries entries;
  entries.burns = {"30", "48", "0"};
  entries.taxi = {true, true, false};
  ApplyTankBurns(entries, &sheet);
  EXPECT_EQ(sheet.taxiTank, 2u);
  WeightBalance wb = ComputeWeightBalance(sheet);
  EXPECT_EQ(wb.ramp.weight, 1400);
  EXPECT_EQ(wb.ramp.moment, 47000 + 4000 + 5000 + 6000);
  // Take-off: the taxi fuel (6.03) at tank 2's arm: trunc(62000 - 301.5).
  EXPECT_EQ(wb.takeOff.weight, 1394);
  EXPECT_EQ(wb.takeOff.moment, 61698);
  EXPECT_EQ(wb.landing.weight, 1394 - 78);
  EXPECT_EQ(wb.landing.moment, 61698 - 1200 - 2400);

  // Cancel: the whole burn and the taxi fuel from tank 1.
  CancelTankBurns(&sheet);
  EXPECT_EQ(sheet.taxiTank, 1u);
  EXPECT_EQ(sheet.tanks[0].burn, 78);
  EXPECT_EQ(sheet.tanks[1].burn, 0);
  wb = ComputeWeightBalance(sheet);
  EXPECT_EQ(wb.takeOff.moment, 61758);  // trunc(62000 - 241.2)
  EXPECT_EQ(wb.landing.moment, 61758 - 3120);
}

TEST(WeightBalance, MomentsBeyondThe32BitRangeStayWhole) {
  // 90000 x 30000.5 = 2700045000 and 80000 x 30000 = 2400000000, each past
  // 2147483647: held there, the sums and the centres of gravity would be
  // silently wrong.
  LoadingSheet sheet = PrepareLoadingSheet(
      {Station("T", 2, 30000, 80000), Station("HEAVY", 5, 30000.5, 90000)}, Units(1, 1, 1), 0);
  EXPECT_EQ(sheet.zfwMoment, 2700045000);
  sheet.tanks[0].burn = 70000;
  WeightBalance wb = ComputeWeightBalance(sheet);
  EXPECT_EQ(wb.ramp.moment, 2700045000 + 2400000000);
  EXPECT_EQ(wb.landing.moment, wb.takeOff.moment - 2100000000);
  EXPECT_NEAR(wb.ramp.cg, 5100045000.0 / 170000, 1e-9);
  // Absurd arms are held, never overflowing the sums.
  sheet = PrepareLoadingSheet({Station("A", 3, 1e300, 99999), Station("B", 3, 1e300, 99999),
                               Station("C", 3, -1e300, 99999)},
                              Units(1, 1, 1), 0);
  EXPECT_EQ(sheet.zfwMoment, int64_t{1} << 50);
}

TEST(WeightBalance, WithoutFuelOrWeightNothingDividesByZero) {
  ActiveAircraft a = Units(5, 1, 1);
  a.taxiFuel = 0;
  // No station at all: every point weighs 0 and has no centre of gravity.
  WeightBalance wb = ComputeWeightBalance(PrepareLoadingSheet({}, a, 26));
  for (const LoadedPoint* p : {&wb.ramp, &wb.takeOff, &wb.landing, &wb.zeroFuel}) {
    EXPECT_EQ(p->weight, 0);
    EXPECT_FALSE(p->hasCg);
  }
  AircraftRecord ac;
  WeightBalanceTexts t = WeightBalanceTextsOf(wb, ac);
  EXPECT_EQ(t.ramp.weight, "0");
  EXPECT_EQ(t.ramp.cg, "");

  // No fuel station: no burn, and the taxi fuel leaves at arm 0.
  a.taxiFuel = 1.0;
  LoadingSheet sheet = PrepareLoadingSheet({Station("APS", 1, -20.5, 1000)}, a, 26);
  EXPECT_FALSE(NeedsTankBurns(sheet));
  wb = ComputeWeightBalance(sheet);
  EXPECT_EQ(wb.takeOff.weight, 1000 - 6);
  EXPECT_EQ(wb.takeOff.moment, -20500);
  EXPECT_EQ(wb.landing.weight, wb.takeOff.weight);
  t = WeightBalanceTextsOf(wb, ac);
  EXPECT_FALSE(MarksOf(wb, ac).takeOff);  // a record without a graph scale
  EXPECT_EQ(t.zeroFuel.moment, "-20500");
  EXPECT_EQ(t.zeroFuel.cg, "-20.50");
}

class LoadingTest : public test::PlanFixture {
 protected:
  Oid StationOid(const std::string& reg, const std::string& name) {
    for (const auto& e : ReadAircraftStations(store, messages, reg))
      if (e.station.name == name) return e.oid;
    ADD_FAILURE() << name;
    return 0;
  }
  int32_t Weight(const std::string& reg, const std::string& name) {
    for (const auto& e : ReadAircraftStations(store, messages, reg))
      if (e.station.name == name) return e.station.weight;
    return -1;
  }
};

TEST_F(LoadingTest, SingleFuelStationTakesTheFuelPlanTotalOncePerCheck) {
  FuelPlanPublished fuel{26.0, 40};
  WeightEntryState state;
  auto rows = FillWeightEntry(store, messages, "G-CESS", active, fuel, &state);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].line, "01467                   APS");
  EXPECT_EQ(rows[1].line, "00241                   FUEL");  // 40 x 6.03 + 0.5
  EXPECT_TRUE(state.fuelFilled);
  // The pilot's own figure stands until the fuel plan is checked again.
  ASSERT_TRUE(SetStationWeight(store, messages, rows[1].oid, "200"));
  fuel.total = 30;
  FillWeightEntry(store, messages, "G-CESS", active, fuel, &state);
  EXPECT_EQ(Weight("G-CESS", "FUEL"), 200);
  FuelPlanChecked(&state);
  FillWeightEntry(store, messages, "G-CESS", active, fuel, &state);
  EXPECT_EQ(Weight("G-CESS", "FUEL"), 181);  // 30 x 6.03 = 180.9

  // Two fuel stations: their weights are the pilot's.
  ASSERT_TRUE(AddStation(store, messages, "G-CESS", {2, "AUX TANK", "48"}));
  WeightEntryState fresh;
  FillWeightEntry(store, messages, "G-CESS", active, FuelPlanPublished{26.0, 99}, &fresh);
  EXPECT_FALSE(fresh.fuelFilled);
  EXPECT_EQ(Weight("G-CESS", "FUEL"), 181);
}

TEST_F(LoadingTest, WithoutAFuelPlanTheStoredFuelWeightStands) {
  // Before the fuel plan has computed anything its figures are all 0: the
  // single fuel station keeps its weight instead of being emptied.
  ASSERT_TRUE(SetStationWeight(store, messages, StationOid("G-CESS", "FUEL"), "150"));
  const int32_t stored = 150;
  WeightEntryState state;
  auto rows = FillWeightEntry(store, messages, "G-CESS", active, FuelPlanPublished{}, &state);
  EXPECT_EQ(Weight("G-CESS", "FUEL"), stored);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].line, LoadingListLine({"G-CESS", "FUEL", 2, 46.0, stored}));
  EXPECT_TRUE(state.storedFuelKept);
  // Once the fuel plan has run and been checked, its total is taken.
  FuelPlanChecked(&state);
  FillWeightEntry(store, messages, "G-CESS", active, FuelPlanPublished{26.0, 40}, &state);
  EXPECT_EQ(Weight("G-CESS", "FUEL"), 241);  // 40 x 6.03 + 0.5
  EXPECT_FALSE(state.storedFuelKept);

  // With two fuel stations nothing is kept for want of a plan: their weights
  // are the pilot's anyway.
  ASSERT_TRUE(AddStation(store, messages, "G-CESS", {2, "AUX TANK", "48"}));
  WeightEntryState two;
  FillWeightEntry(store, messages, "G-CESS", active, FuelPlanPublished{}, &two);
  EXPECT_FALSE(two.storedFuelKept);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoadingTest, AFuelWeightThatCannotBeStoredIsNotShown) {
  RefuseChangesTo(StationOid("G-CESS", "FUEL"));
  const int32_t stored = Weight("G-CESS", "FUEL");
  WeightEntryState state;
  auto rows = FillWeightEntry(store, messages, "G-CESS", active, FuelPlanPublished{26.0, 40}, &state);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Record write failed"}));
  EXPECT_FALSE(state.fuelFilled);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].line, LoadingListLine({"G-CESS", "FUEL", 2, 46.0, stored}));
}

TEST_F(LoadingTest, CessnaLoadingSheetComputedByHand) {
  // G-CESS, fuel in US gallons of Avgas, weights in pounds:
  //   APS   1467 lb at 39.0  moment 57213
  //   FUEL   241 lb at 46.0  moment 11086   (40 US gal x 6.03 = 241.2)
  //   ROW1   340 lb at 37.0  moment 12580
  //   ROW2   150 lb at 73.0  moment 10950
  //   BAG1    30 lb at 95.0  moment  2850
  //   BAG2     0 lb at 123.0
  // Zero fuel: 1987 lb, 83593, CG 42.07. Ramp: 2228 lb, 94679, CG 42.50.
  // Taxi 1.0 US gal = 6.03 lb: take-off 2228 - 6 = 2222 lb,
  //   trunc(94679 - 46 x 6.03) = trunc(94401.62) = 94401, CG 42.48.
  // Trip 26.0 US gal: 26 x 6.03 = 156.78, 157 lb at 46: landing 2065 lb,
  //   94401 - 7222 = 87179, CG 42.22.
  WeightEntryState state;
  FillWeightEntry(store, messages, "G-CESS", active, FuelPlanPublished{26.0, 40}, &state);
  ASSERT_TRUE(SetStationWeight(store, messages, StationOid("G-CESS", "ROW1"), "340"));
  ASSERT_TRUE(SetStationWeight(store, messages, StationOid("G-CESS", "ROW2"), "150"));
  ASSERT_TRUE(SetStationWeight(store, messages, StationOid("G-CESS", "BAG1"), "30"));
  std::string name, weight;
  ASSERT_TRUE(ReadStationWeight(store, messages, StationOid("G-CESS", "ROW1"), &name, &weight));
  EXPECT_EQ(weight, "340");

  LoadingSheet sheet = LoadLoadingSheet(store, messages, "G-CESS", active, 26.0);
  ASSERT_FALSE(NeedsTankBurns(sheet));
  WeightBalance wb = ComputeWeightBalance(sheet);
  AircraftRecord cess;
  ASSERT_TRUE(ReadAircraftRecord(store, messages, "G-CESS", &cess));
  WeightBalanceTexts t = WeightBalanceTextsOf(wb, cess);
  struct Row {
    const char* point;
    ResultRowTexts texts;
    ResultRowTexts expected;
  } rows[] = {
      {"zero fuel", t.zeroFuel, {"1987", "83593", "42.07"}},
      {"ramp", t.ramp, {"2228", "94679", "42.50"}},
      {"take-off", t.takeOff, {"2222", "94401", "42.48"}},
      {"landing", t.landing, {"2065", "87179", "42.22"}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.texts.weight, r.expected.weight) << r.point;
    EXPECT_EQ(r.texts.moment, r.expected.moment) << r.point;
    EXPECT_EQ(r.texts.cg, r.expected.cg) << r.point;
  }
  EXPECT_EQ(t.mtow, "MTOW  2400");
  EXPECT_EQ(t.mlw, "MLW  2400");
  // The crosses: take-off at 42.4847/2222, dx = trunc(8.4847 / 14 x 150) = 90,
  // dy = trunc(278 / 1000 x 100) = 27; landing at 42.2174/2065: 88 and 43.
  WeightBalanceMarks marks = MarksOf(wb, cess);
  ASSERT_TRUE(marks.takeOff && marks.landing);
  EXPECT_EQ(marks.takeOff->vertical, (GraphLine{{140, 32}, {140, 43}}));
  EXPECT_EQ(marks.landing->horizontal, (GraphLine{{133, 53}, {144, 53}}));
  EXPECT_EQ(marks.landing->colour, kLandingColour);

  WeightLimits limits = CheckWeightLimits(wb, cess);
  EXPECT_FALSE(limits.takeOffOver || limits.landingOver || limits.rampOver || limits.zeroFuelOver);

  // 250 lb more in the back: zero fuel 2237 (limit 2387), ramp 2478 (2407),
  // take-off 2472 (2400), landing 2315 (2400).
  ASSERT_TRUE(SetStationWeight(store, messages, StationOid("G-CESS", "ROW2"), "400"));
  wb = ComputeWeightBalance(LoadLoadingSheet(store, messages, "G-CESS", active, 26.0));
  limits = CheckWeightLimits(wb, cess);
  EXPECT_TRUE(limits.rampOver);
  EXPECT_TRUE(limits.takeOffOver);
  EXPECT_FALSE(limits.zeroFuelOver);
  EXPECT_FALSE(limits.landingOver);
}

TEST(WeightEntryText, LabelsFollowTheUnits) {
  EXPECT_EQ(WeightColumnLabel(1), "Weight (Lb)");
  EXPECT_EQ(WeightColumnLabel(2), "Weight (Kg)");
  EXPECT_EQ(EnterWeightLabel(1), "Weight (Lb)");
  EXPECT_EQ(EnterWeightLabel(2), "Weight (Kg.)");
  StationRecord s = Station("ROW1", 3, 37, -5);
  EXPECT_EQ(LoadingListLine(s), "-0005                   ROW1");
}

}  // namespace
}  // namespace glidex
