// "Open a database" at start-up, when no navigation database is named: the
// databases of the device's Vyra folder; "Open" (or a double click) takes
// the one selected, "New" creates an empty one (NewNavDbDialog), "Other..."
// takes a file elsewhere, copied into the Vyra folder after a question
// (AdoptNavDatabaseFile); "X" cancels.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/device_root.h"
#include "platform/messages.h"

namespace glidex {

class NavDbPickerDialog : public QDialog {
  Q_OBJECT
 public:
  NavDbPickerDialog(const DeviceRoot& root, Messages& messages, QWidget* parent = nullptr);

  // The chosen database's file in the Vyra folder ("Alps.CDB"), "" until one
  // is chosen.
  const std::string& ChosenFile() const { return chosen_; }

  QListWidget* List() const { return list_; }
  QPushButton* OpenButton() const { return open_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* OtherButton() const { return other_; }

  // "Other...": the file chosen, "" when none (default: a file dialog that
  // opens in the Vyra folder).
  std::function<QString()> chooseOtherFile;

 private:
  void Fill();
  void OpenSelected();
  void NewDatabase();
  void OtherFile();

  const DeviceRoot& root_;
  Messages& messages_;
  std::string chosen_;
  QLabel* hint_;
  QListWidget* list_;
  QPushButton* open_;
  QPushButton* new_;
  QPushButton* other_;
};

}  // namespace glidex
