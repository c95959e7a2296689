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

// The "Sector" dialog's consumption label for the aircraft's fuel units
// (1 lb, 2 kg, 3 litre, 4 Imperial gallon, 5 US gallon); "Cons. (/hr)" for
// any other value.
std::string ConsumptionLabel(int fuelUnits);

// A variation (degrees, west positive) as the dialog shows it: the magnitude
// rounded to whole degrees and "E" when it is east (negative), else "W".
struct VariationShown {
  int magnitude = 0;
  std::string side;
};
VariationShown ShowVariation(double magVarWest);

// The "Sector" dialog's fields as typed.
struct SectorDialogTexts {
  std::string tas;
  std::string altitude;
  std::string consumption;
  std::string windDir;
  std::string windSpeed;
  std::string magVar;      // the magnitude
  std::string side;        // the button: "E" makes the variation east
  int16_t phase = kCruise;
};

// What the "Sector" dialog hands back.
struct SectorDialogValues {
  int16_t tas = 0;
  std::string altitudeText;
  double consumption = 0;
  int windDir = 0;
  int windSpeed = 0;
  double magVar = 0;       // degrees, west positive
  int16_t phase = kCruise;
};

// Field limits: a field outside them is refused naming it.
inline constexpr int kMaxTas = 999;
inline constexpr size_t kMaxAltitudeChars = 5;
inline constexpr size_t kMaxConsumptionChars = 8;
inline constexpr double kMaxConsumption = 9999;
inline constexpr int kMaxWindDir = 360;
inline constexpr int kMaxWindSpeed = 300;
inline constexpr int kMaxMagVar = 180;

// Reads the dialog's fields. A field that is not a number reads as 0; a
// number outside its field's range (or an altitude or consumption text
// longer than its field) is refused: "<field> must be between A and B" is
// shown and false returned, `out` untouched.
bool ReadSectorDialog(const SectorDialogTexts& texts, Messages& messages, SectorDialogValues* out);

// An edited sector: the dialog's airspeed, wind, consumption, variation,
// phase and altitude over the sector's stored track and distance. The time
// uses the exact ground speed, the stored ground speed is rounded. When the
// aircraft cannot make good the track the ground speed, time and fuel are 0
// and the heading is the track.
void ApplySectorEdit(const SectorDialogValues& values, PlanSector* sector);

// Reads the sector at `position` (0-based) of the current plan; false when
// the plan cannot be opened or has no sector there.
bool ReadSectorAt(PlanContext& ctx, int position, PlanSector* sector);
// Writes the edited sector at `position` back (ApplySectorEdit first).
bool WriteEditedSector(PlanContext& ctx, int position, const SectorDialogValues& values);

}  // namespace glidex
