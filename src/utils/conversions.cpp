/*
 * Drives a unit converter. ConversionLayoutFor gives a mode's labels and shown rows. Convert finds
 * the row whose source code matches `source`, reads its field and returns texts for the mode's
 * other rows. Linear modes use a from/to factor table, temperature uses its own formula, and
 * volume-to-weight passes through kilograms using the specific-gravity row.
 */
#include "utils/conversions.h"

#include <cmath>

#include "platform/text.h"
#include "utils/field_text.h"

namespace glidex {
namespace {

using Rows = std::array<std::optional<std::string>, kConversionRows>;

// Rows of the volume-to-weight mode.
constexpr int kLitresRow = 0;
constexpr int kUsGallonsRow = 1;
constexpr int kImpGallonsRow = 2;
constexpr int kPoundsRow = 3;
constexpr int kKilogramsRow = 4;
constexpr int kGravityRow = 5;

// Rows 4 and 5 share code 6. Only the six-row mode has them, so in a two-row mode codes 3, 4 and 6
// match no row, and in a three-row mode 4 and 6 match none.
constexpr int kSourceCodes[kConversionRows] = {1, 2, 3, 4, 6, 6};

// factor[from][to] of the linear modes; 0 on the diagonal and for rows the
// mode does not have.
using Factors = double[3][3];
constexpr Factors kVolumeFactors = {
    {0, 0.219975, 0.264179},   // litres to img, usg
    {4.54596, 0, 1.20095},     // img to litres, usg
    {3.78531, 0.832674, 0}};   // usg to litres, img
constexpr Factors kWeightFactors = {{0, 0.453592, 0}, {2.204622, 0, 0}, {0, 0, 0}};
// Distance, and airspeed with knots, mph and kph for nm, sm and km.
constexpr Factors kDistanceFactors = {
    {0, 1.15078, 1.852},
    {0.868976, 0, 1.6093435520000001},
    {0.539957, 0.62137171646, 0}};
// Row 0 is millibar and row 1 inches: 1013.25 mb gives 29.92 in.
constexpr Factors kPressureFactors = {{0, 0.0295301, 0}, {33.863742, 0, 0}, {0, 0, 0}};

constexpr double kCelsiusPerFahrenheit = 0.5555555555555556;

// Volume to weight: kilograms per unit of volume per unit of specific
// gravity, and pounds and kilograms.
constexpr double kKgPerUsGallon = 3.7769844869817657;
constexpr double kKgPerImpGallon = 4.535970244035199;
constexpr double kKgPerPound = 0.4535970244035199;
constexpr double kPoundsPerKg = 2.2046;
constexpr double kPoundsPerUsGallonOfWater = 8.32674;
constexpr double kPoundsPerImpGallonOfWater = 10.0;

std::string ValueText(double value) { return PrintfFinite("%1.2f", value, ""); }

// Weight, temperature and pressure have two rows.
int RowsIn(ConversionMode mode) {
  switch (mode) {
    case ConversionMode::kVolume:
    case ConversionMode::kDistance:
    case ConversionMode::kAirspeed: return 3;
    case ConversionMode::kVolumeToWeight: return kConversionRows;
    default: return 2;
  }
}

// Fills every row of the mode except the source. Example: distance from 10 nm gives 11.51 sm and
// 18.52 km.
Rows ConvertLinear(const Factors& factors, int rows, int from, double x) {
  Rows out;
  for (int to = 0; to < rows; ++to)
    if (to != from) out[to] = ValueText(x * factors[from][to]);
  return out;
}

Rows ConvertTemperature(int from, double x) {
  Rows out;
  // 20 °C gives 68.00 °F, and 68 °F gives 20.00 °C back.
  if (from == 0) out[1] = ValueText(x * 1.8 + 32.0);
  else out[0] = ValueText((x - 32.0) * kCelsiusPerFahrenheit);
  return out;
}

Rows ConvertVolumeToWeight(int source, const ConversionFields& fields) {
  auto read = [&fields](int row) { return ReadFieldDouble(fields[row], kConversionFieldChars); };
  const double sg = read(kGravityRow);
  double kg = 0.0;
  switch (source) {
    // Litres take no factor: kilograms are litres times the specific gravity.
    case 1: kg = read(kLitresRow) * sg; break;
    case 2: kg = read(kUsGallonsRow) * sg * kKgPerUsGallon; break;
    case 3: kg = read(kImpGallonsRow) * sg * kKgPerImpGallon; break;
    case 4: kg = read(kPoundsRow) * kKgPerPound; break;
    default: kg = read(kKilogramsRow); break;  // the kilograms or the specific gravity
  }
  // Example: 10 litres at sg 0.72 gives 7.20 kg and 15.87 lb. It also gives 2.65 US gallons, from
  // 15.87 / (0.72 × 8.32674), and 2.20 imperial gallons.
  const double pounds = kg * kPoundsPerKg;
  Rows out;
  if (source != 1) out[kLitresRow] = ValueText(kg / sg);
  if (source != 2) out[kUsGallonsRow] = ValueText(pounds / (sg * kPoundsPerUsGallonOfWater));
  if (source != 3) out[kImpGallonsRow] = ValueText(pounds / (sg * kPoundsPerImpGallonOfWater));
  if (source != 4) out[kPoundsRow] = ValueText(pounds);
  // Source 6 leaves the kilograms row unwritten, whether the kilograms or the specific gravity was
  // typed. The gravity row is never written.
  if (source != 6) out[kKilogramsRow] = ValueText(kg);
  return out;
}

}  // namespace

int ConversionSourceCode(int row) {
  // Rows outside 0 to kConversionRows - 1 give kNoSource.
  return row >= 0 && row < kConversionRows ? kSourceCodes[row] : kNoSource;
}

ConversionLayout ConversionLayoutFor(ConversionMode mode) {
  ConversionLayout layout;
  const int rows = RowsIn(mode);
  for (int row = 0; row < rows; ++row) layout.shown[row] = true;
  auto set = [&layout](std::initializer_list<const char*> labels) {
    int row = 0;
    for (const char* label : labels) layout.labels[row++] = label;
  };
  switch (mode) {
    case ConversionMode::kVolume:
      set({"Litres (ltr)", "Imp Galls (img)", "US Galls (usg)"});
      break;
    case ConversionMode::kWeight: set({"Pounds (lb)", "Kilogram (kg)"}); break;
    case ConversionMode::kDistance:
      set({"Nautical mile (nm)", "Statute mile (sm)", "Kilometre (km)"});
      break;
    case ConversionMode::kTemperature: set({"Celsius (°C)", "Fahrenheit (°F)"}); break;
    case ConversionMode::kPressure: set({"millibar (mb)", "inches (in)"}); break;
    case ConversionMode::kAirspeed: set({"Knots (kt)", "Miles/Hour (mph)", "Km/Hour (kph)"}); break;
    case ConversionMode::kVolumeToWeight:
      set({"Litres (ltr)", "US Gallons (usg)", "Imp Gallons (img)", "Pounds (lb)",
           "Kilograms (kg)", "Specific gravity (sg)"});
      // Only this mode sets the lower input panel and a default specific gravity.
      layout.lowerInputPanel = true;
      layout.specificGravity = kDefaultSpecificGravity;
      break;
  }
  return layout;
}

std::array<std::optional<std::string>, kConversionRows> Convert(ConversionMode mode, int source,
                                                                const ConversionFields& fields) {
  const int rows = RowsIn(mode);
  int from = -1;
  // Only the mode's rows are searched, and the last match wins, so code 6 selects row 5 in
  // volume-to-weight mode. An unmatched code returns every row empty.
  for (int row = 0; row < rows; ++row)
    if (kSourceCodes[row] == source) from = row;
  if (from < 0) return {};
  // This mode reads its own fields and works from `source`, not from `from`.
  if (mode == ConversionMode::kVolumeToWeight) return ConvertVolumeToWeight(source, fields);

  const double x = ReadFieldDouble(fields[from], kConversionFieldChars);
  switch (mode) {
    case ConversionMode::kVolume: return ConvertLinear(kVolumeFactors, rows, from, x);
    case ConversionMode::kWeight: return ConvertLinear(kWeightFactors, rows, from, x);
    case ConversionMode::kDistance:
    case ConversionMode::kAirspeed: return ConvertLinear(kDistanceFactors, rows, from, x);
    case ConversionMode::kTemperature: return ConvertTemperature(from, x);
    case ConversionMode::kPressure: return ConvertLinear(kPressureFactors, rows, from, x);
    default: return {};
  }
}

}  // namespace glidex
