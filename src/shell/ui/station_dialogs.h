// The stations of the aircraft being set up: the "Stations" list (arm and
// name, in station-type order) with "New", "Edit" and "Delete", and the
// "Station" dialog with the five types, the name and the arm.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/station_setup.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

// The longest station name the dialog takes: the list line (24 characters of
// arm, then the name) still fits the window's width.
inline constexpr int kMaxStationNameChars = 16;

// "Station": the type, the name and the arm. OK hands the entries to `save`
// and closes when it returns true.
class StationDialog : public QDialog {
  Q_OBJECT
 public:
  using Save = std::function<bool(const StationEntries&)>;
  StationDialog(const StationEntries& initial, Save save, QWidget* parent = nullptr);

  StationEntries Entries() const;
  // The type radio of `type` 1 (basic weight) to 5 (auxiliary).
  QRadioButton* Type(int type) const;
  QLineEdit* Name() const { return name_; }
  QLineEdit* Arm() const { return arm_; }
  QPushButton* Ok() const { return ok_; }

 private:
  Save save_;
  QButtonGroup* types_;
  QLineEdit* name_;
  QLineEdit* arm_;
  QPushButton* ok_;
};

// "Stations" of aircraft `registration`; the arm column is labelled for
// `wbUnits`.
class StationsDialog : public QDialog {
  Q_OBJECT
 public:
  StationsDialog(Volume& store, Messages& messages, std::string registration, int16_t wbUnits,
                 QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QLabel* ArmLabel() const { return armLabel_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* Ok() const { return ok_; }

  void OnNew();
  void OnEdit();
  void OnDelete();

 private:
  void Fill();

  Volume& store_;
  Messages& messages_;
  std::string registration_;
  std::vector<Oid> oids_;  // the station of each row
  QLabel* armLabel_;
  QListWidget* list_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* ok_;
};

}  // namespace glidex
