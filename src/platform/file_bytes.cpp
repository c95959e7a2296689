/*
 * Provides whole-file reading with a size bound, splitting of read text into lines, and file
 * replacement through a ".part" file and a rename. Filesystem calls use error_code overloads, and
 * failures come back as text in `error`. ReadBoundedFile checks the size before opening the file
 * and again while reading.
 */
#include "platform/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace glidex {

namespace fs = std::filesystem;

void ForEachTextLine(std::string_view text, size_t maxLineBytes,
                     const std::function<void(int, std::string_view, bool)>& onLine) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNo = 0;
  size_t pos = 0;
  // A final line feed ends the last line without starting an empty one: "a\n\nb\n" yields "a", ""
  // and "b", numbered 1 to 3.
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The limit is checked after the carriage return is removed.
    if (line.size() > maxLineBytes)
      onLine(lineNo, std::string_view(), true);
    else
      onLine(lineNo, line, false);
  }
}

namespace {

// "the file is larger than 16 MB" / "... 64 KB" / "... 512 bytes": the limit
// in the largest unit it holds at least one of, never as 0 MB.
std::string TooLargeText(size_t maxBytes) {
  constexpr size_t kKb = 1024, kMb = 1024 * 1024;
  // For 1536 the result is "1 KB" because the quotient is truncated; kMaxImportFileBytes gives "64
  // MB".
  const std::string limit = maxBytes >= kMb   ? std::to_string(maxBytes / kMb) + " MB"
                            : maxBytes >= kKb ? std::to_string(maxBytes / kKb) + " KB"
                                              : std::to_string(maxBytes) + " bytes";
  return "the file is larger than " + limit;
}

}  // namespace

bool ReadBoundedFile(const fs::path& file, size_t maxBytes, std::string* bytes, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    *error = fs::exists(file, ec) ? "it is not a file" : "No such file or directory";
    return false;
  }
  const auto size = fs::file_size(file, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  if (size > maxBytes) {
    *error = TooLargeText(maxBytes);
    return false;
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  std::string out;
  char buf[65536];
  bool ok = true;
  for (;;) {
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    // The file may grow after file_size was taken, so the bound is enforced again on the bytes
    // actually read.
    if (out.size() + n > maxBytes) {
      *error = TooLargeText(maxBytes);
      ok = false;
      break;
    }
    out.append(buf, n);
    // A short read means end of file or an error; a file of exactly 65536 bytes ends on the
    // following read of zero bytes.
    if (n < sizeof buf) {
      if (std::ferror(f)) {
        *error = std::strerror(errno);
        ok = false;
      }
      break;
    }
  }
  std::fclose(f);
  if (ok) *bytes = std::move(out);
  return ok;
}

bool ReplaceFileBytes(const fs::path& file, std::string_view bytes, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  fs::path part = file;
  part += ".part";
  std::FILE* f = std::fopen(part.c_str(), "wb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (!ok) *error = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    *error = std::strerror(errno);
    ok = false;
  }
  if (ok) {
    fs::rename(part, file, ec);
    if (ec) {
      *error = ec.message();
      ok = false;
    }
  }
  // The temporary is removed on any failure, including a failed rename, so the target keeps its
  // old content.
  if (!ok) fs::remove(part, ec);
  return ok;
}

}  // namespace glidex
