/*
 * Writes each message as one stderr line, turning carriage returns into spaces, and answers
 * questions with the answer fixed at construction.
 */
#include "platform/messages.h"

#include <cstdio>

namespace glidex {

bool ConsoleMessages::Show(MsgKind kind, std::string_view caption, std::string_view text) {
  std::string line;
  if (!caption.empty()) line.append(caption).append(": ");
  for (char c : text) line.push_back(c == '\r' ? ' ' : c);
  std::fprintf(stderr, "%s\n", line.c_str());
  return kind == MsgKind::Question ? answer_ : true;
}

}  // namespace glidex
