/*
 * Tests the aircraft setup functions on the plan fixture's store: listing, adding and deleting
 * aircraft, finishing setup with its wind pass, renaming through the aircraft dialog, the
 * performance and weight-and-balance round trips, and the station list. Each TEST_F starts from
 * the fixture's data. The expected counts rest on that data: six stations for G-CESS, five for
 * G-TIGR, and 35 station and 43 envelope records in all. The message recorder answers questions
 * from `answers` and keeps every message shown, so a test can both steer a question and check its
 * text.
 */
#include "aircraft/aircraft_setup.h"

#include "aircraft/station_setup.h"
#include "planning/plan_fixture.h"
#include "planning/plan_passes.h"
#include "store/db_access.h"

namespace glidex {
namespace {

using test::kA;
using test::kB;

class AircraftSetupTest : public test::PlanFixture {
 protected:
  // A missing record fails the test without stopping it and returns a default-constructed record.
  AircraftRecord Read(const std::string& reg) {
    AircraftRecord a;
    EXPECT_TRUE(ReadAircraftRecord(store, messages, reg, &a)) << reg;
    return a;
  }
  // Stations and Points count the records the store returns for one registration.
  size_t Stations(const std::string& reg) { return ReadAircraftStations(store, messages, reg).size(); }
  size_t Points(const std::string& reg) { return ReadAircraftEnvelope(store, messages, reg).size(); }
};

TEST_F(AircraftSetupTest, ListIsInRegistrationOrderWithTheActiveSelected) {
  // The list comes sorted by registration, and `selected` is the index of the active aircraft: 3
  // for G-MALI.
  AircraftList list = ReadAircraftList(store, messages, "G-MALI");
  EXPECT_EQ(list.registrations, (std::vector<std::string>{"G-ARCH", "G-C152", "G-CESS", "G-MALI",
                                                          "G-SNCA", "G-TIGR"}));
  EXPECT_EQ(list.selected, 3);
  EXPECT_EQ(ReadAircraftList(store, messages, "g-mali").selected, -1);  // exact match only
}

TEST_F(AircraftSetupTest, NewAircraftTakesTheFirstFreePlaceholderAndZeroFigures) {
  // Each new aircraft takes the lowest NEW-n name not in use.
  EXPECT_EQ(AddNewAircraft(store, messages), "NEW-1");
  EXPECT_EQ(AddNewAircraft(store, messages), "NEW-2");
  AircraftRecord a = Read("NEW-1");
  EXPECT_EQ(a.cruiseTas, 0);
  EXPECT_EQ(a.maxTakeoffWeight, 0);
  EXPECT_EQ(a.graphArmMax, 0.0);
  // By the label test below, units 1 and 5 are pounds and US gallons.
  EXPECT_EQ(a.wbUnits, 1);
  EXPECT_EQ(a.fuelUnits, 5);
  EXPECT_EQ(Stations("NEW-1"), 0u);
  // Eight entries: the six stored aircraft plus NEW-1 and NEW-2.
  EXPECT_EQ(ReadAircraftList(store, messages, "G-CESS").registrations.size(), 8u);
  // A freed placeholder is taken again.
  messages.answers = {true};
  // Deleting needs a yes answer; NEW-1 can go because the active aircraft is G-CESS.
  ASSERT_EQ(DeleteSetupAircraft(store, messages, "G-CESS", "NEW-1"), DeleteAircraftResult::kDeleted);
  EXPECT_EQ(AddNewAircraft(store, messages), "NEW-1");
}

TEST_F(AircraftSetupTest, DeleteRefusesTheActiveAircraftAndAsksBeforeDeleting) {
  // The active aircraft is refused with an error before any question is asked, and its stations
  // stay.
  EXPECT_EQ(DeleteSetupAircraft(store, messages, "G-CESS", "G-CESS"),
            DeleteAircraftResult::kActiveRefused);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(messages.shown[0].text, "Cannot delete - active a/c");
  EXPECT_EQ(Stations("G-CESS"), 6u);

  messages.Clear();
  // Answering no leaves G-TIGR and all five of its stations in place.
  messages.answers = {false};
  EXPECT_EQ(DeleteSetupAircraft(store, messages, "G-CESS", "G-TIGR"),
            DeleteAircraftResult::kNotConfirmed);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Question);
  EXPECT_EQ(messages.shown[0].caption, "Warning");
  EXPECT_EQ(messages.shown[0].text, "Are you sure?");
  EXPECT_EQ(Stations("G-TIGR"), 5u);
}

TEST_F(AircraftSetupTest, DeleteTakesStationsAndPointsAlongAndNothingOfOtherAircraft) {
  // An aircraft whose registration starts like the deleted one keeps its data.
  AircraftRecord twin = Read("G-TIGR");
  // G-TIGR2 begins with G-TIGR, so a deletion that matched by prefix would remove it too.
  twin.registration = "G-TIGR2";
  {
    // The scope ends this Database's life before the deletion below opens the store again.
    Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
    WriteAircraft(db, messages, twin);
  }
  ASSERT_TRUE(AddStation(store, messages, "G-TIGR2", {3, "ROW1", "90.6"}));
  messages.answers = {true};
  ASSERT_EQ(DeleteSetupAircraft(store, messages, "G-CESS", "G-TIGR"), DeleteAircraftResult::kDeleted);
  AircraftRecord gone;
  EXPECT_FALSE(ReadAircraftRecord(store, messages, "G-TIGR", &gone));
  EXPECT_EQ(Stations("G-TIGR"), 0u);
  EXPECT_EQ(Points("G-TIGR"), 0u);
  EXPECT_EQ(Stations("G-TIGR2"), 1u);
  EXPECT_EQ(Stations("G-CESS"), 6u);
  EXPECT_EQ(Points("G-SNCA"), 12u);
  uint32_t n = 0;
  OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, &n);
  // 35 station records before, minus G-TIGR's 5, plus the one added for G-TIGR2.
  EXPECT_EQ(n, 35u - 5u + 1u);
  OpenEnvelopeDatabase(store, messages, &n);
  // 43 envelope records before, minus G-TIGR's 6.
  EXPECT_EQ(n, 43u - 6u);
  // Deleting it again finds nothing and says so by its result.
  messages.answers = {true};
  EXPECT_EQ(DeleteSetupAircraft(store, messages, "G-CESS", "G-TIGR"), DeleteAircraftResult::kFailed);
}

