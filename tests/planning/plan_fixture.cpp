/*
 * Implements the plan fixture: a store mounted in a temporary directory with the default data and
 * aircraft G-CESS, an empty plan "Plan1", and helpers that append sectors through the same slot
 * and computation path the editor uses, read the plan back, and make chosen records unwritable.
 */
#include "plan_fixture.h"

#include "planning/new_sector.h"
#include "planning/plan_edit.h"
#include "store/db_access.h"
#include "platform/text.h"
#include "store/default_data.h"

namespace glidex::test {

void PlanFixture::SetUp() {
  // An ASSERT failure here aborts SetUp, so no test body runs on a half-built store.
  ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
  EnsureDefaultData(store, messages, "G-CESS", &active);
  ASSERT_NE(CreateStoreDatabase(store, "Plan1", kPlanDbType, kSectorNumberProp), 0u);
}

void PlanFixture::RefuseChangesTo(Oid oid) {
  // One trigger each for updates and deletions of the record, named by operation and oid so
  // several records can be refused at once; RAISE(ABORT) makes the statement fail.
  for (const char* op : {"UPDATE", "DELETE"})
    ASSERT_TRUE(store.Sql().Exec(Printf("CREATE TRIGGER refuse_%s_%u BEFORE %s ON recs "
                                        "WHEN OLD.oid = %u BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                        op, oid, op, oid)));
}

void PlanFixture::Append(const Point& from, const Point& to, int16_t phase,
                         const std::string& altitude, const std::string& wind) {
  SectorSlot slot;
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  // Only the first sector takes its start from `from`; later slots already hold the previous
  // sector's end.
  if (slot.first) {
    slot.fromName = std::string(from.ident) + " field";
    slot.fromIdent = from.ident;
    // Degrees are stored as whole 1/6000ths of a degree, so 50.0 becomes 300000.
    slot.fromLat = static_cast<int32_t>(from.latDeg * 6000);
    slot.fromLon = static_cast<int32_t>(from.lonDeg * 6000);
  }
  NewSectorEntries e;
  e.toName = std::string(to.ident) + " field";
  e.toIdent = to.ident;
  e.toLat = static_cast<int32_t>(to.latDeg * 6000);
  e.toLon = static_cast<int32_t>(to.lonDeg * 6000);
  e.phase = phase;
  // Speeds and consumptions by phase; climb 76 and cruise 114 are the values the passes later read
  // back from the aircraft.
  e.tas = phase == kClimb ? 76 : phase == kCruise ? 114 : 107;
  e.consumption = phase == kClimb ? 15.0 : phase == kCruise ? 8.5 : 7.5;
  e.altitudeText = altitude;
  if (wind.empty()) {
    e.nilWind = true;
  } else {
    // wind must be in the form "DDD/SS": "270/15" gives direction 270 and speed 15.
    e.windDir = std::stoi(wind.substr(0, 3));
    e.windSpeed = std::stoi(wind.substr(4));
  }
  PlanSector s;
  ComputeNewSector(slot, e, &s);
  ASSERT_NE(AddNewSector(ctx, s), 0u);
}

std::vector<PlanSector> PlanFixture::Sectors() {
  std::vector<PlanSector> out;
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  PlanSector s;
  // Reading from the current position moves on one record each call; a zero oid after the last
  // record ends the loop.
  for (plan.Seek(SeekFrom::kStart, 0); ReadPlanSector(plan, SeekFrom::kCurrent, 0, &s);) out.push_back(s);
  return out;
}

std::vector<std::string> PlanFixture::Route() {
  std::vector<std::string> out;
  // Only the first letter of each ident is kept, so a sector from kA to kB reads "A-B".
  for (const auto& s : Sectors()) out.push_back(s.fromIdent.substr(0, 1) + "-" + s.toIdent.substr(0, 1));
  return out;
}

}  // namespace glidex::test
