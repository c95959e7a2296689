// The E6B dialog: one dialog with four inputs (A to D) and two outputs (X, Y),
// reconfigured for each of five calculators (the shell tells which, from the
// menu command that opened it). This file holds what the dialog shows for
// each calculator and dispatches its button to the calculator.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/e6b_altitude.h"
#include "utils/e6b_outputs.h"
#include "utils/logbook.h"

namespace glidex {

// The five calculators.
enum class E6bMode { kCrosswind, kHolding, kPressureDensity, kLogbook, kTrueAltitude };

// Which drop-down list an input offers.
enum class E6bList {
  kNone,
  kDirections,  // "010", "020", … "360"
  kSpeeds,      // "05", "10", … "40"
};

// The 36 directions "010" to "360" ("%03d", every 10°).
std::vector<std::string> E6bDirectionList();
// The speeds "05", "10", "15", "20", "25", "30", "35", "40".
std::vector<std::string> E6bSpeedList();

struct E6bInputLayout {
  bool shown = false;  // false: the input and its label are hidden
  std::string label;
  E6bList list = E6bList::kNone;
  // When > 0 the input is checked with CheckFieldLimit against this value
  // when it loses the focus.
  int32_t limit = 0;
};

struct E6bOutputLayout {
  bool shown = false;  // false: the output and its label are hidden
  std::string label;
};

// A rectangle in dialog pixels of the 240-pixel-wide portrait screen.
struct E6bRect {
  int x, y, width, height;
};

struct E6bLayout {
  std::string title;
  std::array<E6bInputLayout, 4> inputs;    // A, B, C, D
  std::array<E6bOutputLayout, 2> outputs;  // X, Y
  std::string groupTitle;   // title of the box around the outputs; "" = none
  std::string buttonText;   // "Calculate", or "Add to total" for the logbook
  bool unitButtons = false; // "Press units" and "Temp units" shown
  // Where output X's label and field go when the true-altitude calculator
  // moves them; empty: they stay in place.
  std::optional<E6bRect> outputXLabelRect;
  std::optional<E6bRect> outputXFieldRect;
};

// What the dialog shows for a calculator when it opens (both outputs empty).
//   mode: the calculator.
//   units: the current QNH and temperature units (used by kPressureDensity).
E6bLayout E6bLayoutFor(E6bMode mode, const AltitudeUnits& units);

// The four inputs as typed; hidden inputs are "".
struct E6bEntries {
  std::string a, b, c, d;
};

// The dialog's button ("Calculate" or "Add to total") for a calculator.
//   mode: the calculator.
//   entries: the inputs as typed.
//   units: the QNH and temperature units (kPressureDensity only).
//   logbook: the running totals, updated by kLogbook; may be null otherwise.
// Returns nothing when the outputs stay unchanged (holding with TAS 0,
// pressure/density with QNH 0).
std::optional<E6bOutputs> E6bCalculate(E6bMode mode, const E6bEntries& entries,
                                       const AltitudeUnits& units, LogbookTotals* logbook);

}  // namespace glidex
