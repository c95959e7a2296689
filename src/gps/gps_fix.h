// The current GPS fix: the aircraft's present position and motion as the last
// producer (serial receiver, playback or simulator) wrote it.
#pragma once

#include <cstdint>
#include <string>

namespace glidex {

// Longest position text in characters (code points, not bytes).
inline constexpr size_t kMaxPositionTextChars = 27;

struct GpsFix {
  // Position units (hundredths of an arc-minute, 1/6000 degree), north positive.
  double latitude = 0.0;
  // Position units, east positive.
  double longitude = 0.0;
  // Knots, exactly as received.
  double groundSpeed = 0.0;
  // Track over ground, degrees true, exactly as received (not normalised).
  double trueTrack = 0.0;
  // Degrees, west positive, east negative.
  double magVariation = 0.0;
  // Magnetic track, degrees, always in [0, 360).
  double magTrack = 0.0;
  // A warning of an invalid GPS signal is pending (shown once by a view, which
  // then clears it).
  bool noFix = false;
  // A producer has started and no good sentence of its own has arrived yet:
  // the values are still those of the previous source (or of the plan's
  // start), so the views show dashes and no sector advances on them. False
  // before any producer has run.
  bool awaitingSource = false;
  // The position as text, e.g. "  N48°07.038 E011°31.000 " (UTF-8, at most
  // kMaxPositionTextChars characters); empty before the first fix.
  std::string positionText;
  // RMC sentences of the running source refused so far (a wrong checksum,
  // or a position off the globe; reset when a producer starts); while
  // sentences are refused the rest of the fix stays as it was.
  uint32_t droppedSentences = 0;

  friend bool operator==(const GpsFix&, const GpsFix&) = default;
};

// Rebuilds fix.positionText from fix.latitude and fix.longitude:
// "  N" or "  S", whole degrees "%02d°", minutes "%06.3f", then " E" or " W",
// degrees "%03d°", minutes "%06.3f" and one space. Degrees and minutes are
// formatted separately, so 51°59.9996' reads 51°60.000. A text that would be
// longer than kMaxPositionTextChars (only for coordinates far outside the
// globe) is cut to that length; a coordinate that is not finite leaves the
// text empty.
//   fix: the fix to update; latitude and longitude in position units, any value.
void FormatFixPosition(GpsFix& fix);

}  // namespace glidex
