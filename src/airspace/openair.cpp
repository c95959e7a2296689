/*
 * Converts OpenAir airspace text into records of the airspace file's GAT, GLINETO, CIRCLE and ARC
 * form, and writes such records out. ParseOpenAir passes each line to a Converter. The Converter
 * tracks the current area, the centre set by V X, the direction set by V D, and an open outline
 * with its first and current points. It appends records to out->records and counts each on the
 * last area. Problems are collected with their line numbers and sorted by line at the end.
 * ParseOpenAirPoint reads coordinates, and AirspaceFileLine joins a record's fields with
 * kFieldSeparator.
 */
#include "airspace/openair.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "maps/field_lines.h"
#include "navmath/angles.h"
#include "navmath/course.h"
#include "platform/text.h"

namespace glidex {
namespace {

// Only spaces and tabs count as blanks.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain unsigned decimal number ("12", "7.5") using all of `s`.
bool PlainNumber(std::string_view s, bool fraction, double* out) {
  // A leading digit is required, so ".5", "-3" and "+3" are refused.
  if (s.empty() || !IsDigit(s.front())) return false;
  size_t points = 0;
  for (char c : s) {
    if (c == '.')
      ++points;
    else if (!IsDigit(c))
      return false;
  }
  // With `fraction`, "7.5" passes and "7.5.1" fails. Without it, any point fails.
  if (points > (fraction ? 1u : 0u)) return false;
  size_t used = 0;
  *out = ReadLeadingDouble(s, &used);
  // The number must use the whole text, not just a prefix.
  return used == s.size();
}

// "DD", "DD:MM", "DD:MM:SS", the last part with decimals, into degrees.
bool Sexagesimal(std::string_view s, double limit, double* degrees) {
  s = Trim(s);
  double parts[3] = {0, 0, 0};
  size_t n = 0;
  while (true) {
    const size_t colon = s.find(':');
    const std::string_view part = s.substr(0, colon);
    // Checked before parsing, so a fourth part as in "1:2:3:4" is refused.
    if (n == 3) return false;
    const bool last = colon == std::string_view::npos;
    // Only the last part may carry decimals: "12:30.5" passes, "12.5:30" fails.
    if (!PlainNumber(part, last, &parts[n])) return false;
    ++n;
    if (last) break;
    s.remove_prefix(colon + 1);
  }
  // Minutes and seconds of 60 or more are refused. "45:30:00" gives 45.5.
  if ((n > 1 && parts[1] >= 60) || (n > 2 && parts[2] >= 60)) return false;
  const double d = parts[0] + parts[1] / 60 + parts[2] / 3600;
  // "90:00:01" is just above 90 and is refused as a latitude.
  if (!(d <= limit)) return false;
  *degrees = d;
  return true;
}

// Strips a trailing comment ("*" to the end of the line).
std::string_view Uncommented(std::string_view s) {
  const size_t star = s.find('*');
  // With no star, substr(0, npos) keeps the whole text.
  return Trim(s.substr(0, star));
}

struct Point {
  int32_t lat = 0;
  int32_t lon = 0;
  bool operator==(const Point&) const = default;
};

// The point at `bearing` (degrees true) and `distance` (nm) from `centre`,
// in the flat frame the views draw arcs in (1 nm = 100 units of latitude).
Point Offset(Point centre, double bearing, double distance) {
  const double b = bearing * kRadiansPerDegree;
  const double lat = centre.lat + 100.0 * distance * std::cos(b);
  double cosLat = std::cos(centre.lat / kUnitsPerDegree * kRadiansPerDegree);
  // Capping the cosine keeps longitude offsets finite near the poles.
  if (cosLat < 0.01) cosLat = 0.01;
  const double lon = centre.lon + 100.0 * distance * std::sin(b) / cosLat;
  Point p;
  // Held to plus or minus 90 and 180 degrees in the 1/6000-degree position units before rounding.
  p.lat = static_cast<int32_t>(std::lround(std::clamp(lat, -540000.0, 540000.0)));
  p.lon = static_cast<int32_t>(std::lround(std::clamp(lon, -1080000.0, 1080000.0)));
  return p;
}

std::string Ellipsis(std::string_view s) {
  constexpr size_t kShown = 40;
  std::string shown = Latin1ToUtf8(s.substr(0, kShown));
  // A 50-byte text shows its first 40 bytes followed by "...".
  if (s.size() > kShown) shown += "...";
  return shown;
}

// Takes the lines in file order. Finish must follow the last line to close the final outline and
// report empty areas.
class Converter {
 public:
  explicit Converter(OpenAirImport* out) : out_(out) {}

