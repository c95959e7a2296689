// The row glidexctl prints for a fix: 1-based line number, latitude and
// longitude in decimal degrees (8 decimals), ground speed, true track,
// variation and magnetic track (6 decimals), the no-fix flag and the position
// text, tab-separated, with a line feed.
#pragma once

#include <cstdint>
#include <string>

#include "gps/gps_fix.h"

namespace glidex::ctl {

std::string FixRow(uint64_t lineNumber, const GpsFix& fix);
// The same row appended to `out`, which keeps its storage from row to row.
void AppendFixRow(uint64_t lineNumber, const GpsFix& fix, std::string* out);

}  // namespace glidex::ctl
