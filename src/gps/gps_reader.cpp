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
  Millis lastData = ctx.clock.Now();
  while (!stop.stop_requested()) {
    ReadResult r = ctx.port.Read(buffer, sizeof buffer, ctx.clock.PollSlice());
    if (r.kind == ReadResult::kData) {
      lastData = ctx.clock.Now();
      lines.Feed(std::string_view(buffer, r.bytes), [&](const AssembledLine& line) {
        if (ctx.recorder) ctx.recorder->Record(line.raw);
        LineOutcome outcome = ApplyLineToFix(line, ctx.fix);
        if (outcome.resetIdleTimer) ctx.events.KeepAwake();
        if (outcome.repaint && ctx.events.rmcParsed) ctx.events.rmcParsed(line.number);
        if (outcome.repaint) ctx.events.Repaint();
      });
    } else if (r.kind == ReadResult::kSilence) {
      if (ctx.clock.Now() - lastData >= kReceiverSilence) {
        ctx.fix.SetNoFix();
        if (ctx.events.silence) ctx.events.silence();
        ctx.events.Repaint();
        lastData = ctx.clock.Now();
      }
    } else if (r.kind == ReadResult::kError) {
      if (ctx.events.commError) ctx.events.commError(FormatCommError(r.error, kReadingCommsPort));
      break;
    }
  }
  if (ctx.recorder) ctx.recorder->Close();
}

}  // namespace glidex
