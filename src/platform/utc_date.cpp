/*
 * Takes the system clock, which counts Unix time and so is UTC, floors it to whole days and splits
 * it into calendar fields.
 */
#include "platform/utc_date.h"

#include <chrono>

namespace glidex {

UtcDate TodayUtc() {
  using namespace std::chrono;
  const year_month_day ymd{floor<days>(system_clock::now())};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace glidex
