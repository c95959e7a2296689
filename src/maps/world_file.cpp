/*
 * Reads georeferencing from world files and from .map reference points, and reads pixel sizes from
 * BMP, PNG and JPEG headers. Both readers reduce their input to a north-up scale and the centre of
 * the top-left pixel. They then hand these to MakeGeoref, which places the reference points at the
 * image corners and applies the same range, derivation and CheckGeoref tests to both. Each failure
 * returns false with a readable reason in *why.
 */
#include "maps/world_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "maps/map_georef.h"
#include "platform/text.h"

namespace glidex {
namespace {

// Bounds each side, both for header sizes and for sizes passed to MakeGeoref.
constexpr int kMaxImageSide = 1000000;

uint32_t Be16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t Be32(const unsigned char* p) { return (Be16(p) << 16) | Be16(p + 2); }
// Little-endian: the bytes {0x34, 0x12} give 0x1234.
uint32_t Le16(const unsigned char* p) { return (uint32_t{p[1]} << 8) | p[0]; }
uint32_t Le32(const unsigned char* p) { return (Le16(p + 2) << 16) | Le16(p); }

bool SizeOk(int64_t w, int64_t h, int* width, int* height, std::string* why) {
  // Zero, negative (such as a bottom-up BMP height not yet made positive) or oversized sides are
  // refused.
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) {
    *why = "the picture's size in its header is not usable";
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool JpegSize(std::ifstream& in, int* width, int* height, std::string* why) {
  // Skips the two start-of-image bytes that ReadImageSize already matched.
  in.seekg(2);
  // The segment cap bounds the walk through a damaged file.
  for (int segments = 0; segments < 100000; ++segments) {
    int c = in.get();
    if (c != 0xFF) break;
    while (c == 0xFF) c = in.get();
    if (c == EOF) break;
    // These markers stand alone, with no length field.
    if (c == 0xD8 || c == 0x01 || (c >= 0xD0 && c <= 0xD7)) continue;  // no length
    if (c == 0xD9 || c == 0xDA) break;  // end of image, start of scan: no frame header before
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) break;
    const uint32_t n = Be16(len);
    // The length counts its own two bytes, so anything below 2 is damaged.
    if (n < 2) break;
    // Frame headers are markers C0 to CF, except C4, C8 and CC, which are other markers.
    if (c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC) {
      unsigned char sof[5];
      if (!in.read(reinterpret_cast<char*>(sof), 5)) break;
      // A frame header holds the precision byte, then the height, then the width, each as 16 bits.
      return SizeOk(Be16(sof + 3), Be16(sof + 1), width, height, why);
    }
    // Skips the segment body: n minus the two length bytes already read.
    in.seekg(n - 2, std::ios::cur);
  }
  *why = "the JPEG file has no readable frame header";
  return false;
}

// Reads a number that uses all of `s` (exponents allowed); false otherwise.
bool FullNumber(std::string_view s, double* out) {
  size_t used = 0;
  const double v = ReadLeadingDouble(s, &used);
  // Trailing text is refused: "1.5x" uses 3 of 4 characters. Infinities and NaN are refused too.
  if (s.empty() || used != s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view line, char sep) {
  std::vector<std::string_view> out;
  for (size_t pos = 0;;) {
    const size_t next = line.find(sep, pos);
    // Empty fields are kept, so "a,,b" gives "a", "", "b" and field positions stay fixed.
    out.push_back(Trim(line.substr(pos, next == std::string_view::npos ? next : next - pos)));
    // Stops after 65 fields, which bounds the work on a very long line.
    if (next == std::string_view::npos || out.size() > 64) return out;
    pos = next + 1;
  }
}

// A north-up calibration from the world file's terms: `a` degrees of
// longitude per pixel column, `e` of latitude per row (negative), `c`/`f`
// the longitude/latitude of the top-left pixel's centre.
bool MakeGeoref(double a, double e, double c, double f, int width, int height, MapGeoref* georef,
                std::string* why) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
    *why = "the chart's size is not known";
    return false;
  }
  // Written as negations so that NaN slopes are refused as well.
  if (!(a > 0) || !(e < 0)) {
    *why = "the chart is not north-up (degrees per pixel must grow to the east and shrink downwards)";
    return false;
  }
  MapGeoref g;
  g.neX = width, g.neY = 0;
  g.swX = 0, g.swY = height;
  // Worked example: a = 0.001, e = -0.001, c = 10.0005, f = 50.9995, 1000 x 1000. This gives neLon
  // = 10.0005 + 999.5·0.001 = 11.0, neLat = 51.0, swLon = 10.0 and swLat = 50.9995 − 0.9995 =
  // 50.0, the outer pixel edges.
  g.neLon = c + (width - 0.5) * a;
  g.neLat = f - 0.5 * e;
  g.swLon = c - 0.5 * a;
  g.swLat = f + (height - 0.5) * e;
  if (!(g.neLat <= 90 && g.swLat >= -90 && g.swLon >= -360 && g.neLon <= 360)) {
    *why = "its coordinates are not degrees of latitude and longitude (WGS 84)";
    return false;
  }
  // Any failure to derive the remaining values refuses the chart.
  if (!ComputeDerivedValues(&g, width, height)) {
    *why = "its values give no usable calibration";
    return false;
  }
  if (GeorefFault fault = CheckGeoref(g); fault != GeorefFault::kNone) {
    *why = std::string(GeorefFaultText(fault));
    return false;
  }
  *georef = g;
  return true;
}

}  // namespace

