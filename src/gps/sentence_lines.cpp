#include "gps/sentence_lines.h"

#include <algorithm>

namespace glidex {

bool IsSentence(std::string_view line) {
  return line.size() >= kMinSentenceChars && line[0] == '$';
}

bool HasRmcIdentifier(std::string_view line) {
  return line.size() >= 6 && line.substr(3, 3) == "RMC";
}

LineVerdict ClassifyLine(std::string_view line) {
  if (!IsSentence(line)) return LineVerdict::kIgnored;
  return HasRmcIdentifier(line) ? LineVerdict::kRmc : LineVerdict::kKeepAwake;
}

void LineAssembler::Collect(std::string_view part) {
  const size_t room = kMaxLineBytes - buffer_.size();
  buffer_.append(part.data(), std::min(room, part.size()));
  receivedBytes_ += part.size();
}

std::optional<AssembledLine> LineAssembler::Push(char byte) {
  if (byte == '\n') return Complete();
  Collect(std::string_view(&byte, 1));
  return std::nullopt;
}

AssembledLine LineAssembler::Complete() {
  // The character before the line feed is dropped from the line as received;
  // when the line was longer than the buffer, that character was never kept.
  const size_t keep = receivedBytes_ == 0 ? 0 : std::min(receivedBytes_ - 1, buffer_.size());
  AssembledLine line;
  line.number = ++lineCount_;
  // The views must outlive the clearing below: keep the text in a second
  // buffer that is only replaced at the next line feed.
  completed_.swap(buffer_);
  buffer_.clear();
  receivedBytes_ = 0;
  line.raw = completed_;
  line.sentence = std::string_view(completed_).substr(0, keep);
  line.verdict = ClassifyLine(line.sentence);
  return line;
}

}  // namespace glidex
