#include "planning/plan_passes.h"

#include <string>
#include <vector>

#include "navmath/course.h"
#include "planning/leg_solution.h"
#include "platform/text.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "store/wind_table.h"

namespace glidex {
namespace {

// Passes on each distinct message once, so a pass over many sectors does not
// repeat the same warning for every one of them.
class OncePerText final : public Messages {
 public:
  explicit OncePerText(Messages& inner) : inner_(inner) {}
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override {
    for (const auto& t : seen_)
      if (t == text) return kind != MsgKind::Question;
    seen_.emplace_back(text);
    return inner_.Show(kind, caption, text);
  }

 private:
  Messages& inner_;
  std::vector<std::string> seen_;
};

enum class Mode { Winds, Full };

// Reads the current aircraft and refreshes the active values. False when
// there is no aircraft at all, or the current one is missing (reported).
bool LoadAircraft(PlanContext& ctx, AircraftRecord* aircraft) {
  uint32_t count = 0;
  Database db = OpenStoreDatabase(ctx.store, ctx.messages, "Aircraft", kAircraftRegProp, &count);
  if (!db.Valid() || count == 0) return false;
  if (ReadAircraftByReg(db, ctx.acReg, aircraft) == 0) {
    ctx.messages.Warning("Aircraft " + ctx.acReg + " not found: the plan was not recomputed.");
    return false;
  }
  TakeActiveBasics(*aircraft, &ctx.active);
  return true;
}

// Steps common to every pass: the wind, then the leg solution.
void ApplyWindAndLeg(PlanContext& ctx, Messages& once, const AircraftRecord& ac, bool useAircraftTas,
                     PlanSector* s, std::vector<int>* noGroundSpeed) {
  LegInputs in;
  if (s->windText != kNilWindText) {
    WindAtAltitude wind;
    if (WindAt(ctx.store, once, ReadLeadingInt32(s->altitudeText), &wind)) {
      in.windDir = wind.windDir;
      in.windSpeed = wind.windSpeed;
      s->windText = Printf("%03d/%02d", wind.windDir, wind.windSpeed);
    } else {
      // No usable table: the sector keeps its text (it still asks for the
      // table's wind, and a later pass with a sound table fills it in) and is
      // flown with the wind that text holds, calm when it holds none. Storing
      // the calm fallback would turn it into a nil-wind sector for good.
      ReadWindText(s->windText, &in.windDir, &in.windSpeed);
    }
  }
  if (useAircraftTas) s->tas = PhaseTas(ac, s->phase);
  in.tas = s->tas;
  in.trueTrack = s->trueTrack;
  in.distance = s->distance;
  in.magVar = s->magVar;
  in.consumption = PhaseConsumption(ac, s->phase);
  LegValues v = SolveLegForPass(in);
  s->groundSpeed = v.groundSpeed;
  s->legTime = v.legTime;
  s->magHeading = v.magHeading;
  s->legFuel = v.legFuel;
  if (v.noGroundSpeed) noGroundSpeed->push_back(s->sectorNumber);
}

void ReportNoGroundSpeed(Messages& messages, const std::vector<int>& numbers) {
  if (numbers.empty()) return;
  std::string list;
  for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  messages.Warning("No ground speed on sector " + list +
                   ": the wind is as strong as the airspeed. Time and fuel are shown as 0 "
                   "for it; change the altitude, the speed or the wind.");
}

void Recompute(PlanContext& ctx, const AircraftRecord& ac, bool useAircraftSpeeds, Mode mode,
               bool* ok) {
  uint32_t count = 0;
  Database plan = OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, &count);
  if (!plan.Valid() || count == 0) return;
  OncePerText once(ctx.messages);
  std::vector<int> noGroundSpeed;
  Transaction tx(ctx.store.Sql());
  PlanSector previous;
  bool first = true;
  plan.Seek(SeekFrom::kStart, 0);
  PlanSector s;
  bool writeFailed = false;
  for (Oid oid; (oid = ReadPlanSector(plan, SeekFrom::kCurrent, 0, &s)) != 0;) {
    if (mode == Mode::Full) {
      if (!first) {
        s.fromName = previous.toName;
        s.fromIdent = previous.toIdent;
        s.fromLat = previous.toLat;
        s.fromLon = previous.toLon;
      }
      const CourseAndDistance leg = CourseDistance(s.fromLat, s.fromLon, s.toLat, s.toLon);
      s.trueTrack = leg.course, s.distance = leg.distance;
    }
    previous = s;  // the end point as read
    first = false;
    ApplyWindAndLeg(ctx, once, ac, useAircraftSpeeds, &s, &noGroundSpeed);
    if (WritePlanSector(plan, once, oid, s) == 0) writeFailed = true;
  }
  // A sector that could not be written would leave the plan half recomputed
  // (or, after a deletion, with a gap in its chain): the pass is then rolled
  // back as a whole ("Record write failed" has been shown).
  if (writeFailed) return;
  *ok = tx.Commit();
  if (!*ok) once.Error("Record write failed");
  ReportNoGroundSpeed(ctx.messages, noGroundSpeed);
}

}  // namespace

