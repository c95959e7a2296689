#include "gps/line_to_fix.h"

#include "gps/rmc_parser.h"

namespace glidex {

LineOutcome ApplyLineToFix(const AssembledLine& line, bool renderInProgress, SharedFix& fix) {
  LineOutcome outcome;
  if (line.verdict == LineVerdict::kIgnored) return outcome;
  outcome.resetIdleTimer = true;
  if (line.verdict != LineVerdict::kRmc || renderInProgress) return outcome;
  bool used = false;
  fix.Update([&line, &used](GpsFix& f) { used = ParseRmcSentence(line.sentence, f); });
  outcome.repaint = used;
  return outcome;
}

}  // namespace glidex
