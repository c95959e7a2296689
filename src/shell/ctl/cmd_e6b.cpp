// glidexctl e6b and glidexctl convert: the window's calculators for scripts.
// Each calculator runs on its arguments exactly as the dialog runs on its
// typed fields and prints what the dialog shows:
//   e6b xwind RUNWAY_DEG WIND_FROM_DEG WIND_KT
//       "Headwind 17 kt<TAB>Crosswind 10 kt" ("Tailwind" for a wind behind)
//   e6b holding TAS_KT INBOUND_DEG WIND_FROM_DEG WIND_KT
//       "Heading o/b 240°<TAB>Time o/b 60 seconds"
//   e6b altitude ELEVATION_FT QNH OAT [--inhg] [--fahrenheit]
//       "1000<TAB>2386<TAB>ft pressure altitude, density altitude"
//   e6b truealt CALIBRATED_FT FIELD_ELEVATION_FT ISA_DEVIATION_C OAT_C
//       "True altitude 5134 ft"
//   e6b logbook H:MM...
//       "Hours 4<TAB>Minutes 15": the entries added one by one
//   convert MODE VALUE [--from UNIT] [--sg SG]
//       one line "VALUE<TAB>LABEL" per field of the mode
// An argument that is not a number, or longer than the dialog's field, gets
// the usage line; one the dialog refuses gets its refusal text ("Max 360",
// "Max 59"); both end with status 1. A result the dialog shows as "no
// solution" (or leaves blank) is printed so and also ends with status 1.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/messages.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"
#include "utils/conversions.h"
#include "utils/e6b_dialog.h"
#include "utils/e6b_wind.h"
#include "utils/field_text.h"

namespace glidex::ctl {
namespace {

constexpr char kXwindUsage[] = "e6b xwind RUNWAY_DEG WIND_FROM_DEG WIND_KT";
constexpr char kHoldingUsage[] = "e6b holding TAS_KT INBOUND_DEG WIND_FROM_DEG WIND_KT";
constexpr char kAltitudeUsage[] = "e6b altitude ELEVATION_FT QNH OAT [--inhg] [--fahrenheit]";
constexpr char kTrueAltUsage[] = "e6b truealt CALIBRATED_FT FIELD_ELEVATION_FT ISA_DEVIATION_C OAT_C";
constexpr char kLogbookUsage[] = "e6b logbook H:MM...";
constexpr char kConvertUsage[] =
    "convert volume|weight|distance|temperature|pressure|airspeed|fuel VALUE [--from UNIT] [--sg SG]";

// The usage line, with the status of a refused argument.
int Refuse(const char* usage) {
  Usage(usage);
  return kFailed;
}

// The dialogs' refusals ("Max %d") as the text alone on stderr.
class RefusalMessages final : public Messages {
 public:
  bool Show(MsgKind kind, std::string_view, std::string_view text) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return kind != MsgKind::Question;
  }
};

// A decimal number that a field of `maxChars` characters holds whole.
bool FieldNumber(const std::string& text, size_t maxChars) {
  double value = 0;
  return Utf8Prefix(text, maxChars).size() == text.size() && ParseNumber(text, &value);
}

// A whole number within 32 bits.
bool FieldWhole(const std::string& text) {
  long value = 0;
  return ParseInt(text, &value) && value >= INT32_MIN && value <= INT32_MAX;
}

// Prints the line; status 1 when the calculator found no solution.
int Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  return line.find(kNoSolutionText) == std::string::npos ? kOk : kFailed;
}

int Crosswind(const Args& a) {
  if (a.size() != 3) return Refuse(kXwindUsage);
  for (const std::string& s : a)
    if (!FieldNumber(s, kCrosswindFieldChars)) return Refuse(kXwindUsage);
  const std::optional<E6bOutputs> out = E6bCalculate(E6bMode::kCrosswind, {a[0], a[1], a[2], ""}, {}, nullptr);
  return Print(out->xLabel + " " + out->x + "\tCrosswind " + out->y);
}

int Holding(const Args& a) {
  if (a.size() != 4) return Refuse(kHoldingUsage);
  for (const std::string& s : a)
    if (!FieldNumber(s, kHoldingFieldChars)) return Refuse(kHoldingUsage);
  // The inbound course and the wind direction are checked as the dialog
  // checks them when they lose the focus.
  const E6bLayout layout = E6bLayoutFor(E6bMode::kHolding, {});
  RefusalMessages refusals;
  for (int i = 0; i < 4; ++i) {
    std::string text = a[i];
    if (layout.inputs[i].limit > 0 && !CheckFieldLimit(&text, layout.inputs[i].limit, refusals)) return kFailed;
  }
  const std::optional<E6bOutputs> out = E6bCalculate(E6bMode::kHolding, {a[0], a[1], a[2], a[3]}, {}, nullptr);
  if (!out) return Refuse(kHoldingUsage);  // a TAS of 0
  return Print("Heading o/b " + out->x + "\tTime o/b " + out->y);
}

int Altitude(const Args& args) {
  AltitudeUnits units;
  Args a;
  for (const std::string& s : args) {
    if (s == "--inhg") units.millibars = false;
    else if (s == "--fahrenheit") units.celsius = false;
    else a.push_back(s);
  }
  if (a.size() != 3) return Refuse(kAltitudeUsage);
  for (const std::string& s : a)
    if (!FieldNumber(s, kAltitudeFieldChars)) return Refuse(kAltitudeUsage);
  const std::optional<E6bOutputs> out =
      E6bCalculate(E6bMode::kPressureDensity, {a[0], a[1], a[2], ""}, units, nullptr);
  if (!out) return Refuse(kAltitudeUsage);  // a QNH of 0
  // The numbers first: "%1.0f ft" without its unit.
  auto number = [](const std::string& text) {
    return text.size() > 3 && text.ends_with(" ft") ? text.substr(0, text.size() - 3) : text;
  };
  return Print(number(out->x) + "\t" + number(out->y) + "\tft pressure altitude, density altitude");
}

