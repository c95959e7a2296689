// The logic of the bitmap chooser "Load bitmap (to calibrate)": the storage
// list ("Memory" and the storage cards), the list of bitmaps of the selected
// storage, and the map path a pick makes current.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maps/map_files.h"
#include "platform/messages.h"

namespace glidex {

inline constexpr std::string_view kBitmapChooserTitle = "Load bitmap (to calibrate)";
inline constexpr std::string_view kMemoryStorage = "Memory";
// The device folder's pattern, and the one used after "No maps on card".
inline constexpr std::string_view kMemoryBitmapPattern = "\\My Documents\\vyra\\*.bmp";
inline constexpr std::string_view kMemoryFallbackPattern = "\\My Documents\\vyra\\*bmp";

struct BitmapChooser {
  std::vector<std::string> storageLines;  // "Memory", then the cards in reverse order
  std::string selectedStorage{kMemoryStorage};
  bool memorySelected = true;  // the device folder, not a card (even one named "Memory")
  std::string pattern{kMemoryBitmapPattern};
  std::vector<std::string> fileLines;  // file names, sorted ignoring case
};

// The storage list: "Memory" as entry 0, then the card names in reverse
// enumeration order (each card is inserted at the top, then "Memory"). With
// no card the list holds "Memory" alone.
//   cards: the storage cards (ListStorageCards).
std::vector<std::string> StorageListLines(const std::vector<StorageCard>& cards);

// Fills the file list from the current pattern, with the PNG and JPEG charts
// (*.png, *.jpg, *.jpeg) of the same folder. When nothing matches, shows
// "No maps on card" (no caption), selects "Memory" with the pattern
// "\\My Documents\\vyra\\*bmp" and fills the list once more from it; an
// empty device folder then leaves the list empty without a second message.
//   chooser: the dialog's state.
//   files: where the bitmaps are.
//   messages: where "No maps on card" goes.
void FillBitmapList(BitmapChooser* chooser, const MapFiles& files, Messages& messages);

// The dialog opening: the storage list, "Memory" selected, the device
// folder's bitmaps listed.
//   files: where the bitmaps are; its cards make the storage list.
//   messages: as for FillBitmapList.
BitmapChooser OpenBitmapChooser(const MapFiles& files, Messages& messages);

// Selecting entry `entry` of the storage list: entry 0 is "Memory" with
// "\\My Documents\\vyra\\*.bmp"; any other entry's text becomes the selected
// storage with the pattern "\\<card>\\*bmp". Then the file list is refilled.
//   chooser: the dialog's state.
//   entry: 0-based storage list entry; out of range changes nothing.
//   files, messages: as for FillBitmapList.
void SelectStorage(BitmapChooser* chooser, int entry, const MapFiles& files, Messages& messages);

// The current map path that picking `fileName` makes: "\\My Documents\\Vyra\\"
// + name for "Memory", else "\\<card>\\" + name.
//   chooser: the dialog's state.
//   fileName: a line of the file list.
std::string ChosenMapPath(const BitmapChooser& chooser, std::string_view fileName);

}  // namespace glidex
