/*
 * Reads and writes aircraft, loading-station and envelope-point records by mapping each record
 * struct to and from a property list through a table of property identifiers and members. Single
 * reads go through the generic record helpers. List reads seek to the start and read on until a
 * zero identifier, keeping the records whose registration matches exactly. Deleting and renaming
 * an aircraft touch three databases inside one transaction opened on the store's SQL connection.
 * They first find the aircraft by a registration seek, and only then visit its stations and
 * points.
 */
#include "store/aircraft_records.h"

#include <utility>

#include "store/db_access.h"
#include "store/plan_sector.h"
#include "store/record_fields.h"

namespace glidex {
namespace {

using A = AircraftRecord;
// Each entry pairs a property identifier with the member it fills or is filled from. The first
// identifier equals kAircraftRegProp, the sort property the "Aircraft" database is opened on,
// which is what lets ReadAircraftByReg find a record by its registration.
const RecordField<A> kAircraftFields[] = {
    {0x0258001F, &A::registration},     {0x02590005, &A::climbRate},
    {0x025A0005, &A::climbFuel},        {0x025B0002, &A::climbTas},
    {0x025C0005, &A::cruiseFuel},       {0x025D0002, &A::cruiseTas},
    {0x025E0005, &A::descentRate},      {0x025F0005, &A::descentFuel},
    {0x02600002, &A::descentTas},       {0x02610003, &A::maxTakeoffWeight},
    {0x02620003, &A::basicEmptyWeight}, {0x02630005, &A::basicEmptyArm},
    {0x02640003, &A::maxZeroFuelWeight}, {0x02650003, &A::maxLandingWeight},
    {0x02660005, &A::reserved0266},     {0x02670005, &A::reserved0267},
    {0x02680002, &A::wbUnits},          {0x0269001F, &A::type},
    {0x026A0003, &A::maxRampWeight},    {0x026B0005, &A::reserved026B},
    {0x026C0005, &A::reserved026C},     {0x026D0005, &A::taxiFuel},
    {0x026E0002, &A::fuelType},         {0x026F0002, &A::fuelUnits},
    {0x02700005, &A::graphArmMax},      {0x02710005, &A::graphArmMin},
    {0x02720005, &A::graphWeightMax},   {0x02730005, &A::graphWeightMin},
    {0x0274000B, &A::reserved0274},
};

// The type entry's identifier equals kStationTypeProp, the sort order the "Stations" database is
// opened on by ReadAircraftStations.
const RecordField<StationRecord> kStationFields[] = {
    {0x02BC001F, &StationRecord::registration}, {0x02BD001F, &StationRecord::name},
    {0x02BE0002, &StationRecord::type},         {0x02BF0005, &StationRecord::arm},
    {0x02C00003, &StationRecord::weight},
};

// The number entry's identifier equals kEnvelopeNumberProp.
const RecordField<EnvelopePoint> kEnvelopeFields[] = {
    {0x0321001F, &EnvelopePoint::registration},
    {0x03220005, &EnvelopePoint::arm},
    {0x03230003, &EnvelopePoint::weight},
    {0x03200002, &EnvelopePoint::number},
};

}  // namespace

// Any phase that is neither kClimb nor kCruise selects the descent value.
int16_t PhaseTas(const AircraftRecord& record, int16_t phase) {
  return phase == kClimb ? record.climbTas : phase == kCruise ? record.cruiseTas : record.descentTas;
}

// Picks the consumption with the same phase choice as PhaseTas, so both values describe one phase.
double PhaseConsumption(const AircraftRecord& record, int16_t phase) {
  return phase == kClimb ? record.climbFuel : phase == kCruise ? record.cruiseFuel : record.descentFuel;
}

// Rows are fuelUnits 3 to 5 and columns fuelType 1 and 2. For example, fuelUnits 5 with fuelType 2
// selects kTable[2][1] = 6.598. Units 1 or 2, or any other type, return early and leave the
// previous factor in place.
void UpdateFuelLbPerUnit(ActiveAircraft* active) {
  static constexpr double kTable[3][2] = {{1.59, 1.736}, {7.25, 7.92}, {6.03, 6.598}};
  if (active->fuelUnits < 3 || active->fuelUnits > 5) return;
  if (active->fuelType != 1 && active->fuelType != 2) return;
  active->fuelLbPerUnit = kTable[active->fuelUnits - 3][active->fuelType - 1];
}

// The fuel type and units must be copied before UpdateFuelLbPerUnit runs, because it reads them
// from `active`.
void TakeActiveBasics(const AircraftRecord& record, ActiveAircraft* active) {
  active->wbUnits = record.wbUnits;
  active->taxiFuel = record.taxiFuel;
  active->fuelType = record.fuelType;
  active->fuelUnits = record.fuelUnits;
  UpdateFuelLbPerUnit(active);
}

Oid ReadAircraft(Database& db, SeekFrom type, int64_t value, AircraftRecord* record) {
  return ReadRecordAt<AircraftRecord>(db, type, value, record, kAircraftFields);
}

// The value seek compares against the handle's own sort property, so `db` must be opened sorted on
// kAircraftRegProp. With duplicate registrations, the one with the lowest object identifier is
// found. Returns 0 when the registration is absent or the record cannot be read, and `record` is
// then left unfilled.
Oid ReadAircraftByReg(Database& db, std::string_view registration, AircraftRecord* record) {
  if (db.SeekValue(SeekFrom::kFirstEqualKey, std::string(registration)) == 0) return 0;
  PropList props;
  Oid oid = db.Read(&props);
  if (oid != 0) PropsToRecord<AircraftRecord>(props, record, kAircraftFields);
  return oid;
}

Oid WriteAircraft(Database& db, Messages& messages, const AircraftRecord& record) {
  return WriteRecord(db, messages, 0, RecordToProps<AircraftRecord>(record, kAircraftFields));
}

// `active` is only changed when the aircraft is found.
bool ReadActiveAircraftBasics(Volume& store, Messages& messages, std::string_view registration,
                              ActiveAircraft* active) {
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  AircraftRecord record;
  if (!db.Valid() || ReadAircraftByReg(db, registration, &record) == 0) return false;
  TakeActiveBasics(record, active);
  return true;
}

Oid ReadStation(Database& db, SeekFrom type, int64_t value, StationRecord* station) {
  return ReadRecordAt<StationRecord>(db, type, value, station, kStationFields);
}
Oid WriteStation(Database& db, Messages& messages, const StationRecord& station) {
  return WriteRecord(db, messages, 0, RecordToProps<StationRecord>(station, kStationFields));
}
Oid RewriteStation(Database& db, Oid oid, const StationRecord& station) {
  return oid == 0 ? 0 : db.Write(oid, RecordToProps<StationRecord>(station, kStationFields));
}
bool DeleteStation(Database& db, Oid oid) { return db.Delete(oid); }

Oid ReadEnvelopePoint(Database& db, SeekFrom type, int64_t value, EnvelopePoint* point) {
  return ReadRecordAt<EnvelopePoint>(db, type, value, point, kEnvelopeFields);
}
Oid WriteEnvelopePoint(Database& db, Messages& messages, const EnvelopePoint& point) {
  return WriteRecord(db, messages, 0, RecordToProps<EnvelopePoint>(point, kEnvelopeFields));
}
Oid RewriteEnvelopePoint(Database& db, Oid oid, const EnvelopePoint& point) {
  return oid == 0 ? 0 : db.Write(oid, RecordToProps<EnvelopePoint>(point, kEnvelopeFields));
}
bool DeleteEnvelopePoint(Database& db, Oid oid) { return db.Delete(oid); }

// The position starts at the first record. Each ReadAircraft call with a zero move from the
// current position reads the record the previous Read advanced to, and the loop ends at the first
// zero identifier.
std::vector<std::string> ReadAircraftRegistrations(Volume& store, Messages& messages) {
  std::vector<std::string> out;
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  if (!db.Valid()) return out;
  AircraftRecord a;
  db.Seek(SeekFrom::kStart, 0);
  while (ReadAircraft(db, SeekFrom::kCurrent, 0, &a) != 0) out.push_back(a.registration);
  return out;
}

bool ReadAircraftRecord(Volume& store, Messages& messages, std::string_view registration,
                        AircraftRecord* record) {
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  return db.Valid() && ReadAircraftByReg(db, registration, record) != 0;
}

// Every station is scanned and filtered by exact string equality with `registration`. The result
// follows the database order, which is station type and then object identifier.
std::vector<StationEntry> ReadAircraftStations(Volume& store, Messages& messages,
                                               std::string_view registration) {
  std::vector<StationEntry> out;
  Database db = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
  if (!db.Valid()) return out;
  db.Seek(SeekFrom::kStart, 0);
  for (;;) {
    StationEntry e;  // fresh each time: a property missing from a record stays default
    if ((e.oid = ReadStation(db, SeekFrom::kCurrent, 0, &e.station)) == 0) break;
    if (e.station.registration == registration) out.push_back(std::move(e));
  }
  return out;
}

// Same scan-and-filter as ReadAircraftStations, applied to the envelope database.
std::vector<EnvelopeEntry> ReadAircraftEnvelope(Volume& store, Messages& messages,
                                                std::string_view registration) {
  std::vector<EnvelopeEntry> out;
  Database db = OpenEnvelopeDatabase(store, messages, nullptr);
  if (!db.Valid()) return out;
  db.Seek(SeekFrom::kStart, 0);
  for (;;) {
    EnvelopeEntry e;
    if ((e.oid = ReadEnvelopePoint(db, SeekFrom::kCurrent, 0, &e.point)) == 0) break;
    if (e.point.registration == registration) out.push_back(std::move(e));
  }
  return out;
}

// The aircraft record is deleted before its stations and points are searched. Any failure after
// that returns before tx.Commit(), so the deletions are not committed.
bool DeleteAircraftWithItsData(Volume& store, Messages& messages, std::string_view registration) {
  Transaction tx(store.Sql());
  Database aircraft = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  Database stations = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
  Database points = OpenEnvelopeDatabase(store, messages, nullptr);
  if (!aircraft.Valid() || !stations.Valid() || !points.Valid()) return false;
  AircraftRecord a;
  Oid oid = ReadAircraftByReg(aircraft, registration, &a);
  if (oid == 0 || !aircraft.Delete(oid)) return false;
  // Collect first, delete after: a deletion moves the read position.
  std::vector<Oid> doomed;
  StationRecord s;
  stations.Seek(SeekFrom::kStart, 0);
  for (Oid o; (o = ReadStation(stations, SeekFrom::kCurrent, 0, &s)) != 0;)
    if (s.registration == registration) doomed.push_back(o);
  for (Oid o : doomed)
    if (!DeleteStation(stations, o)) return false;
  doomed.clear();
  EnvelopePoint p;
  points.Seek(SeekFrom::kStart, 0);
  for (Oid o; (o = ReadEnvelopePoint(points, SeekFrom::kCurrent, 0, &p)) != 0;)
    if (p.registration == registration) doomed.push_back(o);
  for (Oid o : doomed)
    if (!DeleteEnvelopePoint(points, o)) return false;
  return tx.Commit();
}

// When the registration is unchanged, only the aircraft record is rewritten and the station and
// point loops are skipped.
bool SaveAircraft(Volume& store, Messages& messages, std::string_view oldReg,
                  const AircraftRecord& record) {
  Transaction tx(store.Sql());
  bool written = true;
  {
    Database aircraft = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
    if (!aircraft.Valid()) return false;
    AircraftRecord old;
    const Oid oid = ReadAircraftByReg(aircraft, oldReg, &old);
    if (oid == 0) {
      messages.Error("Aircraft " + std::string(oldReg) + " not found");
      return false;
    }
    // Overwrites the found record's identifier in place, so the aircraft keeps its object
    // identifier even when its registration changes.
    written = aircraft.Write(oid, RecordToProps<AircraftRecord>(record, kAircraftFields)) != 0;
  }
  if (written && record.registration != oldReg) {
    Database stations = OpenStoreDatabase(store, messages, "Stations", kStationTypeProp, nullptr);
    Database points = OpenEnvelopeDatabase(store, messages, nullptr);
    if (!stations.Valid() || !points.Valid()) return false;
    StationRecord s;
    stations.Seek(SeekFrom::kStart, 0);
    // The `written &&` test stops the scan at the first failed rewrite. Each matching record is
    // rewritten with the new registration and its other fields as just read.
    for (Oid oid; written && (oid = ReadStation(stations, SeekFrom::kCurrent, 0, &s)) != 0;) {
      if (s.registration != oldReg) continue;
      s.registration = record.registration;
      written = RewriteStation(stations, oid, s) != 0;
    }
    EnvelopePoint p;
    points.Seek(SeekFrom::kStart, 0);
    for (Oid oid; written && (oid = ReadEnvelopePoint(points, SeekFrom::kCurrent, 0, &p)) != 0;) {
      if (p.registration != oldReg) continue;
      p.registration = record.registration;
      written = RewriteEnvelopePoint(points, oid, p) != 0;
    }
  }
  // A failure at any step, or a failed commit, reports one message and returns false. The
  // transaction is not committed.
  if (!written || !tx.Commit()) {
    messages.Error("Record write failed");
    return false;
  }
  return true;
}

}  // namespace glidex
