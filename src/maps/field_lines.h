// The 8-bit text files of the maps and the airspace: lines ended by a line
// feed whose fields are separated by the byte 0xB8. Bytes are kept as bytes;
// nothing here assumes an encoding.
//
// Bounds: a field holds at most kMaxFieldBytes bytes and a line at most the
// reader's limit. Longer input never grows a buffer past those bounds: a
// field is cut and flagged, a line is dropped whole (it cannot be read
// without losing its last fields, and a half line would give wrong values).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace glidex {

inline constexpr char kFieldSeparator = static_cast<char>(0xB8);
// The longest field a reader takes in full, in bytes.
inline constexpr size_t kMaxFieldBytes = 51;

// Copies field `n` of `line` into `out`. Fields are separated by the byte
// 0xB8; field 0 starts at the first byte; a field ends at the next separator
// or at the end of the line (a zero byte also ends the line). An empty field
// gives an empty string.
//   line: the line without its line feed, any bytes, any length.
//   n: the 0-based field number, >= 0; a negative n finds no field.
//   out: receives the field cut to its first kMaxFieldBytes bytes; left
//     unchanged when the field does not exist.
//   cut: when given, receives whether the field was longer than
//     kMaxFieldBytes (false when the field does not exist).
// Returns true when field n exists, false when the line has fewer than n + 1
// fields.
bool GetField(std::string_view line, int n, std::string* out, bool* cut = nullptr);

// Splits `line` (as GetField does) into at most `maxFields` views into it.
//   line: the line without its line feed; a zero byte ends it.
//   fields: receives fields 0 .. min(count, maxFields) - 1, uncut.
//   maxFields: room in `fields`, >= 0.
// Returns the number of fields the line has (may exceed maxFields).
size_t SplitFields(std::string_view line, std::string_view* fields, size_t maxFields);

struct ByteLineStats {
  size_t lines = 0;    // complete lines handed on
  size_t dropped = 0;  // complete lines longer than the limit, not handed on
};

// Opens `file` for reading and hands each complete line to `onLine`: the
// bytes before a line feed, one carriage return just before it removed.
// Bytes after the last line feed are ignored. A line longer than
// `maxLineBytes` (its carriage return and line feed not counted) is dropped
// whole; memory stays bounded by that limit whatever the file holds.
//   file: the file on disk; a folder cannot be opened.
//   maxLineBytes: longest line handed on, bytes, >= 1.
//   onLine: called per line in file order; returning false stops the
//     reading (the file is still closed).
//   error: receives the system's reason ("No such file or directory") when
//     the file cannot be opened or read; left unchanged otherwise.
//   stats: when given, receives the counts.
// Returns false when the file cannot be opened or a read fails.
bool ReadByteLines(const std::filesystem::path& file, size_t maxLineBytes,
                   const std::function<bool(std::string_view line)>& onLine, std::string* error,
                   ByteLineStats* stats = nullptr);

// The UTF-8 text of 8-bit bytes read as Latin-1 (bytes below 0x80 unchanged).
//   bytes: any bytes.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace glidex
