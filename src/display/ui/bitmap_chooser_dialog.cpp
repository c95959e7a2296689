/*
 * Builds the full-screen bitmap chooser with a file list over a shorter storage list.
 * OpenBitmapChooser fills chooser_ once. A change of storage row calls SelectStorage and refills
 * the file list through ShowFiles. Selecting a file stores its ChosenMapPath and ends the dialog
 * with OK.
 */
#include "display/ui/bitmap_chooser_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "display/ui/full_screen_dialog.h"

namespace glidex {

BitmapChooserDialog::BitmapChooserDialog(const MapFiles& files, Messages& messages, QWidget* parent)
    : QDialog(parent), files_(files), messages_(messages) {
  setWindowTitle(QString::fromUtf8(kBitmapChooserTitle.data(), kBitmapChooserTitle.size()));
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  fileList_ = new QListWidget(this);
  storageList_ = new QListWidget(this);
  storageList_->setMaximumHeight(80);
  layout->addWidget(fileList_, 3);
  layout->addWidget(storageList_, 1);

  chooser_ = OpenBitmapChooser(files_, messages_);
  {
    const QSignalBlocker block(storageList_);
    for (const std::string& s : chooser_.storageLines) storageList_->addItem(QString::fromStdString(s));
    storageList_->setCurrentRow(0);
  }
  ShowFiles();

  connect(storageList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no storage is current, so there is nothing to switch to.
    if (row < 0) return;
    SelectStorage(&chooser_, row, files_, messages_);
    ShowFiles();
  });
  // A selection (not the focus cursor the list sets on its own) picks a file.
  connect(fileList_, &QListWidget::itemSelectionChanged, this, [this] {
    const auto selected = fileList_->selectedItems();
    const int row = selected.isEmpty() ? -1 : fileList_->row(selected.first());
    // Rows beyond chooser_.fileLines are ignored, which keeps the index below in range.
    if (row < 0 || static_cast<size_t>(row) >= chooser_.fileLines.size()) return;
    chosen_ = ChosenMapPath(chooser_, chooser_.fileLines[row]);
    accept();
  });
}

void BitmapChooserDialog::ShowFiles() {
  // Blocking signals stops clear() and setCurrentRow(-1) from emitting itemSelectionChanged, which
  // would otherwise pick a file and close the dialog.
  const QSignalBlocker block(fileList_);
  fileList_->clear();
  for (const std::string& f : chooser_.fileLines) fileList_->addItem(QString::fromStdString(f));
  // With no current row, the first tap on any file, the top one included, is a selection change.
  fileList_->setCurrentRow(-1);
}

}  // namespace glidex
