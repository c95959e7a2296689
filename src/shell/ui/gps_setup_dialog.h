// "GPS setup": the port (the ten fixed entries, then the serial devices
// present) and the line speed. A value not in a list shows no selection and
// OK keeps it.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>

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

 private:
  Settings& settings_;
  std::vector<PortEntry> entries_;
  QListWidget* ports_;
  QListWidget* speeds_;
};

}  // namespace glidex
