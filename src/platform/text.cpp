/*
 * Parses leading numbers from text without ever returning an infinity or a not-a-number, formats
 * into std::string through vsnprintf and std::to_chars, folds ASCII case, and checks, counts and
 * truncates UTF-8. ReadLeadingDouble takes an exact fast path for short plain decimals and hands
 * everything else to std::from_chars, while ReadLeadingInt32 saturates instead of wrapping. The
 * UTF-8 length and prefix helpers look only at the top two bits of each byte, so they count and
 * cut at lead bytes without validating; IsUtf8 is the separate check.
 */
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace glidex {
namespace {

// Space, tab, newline, vertical tab, form feed and carriage return (0x09 to 0x0D), matched without
// a locale lookup.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ReadLeadingDouble(std::string_view s, size_t* used) {
  // Cleared first so that every early return reports zero bytes consumed.
  if (used) *used = 0;
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  // The sign is taken here because from_chars is later given only the text after it, and
  // from_chars rejects a leading '+'.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  size_t numberStart = i;
  size_t digits = 0;
  size_t decimals = 0;
  // The digits as an integer while they fit (19 digits always do).
  uint64_t mantissa = 0;
  while (i < s.size() && IsDigit(s[i])) {
    // Digits past the nineteenth still advance i and digits, but mantissa stops growing, so it
    // cannot overflow uint64 (nineteen nines is below 2^64). A digit count above 19 also rules out
    // the fast path.
    if (digits < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - '0');
    ++i, ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (digits < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - '0');
      ++i, ++digits, ++decimals;
    }
  }
  // No digit at all, as in "-", "." or "e5", means no number: 0 with used left at 0.
  if (digits == 0) return 0.0;
  size_t end = i;
  bool exponent = false;
  // An exponent counts only when a digit follows it; for "2e" or "2e+" end stays just after the
  // "2" and the 'e' is left unread.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (k < s.size() && IsDigit(s[k])) {
      while (k < s.size() && IsDigit(s[k])) ++k;
      end = k;
      exponent = true;
    }
  }
  // The common short decimal (a GPS field): an integer below 2^53 divided by
  // an exact power of ten is one correctly rounded division, the same double
  // the full conversion below finds.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Example: "47.1234" gives mantissa 471234 and decimals 4, so 471234 / 1e4 is a single rounding.
  // 1e22 is the largest power of ten a double holds exactly, which is why decimals is capped at
  // 22.
  if (!exponent && digits <= 19 && mantissa <= (uint64_t{1} << 53) && decimals <= 22) {
    if (used) *used = end;
    double value = static_cast<double>(mantissa);
    if (decimals > 0) value /= kPowersOfTen[decimals];
    return negative ? -value : value;
  }
  double value = 0.0;
  // Out of range either way reads as 0: an underflow is 0 to double precision
  // and an overflow would be an infinity, which no caller may see.
  auto result = std::from_chars(s.data() + numberStart, s.data() + end, value,
                                std::chars_format::general);
  // Example: "1e400" is out of range, so it reads as 0 with used 0.
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  if (used) *used = end;
  // The sign is applied last, so "-0" or "-0.0" yields a negative zero on either path.
  return negative ? -value : value;
}

int32_t ReadLeadingInt32(std::string_view s, size_t* used) {
  if (used) *used = 0;
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // A sign with no digit after it is not a number: 0, and used stays 0.
  if (i >= s.size() || !IsDigit(s[i])) return 0;
  int64_t v = 0;
  bool overflow = false;
  while (i < s.size() && IsDigit(s[i])) {
    if (!overflow) {
      v = v * 10 + (s[i] - '0');
      // Accumulation stops once v passes 2^32, far above the int32 range, so the int64 never
      // overflows however many digits follow; the loop still consumes them, so used covers the
      // whole digit run.
      if (v > int64_t{1} << 32) overflow = true;
    }
    ++i;
  }
  if (used) *used = i;
  if (negative) v = -v;
  // Example: "-2147483649" leaves v at -2147483649 without the overflow flag, so it passes this
  // test and is clamped by the next line; "99999999999" sets the flag and gives INT32_MAX.
  if (overflow || v > std::numeric_limits<int32_t>::max())
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

std::string Printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char buf[256];
  va_list copy;
  // A copy is needed because the first vsnprintf consumes the list, and the second pass below must
  // start from the first argument again.
  va_copy(copy, ap);
  int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
  va_end(copy);
  std::string out;
  // A negative count is a formatting error, which gives an empty string.
  if (n < 0) {
    va_end(ap);
    return out;
  }
  if (static_cast<size_t>(n) < sizeof buf) {
    out.assign(buf, static_cast<size_t>(n));
  } else {
    // One extra byte for the terminator that vsnprintf always writes; it is trimmed off
    // afterwards. Example: a 300-character result is first measured, then written into 301 bytes
    // and cut back to 300.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap);
  return out;
}

// Returns one past the last character written; FixedCapacity(precision) bytes after out are given
// to to_chars as its end bound.
char* FormatFixed(char* out, double value, int precision) {
  // std::to_chars with a precision rounds the exact binary value as glibc's
  // printf does; the capacity covers the longest double.
  return std::to_chars(out, out + FixedCapacity(precision), value, std::chars_format::fixed, precision)
      .ptr;
}

std::string PrintfFinite(const char* fmt, double value, std::string_view fallback) {
  // Non-finite values never reach vsnprintf. The diagnostic is silenced below because fmt is not a
  // literal, so the caller must supply exactly one double conversion.
  if (!std::isfinite(value)) return std::string(fallback);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  return Printf(fmt, value);
#pragma GCC diagnostic pop
}

// Only 'a' to 'z' are folded, by subtracting 32 ('a' 0x61 becomes 'A' 0x41); every other byte,
// UTF-8 included, must match exactly.
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Uses the same ASCII-only folding on a copy of the text.
std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    // Lead bytes C2..DF start two-byte sequences, E0..EF three-byte and F0..F4 four-byte ones. A
    // byte 80..C1 (a continuation byte, or a lead byte for an overlong form) or F5..FF at this
    // position fails.
    if (c >= 0xC2 && c <= 0xDF)
      extra = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      extra = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      extra = 3;
    else if (c >= 0x80)
      return false;
    // Too few bytes are left for the announced sequence, as with a lone C3 at the end.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Counts each byte that is not a continuation byte (10xxxxxx); in valid UTF-8 that is one per code
// point.
size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view Utf8PrefixView(std::string_view s, size_t maxChars) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Cuts at the lead byte of code point maxChars + 1. Example: "héllo" with 2 gives "hé", and
      // 0 gives an empty view when the text starts with a lead byte.
      if (n == maxChars) return s.substr(0, i);
      ++n;
    }
  }
  return s;
}

std::string Utf8Prefix(std::string_view s, size_t maxChars) { return std::string(Utf8PrefixView(s, maxChars)); }

std::string_view Utf8PrefixBytes(std::string_view s, size_t maxBytes) {
  if (s.size() <= maxBytes) return s;
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut);
}

}  // namespace glidex
