// The list of calibrated maps: one line per registered map, with
// "Remove from list" to delete a map's record.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

class MapsListDialog : public QDialog {
 public:
  // store: the object store holding "Maps"; messages: the question and
  // failures; parent: the owning window (may be null).
  MapsListDialog(Volume& store, Messages& messages, QWidget* parent);

 private:
  Volume& store_;
  Messages& messages_;
  std::vector<std::string> lines_;
  QListWidget* list_ = nullptr;
};

}  // namespace glidex