TEST_F(AircraftSetupTest, DoneAsksOnlyForAnotherAircraftAndAlwaysRunsTheWindPass) {
  // A cruise sector whose TAS is read after each pass, to show which aircraft's speeds the plan
  // used.
  Append(kA, kB, kCruise, "2000", "");
  struct Case {
    std::string selected;
    std::deque<bool> answers;
    bool asked;
    std::string acRegAfter;
    int16_t cruiseTasAfter;
  } cases[] = {
      {"G-CESS", {}, false, "G-CESS", 114},       // the active one: no question
      {"G-TIGR", {false}, true, "G-CESS", 114},   // No: unchanged, the pass still runs
      {"G-TIGR", {true}, true, "G-TIGR", 118},    // Yes: the plan flies G-TIGR's speeds
  };
  for (const auto& c : cases) {
    // Every case starts with G-CESS active and its winds recomputed, so no case depends on the one
    // before it.
    ctx.acReg = "G-CESS";
    RecomputePlanWinds(ctx, true);
    messages.Clear();
    messages.answers = c.answers;
    std::string selected = c.selected;
    SetupDoneResult r = FinishAircraftSetup(ctx, &selected);
    EXPECT_EQ(!messages.shown.empty(), c.asked) << c.selected;
    if (c.asked) {
      EXPECT_EQ(messages.shown[0].text, "make active a/c?");
      EXPECT_EQ(messages.shown[0].caption, c.selected);
    }
    EXPECT_EQ(ctx.acReg, c.acRegAfter);
    // The pass runs whether or not the active aircraft changed. The TAS, 114 for G-CESS and 118
    // for G-TIGR, shows whose speeds the plan now uses.
    EXPECT_TRUE(r.planRecomputed);
    EXPECT_EQ(Sectors()[0].tas, c.cruiseTasAfter);
  }
}

