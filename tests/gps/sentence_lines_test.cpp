/*
 * Tests how a byte stream is cut into lines and how each line is classed. ClassifyLine sorts a
 * line as ignored, an RMC sentence, or a sentence that only keeps the device awake. LineAssembler
 * takes bytes in chunks through Feed with a callback, or one byte at a time through Push, which
 * returns a line once it is complete. It numbers the lines, drops the line feed and the character
 * before it from the sentence, cuts lines at kMaxLineBytes, and holds back a last line that has no
 * line feed yet.
 */
#include "gps/sentence_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace glidex {
namespace {

// An owning copy of an AssembledLine, so a line's text outlives the call that delivered it and
// whole runs can be compared with ==.
struct Line {
  uint64_t number;
  std::string raw;
  std::string sentence;
  LineVerdict verdict;

  // Compares all four fields, so EXPECT_EQ on two vectors checks the numbering as well as the text
  // and the verdict.
  friend bool operator==(const Line&, const Line&) = default;
};

// Lets gtest print a mismatching line; the verdict is shown as its integer value.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << l.number << " raw=[" << l.raw << "] sentence=[" << l.sentence << "] verdict="
            << static_cast<int>(l.verdict);
}

// Feeds `bytes` in chunks of `chunk` bytes and collects every completed line.
std::vector<Line> Assemble(const std::string& bytes, size_t chunk) {
  LineAssembler assembler;
  std::vector<Line> lines;
  // substr clamps the last chunk to the bytes that are left: 10 bytes in chunks of 4 are fed as 4,
  // 4 and 2.
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    assembler.Feed(std::string_view(bytes).substr(at, chunk), [&](const AssembledLine& l) {
      lines.push_back({l.number, std::string(l.raw), std::string(l.sentence), l.verdict});
    });
  }
  return lines;
}

TEST(ClassifyLineTest, Verdicts) {
  const struct {
    const char* line;
    LineVerdict verdict;
  } cases[] = {
      {"", LineVerdict::kIgnored},
      {"$GPRM", LineVerdict::kIgnored},  // five characters
      {"GPRMC,123519,A", LineVerdict::kIgnored},
      {"# $GPRMC,123519,A", LineVerdict::kIgnored},
      {"$GPRMC", LineVerdict::kRmc},  // the shortest sentence
      {"$GPRMC,123519,A,4807.038,N", LineVerdict::kRmc},
      {"$GNRMC,123519,A", LineVerdict::kRmc},
      {"$INRMC,194101,A", LineVerdict::kRmc},
      {"$GPGGA,123519,4807.038,N", LineVerdict::kKeepAwake},
      {"$GPRMB,A,0.66,L", LineVerdict::kKeepAwake},
      {"$GPrmc,123519,A", LineVerdict::kKeepAwake},
      {"$PSRFTXTVersion", LineVerdict::kKeepAwake},
  };
  // These cases show that a line needs a leading "$" and at least six characters. The two talker
  // characters may be anything (GP, GN, IN), and "RMC" must be upper case, since "$GPrmc" only
  // keeps the device awake.
  for (const auto& c : cases) EXPECT_EQ(ClassifyLine(c.line), c.verdict) << c.line;
}

TEST(LineAssemblerTest, DropsTheLineFeedAndTheCharacterBeforeIt) {
  const std::string rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
  // The stream splits at each of its six line feeds. Raw keeps everything before the feed. The
  // sentence also loses the last character, which is the CR when there is one and the checksum's
  // "A" after a bare feed.
  const std::vector<Line> expected = {
      {1, rmc + "\r", rmc, LineVerdict::kRmc},
      // A bare line feed costs the last checksum digit.
      {2, rmc, rmc.substr(0, rmc.size() - 1), LineVerdict::kRmc},
      {3, "", "", LineVerdict::kIgnored},
      {4, "\r", "", LineVerdict::kIgnored},
      {5, "$GPGGA,1\r", "$GPGGA,1", LineVerdict::kKeepAwake},
      // Six characters before the CR LF, five once the CR is dropped.
      {6, "$GPRM\r", "$GPRM", LineVerdict::kIgnored},
  };
  EXPECT_EQ(Assemble(rmc + "\r\n" + rmc + "\n" + "\n" + "\r\n" + "$GPGGA,1\r\n" + "$GPRM\r\n", 4096),
            expected);
}

