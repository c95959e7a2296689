// Bytes as a receiver sends them: the line assembly, the sentence sorting
// and the RMC parser into the shared fix. Any input must leave a fix whose
// numbers are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gps/line_to_fix.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"
#include "gps/shared_fix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace glidex;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SharedFix shared;
  LineAssembler lines;
  lines.Feed(bytes, [&](const AssembledLine& line) {
    ApplyLineToFix(line, shared);
    GpsFix direct;
    ParseRmcSentence(line.sentence, direct);
  });
  // The parser on its own, over the whole input as one sentence.
  GpsFix fix;
  ParseRmcSentence(bytes, fix);
  for (const GpsFix& f : {fix, shared.Snapshot()}) {
    for (double v : {f.latitude, f.longitude, f.groundSpeed, f.trueTrack, f.magVariation, f.magTrack})
      if (!std::isfinite(v)) std::abort();
  }
  return 0;
}
