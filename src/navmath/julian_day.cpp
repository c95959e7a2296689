#include "navmath/julian_day.h"

#include <algorithm>
#include <limits>

namespace glidex {
namespace {

// Fliegel and Van Flandern's integer formula; every division truncates toward
// zero. Worked in 64 bits so that no year can overflow it.
int32_t FliegelVanFlandern(int64_t y, int64_t month, int64_t day) {
  const int64_t a = (month - 14) / 12;
  const int64_t jd = (1461 * (y + a + 4800)) / 4 + (367 * (month - 2 - 12 * a)) / 12 -
                     (3 * ((y + a + 4900) / 100)) / 4 + day - 32075;
  return static_cast<int32_t>(std::clamp<int64_t>(jd, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t JulianDay(int year, int month, int day) {
  const int64_t y = year < 50 ? 2000 + int64_t{year} : 1900 + int64_t{year};
  return FliegelVanFlandern(y, month, day);
}

int32_t JulianDayOfYear(int fullYear, int month, int day) {
  return FliegelVanFlandern(fullYear, month, day);
}

}  // namespace glidex
