// glidexctl wind TAS COURSE WINDDIR WINDSPEED: the true heading (degrees) and
// ground speed (knots) for flying a true course at a true airspeed in a wind
// from WINDDIR (degrees true, integer) at WINDSPEED (knots, integer). COURSE
// and WINDDIR are directions from 0 to 360; anything else is refused (status
// 1) with a message naming the argument, rather than silently reduced.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "navmath/course.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

constexpr char kWindUsage[] = "wind TAS COURSE WINDDIR WINDSPEED";

bool ParseInt32(const std::string& text, int32_t* out) {
  long v = 0;
  if (!ParseInt(text, &v) || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// A direction argument must lie in [0, 360]; otherwise says so on stderr.
bool DirectionInRange(const char* name, const std::string& text, double value) {
  if (value >= 0.0 && value <= 360.0) return true;
  std::fprintf(stderr, "glidexctl wind: %s %s is outside 0 to 360 degrees\n", name, text.c_str());
  return false;
}

}  // namespace

int CmdWind(Context&, const Args& args) {
  if (args.size() != 4) return Usage(kWindUsage);
  double tas, course;
  int32_t windDir, windSpeed;
  if (!ParseNumber(args[0], &tas) || !ParseNumber(args[1], &course) ||
      !ParseInt32(args[2], &windDir) || !ParseInt32(args[3], &windSpeed))
    return Usage(kWindUsage);
  if (tas <= 0) return Usage(kWindUsage);  // an airspeed must be positive
  if (!DirectionInRange("COURSE", args[1], course) ||
      !DirectionInRange("WINDDIR", args[2], windDir))
    return kFailed;
  double heading = 0;
  double groundSpeed = 0;
  WindTriangle(tas, course, windDir, windSpeed, &heading, &groundSpeed);
  // A ground speed that rounds to 0 knots or less is no solution.
  if (std::lround(groundSpeed) <= 0) {
    std::fputs("No solution: the wind is stronger than the airspeed across the track\n", stderr);
    return kFailed;
  }
  std::fputs(Printf("%.6f\t%.6f\n", heading, groundSpeed).c_str(), stdout);
  return kOk;
}

}  // namespace glidex::ctl
