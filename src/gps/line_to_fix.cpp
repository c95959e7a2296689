#include "gps/line_to_fix.h"

#include "gps/rmc_parser.h"

namespace glidex {

namespace {

// Whether the sentence's status field (the third, after the identifier and
// the time) is "A", a valid fix.
bool StatusValid(std::string_view sentence) {
  SentenceField field;
  FieldCursor cursor = NextField(sentence, 0, field);  // identifier
  cursor = NextField(sentence, cursor, field);         // time
  NextField(sentence, cursor, field);                  // status
  return field.Text() == "A";
}

}  // namespace

LineOutcome ApplyLineToFix(const AssembledLine& line, SharedFix& fix) {
  LineOutcome outcome;
  if (line.verdict == LineVerdict::kIgnored) return outcome;
  outcome.resetIdleTimer = true;
  if (line.verdict != LineVerdict::kRmc) return outcome;
  const bool good = StatusValid(line.sentence);
  bool used = false;
  fix.Update([&line, &used, good](GpsFix& f) {
    used = ParseRmcSentence(line.sentence, f);
    if (used && good) f.awaitingSource = false;
  });
  outcome.repaint = used;
  return outcome;
}

}  // namespace glidex
