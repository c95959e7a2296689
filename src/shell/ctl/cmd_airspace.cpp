// glidexctl airspace import: turns an OpenAir file into the device's
// airspace file, listing each airspace made and each line skipped.
#include <cstdio>
#include <string>

#include "airspace/airspace.h"
#include "airspace/openair.h"
#include "platform/device_root.h"
#include "platform/file_bytes.h"
#include "shell/ctl/ctl.h"
#include "shell/exchange_files.h"

namespace glidex::ctl {
namespace {

constexpr const char* kAirspaceUsage =
    "[--root DIR] airspace import FILE.txt\n"
    "       (FILE.txt: OpenAir; replaces the device's airspace file)";

// InstallAirspaceFile reads, parses and writes in one call; the result is then reported in a fixed
// order: a read failure first, since nothing was parsed, then the skipped lines and the airspaces
// made, and only then the no-outline and write failures, so a failed import still shows what the
// file held.
int Import(const DeviceRoot& root, const std::string& file) {
  using Failure = AirspaceImportResult::Failure;
  const AirspaceImportResult imported = InstallAirspaceFile(root, file);
  if (imported.failure == Failure::kRead) {
    std::fprintf(stderr, "glidexctl: cannot read %s: %s\n", file.c_str(), imported.error.c_str());
    return kFailed;
  }
  const OpenAirImport& result = imported.parsed;
  for (const LineProblem& p : result.problems)
    std::fprintf(stderr, "%s:%d: %s; line skipped\n", file.c_str(), p.line, p.reason.c_str());
  for (const OpenAirArea& a : result.areas) {
    // An area that produced no record is not listed.
    if (a.records == 0) continue;
    std::printf("line %d: %s %s (%s to %s): %zu record%s\n", a.line, a.cls.c_str(),
                a.name.empty() ? "(no name)" : ("\"" + a.name + "\"").c_str(),
                a.lower.empty() ? "?" : a.lower.c_str(), a.upper.empty() ? "?" : a.upper.c_str(),
                a.records, a.records == 1 ? "" : "s");
  }
  if (imported.failure == Failure::kNoOutline) {
    std::fprintf(stderr, "glidexctl: %s holds no outline; the airspace file is left as it was\n",
                 file.c_str());
    return kFailed;
  }
  // Going over kMaxAirspaceRecords only warns; the import still goes on to the write check.
  if (result.records.size() > kMaxAirspaceRecords)
    std::fprintf(stderr, "glidexctl: %zu records; the views keep at most %zu of them\n",
                 result.records.size(), kMaxAirspaceRecords);
  if (imported.failure == Failure::kWrite) {
    std::fprintf(stderr, "glidexctl: cannot write %s: %s\n", root.Resolve(kAirspaceFile).string().c_str(),
                 imported.error.c_str());
    return kFailed;
  }
  // The airspace count comes from the install result, not from the areas listed above.
  const size_t made = imported.made;
  std::printf("Imported %zu airspace%s (%zu records) into %s, skipped %zu line%s\n", made,
              made == 1 ? "" : "s", result.records.size(), std::string(kAirspaceFile).c_str(),
              result.problems.size(), result.problems.size() == 1 ? "" : "s");
  return kOk;
}

}  // namespace

int CmdAirspace(Context& ctx, const Args& args) {
  // Only the exact form "import FILE" is accepted; any other argument list gets the usage text.
  if (args.size() == 2 && args[0] == "import") return Import(DeviceRoot(ctx.root), args[1]);
  return Usage(kAirspaceUsage);
}

}  // namespace glidex::ctl
