// Calendar dates on the glidexctl command line, written YYYY-MM-DD.
#pragma once

#include <string>

namespace glidex::ctl {

inline bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A calendar date written exactly as YYYY-MM-DD; false when malformed or not a
// day of the Gregorian calendar.
//   text: the argument as given.
//   year, month, day: receive the date (year 0000 to 9999, month 1 to 12,
//     day 1 to the month's length); left unchanged on failure.
inline bool ParseDate(const std::string& text, int* year, int* month, int* day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  auto digits = [&text](size_t from, size_t count) {
    int v = 0;
    for (size_t i = from; i < from + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = digits(0, 4);
  const int m = digits(5, 2);
  const int d = digits(8, 2);
  static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  const int monthDays = kDaysInMonth[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
  if (d > monthDays) return false;
  *year = y;
  *month = m;
  *day = d;
  return true;
}

}  // namespace glidex::ctl
