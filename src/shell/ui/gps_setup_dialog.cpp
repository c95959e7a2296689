/*
 * Builds the GPS setup form from the port entries made from the serial devices and from the saved
 * settings. It keeps the address field and OK in step with the selected port. It writes the chosen
 * port and speed back to the settings only on accept. Each list preselects the saved value when
 * that value is one of its entries; otherwise no row is selected, and accept leaves that setting
 * as it was.
 */
#include "shell/ui/gps_setup_dialog.h"

#include "display/ui/full_screen_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "gps/network_source.h"

namespace glidex {
namespace {

// The row selected in a list, or -1 when none is.
int SelectedRow(const QListWidget* list) {
  const auto items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}

}  // namespace

GpsSetupDialog::GpsSetupDialog(Settings& settings, const std::vector<std::string>& serialDevices,
                               QWidget* parent)
    : QDialog(parent), settings_(settings), entries_(GpsPortEntries(serialDevices)) {
  PlaceOverMainWindow(this);
  setWindowTitle("GPS setup");
  auto* form = new QFormLayout(this);
  ports_ = new QListWidget(this);
  for (const auto& e : entries_) ports_->addItem(QString::fromStdString(e.shown));
  ports_->setCurrentRow(PortSelection(entries_, settings.commPort));
  // When the saved port matches no entry the selection is cleared, so SelectedRow gives -1 and
  // accept keeps the saved port.
  if (PortSelection(entries_, settings.commPort) < 0) ports_->clearSelection();
  speeds_ = new QListWidget(this);
  for (uint32_t b : kGpsSpeeds) speeds_->addItem(QString::number(b));
  speeds_->setCurrentRow(SpeedSelection(settings.baudRate));
  if (SpeedSelection(settings.baudRate) < 0) speeds_->clearSelection();
  auto* protocol = new QLineEdit("NMEA0183", this);
  protocol->setReadOnly(true);
  // The network address of the "Network address" entry: it starts as the
  // current port name when that is a network one.
  address_ = new QLineEdit(this);
  address_->setObjectName("address");
  address_->setPlaceholderText("gpsd:HOST:PORT or tcp:HOST:PORT");
  // The gpsd default port name is not copied into the field; any other network port name is.
  if (IsNetworkPortName(settings.commPort) && settings.commPort != kGpsdDefaultPortName)
    address_->setText(QString::fromStdString(settings.commPort));
  form->addRow("Comm port", ports_);
  form->addRow("Address", address_);
  form->addRow("Baud", speeds_);
  form->addRow("Protocol", protocol);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  connect(ports_, &QListWidget::itemSelectionChanged, this, &GpsSetupDialog::UpdateAddress);
  connect(address_, &QLineEdit::textChanged, this, &GpsSetupDialog::UpdateAddress);
  // Called once after both connections are made, so the field and OK start out matching the
  // preselected port.
  UpdateAddress();
}

void GpsSetupDialog::UpdateAddress() {
  const int p = SelectedRow(ports_);
  const bool network = p >= 0 && entries_[p].networkAddress;
  address_->setEnabled(network);
  // "Network address" with no good address in the field: OK waits for one.
  ok_->setEnabled(!network || ChosenPortName(entries_[p], address_->text().toStdString()));
}

void GpsSetupDialog::accept() {
  // With no port selected the saved port stays. If a network entry has no well-formed address, the
  // dialog stays open and neither setting changes.
  if (int p = SelectedRow(ports_); p >= 0) {
    std::optional<std::string> name = ChosenPortName(entries_[p], address_->text().toStdString());
    if (!name) return;  // the button is disabled then; nothing changes
    settings_.commPort = *name;
  }
  if (int s = SelectedRow(speeds_); s >= 0) settings_.baudRate = kGpsSpeeds[s];
  QDialog::accept();
}

}  // namespace glidex