bool ReadImageSize(const std::filesystem::path& file, int* width, int* height, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *why = "the picture cannot be opened";
    return false;
  }
  unsigned char h[26] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const std::streamsize got = in.gcount();
  // Clears the failure left by a short read, so JpegSize can still seek.
  in.clear();
  if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    // The size of the BMP info header picks the layout. Size 12 holds 16-bit sides at offsets 18
    // and 20; larger headers hold signed 32-bit sides at 18 and 22.
    const uint32_t header = Le32(h + 14);
    if (header == 12) return SizeOk(Le16(h + 18), Le16(h + 20), width, height, why);
    const int64_t w = static_cast<int32_t>(Le32(h + 18));
    const int64_t hh = static_cast<int32_t>(Le32(h + 22));
    // A negative height marks a top-down bitmap, so only its magnitude is the height.
    return SizeOk(w, hh < 0 ? -hh : hh, width, height, why);
  }
  // After the PNG signature, the first chunk must be IHDR, whose width and height follow at
  // offsets 16 and 20.
  if (got >= 24 && std::string_view(reinterpret_cast<char*>(h), 8) == "\x89PNG\r\n\x1a\n" &&
      std::string_view(reinterpret_cast<char*>(h + 12), 4) == "IHDR")
    return SizeOk(Be32(h + 16), Be32(h + 20), width, height, why);
  // A JPEG begins with start-of-image followed by another marker's 0xFF.
  if (got >= 3 && h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF) return JpegSize(in, width, height, why);
  *why = "the picture is not BMP, PNG or JPEG";
  return false;
}

bool GeorefFromWorldFile(std::string_view text, int width, int height, MapGeoref* georef,
                         std::string* why) {
  double v[6];
  size_t n = 0;
  size_t pos = 0;
  // Numbers are split on any whitespace, so several numbers on one line are also accepted.
  while (pos < text.size()) {
    while (pos < text.size() && std::string_view(" \t\r\n").find(text[pos]) != std::string_view::npos)
      ++pos;
    if (pos >= text.size()) break;
    size_t end = pos;
    while (end < text.size() && std::string_view(" \t\r\n").find(text[end]) == std::string_view::npos)
      ++end;
    // A seventh number, a token over 64 characters or a non-number refuses the file. The min keeps
    // the parsed slice short even for a long token.
    if (n == 6 || !FullNumber(text.substr(pos, std::min<size_t>(end - pos, 64)), &v[n]) ||
        end - pos > 64) {
      *why = "a world file holds six numbers, one a line";
      return false;
    }
    ++n;
    pos = end;
  }
  if (n != 6) {
    *why = "a world file holds six numbers, one a line";
    return false;
  }
  // World-file order is A, D, B, E, C, F, so the rotation terms sit at positions 1 and 2.
  const double a = v[0], d = v[1], b = v[2], e = v[3], c = v[4], f = v[5];
  // Rotation is judged relative to the scale: with a = 0.001, |b| may be at most 1e-12.
  if (std::fabs(b) > 1e-9 * std::fabs(a) || std::fabs(d) > 1e-9 * std::fabs(e)) {
    *why = "the world file is rotated (lines 2 and 3 are not 0); only north-up charts can be registered";
    return false;
  }
  return MakeGeoref(a, e, c, f, width, height, georef, why);
}

