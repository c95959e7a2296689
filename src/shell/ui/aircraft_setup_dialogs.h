// The aircraft setup: the "A/c setup" list with its buttons, and the dialogs
// it opens for the selected aircraft: "Aircraft" (registration, type and
// fuel), "Performance" (airspeed and consumption per flight phase) and "Wt
// Bal setup" (units and maximum weights, with the way to its stations). Each
// dialog reads the aircraft when it opens and writes the whole record on OK;
// "X" writes nothing.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>
#include <string>

#include "aircraft/aircraft_setup.h"
#include "shell/device_session.h"

namespace glidex {

// Shows a title in the window's title strip.
using TitleSetter = std::function<void(const char*)>;

// "Aircraft": registration, type/model, start/taxi fuel, fuel type and fuel
// units. OK hands the entries to `save`, and closes when it returns true.
class AircraftDialog : public QDialog {
  Q_OBJECT
 public:
  using Save = std::function<bool(const AircraftEntries&)>;
  AircraftDialog(const AircraftEntries& initial, Save save, QWidget* parent = nullptr);

  AircraftEntries Entries() const;
  QLineEdit* Registration() const { return reg_; }
  QLineEdit* Type() const { return type_; }
  QLineEdit* TaxiFuel() const { return taxi_; }
  QRadioButton* Avgas() const { return avgas_; }
  QRadioButton* Avtur() const { return avtur_; }
  // The units radio of code 1 (Lbs) to 5 (UsGall).
  QRadioButton* Units(int code) const;
  QPushButton* Ok() const { return ok_; }

 private:
  Save save_;
  int16_t fuelType_;
  int16_t fuelUnits_;
  QLineEdit* reg_;
  QLineEdit* type_;
  QLineEdit* taxi_;
  QRadioButton* avgas_;
  QRadioButton* avtur_;
  QButtonGroup* units_;
  QPushButton* ok_;
};

// "Performance": true airspeed and consumption for climb, cruise and descent.
class PerformanceDialog : public QDialog {
  Q_OBJECT
 public:
  using Save = std::function<bool(const PerformanceEntries&)>;
  PerformanceDialog(const PerformanceEntries& initial, int16_t fuelUnits, Save save, QWidget* parent = nullptr);

  PerformanceEntries Entries() const;
  // Phase 1 climb, 2 cruise, 3 descent.
  QLineEdit* Tas(int phase) const { return tas_[phase - 1]; }
  QLineEdit* Consumption(int phase) const { return cons_[phase - 1]; }
  QLabel* ConsumptionLabelWidget(int phase) const { return consLabel_[phase - 1]; }
  QPushButton* Ok() const { return ok_; }

 private:
  Save save_;
  QLineEdit* tas_[3];
  QLineEdit* cons_[3];
  QLabel* consLabel_[3];
  QPushButton* ok_;
};

// "Wt Bal setup": weight-and-balance units and the four maximum weights;
// "Stations" runs `openStations` with the units shown.
class WtBalSetupDialog : public QDialog {
  Q_OBJECT
 public:
  using Save = std::function<bool(const WtBalEntries&)>;
  WtBalSetupDialog(const AircraftRecord& aircraft, Save save, std::function<void(int16_t wbUnits)> openStations,
                   QWidget* parent = nullptr);

  WtBalEntries Entries() const;
  QRadioButton* Imperial() const { return imperial_; }
  QRadioButton* Metric() const { return metric_; }
  QGroupBox* Weights() const { return weights_; }
  QLineEdit* Ramp() const { return ramp_; }
  QLineEdit* TakeOff() const { return takeOff_; }
  QLineEdit* Landing() const { return landing_; }
  QLineEdit* ZeroFuel() const { return zeroFuel_; }
  QPushButton* Stations() const { return stations_; }
  QPushButton* Ok() const { return ok_; }

 private:
  Save save_;
  int16_t wbUnits_;
  QRadioButton* imperial_;
  QRadioButton* metric_;
  QGroupBox* weights_;
  QLineEdit* ramp_;
  QLineEdit* takeOff_;
  QLineEdit* landing_;
  QLineEdit* zeroFuel_;
  QPushButton* stations_;
  QPushButton* ok_;
};

// "A/c setup": the aircraft in registration order, the active one selected.
// Every button that works on an aircraft takes the selected one and does
// nothing without a selection. A rename of the active aircraft moves the
// setting "AcReg" with it at once (saved), so that the active aircraft never
// names a registration that no longer exists.
class AircraftSetupDialog : public QDialog {
  Q_OBJECT
 public:
  AircraftSetupDialog(DeviceSession& session, Messages& messages, TitleSetter setTitle, QWidget* parent = nullptr);

  // The registration selected in the list; none without a selection.
  std::optional<std::string> Selected() const;
  // Selects `registration`; false when the list does not hold it.
  bool Select(const std::string& registration);

  QListWidget* List() const { return list_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* PerformanceButton() const { return performance_; }
  QPushButton* ScheduleButton() const { return schedule_; }
  QPushButton* GraphButton() const { return graph_; }
  QPushButton* Ok() const { return ok_; }

  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnPerformance();
  void OnSchedule();
  void OnGraph();

 private:
  // Empties and refills the list, then selects `select` (none when absent).
  void Fill(const std::string& select);
  // Reads the selected aircraft; false (reported) when it cannot be read.
  bool ReadSelected(std::string* reg, AircraftRecord* record);
  void SaveAcReg();

  DeviceSession& session_;
  Messages& messages_;
  TitleSetter setTitle_;
  QListWidget* list_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* performance_;
  QPushButton* schedule_;
  QPushButton* graph_;
  QPushButton* ok_;
};

}  // namespace glidex
