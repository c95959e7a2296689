#include "maps/bitmap_chooser.h"

#include <algorithm>

#include "platform/device_root.h"
#include "platform/text.h"

namespace glidex {

std::vector<std::string> StorageListLines(const std::vector<StorageCard>& cards) {
  std::vector<std::string> lines{std::string(kMemoryStorage)};
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) lines.push_back(it->name);
  return lines;
}

namespace {

// The bitmaps matching `pattern`, with the PNG and JPEG charts of the same
// folder, sorted ignoring case as FindFiles sorts.
std::vector<std::string> ChartFiles(const MapFiles& files, const std::string& pattern) {
  std::vector<std::string> out = files.FindFiles(pattern);
  const size_t slash = pattern.rfind('\\');
  if (slash == std::string::npos) return out;
  for (const char* more : {"*.png", "*.jpg", "*.jpeg"})
    for (std::string& name : files.FindFiles(pattern.substr(0, slash + 1) + more))
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = ToUpperAscii(a), ub = ToUpperAscii(b);
    return ua != ub ? ua < ub : a < b;
  });
  return out;
}

}  // namespace

void FillBitmapList(BitmapChooser* chooser, const MapFiles& files, Messages& messages) {
  chooser->fileLines = ChartFiles(files, chooser->pattern);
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
  if (chooser.memorySelected) return std::string(kVyraFolder) + std::string(fileName);
  return "\\" + chooser.selectedStorage + "\\" + std::string(fileName);
}

}  // namespace glidex
