// The RMC parser per sentence, in the same process, on the recorded flight's
// sentences (the whole-process comparison with the peer decoder is made by
// scripts/compare, which times both programs on the same log).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compare.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"

namespace glidex::compare {

int CompareRmc(int argc, char** argv) {
  if (argc != 1) return 2;
  std::ifstream in(argv[0], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string log = bytes.str();
  std::vector<std::string> sentences;
  LineAssembler lines;
  lines.Feed(log, [&](const AssembledLine& line) {
    if (line.verdict == LineVerdict::kRmc) sentences.emplace_back(line.sentence);
  });
  if (sentences.empty()) {
    std::fprintf(stderr, "glidex_compare: no RMC sentence in %s\n", argv[0]);
    return 1;
  }
  // A receiver's own sentence with eight-decimal minutes, as the benchmark has it.
  const std::string precise =
      "$GPRMC,132820.60,A,4134.49821229,N,09345.03351845,W,3.252,92.308,180320,11.5985,E,D*1A";
  GpsFix fix;
  // Short runs, the best of seven: a figure of a few hundred nanoseconds is
  // easily swollen by other work on a shared machine.
  const double perFlight = SecondsPerCall(
      [&](int64_t n) {
        for (int64_t i = 0; i < n; ++i) ParseRmcSentence(sentences[static_cast<size_t>(i) % sentences.size()], fix);
      },
      0.25, 7);
  const double perPrecise = SecondsPerCall(
      [&](int64_t n) {
        for (int64_t i = 0; i < n; ++i) ParseRmcSentence(precise, fix);
      },
      0.25, 7);
  Row("NMEA: `ParseRmcSentence` per sentence, recorded demo flight", Format("%.0f ns", perFlight * 1e9), "—",
      perFlight / 200e-9, "< 200 ns (ratio to 200 ns)", perFlight < 200e-9);
  Row("NMEA: `ParseRmcSentence` per sentence, 8-decimal sentence of the benchmark",
      Format("%.0f ns", perPrecise * 1e9), "—", perPrecise / 200e-9, "< 200 ns (ratio to 200 ns)",
      perPrecise < 200e-9);
  return fix.droppedSentences > sentences.size() * 1000 ? 1 : 0;
}

}  // namespace glidex::compare
