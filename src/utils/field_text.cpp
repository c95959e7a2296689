/*
 * Thin readers over the platform's number parsing, plus the shared check that a field holds a
 * whole number from 0 to its limit.
 */
#include "utils/field_text.h"

#include <cmath>

#include "platform/text.h"

namespace glidex {

double ReadFieldDouble(std::string_view text, size_t maxChars) {
  return ReadLeadingDouble(Utf8Prefix(text, maxChars));
}

int32_t ReadFieldInt(std::string_view text) { return ReadLeadingInt32(text); }

bool CheckFieldLimit(std::string* fieldText, int32_t limit, Messages& messages) {
  const int32_t value = ReadFieldInt(*fieldText);
  if (value >= 0 && value <= limit) return true;
  messages.Error(Printf("Max %d", limit));
  *fieldText = Printf("%d", limit);
  return false;
}

}  // namespace glidex
