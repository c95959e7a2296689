/*
 * Turns the bytes of a GPS recording into checked fixes, and writes such fixes out as GPX or IGC
 * text. ReadRecordedTrack runs each line through LineAssembler and keeps only RMC lines. It parses
 * them with ParseRmcSentence into one reused GpsFix, then checks status, position, time and date
 * itself. The writers only format the fixes they are given, in order.
 */
#include "gps/flight_export.h"

#include <algorithm>
#include <cmath>

#include "gps/gps_fix.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"
#include "navmath/course.h"
#include "platform/text.h"
#include "platform/xml_reader.h"

namespace glidex {
namespace {

bool Digits(std::string_view s, size_t n) {
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// The two-digit number at `at`. Callers check Digits first, since any other character gives a
// wrong value, not an error.
int Two(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

bool ValidDate(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// |units| as whole degrees and thousandths of a minute, rounded as a whole.
void DegreesAndMilliMinutes(double units, int* degrees, int* milliMinutes) {
  // Each unit is ten thousandths of a minute, rounded once, so a carry reaches the degrees:
  // 51°59.9996' is 311999.96 units, and 3119999.6 rounds to 3120000, giving 52° and 0 where the
  // position text shows 51°60.000. The sign is dropped.
  const long long total = std::llround(std::fabs(units) * 10.0);  // 1 unit = 1/100 minute
  *degrees = static_cast<int>(total / 60000);
  *milliMinutes = static_cast<int>(total % 60000);
}

std::string Iso(const TrackFix& f) {
  return Printf("%04d-%02d-%02dT%02d:%02d:%02dZ", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

}  // namespace

// Clears the result first. Each RMC line then lands in exactly one of fixes, problems or
// withoutFix. The parser is tried before the status, so a status "V" line with a wrong checksum is
// a problem, not a line without fix.
void ReadRecordedTrack(std::string_view bytes, RecordedTrack* out) {
  *out = RecordedTrack{};
  GpsFix fix;
  LineAssembler lines;
  auto onLine = [&](const AssembledLine& line) {
    if (line.verdict != LineVerdict::kRmc) return;
    const std::string_view s = line.sentence;
    SentenceField f[10];
    FieldCursor c = 0;
    for (SentenceField& field : f) c = NextField(s, c, field);
    // f[1] time, f[2] status, f[3..6] position, f[9] date.
    if (!ParseRmcSentence(s, fix)) {
      out->problems.push_back({line.number, "wrong checksum or a position off the globe"});
      return;
    }
    if (f[2].Text() != "A") {
      ++out->withoutFix;
      return;
    }
    if (f[3].Empty() || f[5].Empty()) {
      out->problems.push_back({line.number, "no position"});
      return;
    }
    const std::string_view t = f[1].Text(), d = f[9].Text();
    // Only the first six characters are checked, so a time with decimals such as 123519.00 passes
    // and its fraction is dropped.
    if (!Digits(t, 6) || Two(t, 0) > 23 || Two(t, 2) > 59 || Two(t, 4) > 59) {
      out->problems.push_back({line.number, "the time \"" + std::string(t) + "\" is not hhmmss"});
      return;
    }
    // The date must be exactly six digits, and yy is read as 20yy, so 290223 (2023, not a leap
    // year) is refused.
    if (d.size() != 6 || !Digits(d, 6) || !ValidDate(2000 + Two(d, 4), Two(d, 2), Two(d, 0))) {
      out->problems.push_back({line.number, "the date \"" + std::string(d) + "\" is not ddmmyy"});
      return;
    }
    TrackFix tf;
    tf.line = line.number;
    tf.latitude = fix.latitude;
    tf.longitude = fix.longitude;
    tf.groundSpeed = std::isfinite(fix.groundSpeed) ? fix.groundSpeed : 0;
    tf.trueTrack = std::isfinite(fix.trueTrack) ? fix.trueTrack : 0;
    tf.hour = Two(t, 0), tf.minute = Two(t, 2), tf.second = Two(t, 4);
    tf.day = Two(d, 0), tf.month = Two(d, 2), tf.year = 2000 + Two(d, 4);
    out->fixes.push_back(tf);
  };
  lines.Feed(bytes, onLine);
  // A last line without its line feed still counts.
  if (!bytes.empty() && bytes.back() != '\n') lines.Feed("\n", onLine);
}

std::string TrackToGpx(std::string_view name, const std::vector<TrackFix>& fixes) {
  // The name on one line: no tab or line break either.
  std::string escaped = XmlEscape(name);
  std::replace_if(escaped.begin(), escaped.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Glidex\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <trk>\n    <name>" + escaped + "</name>\n    <trkseg>\n";
  // One trkpt per fix in the order given, with degrees as units over kUnitsPerDegree. No
  // elevation, speed or course is written.
  for (const TrackFix& f : fixes)
    out += Printf("      <trkpt lat=\"%.7f\" lon=\"%.7f\"><time>", f.latitude / kUnitsPerDegree,
                  f.longitude / kUnitsPerDegree) +
           Iso(f) + "</time></trkpt>\n";
  return out + "    </trkseg>\n  </trk>\n</gpx>\n";
}

std::string IgcBRecord(const TrackFix& f) {
  int latDeg = 0, latMm = 0, lonDeg = 0, lonMm = 0;
  DegreesAndMilliMinutes(f.latitude, &latDeg, &latMm);
  DegreesAndMilliMinutes(f.longitude, &lonDeg, &lonMm);
  latDeg = std::min(latDeg, 90), lonDeg = std::min(lonDeg, 180);
  return Printf("B%02d%02d%02d%02d%05d%c%03d%05d%cV0000000000", f.hour, f.minute, f.second, latDeg,
                latMm, f.latitude < 0 ? 'S' : 'N', lonDeg, lonMm, f.longitude < 0 ? 'W' : 'E');
}

std::string TrackToIgc(const std::vector<TrackFix>& fixes) {
  std::string out = "AXXXGLXGlidex flight export\r\n";
  // The date header comes from the first fix only, as DDMMYY. An empty list gets no HFDTE line and
  // no B records.
  if (!fixes.empty())
    out += Printf("HFDTEDATE:%02d%02d%02d,01\r\n", fixes.front().day, fixes.front().month,
                  fixes.front().year % 100);
  out += "HFDTMGPSDATUM:WGS84\r\n";
  out += "HFFTYFRTYPE:Glidex,GPS recording\r\n";
  out += "HFALGALTGPS:NIL\r\n";
  out += "HFALPALTPRESSURE:NIL\r\n";
  for (const TrackFix& f : fixes) out += IgcBRecord(f) + "\r\n";
  return out;
}

}  // namespace glidex
