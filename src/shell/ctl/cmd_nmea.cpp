// glidexctl nmea FILE: replays a file of NMEA 0183 sentences through the same
// line assembly, acceptance rule and RMC parser as the receiver and playback,
// and prints the fix after every accepted RMC line.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gps/gps_fix.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

// Position units per degree.
constexpr double kUnitsPerDegree = 6000.0;

void PrintFixRow(uint64_t lineNumber, const GpsFix& fix) {
  std::printf("%llu\t%.8f\t%.8f\t%.6f\t%.6f\t%.6f\t%.6f\t%d\t%s\n",
              static_cast<unsigned long long>(lineNumber), fix.latitude / kUnitsPerDegree,
              fix.longitude / kUnitsPerDegree, fix.groundSpeed, fix.trueTrack, fix.magVariation,
              fix.magTrack, fix.noFix ? 1 : 0, fix.positionText.c_str());
}

}  // namespace

int CmdNmea(Context&, const Args& args) {
  if (args.size() != 1) return Usage("nmea FILE");
  const std::string& path = args[0];
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "glidexctl: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
    return kFailed;
  }
  // One fix for the whole file, carried from line to line as a receiver would.
  GpsFix fix;
  LineAssembler lines;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    lines.Feed(std::string_view(chunk, got), [&fix](const AssembledLine& line) {
      if (line.verdict != LineVerdict::kRmc) return;
      ParseRmcSentence(line.sentence, fix);
      PrintFixRow(line.number, fix);
    });
  }
  const bool failed = std::ferror(file) != 0;
  const int readErrno = errno;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "glidexctl: cannot read %s: %s\n", path.c_str(),
                 std::strerror(readErrno));
    return kFailed;
  }
  return kOk;
}

}  // namespace glidex::ctl
