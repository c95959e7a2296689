// The device's file system as a folder on disk. Device paths such as
// "\\My Documents\\Vyra\\Europe.bmp" are resolved below the root one component
// at a time, ignoring case as the handheld's file system did.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glidex {

class DeviceRoot {
 public:
  explicit DeviceRoot(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // Maps a device path (backslash or slash separated, leading separator
  // optional) to a path on disk. Each component that exists in any letter case
  // is taken as it is on disk; the first one that does not exist, and all
  // after it, are kept as written, so the result also names files to create.
  std::filesystem::path Resolve(std::string_view devicePath) const;

  // Resolves the folder part of `devicePath` and creates it if missing.
  // Returns the resolved file path.
  std::filesystem::path ResolveForWriting(std::string_view devicePath) const;

  // $GLIDEX_ROOT if set, else $XDG_DATA_HOME/glidex/device, else
  // ~/.local/share/glidex/device.
  static std::filesystem::path DefaultLocation();

 private:
  std::filesystem::path root_;
};

// The program's own folder on the device.
inline constexpr std::string_view kVyraFolder = "\\My Documents\\Vyra\\";

}  // namespace glidex
