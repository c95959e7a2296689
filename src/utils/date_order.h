// The order in which the user's locale writes dates, used to title dialogs
// with a date.
#pragma once

#include <string_view>

namespace glidex {

enum class DateOrder {
  kMonthDayYear,  // e.g. 12/06/2026 for 6 December 2026
  kDayMonthYear,  // e.g. 06/12/2026
  kYearMonthDay,  // e.g. 2026-12-06
};

// The order of day, month and year in a strftime date format such as the C
// library's "%d/%m/%Y", "%m/%d/%y", "%Y-%m-%d", "%D" or "%F". Day is %d or %e,
// month %m, %b, %B or %h, year %y, %Y, %C or %G (flags, widths and the E and
// O modifiers are skipped). Whichever of the three comes first decides:
// month first gives kMonthDayYear, year first kYearMonthDay; day first, and
// a format naming none of them, give kDayMonthYear.
//   format: the strftime format, UTF-8.
DateOrder DateOrderFromFormat(std::string_view format);

// The date order of the user's locale: the date format of the locale that the
// environment names for dates (LC_ALL, LC_TIME, LANG), read through the C
// library without changing the program's own locale. kDayMonthYear when that
// locale cannot be loaded.
DateOrder UserDateOrder();

}  // namespace glidex