bool GeorefFromMapFile(std::string_view text, int width, int height, MapGeoref* georef,
                       std::string* why) {
  struct Point {
    double x, y, lat, lon;
  };
  std::vector<Point> points;
  int lineNo = 0;
  size_t pos = 0;
  // The line cap and the 4096-character cut bound the work on large or odd input.
  while (pos < text.size() && lineNo < 10000) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, std::min<size_t>(end - pos, 4096)));
    pos = end + 1;
    ++lineNo;
    // The first line must name the format before anything else is read.
    if (lineNo == 1 && !line.starts_with("OziExplorer Map Data File")) {
      *why = "it is not a .map file (its first line names its format)";
      return false;
    }
    const std::vector<std::string_view> f = Split(line, ',');
    if (lineNo == 5) {
      const std::string datum = ToUpperAscii(f[0]);
      if (datum != "WGS 84" && datum != "WGS84") {
        *why = "its datum is " + std::string(f[0]) + ", not WGS 84";
        return false;
      }
    }
    // A valid IWH size overrides the width and height passed in; an unusable one leaves them as
    // given.
    if (f.size() >= 4 && f[0] == "IWH") {
      double w = 0, h = 0;
      if (FullNumber(f[2], &w) && FullNumber(f[3], &h) && w >= 1 && h >= 1 && w <= kMaxImageSide &&
          h <= kMaxImageSide) {
        width = static_cast<int>(w);
        height = static_cast<int>(h);
      }
    }
    // Point lines with an empty X field, which are unused slots, are skipped rather than refused.
    if (f.size() < 12 || !f[0].starts_with("Point") || f[2].empty()) continue;
    Point p;
    double latD = 0, latM = 0, lonD = 0, lonM = 0;
    // The fields are X at 2, Y at 3, latitude degrees and minutes at 6 and 7 with N/S at 8, and
    // longitude at 9 and 10 with E/W at 11.
    if (!FullNumber(f[2], &p.x) || !FullNumber(f[3], &p.y) || !FullNumber(f[6], &latD) ||
        !FullNumber(f[7], &latM) || !FullNumber(f[9], &lonD) || !FullNumber(f[10], &lonM) ||
        latD < 0 || latM < 0 || latM >= 60 || lonD < 0 || lonM < 0 || lonM >= 60 ||
        (f[8] != "N" && f[8] != "S") || (f[11] != "E" && f[11] != "W")) {
      *why = "line " + std::to_string(lineNo) + " is not a usable reference point";
      return false;
    }
    // "47", "30.0", "S" gives −47.5.
    p.lat = (latD + latM / 60) * (f[8] == "S" ? -1 : 1);
    p.lon = (lonD + lonM / 60) * (f[11] == "W" ? -1 : 1);
    if (std::fabs(p.lat) > 90 || std::fabs(p.lon) > 180) {
      *why = "line " + std::to_string(lineNo) + " places a point off the globe";
      return false;
    }
    p.x += 0.5;  // the point is at its pixel's centre
    p.y += 0.5;
    points.push_back(p);
  }
  if (points.size() < 2) {
    *why = "a .map file needs two or more reference points";
    return false;
  }
  // Least-squares lines lon = lon0 + a·x and lat = lat0 + e·y.
  auto fit = [&](auto px, auto pv, double* slope, double* at0) {
    double mx = 0, mv = 0;
    for (const Point& p : points) mx += px(p), mv += pv(p);
    mx /= points.size(), mv /= points.size();
    double sxx = 0, sxv = 0;
    for (const Point& p : points) sxx += (px(p) - mx) * (px(p) - mx), sxv += (px(p) - mx) * (pv(p) - mv);
    if (!(sxx > 0)) return false;
    *slope = sxv / sxx;
    *at0 = mv - *slope * mx;
    return std::isfinite(*slope) && std::isfinite(*at0);
  };
  double a = 0, lon0 = 0, e = 0, lat0 = 0;
  if (!fit([](const Point& p) { return p.x; }, [](const Point& p) { return p.lon; }, &a, &lon0) ||
      !fit([](const Point& p) { return p.y; }, [](const Point& p) { return p.lat; }, &e, &lat0)) {
    *why = "its reference points share a pixel column or row";
    return false;
  }
  // Residuals are checked only for a north-up fit; any other fit is refused by MakeGeoref.
  if (a > 0 && e < 0) {
    // For a 1000-pixel-wide chart the tolerance is 5 pixels: 0.5 % of 1000, which is more than 2.
    const double tolerance = std::max({2.0, 0.005 * width, 0.005 * height});
    for (size_t i = 0; i < points.size(); ++i) {
      // The pixel column the fit predicts for this point, minus its actual column.
      const double dx = (points[i].lon - lon0) / a - points[i].x;
      const double dy = (points[i].lat - lat0) / e - points[i].y;
      if (std::fabs(dx) > tolerance || std::fabs(dy) > tolerance) {
        *why = Printf("reference point %zu lies %.0f pixels from a north-up fit: the chart is rotated "
                      "or not in latitude and longitude",
                      i + 1, std::max(std::fabs(dx), std::fabs(dy)));
        return false;
      }
    }
  }
  // lon0 and lat0 are the values at the left and top edges (x, y = 0). Half a pixel's step moves
  // them to the centre of the top-left pixel, which MakeGeoref expects.
  return MakeGeoref(a, e, lon0 + 0.5 * a, lat0 + 0.5 * e, width, height, georef, why);
}

std::vector<std::string> GeorefFileCandidates(std::string_view bitmapPath) {
  const size_t slash = bitmapPath.find_last_of("/\\");
  const size_t dot = bitmapPath.rfind('.');
  // A dot only in a folder name, or no dot at all, gives no candidates, not even the .map file.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  // The stem keeps its dot, so "chart.bmp" gives "chart.".
  const std::string stem(bitmapPath.substr(0, dot + 1));
  const std::string ext = ToUpperAscii(bitmapPath.substr(dot + 1));
  std::vector<std::string> out;
  // Any other extension gets only the .map candidate.
  if (ext == "BMP") out.push_back(stem + "bpw");
  else if (ext == "PNG") out.push_back(stem + "pgw");
  else if (ext == "JPG" || ext == "JPEG") out.push_back(stem + "jgw");
  else if (ext == "TIF" || ext == "TIFF") out.push_back(stem + "tfw");
  out.push_back(stem + "map");
  return out;
}

}  // namespace glidex
