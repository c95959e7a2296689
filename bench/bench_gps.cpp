/*
 * Benchmarks GPS input in two ways: parsing one RMC sentence into a fix, and splitting a stream of
 * CR LF ended sentences into lines, where only lines judged RMC are parsed. Each benchmark reuses
 * one fix across iterations and passes it to DoNotOptimize so the parsing is kept. The stream
 * benchmark also reports bytes per second over the whole stream.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "gps/gps_fix.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"

namespace glidex {
namespace {

constexpr char kRmc[] =
    "$GPRMC,132820.60,A,4134.49821229,N,09345.03351845,W,3.252,92.308,180320,11.5985,E,D*1A";

void BM_ParseRmcSentence(benchmark::State& state) {
  GpsFix fix;
  for (auto _ : state) {
    ParseRmcSentence(kRmc, fix);
    benchmark::DoNotOptimize(fix);
  }
}
BENCHMARK(BM_ParseRmcSentence);

// A receiver's second of output: one RMC among other sentences, CR LF ended.
std::string SentenceStream(int seconds) {
  std::string stream;
  for (int i = 0; i < seconds; ++i) {
    stream += "$GPGGA,132820.60,4134.49821229,N,09345.03351845,W,2,09,1.0,278.020,M,-31.442,M,7.6,0133*7E\r\n";
    stream += "$GPGSA,A,3,03,06,15,16,18,19,21,22,,27,29,,1.6,0.9,1.3*34\r\n";
    stream += "$GPGSV,3,2,12,18,50,135,50,19,15,291,46,21,59,069,51,22,30,169,49*75\r\n";
    stream += std::string(kRmc) + "\r\n";
  }
  return stream;
}

void BM_LineAssemblyAndParse(benchmark::State& state) {
  const std::string stream = SentenceStream(100);
  GpsFix fix;
  for (auto _ : state) {
    // A new assembler is built on each iteration, so no pass inherits state from the one before.
    LineAssembler lines;
    lines.Feed(stream, [&fix](const AssembledLine& line) {
      if (line.verdict == LineVerdict::kRmc) ParseRmcSentence(line.sentence, fix);
    });
    benchmark::DoNotOptimize(fix);
  }
  // Bytes per second come from iterations times the stream's size, which holds 100 copies of the
  // four sentences.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_LineAssemblyAndParse);

}  // namespace
}  // namespace glidex
