// The files the maps live in: bitmaps and calibration files named by device
// paths, in the device folder or on a storage card. A path whose first
// component names a listed card ("\\Storage Card\\chart.bmp") resolves below
// that card's folder; any other below the device root. Both ignore the case
// of letters, as the handheld's file system did.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "maps/storage_cards.h"
#include "platform/device_root.h"

namespace glidex {

class MapFiles {
 public:
  // root: the device root; cards: the storage cards (ListStorageCards).
  MapFiles(DeviceRoot root, std::vector<StorageCard> cards);

  const DeviceRoot& Root() const { return root_; }
  const std::vector<StorageCard>& Cards() const { return cards_; }

  // The file on disk that `devicePath` names (see DeviceRoot::Resolve).
  //   devicePath: backslash- or slash-separated, UTF-8, any length.
  std::filesystem::path Resolve(std::string_view devicePath) const;

  // True when `devicePath` names an existing regular file (not a folder).
  bool FileExists(std::string_view devicePath) const;

  // The names of the regular files that match `pattern`, the last component
  // of a device path such as "\\My Documents\\vyra\\*.bmp" ("*" any run of
  // characters, "?" one character, letters in any case), sorted ignoring
  // case. None when the folder does not exist.
  //   devicePattern: folder device path + "\\" + file pattern.
  //   morePatterns: further file patterns in the same folder; a file that
  //     matches any of the patterns is listed once.
  std::vector<std::string> FindFiles(std::string_view devicePattern,
                                     std::initializer_list<std::string_view> morePatterns = {}) const;

 private:
  DeviceRoot root_;
  std::vector<StorageCard> cards_;
};

// The files of the device as the program sees them: the device root and the
// storage cards present now (marked folders of the root, mounted media).
MapFiles DeviceMapFiles(const DeviceRoot& root);

// Whether `name` matches the file pattern `pattern` ("*", "?", other
// characters equal ignoring ASCII case).
//   pattern, name: UTF-8 text, any length.
bool MatchesFilePattern(std::string_view pattern, std::string_view name);

}  // namespace glidex
