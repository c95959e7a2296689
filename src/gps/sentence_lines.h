// Line assembly and the acceptance rule shared by every line producer (the
// serial reader, the playback of a recorded file and the command-line tool):
// bytes arrive in chunks of any size, lines are collected up to a line feed,
// and each line gets a verdict that tells the producer what to do with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace glidex {

// What a producer does with a completed line.
enum class LineVerdict {
  // Shorter than kMinSentenceChars or not starting with "$": nothing at all.
  kIgnored,
  // A "$" sentence that is not RMC: the producer only resets the platform's
  // idle timer, which keeps the device awake while data flows.
  kKeepAwake,
  // An RMC sentence from any talker: the producer resets the idle timer too,
  // then, unless an instrument render is in progress (the line is dropped so
  // that one frame sees one fix), parses it into the fix with ParseRmcSentence
  // and asks for a repaint.
  kRmc,
};

// Shortest line that can be a sentence, in characters.
inline constexpr size_t kMinSentenceChars = 6;
// Longest line kept, in bytes; the rest of a longer line is discarded.
inline constexpr size_t kMaxLineBytes = 1000;

// True when `line` is a "$" sentence as long as the shortest one (the keep-awake
// test, whatever the sentence type).
//   line: one line without its line ending, any bytes.
bool IsSentence(std::string_view line);

// True when the characters at positions 3, 4 and 5 (after "$" and a two-letter
// talker) are "RMC". Tests nothing else; the recorder uses it on raw lines.
//   line: any bytes.
bool HasRmcIdentifier(std::string_view line);

// The verdict on one line (see LineVerdict).
//   line: one line without its line ending, any bytes.
LineVerdict ClassifyLine(std::string_view line);

// One completed line. The views point into the assembler and stay valid until
// the assembler completes its next line (or is destroyed).
struct AssembledLine {
  // 1-based number of the line among all lines completed so far.
  uint64_t number = 0;
  // The line as received before its line feed, including the character before
  // the line feed (normally the carriage return), cut to kMaxLineBytes.
  std::string_view raw;
  // The line without its line feed and without the one character before it
  // (the carriage return of a CR LF ending, or the last character of a line
  // ended by a bare LF), cut to kMaxLineBytes.
  std::string_view sentence;
  LineVerdict verdict = LineVerdict::kIgnored;
};

// Collects bytes into lines. Lines end at each line feed (byte 10); a last line
// without a line feed is never completed.
class LineAssembler {
 public:
  LineAssembler() {
    buffer_.reserve(kMaxLineBytes);
    completed_.reserve(kMaxLineBytes);
  }

  // Adds one byte; returns the completed line when `byte` is a line feed.
  //   byte: any byte value.
  std::optional<AssembledLine> Push(char byte);

  // Adds a chunk of bytes and calls `onLine(const AssembledLine&)` for each
  // line it completes, in order.
  //   bytes: any number of bytes, possibly part of a line or many lines.
  //   onLine: called once per completed line.
  template <typename OnLine>
  void Feed(std::string_view bytes, OnLine&& onLine) {
    // Whole runs up to each line feed at once: the same lines as byte by byte.
    while (!bytes.empty()) {
      const void* feed = std::memchr(bytes.data(), '\n', bytes.size());
      if (feed == nullptr) {
        Collect(bytes);
        return;
      }
      const size_t length = static_cast<size_t>(static_cast<const char*>(feed) - bytes.data());
      Collect(bytes.substr(0, length));
      onLine(Complete());
      bytes.remove_prefix(length + 1);
    }
  }

  // Number of lines completed so far.
  uint64_t LineCount() const { return lineCount_; }
  // Bytes collected of the line not yet completed (at most kMaxLineBytes).
  size_t PendingBytes() const { return buffer_.size(); }

 private:
  // Adds bytes of the current line (no line feed among them).
  void Collect(std::string_view part);
  // Ends the current line at a line feed.
  AssembledLine Complete();

  // The line being collected.
  std::string buffer_;
  // The last completed line, which AssembledLine points into.
  std::string completed_;
  // Length of the current line as received, including bytes beyond the buffer.
  size_t receivedBytes_ = 0;
  uint64_t lineCount_ = 0;
};

}  // namespace glidex
