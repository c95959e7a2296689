/*
 * Builds and edits plan sectors. ComputeNewSector fills a PlanSector from a start slot and the
 * dialog entries by solving the leg through SolveLegForNewSector, and AddNewSector stores the
 * result. For edits, ReadSectorDialog turns the dialog texts into checked values, and
 * ApplySectorEdit recomputes time, heading, ground speed and fuel over the stored track and
 * distance. WriteEditedSector rereads the sector at a position, applies the edit and writes it
 * back under the same identifier.
 */
#include "planning/new_sector.h"

#include <cmath>
#include <cstdlib>

#include "navmath/course.h"
#include "planning/leg_solution.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {

// Pads the track to five characters with one decimal: 7.5 gives "007.5°".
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
  // Without a known wind the leg is solved in calm air, but the windText line below still tells
  // the two cases apart.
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
  // A nil-wind sector stores "000/00" from the zeroed wind; only an unknown table wind stores
  // kTableWindText.
  s->windText = e.windUnknown && !e.nilWind ? kTableWindText : Printf("%03d/%02d", in.windDir, in.windSpeed);
  s->legFuel = v.legFuel;
  s->phase = e.phase;
  s->altitudeText = e.altitudeText;
  // The sector is filled even when there is no ground speed; only the return value reports that
  // case.
  return !v.noGroundSpeed;
}

Oid AddNewSector(PlanContext& ctx, const PlanSector& sector) {
  Database plan = OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, nullptr);
  if (!plan.Valid()) return 0;
  // Passes 0 as the identifier, as for a new record.
  return WritePlanSector(plan, ctx.messages, 0, sector);
}

std::string ConsumptionLabel(int fuelUnits) {
  static const char* const kUnits[] = {"Lb", "Kg", "Ltr", "Impg", "Usgal"};
  // Units 1 to 5 index kUnits from 0: 2 gives "Cons. (Kg/hr)".
  if (fuelUnits < 1 || fuelUnits > 5) return "Cons. (/hr)";
  return Printf("Cons. (%s/hr)", kUnits[fuelUnits - 1]);
}

VariationShown ShowVariation(double magVarWest) {
  // A non-finite variation shows as 0 W. Example: -7.6 rounds to 8 and, being negative, shows E.
  if (!std::isfinite(magVarWest)) magVarWest = 0;
  return VariationShown{static_cast<int>(std::lround(std::fabs(magVarWest))),
                        std::string(1, magVarWest < 0 ? 'E' : 'W')};
}

namespace {

// The text as a number; 0 when it is not wholly a number (blanks around it
// allowed). May return an infinity or a not-a-number for texts like "inf".
double NumberOrZero(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return 0;
  while (*end == ' ') ++end;
  return *end == '\0' ? v : 0;
}

bool InRange(Messages& messages, const char* field, double v, double lo, double hi) {
  if (std::isfinite(v) && v >= lo && v <= hi) return true;
  messages.Warning(Printf("%s must be between %g and %g", field, lo, hi));
  return false;
}

}  // namespace

