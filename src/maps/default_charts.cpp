/*
 * Copies each default chart's .bmp and .ndx into the device's Vyra folder unless the device
 * already has that file. Each copy goes to a ".part" file that is then renamed into place. Every
 * failure is reported and the loop goes on, and the count returned covers only files actually
 * installed.
 */
#include "maps/default_charts.h"

#include <string>
#include <system_error>

namespace glidex {

int InstallDefaultCharts(const DeviceRoot& root, Messages& messages,
                         const std::filesystem::path& from) {
  namespace fs = std::filesystem;
  const fs::path folder = root.Resolve(kVyraFolder);
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    messages.Error("Default charts not installed: " + from.string() + " not found");
    return 0;
  }
  if (fs::create_directories(folder, ec); ec) {
    messages.Error("Default charts not installed: " + folder.string() + ": " + ec.message());
    return 0;
  }
  int copied = 0;
  for (std::string_view name : kDefaultChartNames) {
    for (const char* ext : {".bmp", ".ndx"}) {
      const std::string file = std::string(name) + ext;
      // The device's names ignore case: World1.BMP is World1.bmp.
      const fs::path target = root.Resolve(std::string(kVyraFolder) + file);
      if (fs::exists(target, ec)) continue;
      const fs::path source = from / file;
      const fs::path part = target.parent_path() / (file + ".part");
      // A failed existence check above leaves a code in ec, so it is cleared here; otherwise a
      // stale error would be reported as a copy failure.
      ec.clear();
      if (!fs::is_regular_file(source, ec))
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
      else if (fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec))
        fs::rename(part, target, ec);
      if (ec) {
        std::error_code ignored;
        // The partial file is removed whichever step failed, so no ".part" stays beside the
        // charts; a failed removal is not reported.
        fs::remove(part, ignored);
        messages.Error("Default chart " + file + " not installed: " + ec.message() + " (" +
                       source.string() + ")");
        continue;
      }
      ++copied;
    }
  }
  return copied;
}

}  // namespace glidex
