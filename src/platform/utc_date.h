// Today's date in UTC, as the dialogs that need a date read it.
#pragma once

namespace glidex {

struct UtcDate {
  int year = 2000;  // full Gregorian year
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
};

// Today's date in UTC from the system clock.
UtcDate TodayUtc();

}  // namespace glidex
