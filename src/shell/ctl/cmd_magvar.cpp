// glidexctl magvar LAT LON YYYY-MM-DD [--model wmm2000|wmm2025]: the magnetic
// variation in degrees, west positive (magnetic = true + variation), at a
// position in decimal degrees (north and east positive) on a date, by
// WMM-2000 or the model named. A date past the model's validity is said on
// stderr.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "navmath/course.h"
#include "navmath/magvar.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"
#include "shell/ctl/ctl_date.h"

namespace glidex::ctl {
namespace {

constexpr char kMagvarUsage[] = "magvar LAT LON YYYY-MM-DD [--model wmm2000|wmm2025]";

}  // namespace

int CmdMagvar(Context&, const Args& args) {
  MagModel model = MagModel::kWmm2000;
  if (args.size() == 5 && args[3] == "--model") {
    std::optional<MagModel> named = MagModelOfKey(args[4]);
    if (!named) return Usage(kMagvarUsage);
    model = *named;
  } else if (args.size() != 3) {
    return Usage(kMagvarUsage);
  }
  double lat, lon;
  int year, month, day;
  if (!ParseNumber(args[0], &lat) || !ParseNumber(args[1], &lon) ||
      !ParseDate(args[2], &year, &month, &day))
    return Usage(kMagvarUsage);
  if (std::fabs(lat) > 90 || std::fabs(lon) > 180) return Usage(kMagvarUsage);
  const double west =
      MagVarDegreesWest(model, lat * kUnitsPerDegree, lon * kUnitsPerDegree, year, month, day);
  std::fputs(Printf("%.4f\n", west).c_str(), stdout);
  std::fflush(stdout);
  // The figure stays alone on stdout for scripts; the note goes to stderr.
  if (std::string note = ValidityNote(model, year); !note.empty())
    std::fprintf(stderr, "glidexctl: %s\n", note.c_str());
  return kOk;
}

}  // namespace glidex::ctl
