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

// A coordinate from text whose first `degreeDigits` characters are whole
// degrees and the rest minutes: degrees × 6000 + minutes × 100 position units.
// Returns nothing when the text holds no number.
std::optional<double> ReadCoordinate(std::string_view text, size_t degreeDigits) {
  size_t used = 0;
  ReadLeadingDouble(text, &used);
  if (used == 0) return std::nullopt;
  size_t split = std::min(degreeDigits, text.size());
  double degrees = ReadLeadingDouble(text.substr(0, split));
  double minutes = ReadLeadingDouble(text.substr(split));
  return degrees * 6000.0 + minutes * 100.0;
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

void ParseRmcSentence(std::string_view sentence, GpsFix& fix) {
  FieldReader fields(sentence);
  fields.Skip(2);  // identifier and UTC time
  fix.noFix = false;
  const char status = fields.Next().First();
  if (status != 'A') {
    if (status == 'V') fix.noFix = true;
    return;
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

  const std::optional<double> lat = ReadCoordinate(latText.Text(), 2);
  const std::optional<double> lon = ReadCoordinate(lonText.Text(), 3);
  if (lat && lon && std::isfinite(*lat) && std::isfinite(*lon)) {
    fix.latitude = Signed(*lat, latHemisphere.Text(), "S");
    fix.longitude = Signed(*lon, lonHemisphere.Text(), "W");
    FormatFixPosition(fix);
  }
  fix.groundSpeed = ReadLeadingDouble(speed.Text());
  const double trueTrack = ReadLeadingDouble(track.Text());
  fix.trueTrack = trueTrack;
  const double v = Signed(ReadLeadingDouble(variation.Text()), variationSide.Text(), "E");
  fix.magVariation = v;
  fix.magTrack = TrueToMagnetic(trueTrack, v);
}

}  // namespace glidex