  void Line(int lineNo, std::string_view raw, bool tooLong) {
    line_ = lineNo;
    if (tooLong) {
      // An over-long line is reported and otherwise ignored.
      Problem(Printf("the line is longer than %zu bytes", kMaxOpenAirLineBytes));
      return;
    }
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '*') return;
    // The record type: the first word, upper-cased.
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string type = ToUpperAscii(line.substr(0, end));
    const std::string_view rest = Trim(line.substr(end));
    if (type == "AC") {
      // Closing before the new area is pushed credits the closing line to the previous area, since
      // Emit counts on areas.back().
      Close();
      OpenAirArea area;
      area.line = lineNo;
      area.cls = Latin1ToUtf8(Uncommented(rest));
      out_->areas.push_back(std::move(area));
      // Each area starts clockwise with no centre.
      centre_.reset();
      clockwise_ = true;
      return;
    }
    if (type == "AN" || type == "AL" || type == "AH") {
      if (out_->areas.empty()) return Problem(type + " before the first AC");
      OpenAirArea& a = out_->areas.back();
      // AN keeps its text as is, a star included. AL and AH drop a trailing comment.
      std::string text = Latin1ToUtf8(type == "AN" ? rest : Uncommented(rest));
      (type == "AN" ? a.name : type == "AL" ? a.lower : a.upper) = std::move(text);
      return;
    }
    if (type == "AT" || type == "AY" || type == "AF" || type == "AG" || type == "AX" ||
        type == "AA" || type == "SP" || type == "SB" || type == "TO" || type == "TC")
      return;  // labels, styles and extensions draw nothing here
    // V records are taken even before the first AC.
    if (type == "V") return Variable(Uncommented(rest));
    if (type == "DP" || type == "DA" || type == "DB" || type == "DC") {
      if (out_->areas.empty()) return Problem(type + " before the first AC");
      const std::string_view args = Uncommented(rest);
      if (type == "DP") return Corner(args);
      if (type == "DC") return Circle(args);
      if (type == "DA") return ArcByAngles(args);
      return ArcByPoints(args);
    }
    if (type == "DY") return Problem("airways (DY) are not imported");
    Problem("unknown record \"" + Ellipsis(type) + "\"");
  }

  void Finish() {
    Close();
    // Areas that emitted no record are reported at their AC line.
    for (const OpenAirArea& a : out_->areas)
      if (a.records == 0)
        out_->problems.push_back({a.line, "the airspace has no outline (no DP, DA, DB or DC)"});
  }

 private:
  void Problem(std::string reason) { out_->problems.push_back({line_, std::move(reason)}); }

  void Variable(std::string_view v) {
    const size_t eq = v.find('=');
    if (eq == std::string_view::npos) return Problem("a V record without \"=\"");
    const std::string name = ToUpperAscii(Trim(v.substr(0, eq)));
    const std::string_view value = Trim(v.substr(eq + 1));
    if (name == "X") {
      Point c;
      std::string why;
      // An unreadable X leaves the earlier centre in place.
      if (!ParseOpenAirPoint(value, &c.lat, &c.lon, &why)) return Problem("centre: " + why);
      centre_ = c;
    } else if (name == "D") {
      if (value == "+")
        clockwise_ = true;
      else if (value == "-")
        clockwise_ = false;
      else
        Problem("direction \"" + Ellipsis(value) + "\" is neither + nor -");
    }
    // Other variables (width, zoom, ...) draw nothing here.
  }

  bool Radius(std::string_view text, double* r) {
    double v = 0;
    // The negated test refuses 0. Values above kMaxOpenAirRadiusNm are refused too.
    if (!PlainNumber(Trim(text), true, &v) || !(v > 0) || v > kMaxOpenAirRadiusNm) {
      Problem(Printf("radius \"%s\" is not a number above 0 and up to %g nm",
                     Ellipsis(Trim(text)).c_str(), kMaxOpenAirRadiusNm));
      return false;
    }
    *r = v;
    return true;
  }

  bool NeedCentre() {
    if (centre_) return true;
    Problem("no centre (V X=) given before this record");
    return false;
  }

  void Emit(AirspaceKind kind, const char* type, Point p) {
    AirspaceRecord r;
    r.kind = kind;
    r.type = type;
    r.latitude = p.lat;
    r.longitude = p.lon;
    out_->records.push_back(std::move(r));
    // Callers reach here only after checking that an area exists.
    ++out_->areas.back().records;
  }

