/*
 * Finds which of day, month and year a strftime date format names first, and applies that to the
 * date format of the user's time locale. UserDateOrder loads that locale on its own, asks for its
 * D_FMT string and frees it afterwards.
 */
#include "utils/date_order.h"

#include <langinfo.h>
#include <locale.h>


namespace glidex {
namespace {

bool IsFlagOrWidth(char c) {
  return c == '_' || c == '-' || c == '0' || c == '^' || c == '#' || c == '+' ||
         (c >= '1' && c <= '9');
}

}  // namespace

DateOrder DateOrderFromFormat(std::string_view format) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // Steps past the '%', then past any flags, width and E or O modifier. For "%-d" the scan lands
    // on 'd'.
    ++i;
    while (i < format.size() && IsFlagOrWidth(format[i])) ++i;
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    // A lone '%' at the end of the format ends the scan.
    if (i >= format.size()) break;
    switch (format[i]) {
      case 'd': case 'e': return DateOrder::kDayMonthYear;
      case 'm': case 'b': case 'B': case 'h':
      case 'D': return DateOrder::kMonthDayYear;  // %D is %m/%d/%y
      case 'y': case 'Y': case 'C': case 'G':
      case 'F': return DateOrder::kYearMonthDay;  // %F is %Y-%m-%d
      // A "%%" lands here on its second '%', and the loop's ++i steps past it.
      default: break;                             // "%%" and anything else
    }
  }
  return DateOrder::kDayMonthYear;
}

DateOrder UserDateOrder() {
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return DateOrder::kDayMonthYear;
  const DateOrder order = DateOrderFromFormat(nl_langinfo_l(D_FMT, user));
  // Freed only after the format has been scanned, because the string comes from this locale.
  freelocale(user);
  return order;
}

}  // namespace glidex
