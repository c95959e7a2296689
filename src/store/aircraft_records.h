// Aircraft, their loading stations and their centre-of-gravity envelope
// points, in the object-store databases "Aircraft" (type 20001, sorted on the
// registration), "Stations" (20002) and "Envelopes" (20003). Stations and
// points belong to an aircraft through its registration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "store/database.h"
#include "store/volume.h"

namespace glidex {

inline constexpr PropId kAircraftRegProp = 0x0258001F;
inline constexpr PropId kStationRegProp = 0x02BC001F;
inline constexpr PropId kStationTypeProp = 0x02BE0002;
inline constexpr PropId kEnvelopeNumberProp = 0x03200002;

// The longest registration, in characters: what the active-aircraft setting
// holds, so that every aircraft can become the active one.
inline constexpr size_t kMaxRegistrationChars = 23;

struct AircraftRecord {
  std::string registration;
  double climbRate = 0;        // feet per minute; carried, not used
  double climbFuel = 0;        // fuel units per hour
  int16_t climbTas = 0;        // knots
  double cruiseFuel = 0;
  int16_t cruiseTas = 0;
  double descentRate = 0;      // feet per minute; carried, not used
  double descentFuel = 0;
  int16_t descentTas = 0;
  int32_t maxTakeoffWeight = 0;
  int32_t basicEmptyWeight = 0;
  double basicEmptyArm = 0;
  int32_t maxZeroFuelWeight = 0;  // 0 when not limited
  int32_t maxLandingWeight = 0;
  double reserved0266 = 0;
  double reserved0267 = 0;
  int16_t wbUnits = 1;         // 1 Imperial (lb, in), 2 Metric
  std::string type;            // type/model
  int32_t maxRampWeight = 0;
  double reserved026B = 0;
  double reserved026C = 0;
  double taxiFuel = 0;         // start and taxi fuel, fuel units
  int16_t fuelType = 1;        // 1 Avgas, 2 Avtur
  int16_t fuelUnits = 5;       // 1 lb, 2 kg, 3 litre, 4 Imperial gallon, 5 US gallon
  double graphArmMax = 0;
  double graphArmMin = 0;
  double graphWeightMax = 0;
  double graphWeightMin = 0;
  bool reserved0274 = false;
};

struct StationRecord {
  std::string registration;
  std::string name;
  int16_t type = 0;    // 1 basic weight, 2 fuel, 3 seat, 4 baggage, 5 auxiliary
  double arm = 0;
  int32_t weight = 0;
};

struct EnvelopePoint {
  std::string registration;
  double arm = 0;
  int32_t weight = 0;
  int16_t number = 0;  // corners in number order; the last repeats the first
};

// The active aircraft's values kept in memory besides its registration.
struct ActiveAircraft {
  int16_t wbUnits = 1;
  double taxiFuel = 1.0;
  int16_t fuelType = 1;
  int16_t fuelUnits = 5;
  double fuelLbPerUnit = 6.03;  // pounds per volume unit of the fuel
};

// The true airspeed (knots) and the consumption (fuel units per hour) of
// `record` in a flight phase (SectorPhase: climb, cruise, anything else
// descent).
int16_t PhaseTas(const AircraftRecord& record, int16_t phase);
double PhaseConsumption(const AircraftRecord& record, int16_t phase);

// Sets `fuelLbPerUnit` from the fuel units and type; for weight units (lb,
// kg) and unknown types it keeps its value.
void UpdateFuelLbPerUnit(ActiveAircraft* active);
// Copies the basics of `record` into `active` (and the fuel factor).
void TakeActiveBasics(const AircraftRecord& record, ActiveAircraft* active);

Oid ReadAircraft(Database& db, SeekFrom type, int64_t value, AircraftRecord* record);
Oid ReadAircraftByReg(Database& db, std::string_view registration, AircraftRecord* record);
Oid WriteAircraft(Database& db, Messages& messages, const AircraftRecord& record);
// Reads the aircraft `registration` into `active`; false when not found.
bool ReadActiveAircraftBasics(Volume& store, Messages& messages, std::string_view registration,
                              ActiveAircraft* active);

Oid ReadStation(Database& db, SeekFrom type, int64_t value, StationRecord* station);
Oid WriteStation(Database& db, Messages& messages, const StationRecord& station);
Oid RewriteStation(Database& db, Oid oid, const StationRecord& station);
bool DeleteStation(Database& db, Oid oid);

Oid ReadEnvelopePoint(Database& db, SeekFrom type, int64_t value, EnvelopePoint* point);
Oid WriteEnvelopePoint(Database& db, Messages& messages, const EnvelopePoint& point);
Oid RewriteEnvelopePoint(Database& db, Oid oid, const EnvelopePoint& point);
bool DeleteEnvelopePoint(Database& db, Oid oid);

// A record together with its object identifier, as the lists keep them.
struct StationEntry {
  Oid oid = 0;
  StationRecord station;
};
struct EnvelopeEntry {
  Oid oid = 0;
  EnvelopePoint point;
};

// Every registration of "Aircraft" in the database's (registration) order.
// Empty, after "Could not open database", when it cannot be opened.
std::vector<std::string> ReadAircraftRegistrations(Volume& store, Messages& messages);
// Reads the aircraft `registration` (compared exactly). False when the
// database cannot be opened (reported) or has no such aircraft (silent).
bool ReadAircraftRecord(Volume& store, Messages& messages, std::string_view registration,
                        AircraftRecord* record);
// The stations of aircraft `registration` in station-type order (stations
// of one type in the order they were added).
std::vector<StationEntry> ReadAircraftStations(Volume& store, Messages& messages,
                                               std::string_view registration);
// The envelope points of aircraft `registration` in point-number order
// (points of equal number in the order they were added).
std::vector<EnvelopeEntry> ReadAircraftEnvelope(Volume& store, Messages& messages,
                                                std::string_view registration);
// Deletes the aircraft `registration` together with its stations and
// envelope points, in one transaction: all of it or nothing. Those of other
// aircraft stay, however similar their registration. False when the aircraft
// is not found or a database cannot be opened (reported) or the store fails.
bool DeleteAircraftWithItsData(Volume& store, Messages& messages, std::string_view registration);

// Overwrites the aircraft `oldReg` with `record` (whose registration may be
// new) and, when the registration changed, moves that aircraft's stations
// and envelope points to the new one. All of it is one transaction: when
// a database cannot be opened (reported), the aircraft `oldReg` is not found
// or a write fails ("Record write failed"), nothing is changed and false is
// returned.
bool SaveAircraft(Volume& store, Messages& messages, std::string_view oldReg,
                  const AircraftRecord& record);

}  // namespace glidex
