// The logbook totaliser of the E6B dialog: flight times typed one entry at a
// time, hours and minutes, summed while the dialog is open.
#pragma once

#include <cstdint>
#include <string_view>

#include "utils/e6b_outputs.h"

namespace glidex {

// The running totals, both 0 each time the dialog opens in logbook mode. The
// minutes are kept as summed, not carried into the hours; the carry is made
// only for the display.
struct LogbookTotals {
  int32_t hours = 0;
  int32_t minutes = 0;
};

// The minutes entry may not exceed this (checked when it loses the focus).
inline constexpr int32_t kLogbookMaxMinutes = 59;

// Adds one entry to the totals and returns the texts shown: X the hours
// (hours total + whole hours of the minutes total), Y the remaining minutes,
// both "%d"-style whole numbers; the entries are then cleared.
//   totals: the running totals; each saturates at the 32-bit limits instead
//     of wrapping round.
//   hours: the hours entry as typed, read as a signed whole number.
//   minutes: the minutes entry as typed, read as a signed whole number,
//     normally 0 to 59.
E6bOutputs AddToLogbook(LogbookTotals* totals, std::string_view hours, std::string_view minutes);

}  // namespace glidex
