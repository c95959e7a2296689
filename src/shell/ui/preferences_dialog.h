// "Preferences": the display and recording switches, and the magnetic model
// of the proposed variations. "Use buttons to change
// views" takes effect at once, whether the dialog is confirmed or not; the
// other switches are taken only by Done.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <functional>

#include "shell/settings.h"

namespace glidex {

class PreferencesDialog : public QDialog {
  Q_OBJECT
 public:
  // `hotKeysChanged` is told at once when the buttons switch is clicked;
  // `recordingOff` when Done switches recording off.
  PreferencesDialog(Settings& settings, std::function<void(bool)> hotKeysChanged,
                    std::function<void()> recordingOff, QWidget* parent = nullptr);
  void accept() override;

  QCheckBox* Box(const char* valueName) const;
  QComboBox* MagModelChoice() const { return magModel_; }

 private:
  Settings& settings_;
  std::function<void()> recordingOff_;
  std::vector<std::pair<const char*, QCheckBox*>> boxes_;
  QComboBox* magModel_;
};

}  // namespace glidex
