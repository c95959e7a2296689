/*
 * Reads waypoint lists in CSV, CUP or GPX into a WaypointCsv of good waypoints plus per-line
 * problems. It also writes waypoints as CSV or GPX and reads every waypoint of a navigation
 * database. WaypointFileKindOf picks the format from the extension and ParseWaypointFile
 * dispatches on it. CUP rows pass through CupRow and GPX points through GpxRow, both ending in
 * Limits, so every format is held to the same field lengths. WaypointsToGpx writes the ident into
 * an extension that GpxRow prefers on reading, so exported files read back unchanged.
 */
#include "planning/waypoint_files.h"

#include <cmath>

#include "navmath/course.h"
#include "planning/navdb_files.h"
#include "platform/file_bytes.h"
#include "platform/text.h"
#include "platform/xml_reader.h"

namespace glidex {
namespace {

constexpr double kFeetPerMetre = 1 / 0.3048;

// Unlike the route reader's Trim, only spaces and tabs are stripped at the front; CR and LF only
// at the end.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// 8-bit text (the older lists are Latin-1) as UTF-8; UTF-8 unchanged.
std::string AsUtf8(std::string_view s) {
  // Text already valid as UTF-8 is returned as is. Otherwise each byte from 0x80 up becomes the
  // two-byte UTF-8 form of the same code point, so 0xE9 becomes 0xC3 0xA9.
  if (IsUtf8(s)) return std::string(s);
  std::string out;
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Shown text of a field in a reason: quoted and cut.
std::string Shown(std::string_view s) {
  // Cut to 30 characters, with "..." inside the closing quote when longer.
  return "\"" + Utf8Prefix(s, 30) + (Utf8Length(s) > 30 ? "...\"" : "\"");
}

// A decimal number using all of `s` (no exponent); false otherwise.
bool Number(std::string_view s, double* out) {
  // Accepts only digits, '.' and signs, and the parse must use the whole trimmed text. No range is
  // checked here.
  s = Trim(s);
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
  size_t used = 0;
  const double v = ReadLeadingDouble(s, &used);
  if (used != s.size()) return false;
  *out = v;
  return true;
}

std::string TooLong(std::string_view text, size_t maxChars, const char* what) {
  // Counts UTF-8 characters, not bytes. An empty result means the text fits.
  if (Utf8Length(text) <= maxChars) return "";
  return Printf("%s longer than %zu characters", what, maxChars);
}

// The checks every imported waypoint passes, as the CSV import makes them.
std::string Limits(const Waypoint& w) {
  // Coordinates are not checked here. The first field over its limit, in the order listed, gives
  // the reason.
  if (w.name.empty()) return "the name is empty";
  for (auto [text, max, what] :
       {std::tuple{&w.name, kWaypointNameMaxChars, "name"},
        std::tuple{&w.ident, kWaypointIdentMaxChars, "ident"},
        std::tuple{&w.elevation, kWaypointElevationMaxChars, "elevation"},
        std::tuple{&w.freq1, kWaypointFreqMaxChars, "frequency"},
        std::tuple{&w.runway1, kWaypointRunwayMaxChars, "runway"},
        std::tuple{&w.remarks, kWaypointRemarksMaxChars, "remarks"}})
    if (auto why = TooLong(*text, max, what); !why.empty()) return why;
  return "";
}

// ---- CUP ------------------------------------------------------------------

// "DDMM.mmmH" (latitude, 2 degree digits) or "DDDMM.mmmH" (3 digits).
std::string CupCoordinate(std::string_view f, bool latitude, int32_t* out) {
  f = Trim(f);
  const size_t degDigits = latitude ? 2 : 3;
  const char* what = latitude ? "latitude" : "longitude";
  const char* form = latitude ? "DDMM.mmmN" : "DDDMM.mmmE";
  // The shortest form passing here is two or three degree digits, two minute digits and the
  // hemisphere letter.
  if (f.size() < degDigits + 3) return Printf("%s %s is not %s", what, Shown(f).c_str(), form);
  const char h = f.back();
  // The last character must name a hemisphere matching the axis; anything else fails the digit
  // test below.
  const bool negative = latitude ? (h == 'S' || h == 's') : (h == 'W' || h == 'w');
  const bool positive = latitude ? (h == 'N' || h == 'n') : (h == 'E' || h == 'e');
  const std::string_view deg = f.substr(0, degDigits);
  const std::string_view min = f.substr(degDigits, f.size() - degDigits - 1);
  bool digits = positive || negative;
  for (char c : deg) digits = digits && c >= '0' && c <= '9';
  // Minutes need two whole digits, and a '.' is allowed only right after them.
  for (size_t i = 0; i < min.size(); ++i)
    digits = digits && ((min[i] >= '0' && min[i] <= '9') || (min[i] == '.' && i == 2));
  double d = 0, m = 0;
  if (!digits || min.size() < 2 || !Number(deg, &d) || !Number(min, &m) || m >= 60)
    return Printf("%s %s is not %s", what, Shown(f).c_str(), form);
  // Example: "5130.500N" splits into "51" and "30.500", giving 51 + 30.5 / 60 = 51.508333 degrees.
  const double v = d + m / 60;
  // Range is checked after adding the minutes, so "9000.000N" passes but "9000.100N" does not.
  if (v > (latitude ? 90 : 180))
    return Printf("%s %s is out of range", what, Shown(f).c_str());
  *out = DegreesToUnits(negative ? -v : v);
  return "";
}

// "504.0m", "1650ft", "" -> feet as a whole number, or "".
std::string CupElevation(std::string_view f, std::string* feet) {
  f = Trim(f);
  feet->clear();
  if (f.empty()) return "";
  // No suffix, or 'm' or 'M', means metres; only "ft" or "FT" means feet.
  double factor = kFeetPerMetre;
  std::string_view num = f;
  if (f.size() > 2 && (f.ends_with("ft") || f.ends_with("FT"))) {
    factor = 1;
    num = f.substr(0, f.size() - 2);
  } else if (f.size() > 1 && (f.back() == 'm' || f.back() == 'M')) {
    num = f.substr(0, f.size() - 1);
  }
  double v = 0;
  if (!Number(num, &v) || std::fabs(v) > 100000)
    return "elevation " + Shown(f) + " is not a height in m or ft";
  *feet = Printf("%.0f", v * factor + 0.0);
  if (*feet == "-0") *feet = "0";
  return "";
}

int TypeOfCupStyle(int style) {
  switch (style) {
    case 2: case 4: case 5: return 1;  // airfields
    case 9: return 3;                  // VOR
    case 10: return 4;                 // NDB
    case 17: return 5;                 // intersection
    case 19: return 7;                 // reporting point
    // Styles not listed also map to 6, the type CupRow uses for a blank style.
    default: return 6;                 // a user's waypoint
  }
}

struct CupColumns {
  // Default positions, used when the first line is not a header. The same positions are used by a
  // header that lacks the name column.
  int name = 0, code = 1, lat = 3, lon = 4, elev = 5, style = 6, rwdir = 7, rwlen = 8, freq = 9,
      desc = 10;
};

bool CupHeader(const std::vector<std::string>& f, CupColumns* c) {
  // A header is recognised only by a first field of "name", ignoring case. The name column then
  // stays at 0.
  if (f.empty() || !EqualsIgnoreCaseAscii(Trim(f[0]), "name")) return false;
  *c = CupColumns{};
  int* slots[] = {&c->code, &c->lat, &c->lon, &c->elev, &c->style, &c->rwdir, &c->rwlen, &c->freq,
                  &c->desc};
  const char* names[] = {"code", "lat", "lon", "elev", "style", "rwdir", "rwlen", "freq", "desc"};
  for (int k = 0; k < 9; ++k) {
    *slots[k] = -1;
    // Each column takes the last field with its name, or -1 when the header has none.
    for (size_t i = 0; i < f.size(); ++i)
      if (EqualsIgnoreCaseAscii(Trim(f[i]), names[k])) *slots[k] = static_cast<int>(i);
  }
  return true;
}

std::string CupRow(const std::vector<std::string>& f, const CupColumns& c, Waypoint* w) {
  // An absent column (-1) or a short row reads as empty text.
  auto at = [&](int i) -> std::string_view {
    return i >= 0 && static_cast<size_t>(i) < f.size() ? Trim(f[static_cast<size_t>(i)])
                                                       : std::string_view();
  };
  if (c.lat < 0 || c.lon < 0 || f.size() <= static_cast<size_t>(std::max(c.lat, c.lon)))
    return Printf("%zu fields: the latitude and longitude are missing", f.size());
  w->name = ToUpperAscii(at(c.name));
  w->ident = ToUpperAscii(at(c.code));
  if (auto why = CupCoordinate(at(c.lat), true, &w->lat); !why.empty()) return why;
  if (auto why = CupCoordinate(at(c.lon), false, &w->lon); !why.empty()) return why;
  if (auto why = CupElevation(at(c.elev), &w->elevation); !why.empty()) return why;
  w->wptType = 6;
  // A blank style keeps type 6. Otherwise it must be a whole number from 0 to 1000.
  if (const std::string_view style = at(c.style); !style.empty()) {
    double s = 0;
    if (!Number(style, &s) || s != std::trunc(s) || s < 0 || s > 1000)
      return "style " + Shown(style) + " is not a whole number";
    w->wptType = static_cast<int16_t>(TypeOfCupStyle(static_cast<int>(s)));
  }
  w->freq1 = at(c.freq);
  std::string runway(at(c.rwdir));
  // Direction and length are joined with a space when both are present.
  if (!at(c.rwlen).empty()) runway += (runway.empty() ? "" : " ") + std::string(at(c.rwlen));
  w->runway1 = runway;
  w->remarks = at(c.desc);
  // The reason is renamed to the CUP column name only when it matches this text exactly.
  if (auto why = Limits(*w); !why.empty())
    return why == "ident longer than 5 characters" ? "code longer than 5 characters" : why;
  return "";
}

// ---- GPX ------------------------------------------------------------------

int TypeOfGpx(std::string_view type, std::string_view sym) {
  // An exact type name match wins. Otherwise keywords are searched in type and symbol together,
  // airport words before "VOR" and "NDB".
  for (int t = 1; t <= kWaypointTypeCount; ++t)
    if (EqualsIgnoreCaseAscii(Trim(type), WaypointTypeText(t))) return t;
  const std::string both = ToUpperAscii(type) + " " + ToUpperAscii(sym);
  for (const char* word : {"AIRPORT", "AIRFIELD", "AERODROME"})
    if (both.find(word) != std::string::npos) return 1;
  if (both.find("VOR") != std::string::npos) return 3;
  if (both.find("NDB") != std::string::npos) return 4;
  return 6;
}

struct GpxPoint {
  int line = 0;
  std::string latText, lonText;
  bool hasLat = false, hasLon = false;
  std::string name, desc, ele, type, sym, cmt;
  std::string ident;      // <extensions><gx:ident>, as this program writes it
  bool hasIdent = false;
};

std::string GpxCoordinate(const GpxPoint& p, bool latitude, int32_t* out) {
  const char* what = latitude ? "lat" : "lon";
  const std::string& text = latitude ? p.latText : p.lonText;
  if (!(latitude ? p.hasLat : p.hasLon)) return Printf("no %s attribute", what);
  const double limit = latitude ? 90 : 180;
  double v = 0;
  if (!Number(text, &v)) return Printf("%s %s is not a number", what, Shown(text).c_str());
  if (!(v >= -limit && v <= limit)) return Printf("%s %s is out of range", what, Shown(text).c_str());
  *out = DegreesToUnits(v);
  return "";
}

// Coordinates come first, so a point with a bad position reports that even when its name is also
// missing.
std::string GpxRow(const GpxPoint& p, Waypoint* w) {
  if (auto why = GpxCoordinate(p, true, &w->lat); !why.empty()) return why;
  if (auto why = GpxCoordinate(p, false, &w->lon); !why.empty()) return why;
  const std::string n = ToUpperAscii(Trim(p.name));
  const std::string d = ToUpperAscii(Trim(p.desc));
  w->remarks = Trim(p.cmt);
  // A point with a <gx:ident> is taken as written by WaypointsToGpx: its <desc> is the name and
  // the ident is taken as is, even when empty.
  if (p.hasIdent) {
    w->name = d.empty() ? n : d;
    w->ident = ToUpperAscii(Trim(p.ident));
  } else if (!d.empty() && Utf8Length(d) <= kWaypointNameMaxChars && Utf8Length(n) <= kWaypointIdentMaxChars) {
    w->name = d;
    w->ident = n == d ? "" : n;
  } else {
    w->name = n.empty() ? d : n;
    w->ident = Utf8Length(n) <= kWaypointIdentMaxChars ? n : "";
    // A differing <desc> not used as the name is kept as remarks, unless a <cmt> already filled
    // them.
    if (!d.empty() && d != w->name && w->remarks.empty()) w->remarks = Trim(p.desc);
  }
  if (w->name.empty()) return "the waypoint has no <name>";
  w->wptType = static_cast<int16_t>(TypeOfGpx(p.type, p.sym));
  if (std::string_view e = Trim(p.ele); !e.empty()) {
    double m = 0;
    // <ele> is metres, limited to 30000, and converted to whole feet with the same "-0" handling
    // as CUP.
    if (!Number(e, &m) || std::fabs(m) > 30000) return "<ele> " + Shown(e) + " is not a height in m";
    w->elevation = Printf("%.0f", m * kFeetPerMetre + 0.0);
    if (w->elevation == "-0") w->elevation = "0";
  }
  return Limits(*w);
}

// Quotes a CSV field when it needs it.
std::string CsvField(std::string_view s) {
  // Quoting is needed for commas, quotes, or leading or trailing blanks. Each quote inside is
  // doubled.
  if (s.find_first_of(",\"") == std::string_view::npos && Trim(s) == s) return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string OneLine(std::string_view s, bool* changed) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Each CR, LF or CR LF pair becomes one space. `changed` is only ever set, never cleared.
    if (s[i] == '\r' || s[i] == '\n') {
      *changed = true;
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Degrees(int32_t units) { return Printf("%.6f", units / kUnitsPerDegree); }

}  // namespace

WaypointFileKind WaypointFileKindOf(const std::filesystem::path& file) {
  // The extension is compared ignoring case. An unknown kind is parsed as CSV by
  // ParseWaypointFile.
  const std::string ext = ToUpperAscii(file.extension().string());
  if (ext == ".CSV") return WaypointFileKind::kCsv;
  if (ext == ".CUP") return WaypointFileKind::kCup;
  if (ext == ".GPX") return WaypointFileKind::kGpx;
  return WaypointFileKind::kUnknown;
}

bool ParseWaypointCup(std::string_view text, WaypointCsv* out, std::string* error) {
  *out = WaypointCsv{};
  CupColumns columns;
  bool first = true, tasks = false, anyRecord = false;
  std::vector<std::string> fields;
  std::string problem;
  ForEachTextLine(text, kMaxWaypointLineBytes, [&](int lineNo, std::string_view raw, bool tooLong) {
    // Every line after the "-----Related Tasks" marker is ignored.
    if (tasks) return;
    if (tooLong) {
      out->problems.push_back({lineNo, Printf("the line is longer than %zu bytes", kMaxWaypointLineBytes)});
      return;
    }
    if (Trim(raw).empty()) return;
    if (Trim(raw).starts_with("-----Related Tasks")) {
      tasks = true;
      return;
    }
    const std::string line = AsUtf8(raw);
    problem.clear();
    const bool split = SplitCsvLine(line, &fields, &problem);
    // Only the first non-blank line may be a header. If it is not, it is read as a record with the
    // default columns.
    if (first) {
      first = false;
      if (split && CupHeader(fields, &columns)) return;
    }
    anyRecord = true;
    CsvWaypoint row;
    row.line = lineNo;
    // When splitting failed, `problem` already holds SplitCsvLine's reason.
    if (split) problem = CupRow(fields, columns, &row.wpt);
    if (problem.empty())
      out->waypoints.push_back(std::move(row));
    else
      out->problems.push_back({lineNo, problem});
  });
  // Fails only when no non-blank line came before the end or the task marker. A file holding only
  // a header succeeds with no waypoints.
  if (!anyRecord && first) {
    *error = "the file is empty";
    return false;
  }
  return true;
}

bool ParseWaypointGpx(std::string_view text, WaypointCsv* out, std::string* error) {
  *out = WaypointCsv{};
  XmlReader xml(text);
  bool root = false;
  int depth = 0;        // elements open inside the current <wpt>, the <wpt> itself 1
  std::string* capture = nullptr;
  bool inExtensions = false;
  bool broken = false;
  GpxPoint point;
  for (XmlEvent e = xml.Next(); e.kind != XmlEvent::Kind::kDone; e = xml.Next()) {
    if (e.kind == XmlEvent::Kind::kError) {
      if (!root) {
        *error = Printf("line %d: %s; this is not a GPX file", e.line, e.text.c_str());
        return false;
      }
      out->problems.push_back({e.line, e.text + "; the rest of the file is not read"});
      broken = true;
      break;
    }
    if (!root) {
      if (e.kind == XmlEvent::Kind::kText && Trim(e.text).empty()) continue;
      if (e.kind != XmlEvent::Kind::kStart || e.name != "gpx") {
        *error = "the file does not start with a <gpx> element";
        return false;
      }
      root = true;
      continue;
    }
    if (depth == 0) {
      // A <wpt> opens wherever no waypoint is open. Other elements outside waypoints are skipped.
      if (e.kind == XmlEvent::Kind::kStart && e.name == "wpt") {
        point = GpxPoint{};
        point.line = e.line;
        if (const std::string* v = e.Attribute("lat")) point.latText = *v, point.hasLat = true;
        if (const std::string* v = e.Attribute("lon")) point.lonText = *v, point.hasLon = true;
        depth = 1;
        // A self-closing <wpt> resets the depth and falls through to be completed with its
        // attributes only.
        if (!e.selfClosing) continue;
        depth = 0;
      } else {
        continue;
      }
    } else if (e.kind == XmlEvent::Kind::kStart) {
      capture = nullptr;
      // Self-closing children are ignored and leave the depth unchanged.
      if (!e.selfClosing) {
        ++depth;
        if (depth == 2) {
          if (e.name == "name") capture = &point.name;
          else if (e.name == "desc") capture = &point.desc;
          else if (e.name == "ele") capture = &point.ele;
          else if (e.name == "type") capture = &point.type;
          else if (e.name == "sym") capture = &point.sym;
          else if (e.name == "cmt") capture = &point.cmt;
          // Clearing makes a repeated child replace the earlier text rather than add to it.
          if (capture) capture->clear();
        } else if (depth == 3 && e.name == "ident" && inExtensions) {
          capture = &point.ident;
          point.ident.clear();
          point.hasIdent = true;
        }
        // Each direct child of the <wpt> resets whether the reader is inside <extensions>.
        if (depth == 2) inExtensions = e.name == "extensions";
      }
      continue;
    } else if (e.kind == XmlEvent::Kind::kText) {
      // A text chunk that would take the field past this cap is dropped whole.
      if (capture && capture->size() + e.text.size() <= 4 * kWaypointRemarksMaxChars + 16)
        *capture += e.text;
      continue;
    } else if (e.kind == XmlEvent::Kind::kEnd) {
      capture = nullptr;
      // A closed child only lowers the depth. Reaching 0 means the <wpt> closed.
      if (--depth > 0) continue;
    }
    // The <wpt> is complete.
    CsvWaypoint row;
    row.line = point.line;
    if (std::string why = GpxRow(point, &row.wpt); why.empty())
      out->waypoints.push_back(std::move(row));
    else
      out->problems.push_back({point.line, why});
  }
  if (!root) {
    *error = "the file does not start with a <gpx> element";
    return false;
  }
  // A waypoint still open at the end is reported, unless a read error already stopped the reading.
  if (depth > 0 && !broken) out->problems.push_back({point.line, "the <wpt> is not closed"});
  return true;
}

bool ParseWaypointFile(WaypointFileKind kind, std::string_view text, WaypointCsv* out,
                       std::string* error) {
  switch (kind) {
    case WaypointFileKind::kCup: return ParseWaypointCup(text, out, error);
    case WaypointFileKind::kGpx: return ParseWaypointGpx(text, out, error);
    default: return ParseWaypointCsv(text, out, error);
  }
}

std::string WaypointsToCsv(const std::vector<Waypoint>& waypoints, size_t* flattened) {
  std::string out = std::string(kWaypointCsvHeader) + "\n";
  size_t changed = 0;
  for (const Waypoint& w : waypoints) {
    bool c = false;
    // The fields are written in the column order of kWaypointCsvHeader, with the type as its
    // number.
    const std::string fields[] = {w.name, w.ident, Degrees(w.lat), Degrees(w.lon),
                                  std::to_string(w.wptType), w.elevation, w.freq1, w.runway1,
                                  w.remarks};
    for (size_t i = 0; i < std::size(fields); ++i)
      out += (i ? "," : "") + CsvField(OneLine(fields[i], &c));
    out += "\n";
    // The count is of waypoints with at least one flattened field, not of fields.
    changed += c;
  }
  if (flattened) *flattened = changed;
  return out;
}

std::string WaypointsToGpx(const std::vector<Waypoint>& waypoints) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Glidex\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
      "     xmlns:gx=\"urn:glidex:waypoint\">\n";
  for (const Waypoint& w : waypoints) {
    out += "  <wpt lat=\"" + Degrees(w.lat) + "\" lon=\"" + Degrees(w.lon) + "\">\n";
    double feet = 0;
    // Only a numeric elevation within 100000 ft is written, as metres with three decimals.
    if (Number(w.elevation, &feet) && std::fabs(feet) <= 100000)
      out += Printf("    <ele>%.3f</ele>\n", feet / kFeetPerMetre);
    out += "    <name>" + XmlEscape(w.ident.empty() ? w.name : w.ident) + "</name>\n";
    if (!w.remarks.empty()) out += "    <cmt>" + XmlEscape(w.remarks) + "</cmt>\n";
    out += "    <desc>" + XmlEscape(w.name) + "</desc>\n";
    // No <type> is written when the type has no text.
    if (const char* t = WaypointTypeText(w.wptType); *t) out += "    <type>" + XmlEscape(t) + "</type>\n";
    // The ident exactly, empty or not, so that the file reads back unchanged.
    out += "    <extensions><gx:ident>" + XmlEscape(w.ident) + "</gx:ident></extensions>\n";
    out += "  </wpt>\n";
  }
  return out + "</gpx>\n";
}

bool ReadNavDatabase(const DeviceRoot& root, Messages& messages, std::string_view name,
                     std::vector<Waypoint>* waypoints) {
  // Cleared first, so a database that fails to open leaves an empty list.
  waypoints->clear();
  MountedNavDb nav(root, messages, name, kWaypointNameProp);
  if (!nav.Valid()) return false;
  // `w` is reset each turn so no field of one record carries into the next.
  for (Waypoint w; ReadNextWaypoint(nav.Db(), &w) != 0; w = Waypoint{}) waypoints->push_back(w);
  return true;
}

}  // namespace glidex
