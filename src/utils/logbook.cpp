#include "utils/logbook.h"

#include <algorithm>
#include <cinttypes>
#include <limits>

#include "platform/text.h"
#include "utils/field_text.h"

namespace glidex {
namespace {

int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

E6bOutputs AddToLogbook(LogbookTotals* totals, std::string_view hours, std::string_view minutes) {
  totals->hours = SaturatingAdd(totals->hours, ReadFieldInt(hours));
  totals->minutes = SaturatingAdd(totals->minutes, ReadFieldInt(minutes));
  // 64 bits: the carried hours may pass the 32-bit limit. Division truncates
  // toward zero, so a negative minutes total stays negative.
  const int64_t carried = totals->minutes / 60;
  E6bOutputs out;
  out.x = Printf("%" PRId64, static_cast<int64_t>(totals->hours) + carried);
  out.y = Printf("%" PRId64, static_cast<int64_t>(totals->minutes) - carried * 60);
  out.clearInputs = true;
  return out;
}

}  // namespace glidex
