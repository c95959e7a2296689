/*
 * Fills a fresh object store with example content while leaving existing databases untouched. Each
 * database goes through CreateAndSeed, which opens a transaction and creates the database. Only
 * when creation succeeds does it run a lambda that opens the new database and writes the built-in
 * rows from the constant tables, and then it commits. Aircraft comes first because whether it was
 * just created decides how the active aircraft is set: to fixed defaults on a first start, or read
 * from the stored record otherwise. Station and envelope rows belong to the aircraft that shares
 * their registration.
 */
#include "store/default_data.h"

#include "store/db_access.h"
#include "store/map_record.h"
#include "store/wind_table.h"

namespace glidex {
namespace {

// Builds a record from positional arguments. Many neighbouring parameters are plain doubles, so a
// value in the wrong slot compiles without complaint. The units and fuel settings are the same for
// every built-in aircraft and match the defaults set on a first start below.
AircraftRecord Aircraft(const char* reg, const char* type, double climbRate, double climbFuel,
                        int16_t climbTas, double cruiseFuel, int16_t cruiseTas, double descentRate,
                        double descentFuel, int16_t descentTas, int32_t mtow, int32_t bew,
                        double bea, int32_t mzfw, int32_t mlw, int32_t mrw, double taxi,
                        double armMax, double armMin, double wtMax, double wtMin) {
  AircraftRecord a;
  a.registration = reg;
  a.type = type;
  a.climbRate = climbRate, a.climbFuel = climbFuel, a.climbTas = climbTas;
  a.cruiseFuel = cruiseFuel, a.cruiseTas = cruiseTas;
  a.descentRate = descentRate, a.descentFuel = descentFuel, a.descentTas = descentTas;
  a.maxTakeoffWeight = mtow, a.basicEmptyWeight = bew, a.basicEmptyArm = bea;
  a.maxZeroFuelWeight = mzfw, a.maxLandingWeight = mlw, a.maxRampWeight = mrw;
  a.taxiFuel = taxi;
  a.graphArmMax = armMax, a.graphArmMin = armMin, a.graphWeightMax = wtMax, a.graphWeightMin = wtMin;
  a.wbUnits = 1, a.fuelType = 1, a.fuelUnits = 5;
  return a;
}

// Each entry's empty weight and arm reappear as the weight and arm of that aircraft's first
// station: the first entry has 1467 and 39.0, and so does its "APS" row.
const AircraftRecord kAircraft[] = {
    Aircraft("G-CESS", "C172", 700.0, 15.0, 76, 8.5, 114, 500.0, 7.5, 107, 2400, 1467, 39.0, 2387,
             2400, 2407, 1.0, 48.0, 34.0, 2500.0, 1500.0),
    Aircraft("G-TIGR", "AA5B", 900.0, 12.0, 90, 9.1, 118, 500.0, 8.0, 120, 2400, 1373, 82.1, 0,
             2400, 2408, 0.5, 93.5, 80.0, 2480.0, 1500.0),
    Aircraft("G-ARCH", "PA28", 731.0, 12.0, 76, 10.5, 122, 500.0, 8.0, 115, 2550, 1618, 87.6, 0,
             2550, 2556, 1.0, 94.0, 81.0, 2700.0, 1200.0),
    Aircraft("G-MALI", "PA46", 1000.0, 18.0, 110, 16.0, 170, 750.0, 10.0, 170, 4100, 2812, 135.1,
             0, 4100, 4118, 1.5, 148.5, 129.0, 4325.0, 2200.0),
    Aircraft("G-C152", "C152", 900.0, 12.0, 76, 9.1, 102, 500.0, 8.0, 100, 1670, 1136, 29.93, 0,
             1670, 1675, 0.5, 37.0, 30.0, 1800.0, 1000.0),
    Aircraft("G-SNCA", "PA34", 900.0, 27.0, 91, 25.0, 149, 500.0, 20.0, 100, 4750, 3212, 88.5,
             4470, 4513, 4773, 1.5, 96.0, 81.0, 4900.0, 2200.0),
};

// Only the first station of each aircraft carries a weight; all the others have 0.
const StationRecord kStations[] = {
    {"G-CESS", "APS", 1, 39.0, 1467},   {"G-CESS", "FUEL", 2, 46.0, 0},
    {"G-CESS", "ROW1", 3, 37.0, 0},     {"G-CESS", "ROW2", 3, 73.0, 0},
    {"G-CESS", "BAG1", 4, 95.0, 0},     {"G-CESS", "BAG2", 4, 123.0, 0},
    {"G-TIGR", "APS", 1, 82.1, 1373},   {"G-TIGR", "FUEL", 2, 94.8, 0},
    {"G-TIGR", "ROW1", 3, 90.6, 0},     {"G-TIGR", "ROW2", 3, 126.0, 0},
    {"G-TIGR", "BAG1", 4, 151.0, 0},    {"G-ARCH", "APS", 1, 87.6, 1618},
    {"G-ARCH", "FUEL", 2, 95.0, 0},     {"G-ARCH", "ROW1", 3, 80.5, 0},
    {"G-ARCH", "ROW2", 3, 118.1, 0},    {"G-ARCH", "BAGS", 4, 142.8, 0},
    {"G-MALI", "APS", 1, 135.1, 2812},  {"G-MALI", "FUEL", 2, 150.3, 0},
    {"G-MALI", "ROW1", 3, 135.5, 0},    {"G-MALI", "ROW2", 3, 177.0, 0},
    {"G-MALI", "ROW3", 3, 218.7, 0},    {"G-MALI", "NOSE BAGS", 4, 88.6, 0},
    {"G-MALI", "AFT BAGS", 4, 248.2, 0}, {"G-C152", "APS", 1, 29.93, 1136},
    {"G-C152", "FUEL", 2, 42.0, 0},     {"G-C152", "ROW1", 3, 39.0, 0},
    {"G-C152", "BAGS1", 4, 64.0, 0},    {"G-C152", "BAGS2", 4, 84.0, 0},
    {"G-SNCA", "APS", 1, 88.5, 3212},   {"G-SNCA", "FUEL", 2, 93.6, 0},
    {"G-SNCA", "ROW1", 3, 85.5, 0},     {"G-SNCA", "ROW2", 3, 118.1, 0},
    {"G-SNCA", "ROW3", 3, 157.6, 0},    {"G-SNCA", "FWD BAGS", 4, 22.5, 0},
    {"G-SNCA", "AFT BAGS", 4, 178.7, 0},
};

// Points are numbered per aircraft, and each outline ends on a repeat of its first point to close
// it: the first aircraft's points 1 and 6 are both 35.0, 1500.
const EnvelopePoint kEnvelope[] = {
    {"G-CESS", 35.0, 1500, 1},  {"G-CESS", 35.0, 1950, 2},  {"G-CESS", 39.5, 2400, 3},
    {"G-CESS", 47.3, 2400, 4},  {"G-CESS", 47.3, 1500, 5},  {"G-CESS", 35.0, 1500, 6},
    {"G-TIGR", 80.9, 1520, 1},  {"G-TIGR", 81.3, 1920, 2},  {"G-TIGR", 89.2, 2400, 3},
    {"G-TIGR", 92.5, 2400, 4},  {"G-TIGR", 92.1, 1520, 5},  {"G-TIGR", 80.9, 1520, 6},
    {"G-ARCH", 82.0, 1200, 1},  {"G-ARCH", 82.0, 2050, 2},  {"G-ARCH", 88.5, 2550, 3},
    {"G-ARCH", 93.0, 2550, 4},  {"G-ARCH", 93.0, 1200, 5},  {"G-ARCH", 82.0, 1200, 6},
    {"G-MALI", 130.7, 2200, 1}, {"G-MALI", 130.7, 2450, 2}, {"G-MALI", 136.1, 3680, 3},
    {"G-MALI", 143.3, 4100, 4}, {"G-MALI", 147.1, 4100, 5}, {"G-MALI", 147.1, 2200, 6},
    {"G-MALI", 130.7, 2200, 7}, {"G-C152", 31.0, 1000, 1},  {"G-C152", 31.0, 1350, 2},
    {"G-C152", 32.6, 1670, 3},  {"G-C152", 36.5, 1670, 4},  {"G-C152", 36.5, 1000, 5},
    {"G-C152", 31.0, 1000, 6},  {"G-SNCA", 82.0, 2200, 1},  {"G-SNCA", 82.0, 3400, 2},
    {"G-SNCA", 83.1, 3600, 3},  {"G-SNCA", 84.2, 3800, 4},  {"G-SNCA", 85.3, 4000, 5},
    {"G-SNCA", 86.5, 4200, 6},  {"G-SNCA", 87.9, 4400, 7},  {"G-SNCA", 89.5, 4600, 8},
    {"G-SNCA", 90.6, 4750, 9},  {"G-SNCA", 94.6, 4750, 10}, {"G-SNCA", 94.6, 2200, 11},
    {"G-SNCA", 82.0, 2200, 12},
};

const WindRow kWinds[] = {{0, 100, 10, 15}, {2000, 110, 15, 11}, {6000, 120, 20, 3}, {10000, 130, 25, -5}};

// Creates the database and, when it was new, runs `seed` on it; the
// creation and the seeding commit together.
template <class Seed>
void CreateAndSeed(Volume& store, const char* name, uint32_t type, const std::vector<PropId>& sorts,
                   Seed seed) {
  // On the early return below the transaction is never committed; only a database that was just
  // created and then seeded reaches Commit.
  Transaction tx(store.Sql());
  // A database that cannot be created also yields 0 and is skipped in the same way, with no
  // message.
  if (CreateStoreDatabase(store, name, type, sorts) == 0) return;  // it exists: keep it
  seed();
  tx.Commit();
}

}  // namespace

void EnsureDefaultData(Volume& store, Messages& messages, std::string_view acReg,
                       ActiveAircraft* active) {
  bool aircraftCreated = false;
  // The flag is set only from inside the seed, which runs only when Aircraft was just created.
  CreateAndSeed(store, "Aircraft", kAircraftDbType, {kAircraftRegProp}, [&] {
    aircraftCreated = true;
    Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
    for (const auto& a : kAircraft) WriteAircraft(db, messages, a);
  });
  if (aircraftCreated) {
    *active = ActiveAircraft{};
    // These are the same unit and fuel settings as every built-in aircraft; the other fields keep
    // the values of a default-constructed ActiveAircraft.
    active->wbUnits = 1, active->taxiFuel = 1.0, active->fuelType = 1, active->fuelUnits = 5;
  } else {
    // This runs only after the Aircraft database is known to exist, so acReg is looked up in
    // stored data.
    ReadActiveAircraftBasics(store, messages, acReg, active);
  }
  // The database sorts on registration and then station type, while the seeding handle is opened
  // on station type alone.
  CreateAndSeed(store, "Stations", kStationsDbType, {kStationRegProp, kStationTypeProp}, [&] {
    Database db = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
    for (const auto& s : kStations) WriteStation(db, messages, s);
  });
  CreateAndSeed(store, "Envelopes", kEnvelopesDbType, {kEnvelopeNumberProp}, [&] {
    Database db = OpenEnvelopeDatabase(store, messages, nullptr);
    for (const auto& p : kEnvelope) WriteEnvelopePoint(db, messages, p);
  });
  // SeedDefaultMaps opens Maps itself and writes the four default maps.
  CreateAndSeed(store, kMapsName, kMapsDbType, {kMapPathProp}, [&] { SeedDefaultMaps(store, messages); });
  CreateAndSeed(store, kWindTableName, kWindDbType, {kWindAltitudeProp}, [&] {
    Database db = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
    for (const auto& w : kWinds) AddWindRow(db, messages, w);
  });
}

}  // namespace glidex
