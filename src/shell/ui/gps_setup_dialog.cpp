#include "shell/ui/gps_setup_dialog.h"

#include "display/ui/full_screen_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace glidex {

GpsSetupDialog::GpsSetupDialog(Settings& settings, const std::vector<std::string>& serialDevices,
                               QWidget* parent)
    : QDialog(parent), settings_(settings), entries_(GpsPortEntries(serialDevices)) {
  PlaceOverMainWindow(this);
  setWindowTitle("GPS setup");
  auto* form = new QFormLayout(this);
  ports_ = new QListWidget(this);
  for (const auto& e : entries_) ports_->addItem(QString::fromStdString(e.shown));
  ports_->setCurrentRow(PortSelection(entries_, settings.commPort));
  if (PortSelection(entries_, settings.commPort) < 0) ports_->clearSelection();
  speeds_ = new QListWidget(this);
  for (uint32_t b : kGpsSpeeds) speeds_->addItem(QString::number(b));
  speeds_->setCurrentRow(SpeedSelection(settings.baudRate));
  if (SpeedSelection(settings.baudRate) < 0) speeds_->clearSelection();
  auto* protocol = new QLineEdit("NMEA0183", this);
  protocol->setReadOnly(true);
  form->addRow("Comm port", ports_);
  form->addRow("Baud", speeds_);
  form->addRow("Protocol", protocol);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void GpsSetupDialog::accept() {
  auto selected = [](QListWidget* list) {
    auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
  };
  if (int p = selected(ports_); p >= 0) settings_.commPort = entries_[p].stored;
  if (int s = selected(speeds_); s >= 0) settings_.baudRate = kGpsSpeeds[s];
  QDialog::accept();
}

}  // namespace glidex
