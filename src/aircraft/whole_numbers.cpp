/*
 * Whole-number conversions that saturate instead of overflowing. A double is first truncated into
 * the 64-bit range, then clamped to 32 bits, and ReadDigitsUint32 reads leading digits with the
 * same kind of cap.
 */
#include "aircraft/whole_numbers.h"

#include <cmath>
#include <limits>

#include "platform/text.h"

namespace glidex {
inline namespace whole_numbers {

int64_t TruncToInt64(double x) {
  if (std::isnan(x)) return 0;
  // 2^63 is exactly representable; anything at or beyond it is held.
  if (x >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  // The bounds checked above keep x inside the range where this cast is defined.
  return static_cast<int64_t>(x);
}

int32_t TruncToInt32(double x) { return ClampToInt32(TruncToInt64(x)); }

// For example, 2.5 gives trunc(3.0) = 3, but -2.5 gives trunc(-2.0) = -2.
int32_t RoundHalfUpInt32(double x) { return TruncToInt32(x + 0.5); }

int32_t ClampToInt32(int64_t x) {
  if (x > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (x < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

uint32_t ReadDigitsUint32(std::string_view text) {
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    // Checking after each digit keeps v below 10 * 2^32 + 9, well inside 64 bits.
    if (v > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(v);
}

}  // namespace whole_numbers
}  // namespace glidex
