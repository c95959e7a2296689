// glidexctl flight export: writes the recorded flight (the device's GPS
// recording, or another recording) as a GPX track or an IGC file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gps/flight_export.h"
#include "gps/gps_recorder.h"
#include "platform/device_root.h"
#include "shell/ctl/ctl.h"
#include "shell/exchange_files.h"

namespace glidex::ctl {
namespace {

constexpr const char* kFlightUsage =
    "[--root DIR] flight export FILE.gpx|FILE.igc [--from RECORDING]\n"
    "       (the device's GPS recording, or RECORDING, as a GPX track or IGC B records)";

// Without --from, the device's GPS recording under the root is read; with it, the path is used as
// given.
int Export(const DeviceRoot& root, const std::string& file, const std::string& from) {
  using Failure = FlightExportResult::Failure;
  const std::filesystem::path source = from.empty() ? root.Resolve(kGpsDataPath) : std::filesystem::path(from);
  const FlightExportResult result = WriteFlightFile(source, file);
  // The file name is checked before anything is read, so a wrong extension fails without touching
  // the source.
  if (result.failure == Failure::kFileName) {
    std::fprintf(stderr, "glidexctl: %s: the file name must end in .gpx or .igc\n", file.c_str());
    return kFailed;
  }
  if (result.failure == Failure::kRead) {
    std::fprintf(stderr, "glidexctl: cannot read %s: %s\n", source.string().c_str(), result.error.c_str());
    return kFailed;
  }
  const RecordedTrack& track = result.track;
  // Skipped lines are reported before the no-fix and write checks, so they show even when the
  // export fails.
  for (const TrackProblem& p : track.problems)
    std::fprintf(stderr, "%s:%llu: %s; fix skipped\n", source.string().c_str(),
                 static_cast<unsigned long long>(p.line), p.reason.c_str());
  if (result.failure == Failure::kNoFix) {
    std::fprintf(stderr, "glidexctl: %s holds no fix; nothing written\n", source.string().c_str());
    return kFailed;
  }
  if (result.failure == Failure::kWrite) {
    std::fprintf(stderr, "glidexctl: cannot write %s: %s\n", file.c_str(), result.error.c_str());
    return kFailed;
  }
  // For example "Exported 1 fix to a.gpx (0 without a fix left out, 2 lines skipped)".
  std::printf("Exported %zu fix%s to %s (%zu without a fix left out, %zu line%s skipped)\n",
              track.fixes.size(), track.fixes.size() == 1 ? "" : "es", file.c_str(),
              track.withoutFix, track.problems.size(), track.problems.size() == 1 ? "" : "s");
  return kOk;
}

}  // namespace

int CmdFlight(Context& ctx, const Args& args) {
  if (args.size() == 2 && args[0] == "export") return Export(DeviceRoot(ctx.root), args[1], "");
  // --from is accepted only after the file name, as the third and fourth arguments.
  if (args.size() == 4 && args[0] == "export" && args[2] == "--from")
    return Export(DeviceRoot(ctx.root), args[1], args[3]);
  return Usage(kFlightUsage);
}

}  // namespace glidex::ctl
