// Number conversions for loading and fuel figures: truncation and
// half-up rounding that never overflow (a value beyond the integer range is
// held at its end, a not-a-number becomes 0), and the digits-only reading of
// the fuel entry fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glidex {
// An own namespace: the maps keep a TruncToInt32 of their own, which reads an
// infinity as 0, and both go into one program.
inline namespace whole_numbers {

// x truncated towards zero, held within the 64-bit range.
//   x: any value; not-a-number gives 0.
int64_t TruncToInt64(double x);
// x truncated towards zero, held within the signed 32-bit range.
//   x: any value; not-a-number gives 0.
int32_t TruncToInt32(double x);
// trunc(x + 0.5), held within the signed 32-bit range: half up for the
// non-negative quantities it is used on.
//   x: any value; not-a-number gives 0.
int32_t RoundHalfUpInt32(double x);
// x held within the signed 32-bit range.
//   x: any 64-bit value.
int32_t ClampToInt32(int64_t x);

// The leading decimal digits of `text` as an unsigned 32-bit number, held at
// 4294967295; 0 for an empty text or one that does not start with a digit.
//   text: the field's text, UTF-8, any length.
uint32_t ReadDigitsUint32(std::string_view text);


}  // namespace whole_numbers
}  // namespace glidex