  // Moves to `p`, or draws a line to it when an outline is open.
  void To(Point p) {
    // An outline's first point becomes a GAT move and resets the drawn count.
    if (!open_) {
      Emit(AirspaceKind::kGat, "GAT", p);
      open_ = true;
      first_ = p;
      drawn_ = 0;
    } else if (p != current_) {
      Emit(AirspaceKind::kLineTo, "GLINETO", p);
      ++drawn_;
    }
    current_ = p;
  }

  // Closes the open outline with a line back to its first point.
  void Close() {
    // Closing happens only after something was drawn and away from the start. DP A, DP B, DP C
    // then adds GLINETO A, while a lone DP leaves just its GAT.
    if (open_ && drawn_ > 0 && current_ != first_) Emit(AirspaceKind::kLineTo, "GLINETO", first_);
    open_ = false;
  }

  void Corner(std::string_view args) {
    Point p;
    std::string why;
    if (!ParseOpenAirPoint(args, &p.lat, &p.lon, &why)) return Problem(why);
    To(p);
  }

  void Circle(std::string_view args) {
    double r = 0;
    if (!NeedCentre() || !Radius(args, &r)) return;
    // A circle ends any open outline, so the next DP starts with a fresh GAT.
    Close();
    Emit(AirspaceKind::kCircle, "CIRCLE", *centre_);
    out_->records.back().radius = r;
  }

  // An arc of radius `r` about the centre from `start` through `sweep`
  // degrees in the current direction; `startPoint` and `endPoint` are its ends.
  void Arc(double r, double start, double sweep, Point startPoint, Point endPoint) {
    // The arc begins with a move or a line to its start point. It counts as drawn, and its end
    // becomes current_ so a later DP or Close draws from there.
    To(startPoint);
    Emit(AirspaceKind::kArc, "ARC", *centre_);
    AirspaceRecord& a = out_->records.back();
    a.radius = r;
    a.startBearing = start;
    a.sweep = sweep;
    // Clockwise maps to direction 0, as ARC records expect.
    a.direction = clockwise_ ? 0 : 1;
    ++drawn_;
    current_ = endPoint;
  }

  double Sweep(double from, double to) const {
    // Clockwise from 350 to 10 sweeps 20 degrees; anticlockwise it sweeps 340. When the normalized
    // difference is 0, the full 360 is taken.
    const double s = Normalize360(clockwise_ ? to - from : from - to);
    return s <= 0 ? 360 : s;
  }

  void ArcByAngles(std::string_view args) {
    std::vector<std::string_view> f;
    for (size_t pos = 0;;) {
      const size_t comma = args.find(',', pos);
      f.push_back(args.substr(pos, comma == std::string_view::npos ? comma : comma - pos));
      // Splitting stops at four parts, so any extra commas still give the size error below.
      if (comma == std::string_view::npos || f.size() > 3) break;
      pos = comma + 1;
    }
    if (f.size() != 3) return Problem("DA needs radius, start angle and end angle separated by commas");
    double r = 0, a1 = 0, a2 = 0;
    // Without a centre, only that problem is reported.
    if (!NeedCentre() || !Radius(f[0], &r)) return;
    size_t used = 0;
    const std::string_view t1 = Trim(f[1]), t2 = Trim(f[2]);
    a1 = ReadLeadingDouble(t1, &used);
    // Unlike the radius, the angles may be signed, for example -90, which normalizes to 270.
    if (t1.empty() || used != t1.size() || std::fabs(a1) > 360)
      return Problem("start angle \"" + Ellipsis(t1) + "\" is not a bearing from -360 to 360");
    a2 = ReadLeadingDouble(t2, &used);
    if (t2.empty() || used != t2.size() || std::fabs(a2) > 360)
      return Problem("end angle \"" + Ellipsis(t2) + "\" is not a bearing from -360 to 360");
    a1 = Normalize360(a1);
    a2 = Normalize360(a2);
    Arc(r, a1, Sweep(a1, a2), Offset(*centre_, a1, r), Offset(*centre_, a2, r));
  }