bool ReadSectorDialog(const SectorDialogTexts& t, Messages& messages, SectorDialogValues* out) {
  const double tas = NumberOrZero(t.tas);
  const double windDir = NumberOrZero(t.windDir);
  const double windSpeed = NumberOrZero(t.windSpeed);
  const double consumption = NumberOrZero(t.consumption);
  const double magVar = NumberOrZero(t.magVar);
  // Fields are checked in this order and the first refusal returns, so at most one warning is
  // shown per call.
  if (!InRange(messages, "True airspeed (kt)", tas, 0, kMaxTas)) return false;
  if (t.altitude.size() > kMaxAltitudeChars) {
    messages.Warning(Printf("Altitude (ft) must be at most %zu characters", kMaxAltitudeChars));
    return false;
  }
  const double altitude = NumberOrZero(t.altitude);
  if (!InRange(messages, "Altitude (ft)", altitude, -99999, 99999)) return false;
  // When the text is too long, InRange is not evaluated, so the length warning below is the only
  // one shown.
  if (t.consumption.size() > kMaxConsumptionChars ||
      !InRange(messages, "Fuel cons. (/hr)", consumption, 0, kMaxConsumption)) {
    if (t.consumption.size() > kMaxConsumptionChars)
      messages.Warning(Printf("Fuel cons. (/hr) must be at most %zu characters", kMaxConsumptionChars));
    return false;
  }
  if (!InRange(messages, "Wind direction (\u00B0t)", windDir, 0, kMaxWindDir)) return false;
  if (!InRange(messages, "Wind speed (kt)", windSpeed, 0, kMaxWindSpeed)) return false;
  if (!InRange(messages, "Mag variation (\u00B0)", magVar, 0, kMaxMagVar)) return false;
  SectorDialogValues v;
  // The casts truncate: 120.7 kt becomes 120.
  v.tas = static_cast<int16_t>(tas);
  v.altitudeText = t.altitude;
  v.consumption = consumption;
  v.windDir = static_cast<int>(windDir);
  v.windSpeed = static_cast<int>(windSpeed);
  // Only the exact text "E" makes the variation negative; any other side keeps it west.
  v.magVar = t.side == "E" ? -magVar : magVar;
  v.phase = t.phase;
  *out = v;
  return true;
}

void ApplySectorEdit(const SectorDialogValues& v, PlanSector* s) {
  double heading = 0, groundSpeed = 0;
  WindTriangle(v.tas, s->trueTrack, v.windDir, v.windSpeed, &heading, &groundSpeed);
  // Rounds to the nearest knot: 99.5 kt becomes 100.
  const int16_t rounded = static_cast<int16_t>(std::trunc(groundSpeed + 0.5));
  // No ground speed: the time would be infinite; store 0 as the passes do.
  const bool noSolution = rounded <= 0;
  // Minutes from the exact ground speed: 30 nm at 90 kt gives 20.
  s->legTime = noSolution ? 0 : s->distance / groundSpeed * 60;
  // Heading plus the west-positive variation, wrapped into 0 to 360: 355 + 10 gives 5, and 3 - 5
  // gives 358.
  double mag = std::fmod(heading + v.magVar, 360);
  if (mag < 0) mag += 360;
  s->magHeading = mag;
  s->groundSpeed = noSolution ? 0 : rounded;
  s->windText = Printf("%03d/%02d", v.windDir, v.windSpeed);
  // Fuel is minutes times hourly consumption over 60: 20 min at 12 per hour gives 4.
  s->legFuel = s->legTime * v.consumption * 0.016666666666666666;
  s->tas = v.tas;
  s->magVar = v.magVar;
  s->phase = v.phase;
  s->altitudeText = v.altitudeText;
}

bool ReadSectorAt(PlanContext& ctx, int position, PlanSector* sector) {
  uint32_t count = 0;
  Database plan = OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, &count);
  // The count returned by the open bounds the position before any read.
  if (!plan.Valid() || position < 0 || static_cast<uint32_t>(position) >= count) return false;
  return ReadPlanSector(plan, SeekFrom::kStart, position, sector) != 0;
}

bool WriteEditedSector(PlanContext& ctx, int position, const SectorDialogValues& values) {
  uint32_t count = 0;
  Database plan = OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, &count);
  if (!plan.Valid() || position < 0 || static_cast<uint32_t>(position) >= count) return false;
  PlanSector s;
  const Oid oid = ReadPlanSector(plan, SeekFrom::kStart, position, &s);
  if (oid == 0) return false;
  ApplySectorEdit(values, &s);
  // Written back under the identifier just read, so the existing record is overwritten rather than
  // a new one added.
  return WritePlanSector(plan, ctx.messages, oid, s) != 0;
}

}  // namespace glidex
