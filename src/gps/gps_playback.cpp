/*
 * Plays a recorded file through the same line assembly and fix update as the receiver, one byte at
 * a time. It pauses after each completed line so the views change at flight pace.
 */
#include "gps/gps_playback.h"

#include <fstream>

#include "gps/line_to_fix.h"
#include "gps/sentence_lines.h"

namespace glidex {

void RunPlayback(PlaybackContext& ctx, std::stop_token stop) {
  ctx.fix.BeginSource();
  std::ifstream in(ctx.file, std::ios::binary);
  if (in) {
    ctx.progress.RestartAtFirstSector();
    LineAssembler lines;
    char byte;
    while (in.get(byte)) {
      std::optional<AssembledLine> line = lines.Push(byte);
      if (!line) continue;
      LineOutcome outcome = ApplyLineToFix(*line, ctx.fix);
      if (outcome.resetIdleTimer) ctx.events.KeepAwake();
      if (outcome.repaint) ctx.events.Repaint();
      Millis pause = ctx.fast.load() ? kFastPlaybackPause : kPlaybackPause;
      // Sleep returns false when a stop is requested, so a stop during a pause returns before
      // playbackEnded.
      if (!ctx.clock.Sleep(pause, stop)) return;
    }
  }
  if (stop.stop_requested()) return;
  if (ctx.events.playbackEnded) ctx.events.playbackEnded();
}

}  // namespace glidex
