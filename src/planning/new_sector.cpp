#include "planning/new_sector.h"

#include "navmath/course.h"
#include "planning/leg_solution.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {

std::string NewSectorTrackText(double trueTrack) { return Printf("%05.1f\u00B0", trueTrack); }
std::string NewSectorDistanceText(double distance) { return Printf("%1.1fnm", distance); }

bool ComputeNewSector(const SectorSlot& slot, const NewSectorEntries& e, PlanSector* s) {
  *s = PlanSector{};
  s->sectorNumber = slot.number;
  s->fromName = slot.fromName;
  s->fromIdent = slot.fromIdent;
  s->fromLat = slot.fromLat;
  s->fromLon = slot.fromLon;
  s->toName = e.toName;
  s->toIdent = e.toIdent;
  s->toLat = e.toLat;
  s->toLon = e.toLon;
  const CourseAndDistance leg = CourseDistance(s->fromLat, s->fromLon, s->toLat, s->toLon);
  s->trueTrack = leg.course, s->distance = leg.distance;

  LegInputs in;
  in.tas = e.tas;
  in.trueTrack = s->trueTrack;
  in.distance = s->distance;
  const bool calm = e.nilWind || e.windUnknown;
  in.windDir = calm ? 0 : e.windDir;
  in.windSpeed = calm ? 0 : e.windSpeed;
  in.magVar = e.magVar;
  in.consumption = e.consumption;
  LegValues v = SolveLegForNewSector(in);

  s->tas = e.tas;
  s->groundSpeed = v.groundSpeed;
  s->legTime = v.legTime;
  s->magVar = e.magVar;
  s->magHeading = v.magHeading;
  s->windText = e.windUnknown && !e.nilWind ? kTableWindText : Printf("%03d/%02d", in.windDir, in.windSpeed);
  s->legFuel = v.legFuel;
  s->phase = e.phase;
  s->altitudeText = e.altitudeText;
  return !v.noGroundSpeed;
}

Oid AddNewSector(PlanContext& ctx, const PlanSector& sector) {
  Database plan = OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, nullptr);
  if (!plan.Valid()) return 0;
  return WritePlanSector(plan, ctx.messages, 0, sector);
}

}  // namespace glidex