int RenumberStep(int count) {
  if (count <= 1) return 50;
  int step = (32767 - 1) / (count - 1);
  return step >= 50 ? 50 : (step < 1 ? 1 : step);
}

bool CurrentAircraftFound(PlanContext& ctx) {
  Database db = Database::Open(ctx.store, "Aircraft", kAircraftRegProp);
  AircraftRecord record;
  return db.Valid() && ReadAircraftByReg(db, ctx.acReg, &record) != 0;
}

bool RecomputePlanWinds(PlanContext& ctx, bool useAircraftSpeeds) {
  AircraftRecord ac;
  if (!LoadAircraft(ctx, &ac)) return false;
  bool ok = false;
  Recompute(ctx, ac, useAircraftSpeeds, Mode::Winds, &ok);
  return ok;
}

bool RecomputePlan(PlanContext& ctx, bool useAircraftSpeeds) {
  AircraftRecord ac;
  if (!LoadAircraft(ctx, &ac)) return false;
  bool ok = false;
  Recompute(ctx, ac, useAircraftSpeeds, Mode::Full, &ok);
  return ok;
}

bool ReversePlan(PlanContext& ctx) {
  AircraftRecord ac;
  if (!LoadAircraft(ctx, &ac)) return false;
  uint32_t n = 0;
  Database plan = OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, &n);
  if (!plan.Valid() || n < 1) return false;
  const std::vector<Oid> oids = plan.Oids();
  n = static_cast<uint32_t>(oids.size());
  const int step = RenumberStep(static_cast<int>(n));
  OncePerText once(ctx.messages);
  std::vector<int> noGroundSpeed;
  Transaction tx(ctx.store.Sql());
  bool writeFailed = false;
  for (uint32_t i = 1; i <= n; ++i) {
    PlanSector r;
    if (ReadPlanSector(plan, SeekFrom::kOid, oids[i - 1], &r) == 0) continue;
    r.sectorNumber = static_cast<int16_t>((n - i) * step + 1);
    std::swap(r.fromName, r.toName);
    std::swap(r.fromIdent, r.toIdent);
    std::swap(r.fromLat, r.toLat);
    std::swap(r.fromLon, r.toLon);
    if (r.phase == kClimb)
      r.phase = kDescent;
    else if (r.phase == kDescent)
      r.phase = kClimb;
    const CourseAndDistance leg = CourseDistance(r.fromLat, r.fromLon, r.toLat, r.toLon);
    r.trueTrack = leg.course, r.distance = leg.distance;
    ApplyWindAndLeg(ctx, once, ac, true, &r, &noGroundSpeed);
    if (WritePlanSector(plan, once, oids[i - 1], r) == 0) writeFailed = true;
  }
  // As in the recomputation: a sector that could not be written rolls the
  // whole reversal back, so the plan is never left half reversed.
  if (writeFailed) return false;
  bool ok = tx.Commit();
  if (!ok) ctx.messages.Error("Record write failed");
  ReportNoGroundSpeed(ctx.messages, noGroundSpeed);
  return ok;
}

}  // namespace glidex