TEST_F(AircraftSetupTest, MakingAKilogramAircraftActiveKeepsTheFuelFactor) {
  AircraftRecord a = Read("G-ARCH");
  a.fuelUnits = 2;
  a.taxiFuel = 3.0;
  SaveAircraft(store, messages, "G-ARCH", a);
  // A fuel factor already set on the active state must survive making G-ARCH active, while
  // fuelUnits and taxiFuel come from G-ARCH's saved record.
  active.fuelLbPerUnit = 6.03;
  messages.answers = {true};
  std::string selected = "G-ARCH";
  FinishAircraftSetup(ctx, &selected);
  EXPECT_EQ(ctx.acReg, "G-ARCH");
  EXPECT_EQ(active.fuelUnits, 2);
  EXPECT_EQ(active.taxiFuel, 3.0);
  EXPECT_DOUBLE_EQ(active.fuelLbPerUnit, 6.03);
  // Nothing selected: no question, no pass.
  messages.Clear();
  // With no selection there is no question, and the result reports no recompute.
  SetupDoneResult r = FinishAircraftSetup(ctx, nullptr);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(r.planRecomputed);
}

TEST_F(AircraftSetupTest, AircraftDialogRenamesAndRefusesUnusableRegistrations) {
  AircraftRecord setup = Read("G-CESS");
  // The dialog entries are texts and radio indexes made from the record: taxi fuel 1.0 becomes
  // "1.0", and fuel units 5 check the fifth radio.
  AircraftEntries e = AircraftEntriesOf(setup);
  EXPECT_EQ(e.taxiFuel, "1.0");
  EXPECT_TRUE(AvgasChecked(e.fuelType));
  EXPECT_EQ(UnitsRadioChecked(e.fuelUnits), 5);
  // A units value outside the radio buttons checks none, which reads as 0.
  EXPECT_EQ(UnitsRadioChecked(9), 0);

  std::string acReg = "G-CESS";
  struct Refused {
    const char* reg;
    const char* message;
  } refused[] = {
      {"", "Please enter a registration"},
      {"   ", "Please enter a registration"},
      {"G-TIGR", "Registration G-TIGR is already in use"},
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "A registration has at most 23 characters"},
  };
  // Each refused name shows one message and leaves the record and its six stations as they were. A
  // name of spaces counts as empty, and the last name has 24 characters, one over the limit.
  for (const auto& r : refused) {
    messages.Clear();
    e.registration = r.reg;
    EXPECT_FALSE(SaveAircraftEntries(store, messages, "G-CESS", e, &setup, &acReg)) << r.reg;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, r.message);
    EXPECT_EQ(Stations("G-CESS"), 6u);
  }

  // Renaming the active aircraft carries its data and the active registration.
  e.registration = "G-CESX";
  e.type = "C172S";
  e.taxiFuel = "1.5";
  e.fuelUnits = 3;
  e.fuelType = 2;
  // The rename moves the stations and envelope points to the new name and updates acReg, because
  // the renamed aircraft was the active one.
  ASSERT_TRUE(SaveAircraftEntries(store, messages, "G-CESS", e, &setup, &acReg));
  EXPECT_EQ(acReg, "G-CESX");
  AircraftRecord a = Read("G-CESX");
  EXPECT_EQ(a.type, "C172S");
  EXPECT_EQ(a.taxiFuel, 1.5);
  EXPECT_EQ(a.fuelUnits, 3);
  EXPECT_EQ(a.fuelType, 2);
  EXPECT_EQ(a.cruiseTas, 114);  // fields of the other dialogs stay
  EXPECT_EQ(Stations("G-CESX"), 6u);
  EXPECT_EQ(Points("G-CESX"), 6u);
  // Another aircraft's rename leaves the active registration alone.
  AircraftRecord tigr = Read("G-TIGR");
  AircraftEntries t = AircraftEntriesOf(tigr);
  t.registration = "G-TIGX";
  ASSERT_TRUE(SaveAircraftEntries(store, messages, "G-TIGR", t, &tigr, &acReg));
  EXPECT_EQ(acReg, "G-CESX");
}

