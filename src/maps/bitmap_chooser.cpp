/*
 * Keeps the bitmap chooser's state: the storage list from the cards, the file list from the
 * current pattern, and the path a picked name gives. Opening and each storage selection end in
 * FillBitmapList, which falls back to the device folder when the pattern matches nothing.
 */
#include "maps/bitmap_chooser.h"

#include "platform/device_root.h"

namespace glidex {

std::vector<std::string> StorageListLines(const std::vector<StorageCard>& cards) {
  std::vector<std::string> lines{std::string(kMemoryStorage)};
  // Reverse order: cards A, B, C give Memory, C, B, A.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) lines.push_back(it->name);
  return lines;
}

namespace {

// The bitmaps matching `pattern`, with the PNG and JPEG charts of the same
// folder, in one listing of the folder.
std::vector<std::string> ChartFiles(const MapFiles& files, const std::string& pattern) {
  // A pattern with no backslash has no folder, so it is searched alone; otherwise the folder's PNG
  // and JPEG patterns are added.
  if (pattern.rfind('\\') == std::string::npos) return files.FindFiles(pattern);
  return files.FindFiles(pattern, {"*.png", "*.jpg", "*.jpeg"});
}

}  // namespace

void FillBitmapList(BitmapChooser* chooser, const MapFiles& files, Messages& messages) {
  chooser->fileLines = ChartFiles(files, chooser->pattern);
  // The second fill below is not checked, so one call shows at most one message.
  if (!chooser->fileLines.empty()) return;
  messages.Error("No maps on card");
  chooser->selectedStorage = kMemoryStorage;
  chooser->memorySelected = true;
  chooser->pattern = kMemoryFallbackPattern;
  chooser->fileLines = ChartFiles(files, chooser->pattern);
}

BitmapChooser OpenBitmapChooser(const MapFiles& files, Messages& messages) {
  BitmapChooser chooser;
  chooser.storageLines = StorageListLines(files.Cards());
  FillBitmapList(&chooser, files, messages);
  return chooser;
}

void SelectStorage(BitmapChooser* chooser, int entry, const MapFiles& files, Messages& messages) {
  // The index counts entries of storageLines, where entry 0 is always "Memory".
  if (entry < 0 || static_cast<size_t>(entry) >= chooser->storageLines.size()) return;
  if (entry == 0) {
    chooser->selectedStorage = kMemoryStorage;
    chooser->memorySelected = true;
    chooser->pattern = kMemoryBitmapPattern;
  } else {
    chooser->selectedStorage = chooser->storageLines[static_cast<size_t>(entry)];
    chooser->memorySelected = false;
    chooser->pattern = "\\" + chooser->selectedStorage + "\\*bmp";
  }
  FillBitmapList(chooser, files, messages);
}

std::string ChosenMapPath(const BitmapChooser& chooser, std::string_view fileName) {
  // Card example: storage "SD Card" and "a.bmp" give "\SD Card\a.bmp".
  if (chooser.memorySelected) return std::string(kVyraFolder) + std::string(fileName);
  return "\\" + chooser.selectedStorage + "\\" + std::string(fileName);
}

}  // namespace glidex
