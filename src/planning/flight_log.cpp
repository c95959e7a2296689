/*
 * Turns a plan's stored sectors into what the PLAN view shows: list lines, texts for the
 * highlighted sector, total texts and a bounding box. BuildFlightLog reads the sectors once. In
 * one pass it formats each line, sums distance, time and fuel, counts unsolved sectors and grows
 * the box. The text helpers take those totals and counts as arguments.
 */
#include "planning/flight_log.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {

std::string SectorListLine(const PlanSector& s) {
  // A sector without a solution keeps its speed, track, heading and distance columns, with dashes
  // where minutes and fuel would be.
  if (SectorHasNoSolution(s))
    return Printf("%03d  %03.0f  %03.0f  %03d  %05.1f   ----   ----", s.tas, s.trueTrack,
                  s.magHeading, s.groundSpeed, s.distance);
  return Printf("%03d  %03.0f  %03.0f  %03d  %05.1f   %03.0f   %03.0f", s.tas, s.trueTrack,
                s.magHeading, s.groundSpeed, s.distance, s.legTime, s.legFuel);
}

std::string SectorBandText(const PlanSector& s) {
  return s.fromIdent + " " + s.fromName + " - " + s.toIdent + " " + s.toName;
}

std::string SectorPhaseText(const PlanSector& s) {
  return s.phase == kClimb ? " Climb:" : s.phase == kCruise ? " Cruise:" : " Descent:";
}

std::string SectorAltitudeText(const PlanSector& s) {
  return std::string(s.phase == kCruise ? "" : "Avg ") + "Alt:" + s.altitudeText;
}

std::string SectorWindText(const PlanSector& s) { return "W/v:" + s.windText; }

const char* FuelUnitName(int16_t fuelUnits) {
  switch (fuelUnits) {
    case 1: return "Lb";
    case 2: return "Kg";
    case 3: return "Ltr";
    case 4: return "ImpGall";
    default: return "UsGall";
  }
}

std::string TotalDistanceText(double nm) { return Printf("%1.1f nm", nm); }

std::string TotalTimeText(double minutes, int unsolvedLegs) {
  // Rounds half up to whole minutes before splitting, e.g. 125.6 becomes 126 and shows as "2:06".
  long t = static_cast<long>(std::trunc(minutes + 0.5));
  return Printf("%ld:%02ld%s", t / 60, t % 60, unsolvedLegs > 0 ? "+" : "");
}

std::string TripFuelText(double fuel, int16_t fuelUnits, int unsolvedLegs) {
  return Printf("%1.1f%s %s", fuel, unsolvedLegs > 0 ? "+" : "", FuelUnitName(fuelUnits));
}

std::string UnsolvedLegsText(int unsolvedLegs) {
  if (unsolvedLegs <= 0) return "";
  return Printf("%d %s no solution", unsolvedLegs, unsolvedLegs == 1 ? "leg has" : "legs have");
}

bool BuildFlightLog(PlanContext& ctx, FlightLog* log) {
  *log = FlightLog{};
  if (!ReadPlanSectors(ctx.store, ctx.messages, ctx.planName, &log->sectors)) return false;
  for (const PlanSector& s : log->sectors) {
    PlanBox& b = log->box;
    // The first sector seeds the box with both of its ends; every sector then widens it by its
    // destination only.
    if (!log->hasBox) {
      log->hasBox = true;
      b.maxLat = std::max(s.fromLat, s.toLat);
      b.minLat = std::min(s.fromLat, s.toLat);
      b.maxLon = std::max(s.fromLon, s.toLon);
      b.minLon = std::min(s.fromLon, s.toLon);
    }
    b.maxLat = std::max(b.maxLat, s.toLat);
    b.minLat = std::min(b.minLat, s.toLat);
    b.maxLon = std::max(b.maxLon, s.toLon);
    b.minLon = std::min(b.minLon, s.toLon);
    log->lines.push_back(SectorListLine(s));
    // Every sector's values are added, solved or not; unsolvedLegs is what lets the text helpers
    // mark the sums with "+".
    log->totalDistance += s.distance;
    log->totalMinutes += s.legTime;
    log->totalFuel += s.legFuel;
    if (SectorHasNoSolution(s)) ++log->unsolvedLegs;
  }
  if (log->hasBox) {
    log->box.maxLat += kPlanBoxMargin;
    log->box.minLat -= kPlanBoxMargin;
    log->box.maxLon += kPlanBoxMargin;
    log->box.minLon -= kPlanBoxMargin;
  }
  return true;
}

std::string MagModelText(MagModel model, int year) {
  const MagModelInfo& info = InfoOf(model);
  std::string text = std::string("Var ") + info.name;
  // Past the model's validity the label names the year before validUntilYear, its last valid year.
  if (IsPastValidity(model, year)) text += " (to " + std::to_string(info.validUntilYear - 1) + ")";
  return text;
}

}  // namespace glidex
