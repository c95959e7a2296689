// The sector dialogs of the Edit menu: "New sector" (pick the end waypoint,
// and for an empty plan first the departure, by incremental search) and the
// "Sector" dialog with the leg's phase, airspeed, altitude, consumption, wind
// and variation. "New sector" appends or, in insert mode, inserts after the
// highlighted sector; "Edit a Sector" runs the "Sector" dialog on the
// highlighted sector.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "display/ui/dialog_table.h"
#include "planning/new_sector.h"
#include "planning/waypoint_search.h"
#include "shell/device_session.h"
#include "shell/shell_host.h"
#include "shell/shell_state.h"

namespace glidex {

class SearchList;

inline constexpr const char* kNewSectorTitle = "New sector";
inline constexpr const char* kSectorTitle = "Sector";

// The "Sector" dialog. Opens showing `initial`; phase buttons re-read the
// aircraft `acReg` for that phase's airspeed and consumption, and typing an
// altitude fills the wind and temperature from the wind table.
class SectorDialog : public QDialog {
  Q_OBJECT
 public:
  SectorDialog(Volume& store, Messages& messages, std::string acReg, const SectorDialogValues& initial,
               QWidget* parent = nullptr);

  // The values read at OK.
  const SectorDialogValues& Values() const { return values_; }
  // True when the last wind lookup could not use the wind table and the
  // wind was not set by "Use nil wind" since.
  bool WindUnknown() const { return windUnknown_; }

  QRadioButton* Phase(int16_t phase) const;
  QLineEdit* Tas() const { return tas_; }
  QLineEdit* Altitude() const { return altitude_; }
  QLineEdit* Consumption() const { return cons_; }
  QLabel* ConsumptionLabelWidget() const { return consLabel_; }
  QLabel* Average() const { return average_; }
  QLineEdit* WindDir() const { return windDir_; }
  QLineEdit* WindSpeed() const { return windSpeed_; }
  QLineEdit* Temperature() const { return temp_; }
  QPushButton* NilWind() const { return nilWind_; }
  QLineEdit* MagVar() const { return magVar_; }
  QPushButton* Side() const { return side_; }
  QPushButton* Ok() const { return ok_; }

  // The aircraft's airspeed and consumption for `phase` (zeros when the
  // aircraft cannot be read).
  static void AircraftPhase(Volume& store, Messages& messages, const std::string& acReg, int16_t phase,
                            int16_t* tas, double* consumption);

  void accept() override;

 private:
  void SetPhase(int16_t phase);
  void AltitudeTyped();

  Volume& store_;
  Messages& messages_;
  std::string acReg_;
  SectorDialogValues values_;
  bool windUnknown_ = false;
  std::set<std::string> shownOnce_;  // warnings of the wind lookup, shown once
  QRadioButton* climb_;
  QRadioButton* cruise_;
  QRadioButton* descent_;
  QLabel* average_;
  QLineEdit* tas_;
  QLineEdit* altitude_;
  QLabel* consLabel_;
  QLineEdit* cons_;
  QLineEdit* windDir_;
  QLineEdit* windSpeed_;
  QLineEdit* temp_;
  QPushButton* nilWind_;
  QLineEdit* magVar_;
  QPushButton* side_;
  QPushButton* ok_;
};

// The "New sector" dialog for the sector that goes into `slot`.
class NewSectorDialog : public QDialog {
  Q_OBJECT
 public:
  NewSectorDialog(DeviceSession& session, Messages& messages, const SectorSlot& slot,
                  QWidget* parent = nullptr);

  QComboBox* NameBox() const { return nameBox_; }
  QComboBox* IdentBox() const { return identBox_; }
  QGroupBox* Group() const { return group_; }
  QLineEdit* From() const { return from_; }
  QLineEdit* Track() const { return track_; }
  QLineEdit* Distance() const { return dist_; }
  QLineEdit* LatDegrees() const { return latDeg_; }
  QLineEdit* LatMinutes() const { return latMin_; }
  QPushButton* LatSide() const { return latSide_; }
  QLineEdit* LonDegrees() const { return lonDeg_; }
  QLineEdit* LonMinutes() const { return lonMin_; }
  QPushButton* LonSide() const { return lonSide_; }
  QPushButton* Ok() const { return ok_; }
  bool FirstSectorMode() const { return first_; }

  // Runs the "Sector" dialog for the chosen end; a hook lets tests answer it.
  using SectorRunner = std::function<bool(SectorDialog&)>;
  void SetSectorRunner(SectorRunner runner) { runner_ = std::move(runner); }

  // OK: see the class comment.
  void OnOk();

 private:
  void OnTyped(SearchKey key);
  void OnChosen(SearchKey key, int row);
  void ClearChoice();

  DeviceSession& session_;
  Messages& messages_;
  SectorSlot slot_;
  bool first_;
  WaypointSearch search_;
  std::optional<PickedWaypoint> picked_;
  SectorRunner runner_;
  QGroupBox* group_;
  QComboBox* nameBox_;
  QComboBox* identBox_;
  SearchList* nameList_;
  SearchList* identList_;
  QLineEdit* latDeg_;
  QLineEdit* latMin_;
  QPushButton* latSide_;
  QLineEdit* lonDeg_;
  QLineEdit* lonMin_;
  QPushButton* lonSide_;
  QLabel* fromLabel_;
  QLineEdit* from_;
  QLabel* trackLabel_;
  QLineEdit* track_;
  QLabel* distLabel_;
  QLineEdit* dist_;
  QPushButton* ok_;
};

// What the sector dialogs work on; everything outlives the table.
struct SectorDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  ShellHost& host;  // its title strip names the open dialog
  DeviceSession& session;
  Messages& messages;
  ShellState& state;  // insert and edit mode, the highlighted sector
};

// Registers "New sector" (also run by "Insert a sector" in insert mode) and
// "Edit a Sector".
void RegisterSectorDialogs(DialogTable& table, SectorDialogParts parts);

}  // namespace glidex
