#include "shell/ctl/fix_row.h"

#include <charconv>

#include "navmath/course.h"
#include "platform/text.h"

namespace glidex::ctl {

void AppendFixRow(uint64_t lineNumber, const GpsFix& fix, std::string* out) {
  // Built in place rather than through printf: the replay prints one row per
  // sentence. The text is the same as "%llu\t%.8f\t%.8f\t%.6f\t%.6f\t%.6f\t%.6f\t%d\t%s\n".
  char row[20 + 6 * FixedCapacity(8) + 16];
  char* p = std::to_chars(row, row + 20, lineNumber).ptr;
  const struct {
    double value;
    int decimals;
  } numbers[] = {{fix.latitude / kUnitsPerDegree, 8}, {fix.longitude / kUnitsPerDegree, 8},
                 {fix.groundSpeed, 6},                {fix.trueTrack, 6},
                 {fix.magVariation, 6},               {fix.magTrack, 6}};
  for (const auto& n : numbers) {
    *p++ = '\t';
    p = FormatFixed(p, n.value, n.decimals);
  }
  *p++ = '\t';
  *p++ = fix.noFix ? '1' : '0';
  *p++ = '\t';
  out->append(row, static_cast<size_t>(p - row));
  // As "%s" prints it: up to a NUL byte, though a position text holds none.
  out->append(fix.positionText.c_str());
  out->push_back('\n');
}

std::string FixRow(uint64_t lineNumber, const GpsFix& fix) {
  std::string row;
  AppendFixRow(lineNumber, fix, &row);
  return row;
}

}  // namespace glidex::ctl
