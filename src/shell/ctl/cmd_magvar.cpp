// glidexctl magvar LAT LON YYYY-MM-DD: the magnetic variation in degrees, west
// positive (magnetic = true + variation), at a position in decimal degrees
// (north and east positive) on a date.
#include <cmath>
#include <cstdio>
#include <string>

#include "navmath/magvar.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

constexpr char kMagvarUsage[] = "magvar LAT LON YYYY-MM-DD";
constexpr double kUnitsPerDegree = 6000.0;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A calendar date written exactly as YYYY-MM-DD; false when malformed or not a
// day of the Gregorian calendar.
bool ParseDate(const std::string& text, int* year, int* month, int* day) {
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

}  // namespace

int CmdMagvar(Context&, const Args& args) {
  if (args.size() != 3) return Usage(kMagvarUsage);
  double lat, lon;
  int year, month, day;
  if (!ParseNumber(args[0], &lat) || !ParseNumber(args[1], &lon) ||
      !ParseDate(args[2], &year, &month, &day))
    return Usage(kMagvarUsage);
  if (std::fabs(lat) > 90 || std::fabs(lon) > 180) return Usage(kMagvarUsage);
  const double west =
      MagVarDegreesWest(lat * kUnitsPerDegree, lon * kUnitsPerDegree, year, month, day);
  std::fputs(Printf("%.4f\n", west).c_str(), stdout);
  return kOk;
}

}  // namespace glidex::ctl
