#include "shell/ctl/fix_row.h"

#include "navmath/course.h"
#include "platform/text.h"

namespace glidex::ctl {

std::string FixRow(uint64_t lineNumber, const GpsFix& fix) {
  return Printf("%llu\t%.8f\t%.8f\t%.6f\t%.6f\t%.6f\t%.6f\t%d\t%s\n",
                static_cast<unsigned long long>(lineNumber), fix.latitude / kUnitsPerDegree,
                fix.longitude / kUnitsPerDegree, fix.groundSpeed, fix.trueTrack, fix.magVariation,
                fix.magTrack, fix.noFix ? 1 : 0, fix.positionText.c_str());
}

}  // namespace glidex::ctl
