#include "gps/gps_reader.h"

#include "gps/comm_error.h"
#include "gps/line_to_fix.h"
#include "gps/sentence_lines.h"

namespace glidex {

void RunGpsReader(GpsReaderContext& ctx, std::stop_token stop) {
  if (ctx.recorder) ctx.recorder->Open(ctx.overwriteRecording);
  ctx.fix.BeginSource();
  ctx.progress.RestartAtFirstSector();
  LineAssembler lines;
  char buffer[256];
  // The silence clock restarts on every complete sentence, not on every
  // byte: a source that sends bytes but no sentence (a receiver at another
  // line speed, a server sending something else) is as good as silent.
  Millis lastSentence = ctx.clock.Now();
  while (!stop.stop_requested()) {
    ReadResult r = ctx.port.Read(buffer, sizeof buffer, ctx.clock.PollSlice());
    if (r.kind == ReadResult::kError) {
      if (ctx.events.commError) ctx.events.commError(FormatCommError(r.error, ctx.port.ReadFailureText()));
      break;
    }
    if (r.kind == ReadResult::kData) {
      lines.Feed(std::string_view(buffer, r.bytes), [&](const AssembledLine& line) {
        if (line.verdict != LineVerdict::kIgnored) lastSentence = ctx.clock.Now();
        if (ctx.recorder) ctx.recorder->Record(line.raw);
        LineOutcome outcome = ApplyLineToFix(line, ctx.fix);
        if (outcome.resetIdleTimer) ctx.events.KeepAwake();
        if (outcome.repaint && ctx.events.rmcParsed) ctx.events.rmcParsed(line.number);
        if (outcome.repaint) ctx.events.Repaint();
      });
    }
    if (r.kind != ReadResult::kInterrupted && ctx.clock.Now() - lastSentence >= kReceiverSilence) {
      ctx.fix.SetNoFix();
      if (ctx.events.silence) ctx.events.silence();
      ctx.events.Repaint();
      lastSentence = ctx.clock.Now();
    }
  }
  if (ctx.recorder) ctx.recorder->Close();
}

}  // namespace glidex