int TrueAltitude(const Args& a) {
  if (a.size() != 4) return Refuse(kTrueAltUsage);
  for (const std::string& s : a)
    if (!FieldWhole(s)) return Refuse(kTrueAltUsage);
  const std::optional<E6bOutputs> out =
      E6bCalculate(E6bMode::kTrueAltitude, {a[0], a[1], a[2], a[3]}, {}, nullptr);
  return Print("True altitude " + out->x);
}

int Logbook(const Args& a) {
  if (a.empty()) return Refuse(kLogbookUsage);
  LogbookTotals totals;
  std::optional<E6bOutputs> out;
  RefusalMessages refusals;
  for (const std::string& entry : a) {
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) return Refuse(kLogbookUsage);
    const std::string hours = entry.substr(0, colon);
    std::string minutes = entry.substr(colon + 1);
    if (!FieldWhole(hours) || !FieldWhole(minutes)) return Refuse(kLogbookUsage);
    if (!CheckFieldLimit(&minutes, kLogbookMaxMinutes, refusals)) return kFailed;
    out = E6bCalculate(E6bMode::kLogbook, {hours, minutes, "", ""}, {}, &totals);
  }
  return Print("Hours " + out->x + "\tMinutes " + out->y);
}

struct NamedMode {
  const char* name;
  ConversionMode mode;
};
constexpr NamedMode kModes[] = {
    {"volume", ConversionMode::kVolume},
    {"weight", ConversionMode::kWeight},
    {"distance", ConversionMode::kDistance},
    {"temperature", ConversionMode::kTemperature},
    {"pressure", ConversionMode::kPressure},
    {"airspeed", ConversionMode::kAirspeed},
    {"fuel", ConversionMode::kVolumeToWeight},
    {"volume-to-weight", ConversionMode::kVolumeToWeight},
};

// The unit a label names in its parentheses, lower case and without the
// degree sign: "Imp Galls (img)" names "img", "Celsius (°C)" names "c".
std::string UnitOf(const std::string& label) {
  const size_t open = label.rfind('(');
  const size_t close = label.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  std::string unit;
  for (char c : label.substr(open + 1, close - open - 1))
    if (c >= 'A' && c <= 'Z') unit += static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z') unit += c;
  return unit;
}

constexpr int kGravityRow = 5;

}  // namespace

int CmdE6b(Context&, const Args& args) {
  const Args rest(args.empty() ? args.end() : args.begin() + 1, args.end());
  const std::string which = args.empty() ? "" : args[0];
  if (which == "xwind") return Crosswind(rest);
  if (which == "holding") return Holding(rest);
  if (which == "altitude") return Altitude(rest);
  if (which == "truealt") return TrueAltitude(rest);
  if (which == "logbook") return Logbook(rest);
  for (const char* usage : {kXwindUsage, kHoldingUsage, kAltitudeUsage, kTrueAltUsage, kLogbookUsage})
    Usage(usage);
  return kFailed;
}

int CmdConvert(Context&, const Args& args) {
  Args a;
  std::string from, gravity = kDefaultSpecificGravity;
  bool gravityGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--from" || args[i] == "--sg") && i + 1 < args.size()) {
      if (args[i] == "--from") from = args[++i];
      else gravity = args[++i], gravityGiven = true;
    } else {
      a.push_back(args[i]);
    }
  }
  if (a.size() != 2) return Refuse(kConvertUsage);
  std::optional<ConversionMode> mode;
  for (const NamedMode& m : kModes)
    if (a[0] == m.name) mode = m.mode;
  if (!mode || !FieldNumber(a[1], kConversionFieldChars)) return Refuse(kConvertUsage);
  const ConversionLayout layout = ConversionLayoutFor(*mode);
  // The specific gravity is the fuel's only; above 0, or no volume follows.
  double sg = 0;
  if (gravityGiven && (*mode != ConversionMode::kVolumeToWeight || !FieldNumber(gravity, kConversionFieldChars) ||
                       !ParseNumber(gravity, &sg) || sg <= 0))
    return Refuse(kConvertUsage);

  // The field typed in: the first of the mode unless --from names another
  // (not the specific gravity, which is set with --sg).
  int row = from.empty() ? 0 : -1;
  for (int r = 0; r < kConversionRows && row < 0; ++r)
    if (layout.shown[r] && r != kGravityRow && UnitOf(layout.labels[r]) == from) row = r;
  if (row < 0) return Refuse(kConvertUsage);

  ConversionFields fields;
  fields[row] = a[1];
  if (*mode == ConversionMode::kVolumeToWeight) fields[kGravityRow] = gravity;
  const auto results = Convert(*mode, ConversionSourceCode(row), fields);
  int status = kOk;
  for (int r = 0; r < kConversionRows; ++r) {
    if (!layout.shown[r]) continue;
    const std::string text = results[r] ? *results[r] : fields[r];
    if (text.empty()) status = kFailed;
    std::printf("%s\t%s\n", text.c_str(), layout.labels[r].c_str());
  }
  return status;
}

}  // namespace glidex::ctl
