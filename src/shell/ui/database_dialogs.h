// The navigation database dialogs of Tools, Database: the file list of
// "Open a database" and "Delete a database", "List database", the
// "Database" dialog in its edit ("Edit Db (%d)") and add ("Add to Db (%d)")
// modes with its "Freq/Rwy" dialog, and "New". The logic lives in
// planning/navdb_files and planning/navdb_edit; these windows show it.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "display/ui/dialog_table.h"
#include "planning/navdb_edit.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "shell/settings.h"

namespace glidex {

class SearchList;

// What the database dialogs work on; everything outlives the table.
struct DatabaseDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  const DeviceRoot& root;
  Messages& messages;
  Settings& settings;  // navDatabaseName: the current database
};

// Registers "Open", "Delete", "New", "List view", "Edit" and "Add". "Open"
// and "New" return true when another database became current.
void RegisterDatabaseDialogs(DialogTable& table, DatabaseDialogParts parts);

// The dialogs that work on the current database (edit, add, list, import
// and export) have nothing to open without one: false, with a warning, when
// no navigation database is current.
bool HaveCurrentDatabase(const Settings& settings, Messages& messages);

// The database files of the device's Vyra folder ("*.CDB"), full screen,
// titled "Open a database" or "Delete a database". OK (or a double click)
// takes the selected file; "X" cancels.
class NavDbFileDialog : public QDialog {
  Q_OBJECT
 public:
  NavDbFileDialog(const DeviceRoot& root, const char* title, QWidget* parent = nullptr);

  // The chosen file ("Alps.CDB"), "" until one is chosen.
  const std::string& ChosenFile() const { return chosen_; }
  QListWidget* List() const { return list_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  void TakeSelected();

  std::string chosen_;
  QListWidget* list_;
  QPushButton* ok_;
};

// "List database": the current database's waypoints in Name order, one
// line each (name, two spaces, ident), full screen.
class ListDatabaseDialog : public QDialog {
  Q_OBJECT
 public:
  ListDatabaseDialog(const DeviceRoot& root, Messages& messages, const std::string& dbName,
                     QWidget* parent = nullptr);
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};

// "Freq/Rwy": six frequency and four runway fields opened with the held
// texts. OK keeps the typed texts cut to 17 and 23 characters (Taken());
// "X" discards them.
class FreqRwyDialog : public QDialog {
  Q_OBJECT
 public:
  FreqRwyDialog(const FreqRwyTexts& held, QWidget* parent = nullptr);

  QLineEdit* Freq(int i) const { return freqs_[static_cast<size_t>(i)]; }
  QLineEdit* Runway(int i) const { return runways_[static_cast<size_t>(i)]; }
  // The texts as held after OK.
  FreqRwyTexts Taken() const;

 private:
  std::array<QLineEdit*, kWaypointFreqCount> freqs_{};
  std::array<QLineEdit*, kWaypointRunwayCount> runways_{};
};

// The "Database" dialog: editing the current database's waypoints (the
// Name and ICAO/ident boxes search as the user types; "Del" deletes the
// chosen one) or adding one. OK writes and closes; a refused entry is
// shown and the dialog stays open; "X" closes without writing.
class WaypointDbDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { kEdit, kAdd };

  WaypointDbDialog(Mode mode, const DeviceRoot& root, Messages& messages, const std::string& dbName,
                   QWidget* parent = nullptr);
  ~WaypointDbDialog() override;

  QComboBox* NameBox() const { return name_; }
  QComboBox* IdentBox() const { return ident_; }
  QLineEdit* LatDegrees() const { return latDeg_; }
  QLineEdit* LatMinutes() const { return latMin_; }
  QPushButton* LatHemisphere() const { return latHemi_; }
  QLineEdit* LonDegrees() const { return lonDeg_; }
  QLineEdit* LonMinutes() const { return lonMin_; }
  QPushButton* LonHemisphere() const { return lonHemi_; }
  QComboBox* TypeList() const { return type_; }
  QLineEdit* Elevation() const { return elevation_; }
  QPlainTextEdit* Remarks() const { return remarks_; }
  QPushButton* FreqRwyButton() const { return freqRwyButton_; }
  QPushButton* DelButton() const { return del_; }  // null in add mode
  QPushButton* OkButton() const { return ok_; }

  // The fields as typed, with the held frequencies and runways.
  WaypointEntries Typed() const;
  // The held frequencies and runways.
  const FreqRwyTexts& HeldFreqRwy() const { return held_; }

  // Row `row` of the last search's drop-down was chosen (edit mode).
  void ChooseRow(int row);
  // "Del" (edit mode).
  void DeleteChosen();
  // OK: writes and closes when the entries are accepted.
  void TryOk();

  // "Freq/Rwy": runs the dialog on the held texts (replaceable by tests;
  // returns whether it ended with OK, the texts taken in `held`).
  std::function<bool(FreqRwyTexts* held)> runFreqRwy;

 private:
  void Show(const WaypointEntries& e);
  void Search(SearchKey key, QComboBox* box, const QString& text);

  Mode mode_;
  std::unique_ptr<EditWaypointDialog> edit_;
  std::unique_ptr<AddWaypointDialog> add_;
  FreqRwyTexts held_;
  QComboBox* name_;
  QComboBox* ident_;
  SearchList* nameList_ = nullptr;  // edit mode only
  SearchList* identList_ = nullptr;
  QLineEdit* latDeg_;
  QLineEdit* latMin_;
  QPushButton* latHemi_;
  QLineEdit* lonDeg_;
  QLineEdit* lonMin_;
  QPushButton* lonHemi_;
  QComboBox* type_;
  QLineEdit* elevation_;
  QPlainTextEdit* remarks_;
  QPushButton* freqRwyButton_;
  QPushButton* del_ = nullptr;
  QPushButton* ok_;
};

}  // namespace glidex