  void ArcByPoints(std::string_view args) {
    const size_t comma = args.find(',');
    // Exactly one comma is accepted.
    if (comma == std::string_view::npos || args.find(',', comma + 1) != std::string_view::npos)
      return Problem("DB needs two points separated by a comma");
    Point p1, p2;
    std::string why;
    if (!ParseOpenAirPoint(args.substr(0, comma), &p1.lat, &p1.lon, &why))
      return Problem("first point: " + why);
    if (!ParseOpenAirPoint(args.substr(comma + 1), &p2.lat, &p2.lon, &why))
      return Problem("second point: " + why);
    if (!NeedCentre()) return;
    const Point c = *centre_;
    const CourseAndDistance to1 = CourseDistance(c.lat, c.lon, p1.lat, p1.lon);
    const CourseAndDistance to2 = CourseDistance(c.lat, c.lon, p2.lat, p2.lon);
    // The radius is the distance to the first point, so a first point within 0.1 nm of the centre
    // is refused. The second point sets only the end bearing and the end point.
    if (p1 == c || !(to1.distance >= 0.1))
      return Problem("the arc's first point is its centre");
    if (to1.distance > kMaxOpenAirRadiusNm)
      return Problem(Printf("the arc's radius is more than %g nm", kMaxOpenAirRadiusNm));
    Arc(to1.distance, Normalize360(to1.course), Sweep(to1.course, to2.course), p1, p2);
  }

  OpenAirImport* out_;
  int line_ = 0;
  // Empty until V X= and reset at each AC.
  std::optional<Point> centre_;
  bool clockwise_ = true;
  bool open_ = false;
  Point first_, current_;
  // Counts the lines and arcs since the outline's GAT. Close needs it to be above 0 before drawing
  // back to first_.
  size_t drawn_ = 0;
};

}  // namespace

bool ParseOpenAirPoint(std::string_view text, int32_t* lat, int32_t* lon, std::string* why) {
  text = Trim(text);
  const std::string shown = "\"" + Ellipsis(text) + "\"";
  const size_t ns = text.find_first_of("NSns");
  // With no N or S letter, `ew` stays npos and the format error follows.
  const size_t ew = ns == std::string_view::npos ? ns : text.find_first_of("EWew", ns + 1);
  // Nothing but blanks may follow the E or W letter.
  if (ew == std::string_view::npos || !Trim(text.substr(ew + 1)).empty()) {
    *why = "point " + shown + " is not DD:MM:SS N DDD:MM:SS E";
    return false;
  }
  double la = 0, lo = 0;
  if (!Sexagesimal(text.substr(0, ns), 90, &la)) {
    *why = "latitude in " + shown + " is not DD:MM:SS from 0 to 90";
    return false;
  }
  if (!Sexagesimal(text.substr(ns + 1, ew - ns - 1), 180, &lo)) {
    *why = "longitude in " + shown + " is not DDD:MM:SS from 0 to 180";
    return false;
  }
  // The sign is applied after the range check, so both hemispheres allow up to 90 and 180.
  if (text[ns] == 'S' || text[ns] == 's') la = -la;
  if (text[ew] == 'W' || text[ew] == 'w') lo = -lo;
  *lat = DegreesToUnits(la);
  *lon = DegreesToUnits(lo);
  return true;
}

void ParseOpenAir(std::string_view text, OpenAirImport* out) {
  *out = OpenAirImport{};
  Converter converter(out);
  ForEachTextLine(text, kMaxOpenAirLineBytes,
                  [&](int lineNo, std::string_view line, bool tooLong) {
                    converter.Line(lineNo, line, tooLong);
                  });
  converter.Finish();
  // Finish adds its problems last. The stable sort puts them in line order and keeps the order of
  // problems within one line.
  std::stable_sort(out->problems.begin(), out->problems.end(),
                   [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
}

std::string AirspaceFileLine(const AirspaceRecord& r) {
  const std::string sep(1, kFieldSeparator);
  // The fields follow the airspace file's order: the radius with 4 decimals, the bearings with 3.
  return r.type + sep + std::to_string(r.latitude) + sep + std::to_string(r.longitude) + sep +
         PrintfFinite("%.4f", r.radius, "0") + sep + PrintfFinite("%.3f", r.startBearing, "0") +
         sep + PrintfFinite("%.3f", r.sweep, "0") + sep + std::to_string(r.direction);
}

bool WriteAirspaceFile(const std::filesystem::path& file, const std::vector<AirspaceRecord>& records,
                       std::string* error) {
  std::string bytes;
  // Each record line ends with a line feed, and the whole text is handed to ReplaceFileBytes in
  // one call.
  for (const AirspaceRecord& r : records) bytes += AirspaceFileLine(r) + "\n";
  return ReplaceFileBytes(file, bytes, error);
}

}  // namespace glidex
