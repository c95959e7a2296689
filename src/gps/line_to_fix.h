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

// Parses `line` into `fix` when it is an RMC sentence. Every sentence is
// taken: the views draw copies of the fix made on the interface thread, so a
// frame sees one fix without the producer waiting for it. An RMC sentence
// with status "A" is the running source's first good one when the fix
// awaits its source, which it then no longer does.
//   line: a completed line from LineAssembler.
//   fix: the shared current fix.
LineOutcome ApplyLineToFix(const AssembledLine& line, SharedFix& fix);

}  // namespace glidex