TEST_F(AircraftSetupTest, ARenameTheStoreCannotFinishChangesNothing) {
  // The aircraft record itself can be written, one of its stations cannot:
  // the rename must not leave the aircraft apart from its stations.
  RefuseChangesTo(ReadAircraftStations(store, messages, "G-CESS").back().oid);
  AircraftRecord setup = Read("G-CESS");
  AircraftEntries e = AircraftEntriesOf(setup);
  e.registration = "G-CESX";
  std::string acReg = "G-CESS";
  EXPECT_FALSE(SaveAircraftEntries(store, messages, "G-CESS", e, &setup, &acReg));
  // Only the write failure is shown, and every later check finds the old state intact: acReg, the
  // in-memory record, the stored type, the stations and points, and no G-CESX record.
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Record write failed"}));
  EXPECT_EQ(acReg, "G-CESS");
  EXPECT_EQ(setup.registration, "G-CESS");
  EXPECT_EQ(Read("G-CESS").type, setup.type);
  EXPECT_EQ(Stations("G-CESS"), 6u);
  EXPECT_EQ(Points("G-CESS"), 6u);
  EXPECT_EQ(Stations("G-CESX"), 0u);
  AircraftRecord gone;
  EXPECT_FALSE(ReadAircraftRecord(store, messages, "G-CESX", &gone));

  messages.Clear();
  // SaveAircraft on a registration the store does not hold fails with a not-found message.
  EXPECT_FALSE(SaveAircraft(store, messages, "G-NONE", setup));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Aircraft G-NONE not found"}));
}

TEST_F(AircraftSetupTest, PerformanceAndWtBalDialogsRoundTripTheirFields) {
  AircraftRecord setup = Read("G-CESS");
  PerformanceEntries p = PerformanceEntriesOf(setup);
  EXPECT_EQ(p.climbTas, "76");
  EXPECT_EQ(p.cruiseFuel, "8.5");
  p.climbTas = "80";
  p.cruiseFuel = "9.25";
  p.descentTas = "99999";  // held within the 16-bit field
  p.descentFuel = "abc";   // no number: 0
  ApplyPerformanceEntries(p, &setup);
  EXPECT_EQ(setup.climbTas, 80);
  EXPECT_EQ(setup.cruiseFuel, 9.25);
  // 32767 is the int16 maximum.
  EXPECT_EQ(setup.descentTas, 32767);
  EXPECT_EQ(setup.descentFuel, 0.0);

  WtBalEntries w = WtBalEntriesOf(setup);
  EXPECT_EQ(w.ramp, "2407");
  EXPECT_EQ(w.zeroFuel, "2387");
  w.wbUnits = 2;
  w.takeOff = "1100";
  ApplyWtBalEntries(w, &setup);
  // Saving and reading back shows both the weight-and-balance change and the earlier performance
  // change in the stored record.
  SaveAircraft(store, messages, "G-CESS", setup);
  AircraftRecord a = Read("G-CESS");
  EXPECT_EQ(a.wbUnits, 2);
  // The take-off entry is stored as maxTakeoffWeight.
  EXPECT_EQ(a.maxTakeoffWeight, 1100);
  EXPECT_EQ(a.climbTas, 80);
}

