// One sector (leg) of a flight plan. A plan is a database of its own in the
// object store (type 19901), sorted on the sector number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "store/database.h"
#include "store/volume.h"

namespace glidex {

inline constexpr PropId kSectorNumberProp = 0x01900002;

enum SectorPhase : int16_t { kClimb = 1, kCruise = 2, kDescent = 3 };

struct PlanSector {
  int16_t sectorNumber = 0;   // ordering key
  std::string fromName;       // waypoint names and idents of the sector's ends
  std::string fromIdent;
  std::string toName;
  std::string toIdent;
  double trueTrack = 0;       // degrees true, start to end
  double distance = 0;        // nautical miles
  double legTime = 0;         // minutes
  int16_t tas = 0;            // true airspeed, knots
  int16_t groundSpeed = 0;    // knots
  double magVar = 0;          // degrees, west positive
  double magHeading = 0;      // degrees magnetic, [0, 360)
  std::string windText;       // "%03d/%02d" direction/speed; "000/00" = nil wind
  double legFuel = 0;         // aircraft fuel units
  int32_t fromLat = 0;        // position units (1/6000 degree)
  int32_t fromLon = 0;
  int32_t toLat = 0;
  int32_t toLon = 0;
  int16_t phase = kCruise;    // 1 climb, 2 cruise, anything else descent
  std::string altitudeText;   // planned altitude in feet as typed
};

// The wind text of a sector flown without wind.
inline constexpr const char* kNilWindText = "000/00";
// The wind text of a sector whose wind is to come from the wind table but
// could not (the table was too short when the sector was made). Like any
// text other than kNilWindText it means "take the table's wind", so the next
// pass with a sound table fills it in.
inline constexpr const char* kTableWindText = "---/--";

// The direction and speed of a wind text "DDD/SS" (digits on both sides of
// the slash). False, and calm, for any other text (kTableWindText, "").
bool ReadWindText(std::string_view text, int* windDir, int* windSpeed);

// True when the sector's aircraft cannot make good its track (the wind is as
// strong as the airspeed): its time and fuel are stored as 0 but are not
// known, so totals that include it are incomplete. A sector of no length
// needs no time and is not counted.
inline bool SectorHasNoSolution(const PlanSector& s) {
  return s.groundSpeed <= 0 && s.legTime == 0 && s.distance > 0;
}

// Seeks with `type`/`value` and reads the sector there. Returns its object
// identifier, 0 (and `sector` untouched) when there is none.
Oid ReadPlanSector(Database& plan, SeekFrom type, int64_t value, PlanSector* sector);
// Every sector of plan `planName` in sector order. False (and no sectors)
// when the plan cannot be opened; "Could not open database" has been shown.
bool ReadPlanSectors(Volume& store, Messages& messages, std::string_view planName,
                     std::vector<PlanSector>* sectors);

// Writes all 20 properties (`oid` 0 = a new sector). Shows "Record write
// failed" on failure and returns 0.
Oid WritePlanSector(Database& plan, Messages& messages, Oid oid, const PlanSector& sector);

}  // namespace glidex
