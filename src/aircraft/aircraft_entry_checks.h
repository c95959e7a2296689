// The checks on the numbers a pilot types into the aircraft setup's dialogs
// (Aircraft, Performance, Wt Bal setup, Station) before they are applied, and
// the adding of an aircraft under a registration the pilot chooses.
//
// The dialogs' own readings take the leading number of a field and read
// anything else as 0; a weight typed as "2,400" or a consumption typed as
// "ten" would then be stored as 2 or 0 without a word. Each field is
// therefore checked first: it must be wholly a number (a whole number for the
// integer fields) within the field's range, or the dialog stays open with a
// warning that names the field.
#pragma once

#include <string>
#include <string_view>

#include "aircraft/aircraft_setup.h"
#include "aircraft/station_setup.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

// A number field of the aircraft dialogs: its label as the dialog shows it
// and the values it accepts.
struct NumberField {
  const char* label;
  double min;
  double max;
  bool whole;  // an integer field: digits only, with an optional sign
};

// The ranges. Airspeeds and consumptions take the limits of the sector
// dialog, where the same figures are typed for one leg.
inline constexpr double kMaxTaxiFuel = 9999;      // fuel units
inline constexpr double kMaxAircraftTas = 999;    // knots
inline constexpr double kMaxAircraftConsumption = 9999;  // fuel units per hour
inline constexpr double kMaxWeight = 9999999;     // pounds or kilograms
// The largest magnitude of an arm (inches, metres or centimetres, either side
// of the datum), also of an envelope point's arm and a graph bound.
inline constexpr double kMaxArm = 99999;

// Reads `text` as `field`: blanks around the number are allowed; an empty
// text, anything else beside the number, a fraction in a whole field and a
// value outside the range are refused with the warning "<label> must be a
// (whole) number from <min> to <max>". Returns whether `*value` was set.
bool ReadNumberField(Messages& messages, const NumberField& field, std::string_view text, double* value);

// The Aircraft dialog's start/taxi fuel.
bool CheckAircraftEntries(Messages& messages, const AircraftEntries& entries);
// The Performance dialog's three airspeeds and three consumptions.
bool CheckPerformanceEntries(Messages& messages, const PerformanceEntries& entries);
// The Wt Bal setup dialog's four maximum weights.
bool CheckWtBalEntries(Messages& messages, const WtBalEntries& entries);
// The Station dialog's arm (negative arms lie ahead of the datum); the type
// and name are checked when the station is written.
bool CheckStationArm(Messages& messages, const StationEntries& entries);

// "New": adds an aircraft under the registration the pilot typed, with the
// type, taxi fuel, fuel type and units of `entries` and every other figure 0
// (Imperial weights). Refuses, with a warning and nothing written, a
// registration that is blank, longer than kMaxRegistrationChars or already in
// use, and a taxi fuel CheckAircraftEntries refuses. Returns whether it was
// added.
bool AddAircraftFromEntries(Volume& store, Messages& messages, const AircraftEntries& entries);

}  // namespace glidex
