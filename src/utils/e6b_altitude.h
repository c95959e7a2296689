// The altitude calculators of the E6B dialog: pressure and density altitude
// from elevation, QNH and temperature, and true altitude from a calibrated
// altitude corrected for the temperature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "utils/e6b_outputs.h"

namespace glidex {

// Entries of the pressure/density calculator are read as at most this many
// characters.
inline constexpr size_t kAltitudeFieldChars = 14;

// The units in which QNH and temperature are typed. Both start in millibars
// and Celsius when the program starts and last for the program's run; they
// are not saved. Switching a unit relabels its entry but does not convert
// what was typed.
struct AltitudeUnits {
  bool millibars = true;  // false: inches of mercury
  bool celsius = true;    // false: Fahrenheit
};

// Label of the QNH entry: "QNH (mb)" or "QNH (in)".
std::string QnhLabel(const AltitudeUnits& units);
// Label of the temperature entry: "Temperature (°C)" or "Temperature (°F)".
std::string TemperatureLabel(const AltitudeUnits& units);

struct PressureDensityAltitude {
  // Feet; empty when the entries are too large for a double to hold it.
  std::optional<double> pressureAltitude;
  // Feet; empty without a pressure altitude, or when the temperature or the
  // standard temperature at the pressure altitude is at or below absolute
  // zero.
  std::optional<double> densityAltitude;
};

// Pressure altitude, and density altitude from it and the temperature.
//   elevation: feet, any finite value.
//   qnh: in millibars or inches of mercury as `units` says, != 0 (0 gives no
//     result at all).
//   temperature: outside air temperature, °C or °F as `units` says.
//   units: the units of qnh and temperature.
// Returns nothing when qnh is 0: the dialog leaves its outputs unchanged.
std::optional<PressureDensityAltitude> PressureDensity(double elevation, double qnh,
                                                       double temperature,
                                                       const AltitudeUnits& units);

// The dialog's results from its entries (A elevation, B QNH, C temperature, as
// typed): X "%1.0f ft" of the pressure altitude, Y "%1.0f ft" of the density
// altitude, each kNoSolutionText when it has no value. Returns nothing when QNH reads as 0.
std::optional<E6bOutputs> PressureDensityTexts(std::string_view elevation, std::string_view qnh,
                                               std::string_view temperature,
                                               const AltitudeUnits& units);

// True altitude: calibrated + (calibrated − field elevation) × ISA deviation
// / (OAT + 273).
//   calibrated: calibrated altitude, feet.
//   fieldElevation: elevation of the altimeter setting's station, feet.
//   isaDeviation: °C above the standard atmosphere (negative below).
//   oat: outside air temperature, °C, > -273.
// Empty when oat is -273 or colder (at or below absolute zero).
std::optional<double> TrueAltitude(int32_t calibrated, int32_t fieldElevation,
                                   int32_t isaDeviation, int32_t oat);

// The dialog's results from its entries (A calibrated altitude, B field
// elevation, C ISA deviation, D OAT, read as whole numbers): X "%1.0f ft" of
// the true altitude or kNoSolutionText; Y "" (hidden).
E6bOutputs TrueAltitudeTexts(std::string_view calibrated, std::string_view fieldElevation,
                             std::string_view isaDeviation, std::string_view oat);

}  // namespace glidex
