// The storage cards: removable-storage root folders, each known by its folder
// name, which is also the first component of the device paths of its files
// ("\\Storage Card\\chart.bmp" for card "Storage Card").
//
// Two sources, listed in this order, each sorted by name:
//  1. folders directly in the device root that hold a file named
//     ".storagecard" (a card simulated inside the device folder);
//  2. folders in the mounted-media folders (normally /media/$USER and
//     /run/media/$USER), that is each mounted removable medium, except
//     hidden folders (name starting with ".") and those whose name equals,
//     ignoring case, an entry of the device root or a card already listed
//     (their device paths would be ambiguous).
// At most kMaxStorageCards are listed; further cards are left out.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glidex {

inline constexpr size_t kMaxStorageCards = 10;
// The file that marks a folder of the device root as a storage card.
inline constexpr std::string_view kStorageCardMarker = ".storagecard";
// The text of the card enumeration when there is no card.
inline constexpr std::string_view kNoCardText = "No Card";

struct StorageCard {
  std::string name;              // the card's root folder name, UTF-8
  std::filesystem::path folder;  // that folder on disk
};

struct StorageCardSources {
  std::filesystem::path deviceRoot;                 // the device root folder
  std::vector<std::filesystem::path> mediaFolders;  // folders whose sub-folders are mounted media
};

// /media/$USER and /run/media/$USER ($USER from the environment, else the
// login name); none when the user is unknown.
std::vector<std::filesystem::path> DefaultMediaFolders();

// The cards of both sources, at most kMaxStorageCards, in enumeration order.
//   sources: where to look; folders that do not exist hold no card.
std::vector<StorageCard> ListStorageCards(const StorageCardSources& sources);

// The name of card `index`, as the enumeration reports it.
//   cards: the enumeration's result.
//   index: 0-based card number, any value.
//   count: receives the number of cards, except when there is none (then it
//     is left unchanged).
// Returns "No Card" when there is no card or `index` is out of range.
std::string StorageCardName(const std::vector<StorageCard>& cards, size_t index, int* count);

}  // namespace glidex
