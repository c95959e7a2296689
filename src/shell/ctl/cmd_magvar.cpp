// glidexctl magvar LAT LON YYYY-MM-DD: the magnetic variation in degrees, west
// positive (magnetic = true + variation), at a position in decimal degrees
// (north and east positive) on a date.
#include <cmath>
#include <cstdio>
#include <string>

#include "navmath/course.h"
#include "navmath/magvar.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"
#include "shell/ctl/ctl_date.h"

namespace glidex::ctl {
namespace {

constexpr char kMagvarUsage[] = "magvar LAT LON YYYY-MM-DD";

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
