/*
 * Tests the default data a first start writes into the object store, the typed readers and writers
 * over it, the fuel pounds-per-unit conversion, and the wind-table lookup. DefaultDataTest mounts
 * a new object store per test. EnsureDefaultData creates whichever databases are missing and loads
 * the named aircraft into an ActiveAircraft. Later tests change or delete stored data and call it
 * again, showing existing records are kept and only missing databases return. WindTableTest either
 * seeds the defaults or builds its own table with Fill before querying through At.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "store/aircraft_records.h"
#include "store/db_access.h"
#include "store/default_data.h"
#include "store/map_record.h"
#include "store/wind_table.h"
#include "support/test_support.h"

namespace glidex {
namespace {

class DefaultDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store)); }
  uint32_t Count(const char* name, PropId sort) {
    uint32_t n = 0;
    // n stays 0 when the open fails, so a missing database counts as empty.
    OpenStoreDatabase(store, messages, name, sort, &n);
    return n;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
  // Filled by EnsureDefaultData from the stored record of the registration it is given.
  ActiveAircraft active;
};

TEST_F(DefaultDataTest, FirstStartSeedsEveryDatabase) {
  // Preset to 99 so the check below proves the value came from the store.
  active.taxiFuel = 99;
  EnsureDefaultData(store, messages, "G-CESS", &active);
  EXPECT_EQ(Count("Aircraft", kAircraftRegProp), 6u);
  // 35 stations is 6+5+5+7+5+7 over the six aircraft, and 43 envelope points is 6+6+6+7+6+12, as
  // listed in the next test.
  EXPECT_EQ(Count("Stations", kStationTypeProp), 35u);
  EXPECT_EQ(Count("Envelopes", kEnvelopeNumberProp), 43u);
  EXPECT_EQ(Count("Maps", kMapPathProp), 4u);
  EXPECT_EQ(Count("WindTable", kWindAltitudeProp), 4u);
  EXPECT_TRUE(messages.shown.empty());
  // These are G-CESS's stored taxi fuel and fuel units.
  EXPECT_EQ(active.taxiFuel, 1.0);
  EXPECT_EQ(active.fuelUnits, 5);

  // The default active registration names the first default aircraft.
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  AircraftRecord a;
  ASSERT_NE(ReadAircraftByReg(db, "G-CESS", &a), 0u);
  EXPECT_EQ(a.type, "C172");
  EXPECT_EQ(a.cruiseTas, 114);
  EXPECT_EQ(a.basicEmptyArm, 39.0);
  EXPECT_EQ(a.maxZeroFuelWeight, 2387);

  // Stations come in station-type order, the basic-weight ones first.
  Database st = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
  StationRecord s;
  // The handle is sorted by station type, so a type 1 row is first. Every type 1 row is named APS,
  // so the check holds whichever aircraft's row it is.
  ReadStation(st, SeekFrom::kStart, 0, &s);
  EXPECT_EQ(s.type, 1);
  EXPECT_EQ(s.name, "APS");

  // The maps carry their georeference.
  Database maps = OpenStoreDatabase(store, messages, "Maps", kMapPathProp, nullptr);
  MapGeoref g;
  // The key is the exact path text, backslashes included.
  ASSERT_NE(FindMapGeoref(maps, "\\My Documents\\Vyra\\Miami.bmp", &g), 0u);
  EXPECT_EQ(g.pixelsPerDegLon, 1264.4);
  EXPECT_EQ(g.eastLimit, -80.191615199398);
}

// Every default value, written out here from the published tables, against
// what a first start stores.
TEST_F(DefaultDataTest, FirstStartStoresEveryDefaultValue) {
  EnsureDefaultData(store, messages, "G-CESS", &active);
  struct Plane {
    const char* reg;
    const char* type;
    double climbRate, climbFuel;
    int climbTas;
    double cruiseFuel;
    int cruiseTas;
    double descentRate, descentFuel;
    int descentTas;
    int mtow, bew;
    double bea;
    int mzfw, mlw, mrw;
    double taxi, armMax, armMin, weightMax, weightMin;
  } planes[] = {
      {"G-CESS", "C172", 700.0, 15.0, 76, 8.5, 114, 500.0, 7.5, 107, 2400, 1467, 39.0, 2387, 2400, 2407, 1.0, 48.0, 34.0, 2500.0, 1500.0},
      {"G-TIGR", "AA5B", 900.0, 12.0, 90, 9.1, 118, 500.0, 8.0, 120, 2400, 1373, 82.1, 0, 2400, 2408, 0.5, 93.5, 80.0, 2480.0, 1500.0},
      {"G-ARCH", "PA28", 731.0, 12.0, 76, 10.5, 122, 500.0, 8.0, 115, 2550, 1618, 87.6, 0, 2550, 2556, 1.0, 94.0, 81.0, 2700.0, 1200.0},
      {"G-MALI", "PA46", 1000.0, 18.0, 110, 16.0, 170, 750.0, 10.0, 170, 4100, 2812, 135.1, 0, 4100, 4118, 1.5, 148.5, 129.0, 4325.0, 2200.0},
      {"G-C152", "C152", 900.0, 12.0, 76, 9.1, 102, 500.0, 8.0, 100, 1670, 1136, 29.93, 0, 1670, 1675, 0.5, 37.0, 30.0, 1800.0, 1000.0},
      {"G-SNCA", "PA34", 900.0, 27.0, 91, 25.0, 149, 500.0, 20.0, 100, 4750, 3212, 88.5, 4470, 4513, 4773, 1.5, 96.0, 81.0, 4900.0, 2200.0},
  };
  Database aircraft = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  for (const Plane& p : planes) {
    AircraftRecord a;
    ASSERT_NE(ReadAircraftByReg(aircraft, p.reg, &a), 0u) << p.reg;
    EXPECT_EQ(a.type, p.type) << p.reg;
    EXPECT_EQ(a.climbRate, p.climbRate) << p.reg;
    EXPECT_EQ(a.climbFuel, p.climbFuel) << p.reg;
    EXPECT_EQ(a.climbTas, p.climbTas) << p.reg;
    EXPECT_EQ(a.cruiseFuel, p.cruiseFuel) << p.reg;
    EXPECT_EQ(a.cruiseTas, p.cruiseTas) << p.reg;
    EXPECT_EQ(a.descentRate, p.descentRate) << p.reg;
    EXPECT_EQ(a.descentFuel, p.descentFuel) << p.reg;
    EXPECT_EQ(a.descentTas, p.descentTas) << p.reg;
    EXPECT_EQ(a.maxTakeoffWeight, p.mtow) << p.reg;
    EXPECT_EQ(a.basicEmptyWeight, p.bew) << p.reg;
    EXPECT_EQ(a.basicEmptyArm, p.bea) << p.reg;
    EXPECT_EQ(a.maxZeroFuelWeight, p.mzfw) << p.reg;
    EXPECT_EQ(a.maxLandingWeight, p.mlw) << p.reg;
    EXPECT_EQ(a.maxRampWeight, p.mrw) << p.reg;
    EXPECT_EQ(a.taxiFuel, p.taxi) << p.reg;
    EXPECT_EQ(a.graphArmMax, p.armMax) << p.reg;
    EXPECT_EQ(a.graphArmMin, p.armMin) << p.reg;
    EXPECT_EQ(a.graphWeightMax, p.weightMax) << p.reg;
    EXPECT_EQ(a.graphWeightMin, p.weightMin) << p.reg;
    // Fields not in the table hold the same fixed values for every default aircraft.
    EXPECT_EQ(a.wbUnits, 1) << p.reg;
    EXPECT_EQ(a.fuelType, 1) << p.reg;
    EXPECT_EQ(a.fuelUnits, 5) << p.reg;
    EXPECT_EQ(a.reserved0266, 0) << p.reg;
    EXPECT_EQ(a.reserved0267, 0) << p.reg;
    EXPECT_EQ(a.reserved026B, 0) << p.reg;
    EXPECT_EQ(a.reserved026C, 0) << p.reg;
    EXPECT_FALSE(a.reserved0274) << p.reg;
  }

  using Station = std::tuple<std::string, std::string, int, double, int>;
  std::vector<Station> stations = {
      {"G-CESS", "APS", 1, 39.0, 1467}, {"G-CESS", "FUEL", 2, 46.0, 0}, {"G-CESS", "ROW1", 3, 37.0, 0},
      {"G-CESS", "ROW2", 3, 73.0, 0}, {"G-CESS", "BAG1", 4, 95.0, 0}, {"G-CESS", "BAG2", 4, 123.0, 0},
      {"G-TIGR", "APS", 1, 82.1, 1373}, {"G-TIGR", "FUEL", 2, 94.8, 0}, {"G-TIGR", "ROW1", 3, 90.6, 0},
      {"G-TIGR", "ROW2", 3, 126.0, 0}, {"G-TIGR", "BAG1", 4, 151.0, 0},
      {"G-ARCH", "APS", 1, 87.6, 1618}, {"G-ARCH", "FUEL", 2, 95.0, 0}, {"G-ARCH", "ROW1", 3, 80.5, 0},
      {"G-ARCH", "ROW2", 3, 118.1, 0}, {"G-ARCH", "BAGS", 4, 142.8, 0},
      {"G-MALI", "APS", 1, 135.1, 2812}, {"G-MALI", "FUEL", 2, 150.3, 0}, {"G-MALI", "ROW1", 3, 135.5, 0},
      {"G-MALI", "ROW2", 3, 177.0, 0}, {"G-MALI", "ROW3", 3, 218.7, 0},
      {"G-MALI", "NOSE BAGS", 4, 88.6, 0}, {"G-MALI", "AFT BAGS", 4, 248.2, 0},
      {"G-C152", "APS", 1, 29.93, 1136}, {"G-C152", "FUEL", 2, 42.0, 0}, {"G-C152", "ROW1", 3, 39.0, 0},
      {"G-C152", "BAGS1", 4, 64.0, 0}, {"G-C152", "BAGS2", 4, 84.0, 0},
      {"G-SNCA", "APS", 1, 88.5, 3212}, {"G-SNCA", "FUEL", 2, 93.6, 0}, {"G-SNCA", "ROW1", 3, 85.5, 0},
      {"G-SNCA", "ROW2", 3, 118.1, 0}, {"G-SNCA", "ROW3", 3, 157.6, 0},
      {"G-SNCA", "FWD BAGS", 4, 22.5, 0}, {"G-SNCA", "AFT BAGS", 4, 178.7, 0},
  };
  std::vector<Station> stored;
  Database st = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
  StationRecord s;
  // Seeks to the start once, then each kCurrent read takes the record at the position and moves on
  // until none is left.
  for (st.Seek(SeekFrom::kStart, 0); ReadStation(st, SeekFrom::kCurrent, 0, &s);)
    stored.emplace_back(s.registration, s.name, s.type, s.arm, s.weight);
  // Stored order is by station type, with ties not fixed by the table, so both lists are sorted
  // before comparing.
  std::sort(stations.begin(), stations.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, stations);

  using Point = std::tuple<std::string, int, double, int>;  // registration, number, arm, weight
  std::vector<Point> points = {
      {"G-CESS", 1, 35.0, 1500}, {"G-CESS", 2, 35.0, 1950}, {"G-CESS", 3, 39.5, 2400},
      {"G-CESS", 4, 47.3, 2400}, {"G-CESS", 5, 47.3, 1500}, {"G-CESS", 6, 35.0, 1500},
      {"G-TIGR", 1, 80.9, 1520}, {"G-TIGR", 2, 81.3, 1920}, {"G-TIGR", 3, 89.2, 2400},
      {"G-TIGR", 4, 92.5, 2400}, {"G-TIGR", 5, 92.1, 1520}, {"G-TIGR", 6, 80.9, 1520},
      {"G-ARCH", 1, 82.0, 1200}, {"G-ARCH", 2, 82.0, 2050}, {"G-ARCH", 3, 88.5, 2550},
      {"G-ARCH", 4, 93.0, 2550}, {"G-ARCH", 5, 93.0, 1200}, {"G-ARCH", 6, 82.0, 1200},
      {"G-MALI", 1, 130.7, 2200}, {"G-MALI", 2, 130.7, 2450}, {"G-MALI", 3, 136.1, 3680},
      {"G-MALI", 4, 143.3, 4100}, {"G-MALI", 5, 147.1, 4100}, {"G-MALI", 6, 147.1, 2200},
      {"G-MALI", 7, 130.7, 2200},
      {"G-C152", 1, 31.0, 1000}, {"G-C152", 2, 31.0, 1350}, {"G-C152", 3, 32.6, 1670},
      {"G-C152", 4, 36.5, 1670}, {"G-C152", 5, 36.5, 1000}, {"G-C152", 6, 31.0, 1000},
      {"G-SNCA", 1, 82.0, 2200}, {"G-SNCA", 2, 82.0, 3400}, {"G-SNCA", 3, 83.1, 3600},
      {"G-SNCA", 4, 84.2, 3800}, {"G-SNCA", 5, 85.3, 4000}, {"G-SNCA", 6, 86.5, 4200},
      {"G-SNCA", 7, 87.9, 4400}, {"G-SNCA", 8, 89.5, 4600}, {"G-SNCA", 9, 90.6, 4750},
      {"G-SNCA", 10, 94.6, 4750}, {"G-SNCA", 11, 94.6, 2200}, {"G-SNCA", 12, 82.0, 2200},
  };
  std::vector<Point> storedPoints;
  // The envelope database is opened without a name or sort argument.
  Database env = OpenEnvelopeDatabase(store, messages, nullptr);
  EnvelopePoint e;
  for (env.Seek(SeekFrom::kStart, 0); ReadEnvelopePoint(env, SeekFrom::kCurrent, 0, &e);)
    storedPoints.emplace_back(e.registration, e.number, e.arm, e.weight);
  std::sort(points.begin(), points.end());
  std::sort(storedPoints.begin(), storedPoints.end());
  EXPECT_EQ(storedPoints, points);

  // The wind table, in altitude order.
  using Wind = std::tuple<int, int, int, int>;
  // The handle is sorted by altitude, so these rows are compared in the order they come out,
  // unsorted.
  const std::vector<Wind> winds = {{0, 100, 10, 15}, {2000, 110, 15, 11}, {6000, 120, 20, 3}, {10000, 130, 25, -5}};
  std::vector<Wind> storedWinds;
  Database wt = OpenStoreDatabase(store, messages, "WindTable", kWindAltitudeProp, nullptr);
  WindRow w;
  for (wt.Seek(SeekFrom::kStart, 0); ReadWindRow(wt, SeekFrom::kCurrent, 0, &w);)
    storedWinds.emplace_back(w.altitude, w.windDir, w.windSpeed, w.temperature);
  EXPECT_EQ(storedWinds, winds);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DefaultDataTest, LaterStartsKeepStoredDataAndReadTheActiveAircraft) {
  EnsureDefaultData(store, messages, "G-CESS", &active);
  {
    Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
    AircraftRecord a;
    ReadAircraftByReg(db, "G-TIGR", &a);
    a.fuelUnits = 4;
    a.taxiFuel = 2.5;
    // SaveAircraft is keyed by the old registration, "G-TIGR".
    SaveAircraft(store, messages, "G-TIGR", a);
  }
  // Only the wind table is lost: it alone comes back.
  auto wind = store.FindByName("WindTable");
  ASSERT_TRUE(wind);
  // Deleting the database by its oid leaves it for EnsureDefaultData to find missing.
  ASSERT_TRUE(store.DeleteDatabase(wind->oid));
  // Reset so every value checked below must come from the store.
  active = ActiveAircraft{};
  EnsureDefaultData(store, messages, "G-TIGR", &active);
  EXPECT_EQ(Count("Aircraft", kAircraftRegProp), 6u);
  EXPECT_EQ(Count("WindTable", kWindAltitudeProp), 4u);
  EXPECT_EQ(Count("Stations", kStationTypeProp), 35u);
  EXPECT_EQ(active.taxiFuel, 2.5);
  EXPECT_EQ(active.fuelUnits, 4);
  // G-TIGR has fuel type 1, and the user set units to 4. The FuelLbPerUnit cases map units 4 with
  // type 1 to 7.25, so the active aircraft gets its factor recomputed.
  EXPECT_DOUBLE_EQ(active.fuelLbPerUnit, 7.25);
}

TEST_F(DefaultDataTest, RenamingAnAircraftMovesOnlyItsStationsAndPoints) {
  EnsureDefaultData(store, messages, "G-CESS", &active);
  // Opens fresh handles on each call and counts the rows whose registration equals reg exactly.
  auto countFor = [&](const std::string& reg) {
    int stations = 0, points = 0;
    Database st = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
    StationRecord s;
    for (st.Seek(SeekFrom::kStart, 0); ReadStation(st, SeekFrom::kCurrent, 0, &s);)
      stations += s.registration == reg;
    Database env = OpenEnvelopeDatabase(store, messages, nullptr);
    EnvelopePoint p;
    for (env.Seek(SeekFrom::kStart, 0); ReadEnvelopePoint(env, SeekFrom::kCurrent, 0, &p);)
      points += p.registration == reg;
    return std::pair(stations, points);
  };
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  AircraftRecord a;
  ReadAircraftByReg(db, "G-MALI", &a);
  a.registration = "N46PA";
  // The record now carries the new registration but is saved under the old one. Its stations and
  // points follow it, and the aircraft count stays at 6.
  SaveAircraft(store, messages, "G-MALI", a);
  EXPECT_EQ(countFor("N46PA"), std::pair(7, 7));
  EXPECT_EQ(countFor("G-MALI"), std::pair(0, 0));
  // G-SNCA keeps its 7 stations and 12 points, so only the renamed aircraft's rows moved.
  EXPECT_EQ(countFor("G-SNCA"), std::pair(7, 12));
  EXPECT_EQ(Count("Aircraft", kAircraftRegProp), 6u);
  // Registrations compare exactly: a different case is another aircraft.
  a.registration = "n46pa";
  // "N46pa" matches no stored registration, so N46PA's 7 stations and 7 points stay where they
  // were.
  SaveAircraft(store, messages, "N46pa", a);
  EXPECT_EQ(countFor("N46PA"), std::pair(7, 7));
}

TEST(FuelLbPerUnit, FollowsUnitsAndTypeAndKeepsItsValueForWeights) {
  struct Case {
    int16_t units, type;
    double expected;
  } cases[] = {{3, 1, 1.59}, {3, 2, 1.736}, {4, 1, 7.25}, {4, 2, 7.92},
               {5, 1, 6.03}, {5, 2, 6.598}, {1, 2, 42.0}, {2, 1, 42.0}, {5, 7, 42.0}};
  // Units 1 or 2, and fuel type 7, are outside the six listed pairs, so they leave the preset 42
  // unchanged.
  for (const auto& c : cases) {
    ActiveAircraft a;
    a.fuelLbPerUnit = 42.0;
    a.fuelUnits = c.units;
    a.fuelType = c.type;
    UpdateFuelLbPerUnit(&a);
    EXPECT_DOUBLE_EQ(a.fuelLbPerUnit, c.expected) << c.units << "/" << c.type;
  }
}

class WindTableTest : public DefaultDataTest {
 protected:
  void Fill(std::initializer_list<WindRow> rows) {
    // Creates a table holding only the given rows; no default rows are written.
    store.CreateDatabase(kWindTableName, 19905, {kWindAltitudeProp});
    Database db = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
    for (const auto& r : rows) AddWindRow(db, messages, r);
  }
  WindAtAltitude At(int32_t alt) {
    WindAtAltitude w;
    // Preset to 99 so a test can tell whether WindAt wrote the temperature.
    w.temperature = 99;
    WindAt(store, messages, alt, &w);
    return w;
  }
};

TEST_F(WindTableTest, InterpolatesTheShortWayRoundAndClampsOutside) {
  // Uses the default rows: 0 ft (100°, 10 kt, 15), 2000 (110, 15, 11), 6000 (120, 20, 3), and
  // 10000 (130, 25, -5).
  EnsureDefaultData(store, messages, "G-CESS", &active);
  struct Case {
    int32_t alt;
    int dir, speed;
    double temp;
  } cases[] = {
      {1000, 105, 12, 13},   // halfway between 0 and 2000 ft; 12.5 kt truncated
      {-500, 100, 10, 15},   // below the table: the lowest row
      {0, 100, 10, 15},
      {2000, 110, 15, 11},   // exactly a row
      {8000, 125, 22, -1},   // 22.5 and -1.0 truncated toward zero
      {25000, 130, 25, -5},  // above the table: the highest row
  };
  for (const auto& c : cases) {
    WindAtAltitude w = At(c.alt);
    EXPECT_EQ(w.windDir, c.dir) << c.alt;
    EXPECT_EQ(w.windSpeed, c.speed) << c.alt;
    EXPECT_EQ(w.temperature, c.temp) << c.alt;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindTableTest, CrossesNorthEitherWay) {
  // Each step between rows is 20° through north, not 340° the long way.
  Fill({{0, 350, 10, 15}, {2000, 10, 10, 11}, {4000, 350, 10, 7}});
  // Halfway from 350 to 10 comes out as 360, while halfway from 10 back to 350 comes out as 0.
  EXPECT_EQ(At(1000).windDir, 360);
  EXPECT_EQ(At(3000).windDir, 0);
}

TEST_F(WindTableTest, FewerThanThreeRowsWarnAndGiveCalmWind) {
  // Two rows are below the minimum of three.
  Fill({{0, 350, 10, 15}, {2000, 10, 10, 11}});
  WindAtAltitude w = At(1000);
  EXPECT_EQ(w.windDir, 0);
  EXPECT_EQ(w.windSpeed, 0);
  // The direction and speed are set to 0, but the temperature keeps the preset 99.
  EXPECT_EQ(w.temperature, 99);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Wind table has less than 3 records!");
  EXPECT_EQ(messages.shown[0].caption, "Warning");
}

}  // namespace
}  // namespace glidex
