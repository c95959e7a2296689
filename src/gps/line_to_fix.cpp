#include "gps/line_to_fix.h"

#include "gps/rmc_parser.h"

namespace glidex {

LineOutcome ApplyLineToFix(const AssembledLine& line, bool renderInProgress, SharedFix& fix) {
  LineOutcome outcome;
  if (line.verdict == LineVerdict::kIgnored) return outcome;
  outcome.resetIdleTimer = true;
  if (line.verdict != LineVerdict::kRmc || renderInProgress) return outcome;
  fix.Update([&line](GpsFix& f) { ParseRmcSentence(line.sentence, f); });
  outcome.repaint = true;
  return outcome;
}

}  // namespace glidex
