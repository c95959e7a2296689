// The dialog "Load bitmap (to calibrate)": the storage list ("Memory" and the
// storage cards) and the bitmaps of the selected storage; picking a bitmap
// ends it with OK at once.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <string>

#include "maps/bitmap_chooser.h"
#include "maps/map_files.h"
#include "platform/messages.h"

namespace glidex {

class BitmapChooserDialog : public QDialog {
 public:
  // files: where the bitmaps are, with the storage cards; messages: where
  // "No maps on card" goes; parent: the owning window (may be null).
  BitmapChooserDialog(const MapFiles& files, Messages& messages, QWidget* parent);
  // The device path of the picked bitmap; empty unless the dialog ended OK.
  const std::string& ChosenPath() const { return chosen_; }

 private:
  void ShowFiles();

  const MapFiles& files_;
  Messages& messages_;
  BitmapChooser chooser_;
  QListWidget* fileList_ = nullptr;
  QListWidget* storageList_ = nullptr;
  std::string chosen_;
};

}  // namespace glidex
