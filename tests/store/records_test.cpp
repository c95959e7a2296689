#include <gtest/gtest.h>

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
    OpenStoreDatabase(store, messages, name, sort, &n);
    return n;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
  ActiveAircraft active;
};

TEST_F(DefaultDataTest, FirstStartSeedsEveryDatabase) {
  active.taxiFuel = 99;
  EnsureDefaultData(store, messages, "G-CESS", &active);
  EXPECT_EQ(Count("Aircraft", kAircraftRegProp), 6u);
  EXPECT_EQ(Count("Stations", kStationTypeProp), 35u);
  EXPECT_EQ(Count("Envelopes", kEnvelopeNumberProp), 43u);
  EXPECT_EQ(Count("Maps", kMapPathProp), 4u);
  EXPECT_EQ(Count("WindTable", kWindAltitudeProp), 4u);
  EXPECT_TRUE(messages.shown.empty());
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
  ReadStation(st, SeekFrom::kStart, 0, &s);
  EXPECT_EQ(s.type, 1);
  EXPECT_EQ(s.name, "APS");

  // The maps carry their georeference.
  Database maps = OpenStoreDatabase(store, messages, "Maps", kMapPathProp, nullptr);
  MapGeoref g;
  ASSERT_NE(FindMapGeoref(maps, "\\My Documents\\Vyra\\Miami.bmp", &g), 0u);
  EXPECT_EQ(g.pixelsPerDegLon, 1264.4);
  EXPECT_EQ(g.eastLimit, -80.191615199398);
}

TEST_F(DefaultDataTest, LaterStartsKeepStoredDataAndReadTheActiveAircraft) {
  EnsureDefaultData(store, messages, "G-CESS", &active);
  {
    Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
    AircraftRecord a;
    ReadAircraftByReg(db, "G-TIGR", &a);
    a.fuelUnits = 4;
    a.taxiFuel = 2.5;
    SaveAircraft(store, messages, "G-TIGR", a);
  }
  // Only the wind table is lost: it alone comes back.
  auto wind = store.FindByName("WindTable");
  ASSERT_TRUE(wind);
  ASSERT_TRUE(store.DeleteDatabase(wind->oid));
  active = ActiveAircraft{};
  EnsureDefaultData(store, messages, "G-TIGR", &active);
  EXPECT_EQ(Count("Aircraft", kAircraftRegProp), 6u);
  EXPECT_EQ(Count("WindTable", kWindAltitudeProp), 4u);
  EXPECT_EQ(Count("Stations", kStationTypeProp), 35u);
  EXPECT_EQ(active.taxiFuel, 2.5);
  EXPECT_EQ(active.fuelUnits, 4);
  EXPECT_DOUBLE_EQ(active.fuelLbPerUnit, 7.25);
}

TEST_F(DefaultDataTest, RenamingAnAircraftMovesOnlyItsStationsAndPoints) {
  EnsureDefaultData(store, messages, "G-CESS", &active);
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
  SaveAircraft(store, messages, "G-MALI", a);
  EXPECT_EQ(countFor("N46PA"), std::pair(7, 7));
  EXPECT_EQ(countFor("G-MALI"), std::pair(0, 0));
  EXPECT_EQ(countFor("G-SNCA"), std::pair(7, 12));
  EXPECT_EQ(Count("Aircraft", kAircraftRegProp), 6u);
  // Registrations compare exactly: a different case is another aircraft.
  a.registration = "n46pa";
  SaveAircraft(store, messages, "N46pa", a);
  EXPECT_EQ(countFor("N46PA"), std::pair(7, 7));
}

TEST(FuelLbPerUnit, FollowsUnitsAndTypeAndKeepsItsValueForWeights) {
  struct Case {
    int16_t units, type;
    double expected;
  } cases[] = {{3, 1, 1.59}, {3, 2, 1.736}, {4, 1, 7.25}, {4, 2, 7.92},
               {5, 1, 6.03}, {5, 2, 6.598}, {1, 2, 42.0}, {2, 1, 42.0}, {5, 7, 42.0}};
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
    store.CreateDatabase(kWindTableName, 19905, {kWindAltitudeProp});
    Database db = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
    for (const auto& r : rows) AddWindRow(db, messages, r);
  }
  WindAtAltitude At(int32_t alt) {
    WindAtAltitude w;
    w.temperature = 99;
    WindAt(store, messages, alt, &w);
    return w;
  }
};

TEST_F(WindTableTest, InterpolatesTheShortWayRoundAndClampsOutside) {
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
  Fill({{0, 350, 10, 15}, {2000, 10, 10, 11}, {4000, 350, 10, 7}});
  EXPECT_EQ(At(1000).windDir, 360);
  EXPECT_EQ(At(3000).windDir, 0);
}

TEST_F(WindTableTest, FewerThanThreeRowsWarnAndGiveCalmWind) {
  Fill({{0, 350, 10, 15}, {2000, 10, 10, 11}});
  WindAtAltitude w = At(1000);
  EXPECT_EQ(w.windDir, 0);
  EXPECT_EQ(w.windSpeed, 0);
  EXPECT_EQ(w.temperature, 99);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Wind table has less than 3 records!");
  EXPECT_EQ(messages.shown[0].caption, "Warning");
}

}  // namespace
}  // namespace glidex
