/*
 * Computes pressure, density and true altitude and turns the dialog's typed entries into output
 * texts. The Texts functions read each entry with the field_text readers and pass the numbers to
 * PressureDensity or TrueAltitude. They then print each result as whole feet, or kNoSolutionText
 * when it has no value. A QNH of 0 makes the pressure/density path return nothing, so the dialog
 * keeps its outputs. The true-altitude path always returns texts.
 */
#include "utils/e6b_altitude.h"

#include <cmath>

#include "platform/text.h"
#include "utils/field_text.h"

namespace glidex {
namespace {

constexpr double kMillibarsPerInch = 33.863742;
constexpr double kStandardQnh = 1013.0;        // millibars
constexpr double kFeetPerMillibar = 30.0;
constexpr double kPressureAltitudeRounding = 0.49;  // feet
constexpr double kSeaLevelKelvin = 288.15;
constexpr double kLapseKelvinPerFoot = 0.0019812;
constexpr double kZeroCelsiusKelvin = 273.15;
constexpr double kCelsiusPerFahrenheit = 0.5555555555555556;
// Density altitude = PA + Ts × kDensityFactor × (1 − (Ts / T)^kDensityExponent).
constexpr double kDensityFactor = 504.74459923278823;
constexpr double kDensityExponent = 0.23498;
// The true altitude correction counts temperatures from this many degrees
// below 0 °C.
constexpr int32_t kTrueAltitudeKelvinOffset = 273;

}  // namespace

std::string QnhLabel(const AltitudeUnits& units) {
  return units.millibars ? "QNH (mb)" : "QNH (in)";
}

std::string TemperatureLabel(const AltitudeUnits& units) {
  return units.celsius ? "Temperature (°C)" : "Temperature (°F)";
}

std::optional<PressureDensityAltitude> PressureDensity(double elevation, double qnh,
                                                       double temperature,
                                                       const AltitudeUnits& units) {
  // Checked before the unit conversion, so a QNH of 0 inches also gives nothing.
  if (qnh == 0.0) return std::nullopt;
  // 29.92 in × 33.863742 ≈ 1013.2 mb.
  const double q = units.millibars ? qnh : qnh * kMillibarsPerInch;
  // QNH 1003 mb at elevation 500 ft gives (1013 − 1003) × 30 + 500 + 0.49 = 800.49, which "%1.0f"
  // prints as "800 ft".
  const double pa = (kStandardQnh - q) * kFeetPerMillibar + elevation + kPressureAltitudeRounding;
  PressureDensityAltitude result;
  // An infinite pressure altitude returns a result with both values empty, so both outputs read
  // kNoSolutionText instead of staying unchanged.
  if (!std::isfinite(pa)) return result;
  result.pressureAltitude = pa;
  // The standard temperature at the pressure altitude, in kelvin. At 800.49 ft it is 288.15 −
  // 1.586 ≈ 286.56.
  const double ts = kSeaLevelKelvin - pa * kLapseKelvinPerFoot;
  // 59 °F gives (59 − 32) × 0.5556 = 15 °C, which is 288.15 K.
  const double t = units.celsius
                       ? temperature + kZeroCelsiusKelvin
                       : (temperature - 32.0) * kCelsiusPerFahrenheit + kZeroCelsiusKelvin;
  // The ratio of two absolute temperatures; at or below absolute zero the
  // power has no real value.
  if (ts > 0.0 && t > 0.0) {
    const double da = pa + ts * kDensityFactor * (1.0 - std::pow(ts / t, kDensityExponent));
    if (std::isfinite(da)) result.densityAltitude = da;
  }
  return result;
}

std::optional<E6bOutputs> PressureDensityTexts(std::string_view elevation, std::string_view qnh,
                                               std::string_view temperature,
                                               const AltitudeUnits& units) {
  const std::optional<PressureDensityAltitude> r = PressureDensity(
      ReadFieldDouble(elevation, kAltitudeFieldChars), ReadFieldDouble(qnh, kAltitudeFieldChars),
      ReadFieldDouble(temperature, kAltitudeFieldChars), units);
  // Passing the empty result on lets E6bCalculate leave the outputs as they are.
  if (!r) return std::nullopt;
  E6bOutputs out;
  out.x = r->pressureAltitude ? PrintfFinite("%1.0f ft", *r->pressureAltitude, kNoSolutionText)
                              : kNoSolutionText;
  out.y = r->densityAltitude ? PrintfFinite("%1.0f ft", *r->densityAltitude, kNoSolutionText)
                             : kNoSolutionText;
  return out;
}

std::optional<double> TrueAltitude(int32_t calibrated, int32_t fieldElevation,
                                   int32_t isaDeviation, int32_t oat) {
  // In doubles: the product of two 32-bit entries does not fit 32 bits.
  const double kelvin = static_cast<double>(oat) + kTrueAltitudeKelvinOffset;
  // An OAT of -273 makes the divisor 0, and an OAT below that makes it negative.
  if (kelvin <= 0.0) return std::nullopt;
  const double a = calibrated;
  // Calibrated 5000, field elevation 1000, ISA deviation 10 and OAT 7 give 5000 + 4000 × 10 / 280
  // ≈ 5142.86, printed as "5143 ft".
  return a + (a - fieldElevation) * isaDeviation / kelvin;
}

E6bOutputs TrueAltitudeTexts(std::string_view calibrated, std::string_view fieldElevation,
                             std::string_view isaDeviation, std::string_view oat) {
  const std::optional<double> altitude =
      TrueAltitude(ReadFieldInt(calibrated), ReadFieldInt(fieldElevation),
                   ReadFieldInt(isaDeviation), ReadFieldInt(oat));
  E6bOutputs out;
  // Y stays "", which fits the hidden second output of this calculator's layout.
  out.x = altitude ? PrintfFinite("%1.0f ft", *altitude, kNoSolutionText) : kNoSolutionText;
  return out;
}

}  // namespace glidex
