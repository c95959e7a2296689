/*
 * Builds the start-up database picker. Fill lists the device's database files, and Open is enabled
 * only when there is at least one. Each of the three paths sets chosen_ before it calls accept(),
 * so a caller reading ChosenFile after an accepted exec gets a name. New runs a NewNavDbDialog,
 * and Other... adopts a file from outside into the Vyra folder. A refused adoption refills the
 * list and keeps the picker open.
 */
#include "shell/ui/navdb_picker_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>

#include "display/ui/full_screen_dialog.h"
#include "planning/navdb_files.h"
#include "shell/navdb_choice.h"
#include "shell/ui/new_navdb_dialog.h"

namespace glidex {

NavDbPickerDialog::NavDbPickerDialog(const DeviceRoot& root, Messages& messages, QWidget* parent)
    : QDialog(parent), root_(root), messages_(messages) {
  setWindowTitle(kOpenDbTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  hint_ = new QLabel(this);
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  list_ = new QListWidget(this);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  open_ = new QPushButton("Open", this);
  new_ = new QPushButton("New", this);
  other_ = new QPushButton("Other...", this);
  buttons->addWidget(open_);
  buttons->addWidget(new_);
  buttons->addWidget(other_);
  layout->addLayout(buttons);
  connect(open_, &QPushButton::clicked, this, &NavDbPickerDialog::OpenSelected);
  connect(list_, &QListWidget::itemDoubleClicked, this, &NavDbPickerDialog::OpenSelected);
  connect(new_, &QPushButton::clicked, this, &NavDbPickerDialog::NewDatabase);
  connect(other_, &QPushButton::clicked, this, &NavDbPickerDialog::OtherFile);
  // Fill runs last because it needs open_ and hint_: it enables the one and sets the text of the
  // other.
  Fill();
}

void NavDbPickerDialog::Fill() {
  list_->clear();
  for (const std::string& file : ListNavDatabaseFiles(root_))
    list_->addItem(QString::fromStdString(file));
  // Selecting the first row lets Open work without a tap. With an empty list there is no current
  // item, which OpenSelected checks for.
  if (list_->count() > 0) list_->setCurrentRow(0);
  open_->setEnabled(list_->count() > 0);
  // A fresh device has none yet: say how to start.
  hint_->setText(list_->count() > 0 ? QString(kOpenDbTitle)
                                    : QString("No database on the device yet: \"New\" makes an "
                                              "empty one, \"Other...\" copies one in."));
}

void NavDbPickerDialog::OpenSelected() {
  QListWidgetItem* item = list_->currentItem();
  // With no current item, Open leaves the dialog open and chosen_ unchanged.
  if (item == nullptr) return;
  chosen_ = item->text().toStdString();
  accept();
}

void NavDbPickerDialog::NewDatabase() {
  std::string name;
  bool stale = false;
  NewNavDbDialog dialog(root_, messages_, &name, &stale, this);
  // Cancel or an empty name keeps the picker open. The stale flag filled by the dialog is not read
  // here.
  if (dialog.exec() != QDialog::Accepted || name.empty()) return;
  // The new dialog gives the bare name, so the extension is added to match the listed files:
  // "Alps" becomes "Alps.CDB".
  chosen_ = name + ".CDB";
  accept();
}

void NavDbPickerDialog::OtherFile() {
  // The default file dialog starts in the Vyra folder under the device root. A function set in
  // chooseOtherFile replaces that dialog.
  const QString folder = QString::fromStdString(root_.Resolve(kVyraFolder).string());
  const QString file =
      chooseOtherFile ? chooseOtherFile()
                      : QFileDialog::getOpenFileName(this, kOpenDbTitle, folder,
                                                     "Databases (*.CDB *.cdb)");
  if (file.isEmpty()) return;
  const std::string name = AdoptNavDatabaseFile(root_, messages_, file.toStdString());
  // An empty result means the file was not adopted. The list is refilled from the folder, and the
  // picker stays open for another choice.
  if (name.empty()) {
    Fill();
    return;
  }
  // The file now lies in the Vyra folder under its own name.
  chosen_ = std::filesystem::path(file.toStdString()).filename().string();
  accept();
}

}  // namespace glidex
