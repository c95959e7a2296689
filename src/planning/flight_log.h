// The flight log of the current plan as the PLAN view shows it: one line per
// sector, the highlighted sector's details, the totals, and the plan's
// bounding box that limits what the moving views load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navmath/magvar.h"
#include "planning/plan_context.h"
#include "store/plan_sector.h"

namespace glidex {

// Extreme latitudes and longitudes of the plan's points, position units.
struct PlanBox {
  int32_t maxLat = 0;
  int32_t minLat = 0;
  int32_t maxLon = 0;
  int32_t minLon = 0;
};

// The widening of the box on every side: 1.5 degrees.
inline constexpr int32_t kPlanBoxMargin = 9000;

struct FlightLog {
  std::vector<PlanSector> sectors;
  std::vector<std::string> lines;  // one list line per sector
  double totalDistance = 0;        // nm
  double totalMinutes = 0;
  double totalFuel = 0;            // aircraft fuel units
  // Sectors with no solution (SectorHasNoSolution): their time and fuel are
  // unknown, so the totals above leave them out and are incomplete.
  int unsolvedLegs = 0;
  bool hasBox = false;
  PlanBox box;                     // widened by kPlanBoxMargin when hasBox
};

// Reads the plan `planName`. False (and an empty log) when it cannot be
// opened; "Could not open database" has then been shown.
bool BuildFlightLog(PlanContext& ctx, FlightLog* log);

// "%03d  %03.0f  %03.0f  %03d  %05.1f   %03.0f   %03.0f": TAS, track,
// heading, ground speed, distance, minutes, fuel. A sector with no solution
// shows "----" for its minutes and fuel.
std::string SectorListLine(const PlanSector& s);

// The selected-sector band: from ident, name, " - ", to ident, name.
std::string SectorBandText(const PlanSector& s);
std::string SectorPhaseText(const PlanSector& s);     // " Climb:", " Cruise:", " Descent:"
std::string SectorAltitudeText(const PlanSector& s);  // "Avg Alt:..." unless cruise
std::string SectorWindText(const PlanSector& s);      // "W/v:" + wind

const char* FuelUnitName(int16_t fuelUnits);  // "Lb", "Kg", "Ltr", "ImpGall", "UsGall"
std::string TotalDistanceText(double nm);     // "%1.1f nm"
// "%d:%02d", rounded to the minute; "+" follows when `unsolvedLegs` legs
// are missing from the sum.
std::string TotalTimeText(double minutes, int unsolvedLegs = 0);
// "%1.1f %s"; "+" follows the number when `unsolvedLegs` legs are missing.
std::string TripFuelText(double fuel, int16_t fuelUnits, int unsolvedLegs = 0);
// "1 leg has no solution", "2 legs have no solution"; "" for none.
std::string UnsolvedLegsText(int unsolvedLegs);

// The magnetic model of the plan's variations: "Var WMM-2025", or past the
// model's validity in `year` "Var WMM-2000 (to 2004)".
std::string MagModelText(MagModel model, int year);

}  // namespace glidex
