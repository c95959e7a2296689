/*
 * Stores flight-plan sectors as property records and parses wind texts. One table pairs each
 * property id with a PlanSector member. The shared record helpers use that table both to read a
 * sector and to turn one into properties, so adding a field takes one new table entry. Reading a
 * whole plan opens it in sector-number order and collects sectors until a read finds none.
 */
#include "store/plan_sector.h"

#include "platform/text.h"
#include "store/db_access.h"
#include "store/record_fields.h"

namespace glidex {
namespace {

using F = RecordField<PlanSector>;
const F kFields[] = {
    {0x01900002, &PlanSector::sectorNumber}, {0x0191001F, &PlanSector::fromName},
    {0x0192001F, &PlanSector::fromIdent},    {0x0193001F, &PlanSector::toName},
    {0x0194001F, &PlanSector::toIdent},      {0x01950005, &PlanSector::trueTrack},
    {0x01960005, &PlanSector::distance},     {0x01970005, &PlanSector::legTime},
    {0x01980002, &PlanSector::tas},          {0x01990002, &PlanSector::groundSpeed},
    {0x019A0005, &PlanSector::magVar},       {0x019B0005, &PlanSector::magHeading},
    {0x019C001F, &PlanSector::windText},     {0x019D0005, &PlanSector::legFuel},
    {0x019E0003, &PlanSector::fromLat},      {0x019F0003, &PlanSector::fromLon},
    {0x01A00003, &PlanSector::toLat},        {0x01A10003, &PlanSector::toLon},
    {0x01A20002, &PlanSector::phase},        {0x01A3001F, &PlanSector::altitudeText},
};

}  // namespace

Oid ReadPlanSector(Database& plan, SeekFrom type, int64_t value, PlanSector* sector) {
  return ReadRecordAt<PlanSector>(plan, type, value, sector, kFields);
}

bool ReadPlanSectors(Volume& store, Messages& messages, std::string_view planName,
                     std::vector<PlanSector>* sectors) {
  // Cleared first so that a failed open leaves the list empty.
  sectors->clear();
  Database plan = OpenStoreDatabase(store, messages, planName, kSectorNumberProp, nullptr);
  if (!plan.Valid()) return false;
  plan.Seek(SeekFrom::kStart, 0);
  // Resetting s after each move makes fields missing from a record take their defaults, not the
  // previous sector's values.
  for (PlanSector s; ReadPlanSector(plan, SeekFrom::kCurrent, 0, &s) != 0; s = PlanSector{})
    sectors->push_back(std::move(s));
  return true;
}

Oid WritePlanSector(Database& plan, Messages& messages, Oid oid, const PlanSector& sector) {
  return WriteRecord(plan, messages, oid, RecordToProps<PlanSector>(sector, kFields));
}

bool ReadWindText(std::string_view text, int* windDir, int* windSpeed) {
  *windDir = 0;
  *windSpeed = 0;
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view dir = text.substr(0, slash), speed = text.substr(slash + 1);
  // Both sides must be one to three digits: "270/15" gives 270 and 15, while "---/--" and "1000/5"
  // are rejected and stay calm.
  for (std::string_view part : {dir, speed})
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
  const int32_t d = ReadLeadingInt32(dir);
  const int32_t v = ReadLeadingInt32(speed);
  *windDir = d;
  *windSpeed = v;
  return true;
}

}  // namespace glidex
