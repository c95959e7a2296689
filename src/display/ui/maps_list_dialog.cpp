/*
 * Builds the calibrated-maps dialog, a full-screen list filled from CalibratedMapLines with a
 * remove button below it. The widget rows and lines_ stay aligned by index: a removal passes the
 * selected row to RemoveCalibratedMap along with lines_, and the widget row is dropped only when
 * that call reports success.
 */
#include "display/ui/maps_list_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/ui/full_screen_dialog.h"

#include "maps/map_registry.h"

namespace glidex {

MapsListDialog::MapsListDialog(Volume& store, Messages& messages, QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages) {
  // The title area reads "Calibrated maps" while the list is open.
  setWindowTitle(QString::fromUtf8(kCalibratedMapsTitle.data(), kCalibratedMapsTitle.size()));
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  list_ = new QListWidget(this);
  layout->addWidget(list_);
  auto* remove = new QPushButton(QString::fromUtf8(kRemoveFromListText.data(), kRemoveFromListText.size()), this);
  layout->addWidget(remove);

  lines_ = CalibratedMapLines(store_, messages_);
  for (const std::string& l : lines_) list_->addItem(QString::fromStdString(l));
  // No row is current when the dialog opens.
  list_->setCurrentRow(-1);

  connect(remove, &QPushButton::clicked, this, [this] {
    const auto selected = list_->selectedItems();
    // With nothing selected, row -1 is what RemoveCalibratedMap receives.
    const int row = selected.isEmpty() ? -1 : list_->row(selected.first());
    // takeItem hands ownership of the item back, so it must be deleted here.
    if (RemoveCalibratedMap(store_, messages_, row, &lines_)) delete list_->takeItem(row);
  });
}

}  // namespace glidex
