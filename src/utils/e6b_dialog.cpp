/*
 * Describes what the E6B dialog shows for each of its five calculators and sends the dialog's
 * button to the matching calculator. E6bLayoutFor builds the title, the labels, the drop-down
 * lists, the limits and any moved rectangles. E6bCalculate passes the entries as typed to the
 * calculator's Texts function, or to the logbook. The layout and the dispatch must agree on which
 * of the inputs A to D each calculator reads.
 */
#include "utils/e6b_dialog.h"

#include <utility>

#include "platform/text.h"
#include "utils/e6b_wind.h"

namespace glidex {
namespace {

constexpr int32_t kMaxDirection = 360;

// Builds a shown input. A limit of 0 means no CheckFieldLimit check is made when the input loses
// the focus.
E6bInputLayout Input(std::string label, E6bList list = E6bList::kNone, int32_t limit = 0) {
  return {true, std::move(label), list, limit};
}

E6bOutputLayout Output(std::string label) { return {true, std::move(label)}; }

}  // namespace

std::vector<std::string> E6bDirectionList() {
  std::vector<std::string> list;
  // Ten to 360 in steps of 10 gives 36 entries. The "%03d" format pads 10 to "010".
  for (int degrees = 10; degrees <= 360; degrees += 10) list.push_back(Printf("%03d", degrees));
  return list;
}

std::vector<std::string> E6bSpeedList() {
  std::vector<std::string> list;
  // Five to 40 in steps of 5 gives eight entries, and "%02d" pads 5 to "05".
  for (int knots = 5; knots <= 40; knots += 5) list.push_back(Printf("%02d", knots));
  return list;
}

E6bLayout E6bLayoutFor(E6bMode mode, const AltitudeUnits& units) {
  E6bLayout layout;
  // Set before the switch, so only the logbook case has to override it.
  layout.buttonText = "Calculate";
  switch (mode) {
    case E6bMode::kCrosswind:
      layout.title = "Crosswind component";
      // A default E6bInputLayout is hidden. The crosswind inputs offer lists but have no limit,
      // unlike the holding calculator's directions.
      layout.inputs = {Input("Runway Heading (°)", E6bList::kDirections),
                       Input("Wind Direction (°)", E6bList::kDirections),
                       Input("Wind Speed (kt)", E6bList::kSpeeds), E6bInputLayout{}};
      layout.outputs = {Output("Headwind"), Output("Crosswind")};
      layout.groupTitle = "Components";
      break;
    case E6bMode::kHolding:
      layout.title = "Holding pattern";
      layout.inputs = {Input("TAS (kt)"),
                       Input("Inbound course(°)", E6bList::kDirections, kMaxDirection),
                       Input("Wind direction (°)", E6bList::kDirections, kMaxDirection),
                       Input("Wind speed (kt)", E6bList::kSpeeds)};
      layout.outputs = {Output("Heading o/b"), Output("Time o/b")};
      break;
    case E6bMode::kPressureDensity:
      layout.title = "Press/density alt";
      // The labels follow the current units, so after the units change the layout must be rebuilt
      // for the labels to change.
      layout.inputs = {Input("Elevation (ft)"), Input(QnhLabel(units)),
                       Input(TemperatureLabel(units)), E6bInputLayout{}};
      layout.outputs = {Output("Pressure alt"), Output("Density alt")};
      layout.unitButtons = true;
      break;
    case E6bMode::kLogbook:
      layout.title = "Logbook totaliser";
      // Only the minutes are limited. The hours accept any value.
      layout.inputs = {Input("Hours"), Input("Minutes", E6bList::kNone, kLogbookMaxMinutes),
                       E6bInputLayout{}, E6bInputLayout{}};
      layout.outputs = {Output("Hours"), Output("Minutes")};
      layout.buttonText = "Add to total";
      break;
    case E6bMode::kTrueAltitude:
      layout.title = "True altitude";
      layout.inputs = {Input("Calib'd altitude (ft)"), Input("Field elevation (ft)"),
                       Input("ISA deviation °C"), Input("OAT °C")};
      // The second output is hidden, which matches the "" that TrueAltitudeTexts gives for Y.
      layout.outputs = {Output("True altitude"), E6bOutputLayout{}};
      // Only this calculator moves output X. For every other calculator these rectangles stay
      // empty.
      layout.outputXLabelRect = E6bRect{70, 200, 115, 45};
      layout.outputXFieldRect = E6bRect{70, 220, 95, 25};
      break;
  }
  return layout;
}

std::optional<E6bOutputs> E6bCalculate(E6bMode mode, const E6bEntries& entries,
                                       const AltitudeUnits& units, LogbookTotals* logbook) {
  switch (mode) {
    case E6bMode::kCrosswind: return CrosswindTexts(entries.a, entries.b, entries.c);
    case E6bMode::kHolding: return HoldingTexts(entries.a, entries.b, entries.c, entries.d);
    case E6bMode::kPressureDensity:
      return PressureDensityTexts(entries.a, entries.b, entries.c, units);
    case E6bMode::kLogbook:
      // Without totals to update, the logbook returns nothing and the outputs stay as they are.
      if (logbook == nullptr) return std::nullopt;
      return AddToLogbook(logbook, entries.a, entries.b);
    case E6bMode::kTrueAltitude:
      return TrueAltitudeTexts(entries.a, entries.b, entries.c, entries.d);
  }
  // Reached only for a value outside the five enumerators.
  return std::nullopt;
}

}  // namespace glidex
