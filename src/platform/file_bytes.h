// Reading a whole file with a size bound, and replacing a file's content so
// that a reader never sees half of it: the bytes go to a ".part" file beside
// it, which is renamed over the target only once fully written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace glidex {

// The largest file the importers read, bytes.
inline constexpr size_t kMaxImportFileBytes = 64u * 1024u * 1024u;

// A line of an imported file that was skipped, and why.
struct LineProblem {
  int line = 0;        // 1-based line of the file
  std::string reason;  // e.g. "latitude 91.5 is out of range (-90 to 90)"
};

// Hands each line of `text` to `onLine` with its 1-based number: the bytes
// before a line feed (or the end of the text), one carriage return before
// the line feed removed. A leading UTF-8 byte-order mark is skipped. A line
// longer than `maxLineBytes` is handed on as empty with `tooLong` set.
void ForEachTextLine(std::string_view text, size_t maxLineBytes,
                     const std::function<void(int line, std::string_view bytes, bool tooLong)>& onLine);

// Reads the whole of `file` into `bytes`. False, with the reason in `error`,
// when it is not a regular file, cannot be read, or is larger than
// `maxBytes` (nothing is then read).
bool ReadBoundedFile(const std::filesystem::path& file, size_t maxBytes, std::string* bytes,
                   std::string* error);

// Writes `bytes` to `file` through "<file>.part" and a rename, creating the
// folder when missing. False, with the reason in `error`, when any step
// fails; the target then keeps its earlier content and no ".part" is left.
bool ReplaceFileBytes(const std::filesystem::path& file, std::string_view bytes,
                      std::string* error);

}  // namespace glidex
