// glidexctl course LAT1 LON1 LAT2 LON2: the rhumb-line true course (degrees)
// and distance (nm) between two positions given in decimal degrees, north and
// east positive.
#include <cmath>
#include <cstdio>

#include "navmath/course.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

constexpr char kCourseUsage[] = "course LAT1 LON1 LAT2 LON2";

}  // namespace

int CmdCourse(Context&, const Args& args) {
  if (args.size() != 4) return Usage(kCourseUsage);
  double lat1, lon1, lat2, lon2;
  if (!ParseNumber(args[0], &lat1) || !ParseNumber(args[1], &lon1) ||
      !ParseNumber(args[2], &lat2) || !ParseNumber(args[3], &lon2))
    return Usage(kCourseUsage);
  if (std::fabs(lat1) > 90 || std::fabs(lat2) > 90 || std::fabs(lon1) > 180 ||
      std::fabs(lon2) > 180)
    return Usage(kCourseUsage);
  const CourseAndDistance leg = CourseDistance(lat1 * kUnitsPerDegree, lon1 * kUnitsPerDegree,
                                               lat2 * kUnitsPerDegree, lon2 * kUnitsPerDegree);
  std::fputs(Printf("%.6f\t%.6f\n", leg.course, leg.distance).c_str(), stdout);
  return kOk;
}

}  // namespace glidex::ctl
