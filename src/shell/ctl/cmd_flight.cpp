// glidexctl flight export: writes the recorded flight (the device's GPS
// recording, or another recording) as a GPX track or an IGC file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gps/flight_export.h"
#include "gps/gps_recorder.h"
#include "platform/device_root.h"
#include "platform/file_bytes.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

constexpr const char* kFlightUsage =
    "[--root DIR] flight export FILE.gpx|FILE.igc [--from RECORDING]\n"
    "       (the device's GPS recording, or RECORDING, as a GPX track or IGC B records)";

int Export(const DeviceRoot& root, const std::string& file, const std::string& from) {
  const std::string ext = ToUpperAscii(std::filesystem::path(file).extension().string());
  if (ext != ".GPX" && ext != ".IGC") {
    std::fprintf(stderr, "glidexctl: %s: the file name must end in .gpx or .igc\n", file.c_str());
    return kFailed;
  }
  const std::filesystem::path source = from.empty() ? root.Resolve(kGpsDataPath) : std::filesystem::path(from);
  std::string bytes, error;
  if (!ReadBoundedFile(source, kMaxImportFileBytes, &bytes, &error)) {
    std::fprintf(stderr, "glidexctl: cannot read %s: %s\n", source.string().c_str(), error.c_str());
    return kFailed;
  }
  RecordedTrack track;
  ReadRecordedTrack(bytes, &track);
  for (const TrackProblem& p : track.problems)
    std::fprintf(stderr, "%s:%llu: %s; fix skipped\n", source.string().c_str(),
                 static_cast<unsigned long long>(p.line), p.reason.c_str());
  if (track.fixes.empty()) {
    std::fprintf(stderr, "glidexctl: %s holds no fix; nothing written\n", source.string().c_str());
    return kFailed;
  }
  const std::string out = ext == ".GPX"
                              ? TrackToGpx(std::filesystem::path(file).stem().string(), track.fixes)
                              : TrackToIgc(track.fixes);
  if (!ReplaceFileBytes(file, out, &error)) {
    std::fprintf(stderr, "glidexctl: cannot write %s: %s\n", file.c_str(), error.c_str());
    return kFailed;
  }
  std::printf("Exported %zu fix%s to %s (%zu without a fix left out, %zu line%s skipped)\n",
              track.fixes.size(), track.fixes.size() == 1 ? "" : "es", file.c_str(),
              track.withoutFix, track.problems.size(), track.problems.size() == 1 ? "" : "s");
  return kOk;
}

}  // namespace

int CmdFlight(Context& ctx, const Args& args) {
  if (args.size() == 2 && args[0] == "export") return Export(DeviceRoot(ctx.root), args[1], "");
  if (args.size() == 4 && args[0] == "export" && args[2] == "--from")
    return Export(DeviceRoot(ctx.root), args[1], args[3]);
  return Usage(kFlightUsage);
}

}  // namespace glidex::ctl
