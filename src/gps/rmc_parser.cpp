#include "gps/rmc_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Reads the fields of a sentence in order, as NextField splits and cuts them,
// without copying: each field is a view into the sentence.
class FieldReader {
 public:
  // `sentence`: already cut at its first NUL byte.
  explicit FieldReader(std::string_view sentence) : sentence_(sentence) {}

  // The next field, cut to SentenceField::kMaxChars; empty once the sentence
  // is used up.
  std::string_view Next() {
    const size_t size = sentence_.size();
    if (at_ >= size) return {};
    const size_t start = at_;
    size_t i = start;
    while (i < size && sentence_[i] != ',' && sentence_[i] != '*') ++i;
    at_ = i < size ? i + 1 : size;
    return sentence_.substr(start, std::min(i - start, SentenceField::kMaxChars));
  }
  void Skip(int count) {
    for (int i = 0; i < count; ++i) Next();
  }

 private:
  std::string_view sentence_;
  size_t at_ = 0;
};

// A coordinate field read from text whose first `degreeDigits` characters are
// whole degrees and the rest minutes.
struct Coordinate {
  bool present = false;  // the text holds a number
  bool valid = false;    // a position on the globe: whole degrees, minutes
                         // below 60, at most `maxDegrees` in all
  double units = 0;      // degrees × 6000 + minutes × 100 position units
};

// True when ReadLeadingDouble finds a number at the start of `text`: optional
// white space, an optional sign, then a digit or a point and a digit.
bool HasLeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

Coordinate ReadCoordinate(std::string_view text, size_t degreeDigits, double maxDegrees) {
  Coordinate c;
  if (!HasLeadingNumber(text)) return c;
  // Without an exponent a field's number is always a finite double; with one
  // it may not be, and then there is no number, as ReadLeadingDouble has it.
  bool exponent = text.size() > SentenceField::kMaxChars;
  for (char ch : text) exponent |= (ch | 0x20) == 'e';
  if (exponent) {
    size_t used = 0;
    ReadLeadingDouble(text, &used);
    if (used == 0) return c;
  }
  c.present = true;
  size_t split = std::min(degreeDigits, text.size());
  const std::string_view degreeText = text.substr(0, split);
  double degrees = ReadLeadingDouble(degreeText);
  double minutes = ReadLeadingDouble(text.substr(split));
  c.units = degrees * 6000.0 + minutes * 100.0;
  bool wholeDegrees = true;
  for (char ch : degreeText) wholeDegrees &= ch >= '0' && ch <= '9';
  c.valid = wholeDegrees &&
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
  // Eight bytes at a time, then the eight lanes folded into one byte.
  size_t i = sentence.starts_with('$') ? 1 : 0;
  uint64_t lanes = 0;
  for (; i + 8 <= star; i += 8) {
    uint64_t word;
    std::memcpy(&word, sentence.data() + i, sizeof word);
    lanes ^= word;
  }
  lanes ^= lanes >> 32;
  lanes ^= lanes >> 16;
  lanes ^= lanes >> 8;
  unsigned sum = static_cast<unsigned>(lanes & 0xFF);
  for (; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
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

bool ParseRmcSentence(std::string_view wholeSentence, GpsFix& fix) {
  const std::string_view sentence = UpToNul(wholeSentence);
  if (!ChecksumMatches(sentence)) {
    ++fix.droppedSentences;
    return false;
  }
  FieldReader fields(sentence);
  fields.Skip(2);  // identifier and UTC time
  const std::string_view statusField = fields.Next();
  const char status = statusField.empty() ? '\0' : statusField[0];
  if (status != 'A') {
    fix.noFix = status == 'V';
    return true;
  }
  const std::string_view latText = fields.Next();
  const std::string_view latHemisphere = fields.Next();
  const std::string_view lonText = fields.Next();
  const std::string_view lonHemisphere = fields.Next();
  const std::string_view speed = fields.Next();
  const std::string_view track = fields.Next();
  fields.Skip(1);  // date
  const std::string_view variation = fields.Next();
  const std::string_view variationSide = fields.Next();

  const Coordinate lat = ReadCoordinate(latText, 2, 90);
  const Coordinate lon = ReadCoordinate(lonText, 3, 180);
  // A position off the globe is a corrupted sentence: none of it is used.
  if ((lat.present && !lat.valid) || (lon.present && !lon.valid)) {
    ++fix.droppedSentences;
    return false;
  }
  fix.noFix = false;
  if (lat.present && lon.present) {
    fix.latitude = Signed(lat.units, latHemisphere, "S");
    fix.longitude = Signed(lon.units, lonHemisphere, "W");
    FormatFixPosition(fix);
  }
  fix.groundSpeed = ReadLeadingDouble(speed);
  const double trueTrack = ReadLeadingDouble(track);
  fix.trueTrack = trueTrack;
  const double v = Signed(ReadLeadingDouble(variation), variationSide, "E");
  fix.magVariation = v;
  fix.magTrack = TrueToMagnetic(trueTrack, v);
  return true;
}

}  // namespace glidex
