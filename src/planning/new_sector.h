// The values of a sector being created: track and distance from its ends,
// then heading, ground speed, time and fuel from the entries of the sector
// dialog.
#pragma once

#include <cstdint>
#include <string>

#include "planning/plan_context.h"
#include "planning/plan_edit.h"
#include "store/plan_sector.h"

namespace glidex {

struct NewSectorEntries {
  std::string toName;         // the end waypoint
  std::string toIdent;
  int32_t toLat = 0;          // position units
  int32_t toLon = 0;
  int16_t tas = 0;            // knots
  std::string altitudeText;   // feet, as typed
  double consumption = 0;     // fuel units per hour
  bool nilWind = false;       // fly the sector without wind
  int windDir = 0;            // degrees true, from
  int windSpeed = 0;          // knots
  // The wind was to come from the wind table, which could not give it (too
  // few rows): the sector is computed in calm air and stores kTableWindText,
  // so that the next wind pass takes the table's wind (never "000/00", which
  // would make it a nil-wind sector for good).
  bool windUnknown = false;
  double magVar = 0;          // degrees, west positive
  int16_t phase = kCruise;
};

// The track and distance texts shown once the end waypoint is chosen:
// "%05.1f°" and "%1.1fnm".
std::string NewSectorTrackText(double trueTrack);
std::string NewSectorDistanceText(double distance);

// Builds the sector: start from `slot` (already filled with the user's start
// for a plan's first sector), end and entries from `entries`. Returns false
// when the aircraft cannot make good the track (no ground speed); the
// sector's time and fuel are then 0.
bool ComputeNewSector(const SectorSlot& slot, const NewSectorEntries& entries, PlanSector* sector);

// Writes the new sector to the current plan. Returns its identifier, 0 on
// failure ("Record write failed").
Oid AddNewSector(PlanContext& ctx, const PlanSector& sector);

}  // namespace glidex
