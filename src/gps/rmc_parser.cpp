#include "gps/rmc_parser.h"

#include <algorithm>
#include <cmath>

#include "navmath/angles.h"
#include "platform/text.h"

namespace glidex {
namespace {

// The sentence up to its first NUL byte, as a zero-terminated line would read.
std::string_view UpToNul(std::string_view sentence) {
  size_t nul = sentence.find('\0');
  return nul == std::string_view::npos ? sentence : sentence.substr(0, nul);
}

// Splits a sentence that has already been cut at its first NUL.
FieldCursor SplitField(std::string_view sentence, FieldCursor cursor, SentenceField& out) {
  out.Clear();
  if (!cursor || *cursor >= sentence.size()) return std::nullopt;
  size_t i = *cursor;
  if (sentence[i] == ',') return i + 1;
  for (; i < sentence.size(); ++i) {
    char c = sentence[i];
    if (c == ',' || c == '*') return i + 1;
    out.Append(c);
  }
  return sentence.size();
}

// Reads the fields of a sentence in order.
class FieldReader {
 public:
  explicit FieldReader(std::string_view sentence) : sentence_(UpToNul(sentence)) {}

  // The next field; empty once the sentence is used up.
  SentenceField Next() {
    SentenceField field;
    cursor_ = SplitField(sentence_, cursor_, field);
    return field;
  }
  void Skip(int count) {
    for (int i = 0; i < count; ++i) Next();
  }

 private:
  std::string_view sentence_;
  FieldCursor cursor_ = 0;
};

// A coordinate field read from text whose first `degreeDigits` characters are
// whole degrees and the rest minutes.
struct Coordinate {
  bool present = false;  // the text holds a number
  bool valid = false;    // a position on the globe: whole degrees, minutes
                         // below 60, at most `maxDegrees` in all
  double units = 0;      // degrees × 6000 + minutes × 100 position units
};

Coordinate ReadCoordinate(std::string_view text, size_t degreeDigits, double maxDegrees) {
  Coordinate c;
  size_t used = 0;
  ReadLeadingDouble(text, &used);
  if (used == 0) return c;
  c.present = true;
  size_t split = std::min(degreeDigits, text.size());
  const std::string_view degreeText = text.substr(0, split);
  double degrees = ReadLeadingDouble(degreeText);
  double minutes = ReadLeadingDouble(text.substr(split));
  c.units = degrees * 6000.0 + minutes * 100.0;
  c.valid = degreeText.find_first_not_of("0123456789") == std::string_view::npos &&
            minutes >= 0 && minutes < 60 && c.units <= maxDegrees * 6000.0;
  return c;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// False when the sentence carries a checksum ("*" and two hex digits after
// the data) that does not match the exclusive-or of the bytes between the
// leading "$" and the "*". A sentence without one passes: no "*", or a "*"
// not followed by two hex digits (a line that ended in a bare line feed has
// lost its last character to the line assembly).
bool ChecksumMatches(std::string_view sentence) {
  const size_t star = sentence.find('*');
  if (star == std::string_view::npos || sentence.size() < star + 3) return true;
  const int high = HexDigit(sentence[star + 1]), low = HexDigit(sentence[star + 2]);
  if (high < 0 || low < 0) return true;
  unsigned sum = 0;
  for (size_t i = sentence.starts_with('$') ? 1 : 0; i < star; ++i)
    sum ^= static_cast<unsigned char>(sentence[i]);
  return sum == static_cast<unsigned>(high * 16 + low);
}

// `value` negated when `hemisphere` is exactly `negative` ("S" or "W" or "E");
// a zero stays +0 so that no "-0" is ever shown.
double Signed(double value, std::string_view hemisphere, std::string_view negative) {
  return hemisphere == negative && value != 0.0 ? -value : value;
}

}  // namespace

FieldCursor NextField(std::string_view sentence, FieldCursor cursor, SentenceField& out) {
  return SplitField(UpToNul(sentence), cursor, out);
}

bool ParseRmcSentence(std::string_view sentence, GpsFix& fix) {
  if (!ChecksumMatches(UpToNul(sentence))) {
    ++fix.droppedSentences;
    return false;
  }
  FieldReader fields(sentence);
  fields.Skip(2);  // identifier and UTC time
  const char status = fields.Next().First();
  if (status != 'A') {
    fix.noFix = status == 'V';
    return true;
  }
  const SentenceField latText = fields.Next();
  const SentenceField latHemisphere = fields.Next();
  const SentenceField lonText = fields.Next();
  const SentenceField lonHemisphere = fields.Next();
  const SentenceField speed = fields.Next();
  const SentenceField track = fields.Next();
  fields.Skip(1);  // date
  const SentenceField variation = fields.Next();
  const SentenceField variationSide = fields.Next();

  const Coordinate lat = ReadCoordinate(latText.Text(), 2, 90);
  const Coordinate lon = ReadCoordinate(lonText.Text(), 3, 180);
  // A position off the globe is a corrupted sentence: none of it is used.
  if ((lat.present && !lat.valid) || (lon.present && !lon.valid)) {
    ++fix.droppedSentences;
    return false;
  }
  fix.noFix = false;
  if (lat.present && lon.present) {
    fix.latitude = Signed(lat.units, latHemisphere.Text(), "S");
    fix.longitude = Signed(lon.units, lonHemisphere.Text(), "W");
    FormatFixPosition(fix);
  }
  fix.groundSpeed = ReadLeadingDouble(speed.Text());
  const double trueTrack = ReadLeadingDouble(track.Text());
  fix.trueTrack = trueTrack;
  const double v = Signed(ReadLeadingDouble(variation.Text()), variationSide.Text(), "E");
  fix.magVariation = v;
  fix.magTrack = TrueToMagnetic(trueTrack, v);
  return true;
}

}  // namespace glidex
