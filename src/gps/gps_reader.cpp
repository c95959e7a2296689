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
  // The silence clock restarts with each complete sentence, not with each
  // byte: a receiver sending at another line speed delivers bytes that never
  // make a sentence, and the pilot must be warned of it as of silence.
  Millis lastSentence = ctx.clock.Now();
  while (!stop.stop_requested()) {
    ReadResult r = ctx.port.Read(buffer, sizeof buffer, ctx.clock.PollSlice());
    if (r.kind == ReadResult::kData) {
      lines.Feed(std::string_view(buffer, r.bytes), [&](const AssembledLine& line) {
        if (ctx.recorder) ctx.recorder->Record(line.raw);
        LineOutcome outcome = ApplyLineToFix(line, ctx.fix);
        if (outcome.resetIdleTimer) {
          lastSentence = ctx.clock.Now();
          ctx.events.KeepAwake();
        }
        if (outcome.repaint && ctx.events.rmcParsed) ctx.events.rmcParsed(line.number);
        if (outcome.repaint) ctx.events.Repaint();
      });
    } else if (r.kind == ReadResult::kError) {
      if (ctx.events.commError) ctx.events.commError(FormatCommError(r.error, kReadingCommsPort));
      break;
    }
    if (ctx.clock.Now() - lastSentence >= kReceiverSilence) {
      ctx.fix.SetNoFix();
      if (ctx.events.silence) ctx.events.silence();
      ctx.events.Repaint();
      lastSentence = ctx.clock.Now();
    }
  }
  if (ctx.recorder) ctx.recorder->Close();
}

}  // namespace glidex
