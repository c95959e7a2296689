#include "gps/gps_fix.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace glidex {
namespace {

// Whole degrees of a coordinate in position units, truncated toward zero and
// made non-negative. Kept as a double and printed with %.0f rather than %d so
// that an absurd but finite coordinate cannot overflow an int.
double WholeDegrees(double units) { return std::fabs(std::trunc(units * 0.00016666666666666666)); }

// Minutes of a coordinate: the remainder modulo one degree (6000 units) in
// arc-minutes, made non-negative.
// std::fmod(units, 6000.0), sign of `units` included, without the library
// call for coordinates on the globe: below 2^52 in magnitude every step is
// exact (an integer multiple of 6000 taken from a double whose last place is
// at most 1 leaves a difference the double holds exactly), and the quotient's
// rounding is put right by one degree either way.
double RemainderOfDegree(double units) {
  const double size = std::fabs(units);
  if (!(size < 4503599627370496.0)) return std::fmod(units, 6000.0);
  double rest = size - std::trunc(size / 6000.0) * 6000.0;
  if (rest < 0) rest += 6000.0;
  if (rest >= 6000.0) rest -= 6000.0;
  return units < 0 ? -rest : rest;
}

double Minutes(double units) { return std::fabs(RemainderOfDegree(units) * 0.01); }

// Whole degrees at or above this take printf's path (an absurd coordinate).
constexpr double kFastDegreesLimit = 1e6;

char* Append(char* out, std::string_view text) {
  for (char c : text) *out++ = c;
  return out;
}

// Whole degrees below kFastDegreesLimit as "%0<width>.0f" writes them, then
// the degree sign.
char* AppendDegrees(char* out, double degrees, int width) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(degrees)).ptr;
  for (int pad = width - static_cast<int>(end - digits); pad > 0; --pad) *out++ = '0';
  out = Append(out, std::string_view(digits, static_cast<size_t>(end - digits)));
  return Append(out, "\u00B0");
}

// Minutes in [0, 60) as "%06.3f" writes them.
char* AppendMinutes(char* out, double minutes) {
  // Thousandths: the product is within 4e-12 of the exact one, so unless it
  // lies that near a half its nearest integer is the one printf rounds to.
  const double scaled = minutes * 1000.0;
  const double nearest = std::floor(scaled + 0.5);
  if (std::fabs(std::fabs(scaled - nearest) - 0.5) > 1e-6 && nearest <= 60000) {
    const auto thousandths = static_cast<uint32_t>(nearest);
    const uint32_t whole = thousandths / 1000, fraction = thousandths % 1000;
    *out++ = static_cast<char>('0' + whole / 10);
    *out++ = static_cast<char>('0' + whole % 10);
    *out++ = '.';
    *out++ = static_cast<char>('0' + fraction / 100);
    *out++ = static_cast<char>('0' + fraction / 10 % 10);
    *out++ = static_cast<char>('0' + fraction % 10);
    return out;
  }
  char digits[FixedCapacity(3)];
  const char* end = FormatFixed(digits, minutes, 3);
  for (int pad = 6 - static_cast<int>(end - digits); pad > 0; --pad) *out++ = '0';
  return Append(out, std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace

void FormatFixPosition(GpsFix& fix) {
  const double lat = fix.latitude;
  const double lon = fix.longitude;
  if (!std::isfinite(lat) || !std::isfinite(lon)) {
    fix.positionText.clear();
    return;
  }
  const double latDegrees = WholeDegrees(lat), lonDegrees = WholeDegrees(lon);
  if (latDegrees >= kFastDegreesLimit || lonDegrees >= kFastDegreesLimit) {
    // Absurd coordinates, whose degrees alone overflow the text: printf's
    // long form, then cut.
    const std::string text = Printf("  %s%02.0f\u00B0%06.3f %s%03.0f\u00B0%06.3f ", lat >= 0 ? "N" : "S",
                                    latDegrees, Minutes(lat), lon >= 0 ? "E" : "W", lonDegrees, Minutes(lon));
    fix.positionText.assign(Utf8PrefixView(text, kMaxPositionTextChars));
    return;
  }
  // The same text built in place: this runs for every sentence received.
  char text[64];
  char* out = text;
  out = Append(out, lat >= 0 ? "  N" : "  S");
  out = AppendDegrees(out, latDegrees, 2);
  out = AppendMinutes(out, Minutes(lat));
  out = Append(out, lon >= 0 ? " E" : " W");
  out = AppendDegrees(out, lonDegrees, 3);
  out = AppendMinutes(out, Minutes(lon));
  *out++ = ' ';
  // Two degree signs of two bytes each; every other character is one byte.
  const std::string_view built(text, static_cast<size_t>(out - text));
  fix.positionText.assign(built.size() - 2 <= kMaxPositionTextChars ? built
                                                                     : Utf8PrefixView(built, kMaxPositionTextChars));
}

}  // namespace glidex