TEST(LineAssemblerTest, ChunkSizeDoesNotMatter) {
  std::string bytes =
      "# a comment\n$GPRMC,1,A,4807.038,N,01131.000,E,1,2,3,4,W*00\r\n$GPGGA,2\n\r\n"
      "$GNRMC,3,V,,,,,,,,,,N*53\r\n$GPRMC,4,A\n";
  bytes += std::string(1500, 'x') + "\r\n$GPRMC,5,A\r\ntrailing without line feed";
  // One chunk holding every byte gives the reference: eight lines (the comment, five sentences,
  // the empty CR LF line and the run of x's), with the trailing text left uncounted.
  const std::vector<Line> whole = Assemble(bytes, bytes.size());
  ASSERT_EQ(whole.size(), 8u);
  // Every chunk size from 1 to 64 must give the same lines with the same numbers, so a line cut
  // across two Feed calls must be joined whole.
  for (size_t chunk = 1; chunk <= 64; ++chunk) EXPECT_EQ(Assemble(bytes, chunk), whole) << chunk;
}

TEST(LineAssemblerTest, LastLineWithoutLineFeedIsNotCompleted) {
  LineAssembler assembler;
  int completed = 0;
  assembler.Feed("$GPRMC,1,A\r\n$GPRMC,2,A", [&](const AssembledLine&) { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(assembler.LineCount(), 1u);
  // Ten is the length of "$GPRMC,2,A", the unfinished second line.
  EXPECT_EQ(assembler.PendingBytes(), 10u);
}

// At exactly kMaxLineBytes the CR fits, so only the sentence drops it. One byte more and raw is
// cut before the CR, and the sentence then keeps all kMaxLineBytes characters.
TEST(LineAssemblerTest, OverlongLinesAreCutAndTheNextLineIsWhole) {
  const struct {
    size_t received;  // bytes before the line feed, the last one a CR
    size_t rawKept;
    size_t sentenceKept;
  } cases[] = {
      {kMaxLineBytes, kMaxLineBytes, kMaxLineBytes - 1},
      {kMaxLineBytes + 1, kMaxLineBytes, kMaxLineBytes},
      {5000, kMaxLineBytes, kMaxLineBytes},
  };
  for (const auto& c : cases) {
    // The line is the 7 characters of "$GPRMC,", then received - 8 nines, then the CR, which makes
    // received bytes in all.
    std::string line = "$GPRMC," + std::string(c.received - 8, '9') + "\r";
    ASSERT_EQ(line.size(), c.received);
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{999}, size_t{65536}}) {
    std::vector<Line> lines = Assemble(line + "\n$GPRMC,2,A\r\n", chunk);
    ASSERT_EQ(lines.size(), 2u) << c.received;
    EXPECT_EQ(lines[0].raw, line.substr(0, c.rawKept)) << c.received;
    EXPECT_EQ(lines[0].sentence, line.substr(0, c.sentenceKept)) << c.received;
    EXPECT_EQ(lines[0].verdict, LineVerdict::kRmc) << c.received;
    // The second line is numbered 2 and complete, so the bytes past the cut are not carried into
    // the next line.
    EXPECT_EQ(lines[1], (Line{2, "$GPRMC,2,A\r", "$GPRMC,2,A", LineVerdict::kRmc})) << c.received;
    }
  }
}

// The completed line must stay readable while the next one is being
// collected (a producer may parse it after reading further bytes).
TEST(LineAssemblerTest, CompletedLineSurvivesUntilTheNextLineFeed) {
  LineAssembler assembler;
  std::optional<AssembledLine> line;
  // Only the final '\n' completes a line, so `line` ends up holding that result.
  for (char c : std::string("$GPRMC,1,A\r\n")) line = assembler.Push(c);
  ASSERT_TRUE(line.has_value());
  // 3000 bytes without a line feed complete nothing, and the line taken earlier must still read as
  // it did.
  for (char c : std::string(3000, 'z')) EXPECT_FALSE(assembler.Push(c).has_value());
  EXPECT_EQ(line->sentence, "$GPRMC,1,A");
  EXPECT_EQ(line->raw, "$GPRMC,1,A\r");
}

}  // namespace
}  // namespace glidex
