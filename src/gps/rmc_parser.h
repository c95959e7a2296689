// Parser of NMEA 0183 RMC (recommended minimum) sentences into the current fix.
// Sentences are 8-bit text, one byte per character.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "gps/gps_fix.h"

namespace glidex {

// One field of a sentence as NextField copies it: at most kMaxChars
// characters (a 20-character buffer with room for a terminator); longer
// fields are cut to their first kMaxChars characters.
class SentenceField {
 public:
  static constexpr size_t kMaxChars = 19;

  std::string_view Text() const { return std::string_view(chars_.data(), size_); }
  bool Empty() const { return size_ == 0; }
  // The first character, or '\0' for an empty field.
  char First() const { return size_ > 0 ? chars_[0] : '\0'; }

  void Clear() { size_ = 0; }
  // Appends `c` unless the field is full.
  //   c: any byte.
  void Append(char c) {
    if (size_ < kMaxChars) chars_[size_++] = c;
  }

 private:
  std::array<char, kMaxChars> chars_{};
  size_t size_ = 0;
};

// A position in a sentence (a byte offset from its start), or none once the
// sentence is used up.
using FieldCursor = std::optional<size_t>;

// Copies the field that starts at `cursor` into `out` and returns the cursor of
// the following field:
//  - no cursor, or a cursor at (or past) the end: `out` empty, result none;
//  - a "," at the cursor: `out` empty, result just past that comma;
//  - otherwise the characters up to a ",", a "*" or the end are copied (cut to
//    SentenceField::kMaxChars); the result is just past the "," or "*" that
//    ended the field, or the end of the sentence.
// So the field before "*" is the last data field, the next call returns the
// checksum digits, and every field after the last one present is empty.
//   sentence: the sentence, without its line ending; it ends at its last byte
//             or at its first NUL byte, whichever comes first.
//   cursor: a byte offset into `sentence` (0 for the identifier field), or none.
//   out: receives the field; cleared first.
FieldCursor NextField(std::string_view sentence, FieldCursor cursor, SentenceField& out);

// Parses one RMC sentence (any talker) into `fix`. First the sentence is
// checked, and dropped (nothing but fix.droppedSentences changes, false is
// returned) when
//  - it carries a checksum ("*" and two hex digits after the data) that is
//    wrong (a sentence without one is used);
//  - its status is "A" and its latitude or longitude field holds a number
//    that is not a position: degrees not all digits, minutes not below 60,
//    a latitude above 90° or a longitude above 180°.
// Otherwise, returning true:
//  - field 2 (status) "V": noFix is set and nothing else changes;
//  - any other status but "A", also an empty one: noFix is cleared and nothing
//    else changes;
//  - "A": noFix is cleared; latitude and longitude (ddmm.mmm / dddmm.mmm, "S"
//    and "W" negate, anything else counts as north and east), positionText,
//    groundSpeed and trueTrack (as received), magVariation (west positive;
//    field 11 "E" negates) and magTrack (trueTrack + magVariation reduced into
//    [0, 360)) are stored.
// Numbers are read as the longest leading decimal number; a field without one
// gives 0. Time and date are skipped. The position is left unchanged (and
// positionText with it) when the latitude or longitude field holds no number.
// Each value is computed in full before it is stored.
//   sentence: one sentence without its line ending, e.g.
//             "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
//             any bytes; it ends at its first NUL byte if it has one.
//   fix: the fix to update.
bool ParseRmcSentence(std::string_view sentence, GpsFix& fix);

}  // namespace glidex
