// "GPS setup": the port (the ten fixed entries, then the serial devices
// present, then gpsd on this computer and a network address typed in the
// address field) and the line speed. A value not in a list shows no
// selection and OK keeps it.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "shell/settings.h"
#include "shell/small_dialogs.h"

namespace glidex {

class GpsSetupDialog : public QDialog {
  Q_OBJECT
 public:
  GpsSetupDialog(Settings& settings, const std::vector<std::string>& serialDevices, QWidget* parent = nullptr);
  void accept() override;

  QListWidget* Ports() const { return ports_; }
  QListWidget* Speeds() const { return speeds_; }
  QLineEdit* Address() const { return address_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  Settings& settings_;
  std::vector<PortEntry> entries_;
  QListWidget* ports_;
  QListWidget* speeds_;
  QLineEdit* address_;
  QPushButton* ok_;

  // Enables the address field for "Network address", and OK only with a
  // well-formed address there.
  void UpdateAddress();
};

}  // namespace glidex
