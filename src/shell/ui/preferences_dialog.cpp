/*
 * Builds the Preferences dialog from a table of switches. Each switch ties a checkbox, named by
 * its value name, to a bool member of Settings, and a combo box picks the magnetic model. The
 * checkboxes start from settings. Done copies every switch back except the hot-keys one, which
 * writes settings at each click, and stores the chosen model. When Done turns recording from on to
 * off, recordingOff_ runs.
 */
#include "shell/ui/preferences_dialog.h"

#include "display/ui/full_screen_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace glidex {
namespace {

struct Switch {
  const char* valueName;
  const char* label;
  // A pointer to member: settings.*flag reads or writes that field of any Settings object.
  bool Settings::*flag;
};

const Switch kSwitches[] = {
    {"EnableHotKeys", "Use buttons to change views", &Settings::enableHotKeys},
    {"shlinmap", "Show lat-long in MAP", &Settings::showLatLongInMap},
    {"shsinmap", "Show scale in MAP", &Settings::showScaleInMap},
    {"shlinhsi", "Show lat-long in VYRA/HSI", &Settings::showLatLongInInstruments},
    {"shsinhsi", "Show scale in VYRA/HSI", &Settings::showScaleInInstruments},
    {"showAirspace", "Show airspace in VYRA/HSI", &Settings::showAirspace},
    {"recordGPSdata", "Record GPS data", &Settings::recordGPSdata},
    {"overwriteGPSdata", "Overwrite existing GPS data", &Settings::overwriteGPSdata},
    {"showTrkPointer", "Show Track pointer in map", &Settings::showTrkPointer},
};

}  // namespace

PreferencesDialog::PreferencesDialog(Settings& settings, std::function<void(bool)> hotKeysChanged,
                                     std::function<void()> recordingOff, QWidget* parent)
    : QDialog(parent), settings_(settings), recordingOff_(std::move(recordingOff)) {
  PlaceOverMainWindow(this);
  setWindowTitle("Preferences");
  auto* layout = new QVBoxLayout(this);
  for (const auto& s : kSwitches) {
    auto* box = new QCheckBox(s.label, this);
    box->setObjectName(s.valueName);
    box->setChecked(settings.*(s.flag));
    layout->addWidget(box);
    // boxes_ keeps the order of the table. Box finds an entry by comparing the text of the value
    // name, not the pointer.
    boxes_.push_back({s.valueName, box});
  }
  // The magnetic model of the proposed variations, in the order of MagModel.
  auto* modelRow = new QHBoxLayout;
  modelRow->addWidget(new QLabel("Magnetic model", this));
  magModel_ = new QComboBox(this);
  magModel_->setObjectName("MagModel");
  for (MagModel m : {MagModel::kWmm2000, MagModel::kWmm2025}) {
    const MagModelInfo& info = InfoOf(m);
    // The item shows the last valid year: a model valid until 2030 reads "(to 2029)". The item
    // data holds the enum as an int, so findData and currentData map back to it.
    magModel_->addItem(QString("%1 (to %2)").arg(info.name).arg(info.validUntilYear - 1),
                       static_cast<int>(m));
  }
  // findData finds the row of the stored model. A value absent from the list gives -1, which
  // leaves no row selected.
  magModel_->setCurrentIndex(magModel_->findData(static_cast<int>(settings.magModel)));
  modelRow->addWidget(magModel_, 1);
  layout->addLayout(modelRow);
  connect(Box("EnableHotKeys"), &QCheckBox::clicked, this, [this, hotKeysChanged](bool on) {
    settings_.enableHotKeys = on;
    if (hotKeysChanged) hotKeysChanged(on);
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText("Done");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

QCheckBox* PreferencesDialog::Box(const char* valueName) const {
  for (const auto& [name, box] : boxes_)
    if (std::string_view(name) == valueName) return box;
  return nullptr;
}

void PreferencesDialog::accept() {
  // Read before the loop overwrites recordGPSdata, so that a change from on to off can be
  // detected.
  bool wasRecording = settings_.recordGPSdata;
  for (const auto& s : kSwitches)
    if (std::string_view(s.valueName) != "EnableHotKeys") settings_.*(s.flag) = Box(s.valueName)->isChecked();
  settings_.magModel = static_cast<MagModel>(magModel_->currentData().toInt());
  if (wasRecording && !settings_.recordGPSdata && recordingOff_) recordingOff_();
  QDialog::accept();
}

}  // namespace glidex
