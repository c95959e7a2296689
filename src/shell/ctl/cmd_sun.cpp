// glidexctl sun LAT LON YYYY-MM-DD: sunrise and sunset in hours UTC at a
// position in decimal degrees (north and east positive) on a date, printed
// tab-separated with 4 decimals; "no rise" and "no set" stand in their place
// when the sun stays below or above the horizon all day.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text.h"
#include "shell/ctl/ctl.h"
#include "shell/ctl/ctl_date.h"
#include "utils/sun.h"
#include "utils/sun_dialog.h"

namespace glidex::ctl {
namespace {

constexpr char kSunUsage[] = "sun LAT LON YYYY-MM-DD";

std::string HoursText(double hours, const char* never) {
  if (hours == kSunNeverRises || hours == kSunNeverSets) return never;
  return Printf("%.4f", hours);
}

}  // namespace

int CmdSun(Context&, const Args& args) {
  if (args.size() != 3) return Usage(kSunUsage);
  double lat, lon;
  int year, month, day;
  if (!ParseNumber(args[0], &lat) || !ParseNumber(args[1], &lon) ||
      !ParseDate(args[2], &year, &month, &day))
    return Usage(kSunUsage);
  if (std::fabs(lat) > 90 || std::fabs(lon) > 180) return Usage(kSunUsage);
  const SunTimes times = SunriseSunset(lat, lon, year, month, day);
  std::fputs((HoursText(times.sunrise, kNoRiseText) + "\t" +
              HoursText(times.sunset, kNoSetText) + "\n")
                 .c_str(),
             stdout);
  return kOk;
}

}  // namespace glidex::ctl
