// glidexctl nmea FILE: replays a file of NMEA 0183 sentences through the same
// line assembly, acceptance rule and RMC parser as the receiver and playback,
// and prints the fix after every accepted RMC line; a dropped one is named on
// standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gps/gps_fix.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"
#include "shell/ctl/ctl.h"
#include "shell/ctl/fix_row.h"

namespace glidex::ctl {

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
  std::string row;
  char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    lines.Feed(std::string_view(chunk, got), [&fix, &row](const AssembledLine& line) {
      if (line.verdict != LineVerdict::kRmc) return;
      if (!ParseRmcSentence(line.sentence, fix)) {
        std::fprintf(stderr, "line %llu: sentence dropped (wrong checksum or a position off the globe)\n",
                     static_cast<unsigned long long>(line.number));
        return;
      }
      row.clear();
      AppendFixRow(line.number, fix, &row);
      std::fwrite(row.data(), 1, row.size(), stdout);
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
