// Reading and writing the texts of the calculator dialogs' fields: numbers are
// read the way the C library's decimal conversion reads them (an empty or
// non-numeric field is 0), results are printed with a fixed format, and the
// one range check that several dialogs share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages.h"

namespace glidex {

// Shown in place of a result that cannot be computed (a wind stronger than
// the airspeed, a temperature at or below absolute zero, a number too large
// to hold): the calculators never show an infinity or a not-a-number.
inline constexpr char kNoSolutionText[] = "no solution";

// The leading decimal number of the first `maxChars` characters of a field.
//   text: the field as typed, UTF-8.
//   maxChars: how many characters (code points) of it are read, >= 0; the
//     dialogs read 9 or 14.
// Returns 0 when the field is empty or starts with no number; never an
// infinity or a not-a-number.
double ReadFieldDouble(std::string_view text, size_t maxChars);

// The leading whole number of a field, clamped to the 32-bit range.
//   text: the field as typed, UTF-8.
// Returns 0 when the field is empty or starts with no number.
int32_t ReadFieldInt(std::string_view text);


// The check made when a limited field loses the focus. The field is read as
// a whole number and compared with `limit` without sign, so that a negative
// number fails as well as one above the limit. On failure shows "Max %d" with
// the limit (no caption), sets the field to the limit and returns false; the
// dialog then gives the field the focus back.
//   fieldText: the field's text; rewritten to the limit ("%d") on failure.
//   limit: the largest value allowed, 0 to 2147483647.
//   messages: where the failure is shown.
bool CheckFieldLimit(std::string* fieldText, int32_t limit, Messages& messages);

}  // namespace glidex
