// The last steps of the acceptance rule, shared by the line producers: a
// completed line either changes nothing, only keeps the device awake, or is
// parsed into the shared fix and asks for a repaint.
#pragma once

#include "gps/sentence_lines.h"
#include "gps/shared_fix.h"

namespace glidex {

// What the producer must do after offering a line.
struct LineOutcome {
  // Reset the platform's idle timer (any "$" sentence of at least six
  // characters, whatever its type, and whether or not it was parsed).
  bool resetIdleTimer = false;
  // The sentence was used and the fix changed: ask the main window to
  // repaint (without erasing). A refused sentence (ParseRmcSentence) only
  // counts in the fix's droppedSentences.
  bool repaint = false;
};

// Parses `line` into `fix` when it is an RMC sentence and no instrument render
// is in progress (a render must see one fix from start to end, so the line is
// then dropped unparsed).
//   line: a completed line from LineAssembler.
//   renderInProgress: whether the instrument render thread is running now.
//   fix: the shared current fix.
LineOutcome ApplyLineToFix(const AssembledLine& line, bool renderInProgress, SharedFix& fix);

}  // namespace glidex
