/*
 * Reads 8-bit text files one line at a time under a fixed line limit, and splits lines into fields
 * separated by 0xB8. ReadByteLines streams the file in 64 KiB blocks and builds each line in one
 * bounded buffer before handing it to the callback. GetField and SplitFields first cut the line at
 * its first zero byte.
 */
#include "maps/field_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace glidex {
namespace {

std::string_view ToZero(std::string_view line) {
  size_t z = line.find('\0');
  return z == std::string_view::npos ? line : line.substr(0, z);
}

std::string SystemErrorText(int err) { return std::strerror(err); }

}  // namespace

size_t SplitFields(std::string_view line, std::string_view* fields, size_t maxFields) {
  line = ToZero(line);
  size_t count = 0;
  size_t start = 0;
  while (true) {
    size_t end = line.find(kFieldSeparator, start);
    size_t stop = end == std::string_view::npos ? line.size() : end;
    // Counting goes on after fields is full, so the true field count is returned; "a", separator,
    // separator, "b" gives three fields "a", "" and "b".
    if (count < maxFields) fields[count] = line.substr(start, stop - start);
    ++count;
    if (end == std::string_view::npos) return count;
    start = end + 1;
  }
}

bool GetField(std::string_view line, int n, std::string* out, bool* cut) {
  if (cut) *cut = false;
  if (n < 0) return false;
  line = ToZero(line);
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    size_t sep = line.find(kFieldSeparator, start);
    // With fewer than n separators field n does not exist, and out and cut keep their reset state.
    if (sep == std::string_view::npos) return false;
    start = sep + 1;
  }
  size_t end = line.find(kFieldSeparator, start);
  std::string_view field = line.substr(start, end == std::string_view::npos ? end : end - start);
  if (cut) *cut = field.size() > kMaxFieldBytes;
  out->assign(field.substr(0, kMaxFieldBytes));
  return true;
}

bool ReadByteLines(const std::filesystem::path& file, size_t maxLineBytes,
                   const std::function<bool(std::string_view line)>& onLine, std::string* error,
                   ByteLineStats* stats) {
  ByteLineStats counts;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = SystemErrorText(errno);
    if (stats) *stats = counts;
    return false;
  }
  struct stat st;
  // A folder can be opened read-only, so it is refused here with EISDIR as the reason.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    *error = SystemErrorText(EISDIR);
    if (stats) *stats = counts;
    return false;
  }
  // One byte more than the limit, for a carriage return before the line feed.
  std::string line;
  line.reserve(maxLineBytes + 1);
  bool overlong = false;
  bool ok = true;
  bool go = true;
  std::vector<char> buffer(64 * 1024);
  while (go) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = SystemErrorText(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    const char* p = buffer.data();
    const char* end = p + n;
    while (p < end && go) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = lf ? lf : end;
      size_t take = static_cast<size_t>(stop - p);
      if (!overlong) {
        // Once a line passes the limit plus the byte kept for a carriage return, its bytes are
        // discarded until the next line feed, so the buffer never grows past maxLineBytes + 1.
        if (line.size() + take > maxLineBytes + 1) {
          overlong = true;
          line.clear();
        } else {
          line.append(p, take);
        }
      }
      p = stop;
      if (!lf) break;
      ++p;  // past the line feed
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // With a limit of 10, an 11-byte line ending in a carriage return is handed on as 10 bytes,
      // while 11 bytes without one are dropped here.
      if (overlong || line.size() > maxLineBytes) {
        ++counts.dropped;
      } else {
        ++counts.lines;
        go = onLine(line);
      }
      line.clear();
      overlong = false;
    }
  }
  ::close(fd);
  if (stats) *stats = counts;
  return ok;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // Each byte from 0x80 to 0xFF becomes two bytes; for example 0xE9 gives 0xC3 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace glidex
