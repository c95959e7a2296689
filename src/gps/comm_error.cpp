/*
 * Formats the communications-error report and supplies ByteSource's default read-failure text.
 */
#include "gps/comm_error.h"

#include "gps/byte_source.h"
#include "platform/text.h"

namespace glidex {

std::string FormatCommError(int errorNumber, std::string_view text) {
  // For example, (19, "x") gives "Communications Error 19 \r\nx"; the precision argument bounds
  // the view, so it needs no terminator.
  return Printf("Communications Error %d \r\n%.*s", errorNumber, static_cast<int>(text.size()),
                text.data());
}

std::string ByteSource::ReadFailureText() const { return kReadingCommsPort; }

}  // namespace glidex
