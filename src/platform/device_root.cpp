/*
 * Maps device paths onto a folder on disk. Resolve walks the path one component at a time, trying
 * the exact name first and then a case-insensitive scan of the folder. After the first component
 * with no match, the rest of the path is appended as written. ResolveForWriting builds on Resolve
 * and creates the parent folder.
 */
#include "platform/device_root.h"

#include <cstdlib>
#include <system_error>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace glidex {

DeviceRoot::DeviceRoot(fs::path root) : root_(std::move(root)) {}

fs::path DeviceRoot::Resolve(std::string_view devicePath) const {
  fs::path out = root_;
  bool matching = true;
  size_t i = 0;
  // Using <= lets the text after the last separator be taken too; an empty path yields the root
  // itself.
  while (i <= devicePath.size()) {
    size_t j = devicePath.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = devicePath.size();
    std::string_view part = devicePath.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") continue;  // never climb out of the root
    std::string name(part);
    if (matching) {
      std::error_code ec;
      if (fs::exists(out / name, ec)) {
        out /= name;
        continue;
      }
      bool found = false;
      for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
        std::string onDisk = it->path().filename().string();
        if (EqualsIgnoreCaseAscii(onDisk, name)) {
          out /= onDisk;
          found = true;
          break;
        }
      }
      if (found) continue;
      // Later components cannot exist on disk, so scanning stops here.
      matching = false;
    }
    out /= name;
  }
  return out;
}

fs::path DeviceRoot::ResolveForWriting(std::string_view devicePath) const {
  fs::path p = Resolve(devicePath);
  std::error_code ec;
  // A creation error is not reported; only the path is returned.
  fs::create_directories(p.parent_path(), ec);
  return p;
}

fs::path DeviceRoot::DefaultLocation() {
  if (const char* r = std::getenv("GLIDEX_ROOT"); r && *r) return fs::path(r);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "glidex" / "device";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "glidex" / "device";
}

}  // namespace glidex