TEST(AircraftSetupText, LabelsFollowTheUnits) {
  struct Case {
    int16_t units;
    const char* consumption;
  } cases[] = {{1, "Cons.(Lb/hr)"},     {2, "Cons.(Kg/hr)"},    {3, "Cons.(Ltr/hr)"},
               {4, "Cons.(Impgal/hr)"}, {5, "Cons.(Usgal/hr)"}, {0, ""}, {6, ""}};
  // Units 1 to 5 have labels; 0 and 6 give an empty text.
  for (const auto& c : cases) EXPECT_EQ(ConsumptionLabel(c.units), c.consumption) << c.units;
  EXPECT_EQ(MaxWeightsTitle(1), "Max weights - Pounds");
  EXPECT_EQ(MaxWeightsTitle(2), "Max weights - Kilos");
  EXPECT_EQ(ArmColumnLabel(1), "Arm (Inches)");
  EXPECT_EQ(ArmColumnLabel(2), "Arm (Metres/cm)");
}

// Uses the same fixture and helpers under its own name for the station tests.
class StationSetupTest : public AircraftSetupTest {};

TEST_F(StationSetupTest, RowsComeInTypeOrderWithTheirLines) {
  auto rows = ReadStationRows(store, messages, "G-CESS");
  ASSERT_EQ(rows.size(), 6u);
  // Each line shows the arm with two decimals, zero-padded to six characters, then spaces up to
  // the name's column. So 39 reads "039.00" and -5.5 reads "-05.50".
  EXPECT_EQ(rows[0].line, "039.00                  APS");
  EXPECT_EQ(rows[5].line, "123.00                  BAG2");
  StationRecord s;
  s.arm = -5.5;
  s.name = "NOSE";
  EXPECT_EQ(StationListLine(s), "-05.50                  NOSE");
  // A station added now comes after the others of its type.
  ASSERT_TRUE(AddStation(store, messages, "G-CESS", {3, "ROW3", "100.5"}));
  rows = ReadStationRows(store, messages, "G-CESS");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[4].line, "100.50                  ROW3");
}

TEST_F(StationSetupTest, EditKeepsTheWeightAndDeleteRemovesOnlyThatStation) {
  auto stations = ReadAircraftStations(store, messages, "G-CESS");
  // The oid is kept so the same record can be edited and deleted after the list is read again.
  const Oid aps = stations[0].oid;
  StationEntries e = StationEntriesOf(stations[0].station);
  EXPECT_EQ(e.arm, "39.00");
  EXPECT_EQ(StationTypeName(e.type), "basic wt (APS)");
  e.name = "BEW";
  e.arm = "39.5";
  // The edit changes only the name and the arm; weight 1467 and the registration stay as they
  // were.
  ASSERT_TRUE(EditStation(store, messages, aps, e));
  stations = ReadAircraftStations(store, messages, "G-CESS");
  EXPECT_EQ(stations[0].station.name, "BEW");
  EXPECT_EQ(stations[0].station.arm, 39.5);
  EXPECT_EQ(stations[0].station.weight, 1467);
  EXPECT_EQ(stations[0].station.registration, "G-CESS");

  ASSERT_TRUE(DeleteStationRow(store, messages, stations[1].oid));
  EXPECT_EQ(Stations("G-CESS"), 5u);
  EXPECT_FALSE(EditStation(store, messages, stations[1].oid, e));  // gone
}

TEST_F(StationSetupTest, IncompleteStationEntriesAreRefused) {
  struct Case {
    StationEntries e;
    const char* message;
  } cases[] = {
      {{0, "ROW3", "100"}, "Please choose the type of station"},
      {{6, "ROW3", "100"}, "Please choose the type of station"},
      {{3, " ", "100"}, "Please enter the station's name"},
      {{3, "ROW3", ""}, "Please enter the station's arm"},
      {{3, "ROW3", "x1"}, "Please enter the station's arm"},
  };
  // Types 0 and 6 are refused, a name of only spaces counts as none, and "x1" is not an arm. No
  // case adds a station, which the count of six after the loop confirms.
  for (const auto& c : cases) {
    messages.Clear();
    EXPECT_FALSE(AddStation(store, messages, "G-CESS", c.e)) << c.message;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
  }
  EXPECT_EQ(Stations("G-CESS"), 6u);
}

}  // namespace
}  // namespace glidex
