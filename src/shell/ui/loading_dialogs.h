// The weight-and-balance dialogs: "Enter weights" (the active aircraft's
// stations with their weights), "Enter weight" (one station), "Multi fuel
// tanks" (the burn from each tank and the taxi tank) and the "Weight &
// balance" results with the envelope graph and the take-off and landing
// marks.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/fuel_plan.h"
#include "aircraft/weight_balance.h"
#include "aircraft/weight_entry.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

class EnvelopeGraphWidget;

// "Enter weight": the station's name and its weight, refused (naming the
// field) unless a whole number from 0 to 99999.
class EnterWeightDialog : public QDialog {
  Q_OBJECT
 public:
  EnterWeightDialog(const std::string& station, const std::string& weight, int16_t wbUnits,
                    Messages& messages, QWidget* parent = nullptr);

  QLineEdit* Station() const { return station_; }
  QLineEdit* Weight() const { return weight_; }
  QPushButton* Ok() const { return ok_; }
  int32_t Value() const { return value_; }

  void accept() override;

 private:
  int16_t wbUnits_;
  Messages& messages_;
  QLineEdit* station_;
  QLineEdit* weight_;
  QPushButton* ok_;
  int32_t value_ = 0;
};

// "Enter weights": one row per station of the active aircraft; tapping a
// row opens "Enter weight" for it. A single fuel station takes the fuel
// plan's total once per opening (and again after "Check fuel plan"), once
// the fuel plan has computed one.
// "Calculate" accepts; "X" rejects.
class EnterWeightsDialog : public QDialog {
  Q_OBJECT
 public:
  // `checkFuelPlan`: runs the fuel plan (and sets the title strip back).
  EnterWeightsDialog(Volume& store, Messages& messages, std::string acReg, const ActiveAircraft& active,
                     const FuelPlanPublished& fuel, std::function<void()> checkFuelPlan,
                     QWidget* parent = nullptr);

  QLabel* Registration() const { return registration_; }
  // Said when the fuel plan has computed nothing yet and a single fuel
  // station keeps its stored weight.
  QLabel* Note() const { return note_; }
  QLabel* WeightHead() const { return weightHead_; }
  QListWidget* List() const { return list_; }
  QPushButton* Calculate() const { return calculate_; }
  QPushButton* CheckFuelPlan() const { return checkFuel_; }

 private:
  void Refill(int select);
  void EditRow(QListWidgetItem* item);
  void CheckFuel();

  Volume& store_;
  Messages& messages_;
  std::string acReg_;
  const ActiveAircraft& active_;
  const FuelPlanPublished& fuel_;
  std::function<void()> checkFuelPlan_;
  WeightEntryState state_;
  std::vector<LoadingRow> rows_;
  QLabel* note_;
  QLabel* registration_;
  QLabel* weightHead_;
  QListWidget* list_;
  QPushButton* calculate_;
  QPushButton* checkFuel_;
};

// "Multi fuel tanks": the trip burn in weight units, and for each tank its
// burn (a whole number from 0 to 99999, refused by name otherwise) and
// whether the taxi fuel comes from it (one box at a time; tank 1 at first).
// OK takes them into the sheet; "X" leaves the sheet's burns to the caller.
class MultiFuelTanksDialog : public QDialog {
  Q_OBJECT
 public:
  MultiFuelTanksDialog(LoadingSheet* sheet, int16_t wbUnits, Messages& messages,
                       QWidget* parent = nullptr);

  QLineEdit* Total() const { return total_; }
  QLineEdit* Burn(size_t tank) const { return burns_[tank]; }
  QCheckBox* Taxi(size_t tank) const { return taxi_[tank]; }
  QPushButton* Ok() const { return ok_; }

  void accept() override;

 private:
  LoadingSheet* sheet_;
  Messages& messages_;
  QLineEdit* total_;
  std::array<QLineEdit*, kMaxTanks> burns_{};
  std::array<QCheckBox*, kMaxTanks> taxi_{};
  QPushButton* ok_;
};

// "Weight & balance": the envelope graph of aircraft `acReg` with the
// take-off and landing marks, the table of weights, moments and centres of
// gravity, the MTOW and MLW texts, and what cannot be judged.
class WeightBalanceResultsDialog : public QDialog {
  Q_OBJECT
 public:
  enum Row { kRamp, kTakeOff, kLanding, kZeroFuel };
  enum Column { kWeight, kMoment, kCg };

  // `notes`: told before the computed ones (e.g. burns not entered).
  WeightBalanceResultsDialog(Volume& store, Messages& messages, const std::string& acReg,
                             const LoadingSheet& sheet, const std::vector<std::string>& notes,
                             QWidget* parent = nullptr);

  const WeightBalance& Results() const { return wb_; }
  QLabel* Cell(Row row, Column column) const { return cells_[row][column]; }
  QLabel* Mtow() const { return mtow_; }
  QLabel* Mlw() const { return mlw_; }
  QLabel* Notes() const { return notes_; }
  EnvelopeGraphWidget* Graph() const { return graph_; }

 private:
  WeightBalance wb_;
  EnvelopeGraphWidget* graph_;
  std::array<std::array<QLabel*, 3>, 4> cells_{};
  QLabel* mtow_;
  QLabel* mlw_;
  QLabel* notes_;
};

}  // namespace glidex
