// Text helpers shared by the core: reading numbers the way the C library's
// string-to-number conversions do (but never yielding an infinity or a
// not-a-number), printf-style formatting into strings, and UTF-8 length limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glidex {

// The longest leading decimal number of `s`: optional white space, an optional
// sign, digits with an optional point and fraction, an optional exponent.
// Returns 0 when there is none, and also when the number does not fit in a
// finite double. `used`, when given, receives the number of bytes consumed
// (0 when no number was read).
double ReadLeadingDouble(std::string_view s, size_t* used = nullptr);

// The longest leading decimal integer (white space, sign, digits), clamped to
// the 32-bit range as the device's 32-bit long conversion did; 0 when none.
int32_t ReadLeadingInt32(std::string_view s, size_t* used = nullptr);

// printf into a std::string. Numbers always use "." as the decimal point.
std::string Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Room FormatFixed needs for `precision` decimals: a sign, the 309 integer
// digits of the largest double, the point, the decimals.
constexpr size_t FixedCapacity(int precision) { return 311 + static_cast<size_t>(precision); }

// Writes `value` exactly as printf's "%.<precision>f" writes it in the C locale
// (correctly rounded, an exact tie to even, "-" on a negative zero, "inf" and
// "nan" spelled the same), without allocating; returns the end of the text.
// For the hot paths that print a number per GPS sentence.
//   out: room for FixedCapacity(precision) bytes; no terminator is written.
//   precision: 0 to 17 decimals.
char* FormatFixed(char* out, double value, int precision);

// `value` formatted with `fmt` (one double conversion), or `fallback` when it
// is not finite, so that no "nan" or "inf" ever reaches the pilot.
std::string PrintfFinite(const char* fmt, double value, std::string_view fallback = "");

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view s);

// True when `s` is made of UTF-8 sequences: ASCII bytes, and lead bytes
// 0xC2..0xF4 each followed by the continuation bytes it announces.
bool IsUtf8(std::string_view s);
// Number of code points in a UTF-8 string.
size_t Utf8Length(std::string_view s);
// The first `maxChars` code points of `s` (the whole string if shorter); never
// splits a multi-byte sequence.
std::string Utf8Prefix(std::string_view s, size_t maxChars);
// The same prefix as a view into `s`.
std::string_view Utf8PrefixView(std::string_view s, size_t maxChars);
// The longest prefix of `s` that is at most `maxBytes` bytes and ends on a
// code point boundary.
std::string_view Utf8PrefixBytes(std::string_view s, size_t maxBytes);

}  // namespace glidex
