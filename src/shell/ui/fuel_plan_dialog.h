// The "Fuel plan" dialog: the current plan's fuel by flight phase and the
// taxi fuel, then either the fuel to load (holding fuel and a contingency
// percentage typed) or the reserve left from the fuel typed as in the tanks.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "aircraft/fuel_plan.h"
#include "shell/device_session.h"

namespace glidex {

// The longest figures the entry fields take: the total stays far inside its
// 32-bit range whatever is typed.
inline constexpr int kMaxFuelEntryDigits = 6;
inline constexpr int kMaxContingencyDigits = 3;

class FuelPlanDialog : public QDialog {
  Q_OBJECT
 public:
  // Sums the current plan (`session`'s plan and active aircraft) in the mode
  // of the setting "FuelCalc", which the mode radios change; every
  // recomputation publishes into `published`.
  FuelPlanDialog(DeviceSession& session, Messages& messages, FuelPlanPublished& published,
                 QWidget* parent = nullptr);

  const FuelPlan& Plan() const { return plan_; }
  QRadioButton* CalculateFuel() const { return calculate_; }
  QRadioButton* FuelLoaded() const { return loaded_; }
  QGroupBox* Group() const { return group_; }
  QLineEdit* Holding() const { return holding_; }
  QLineEdit* Contingency() const { return contingency_; }
  QLineEdit* InTanks() const { return inTanks_; }
  QLineEdit* Taxi() const { return taxi_; }
  QLineEdit* Climb() const { return climb_; }
  QLineEdit* Cruise() const { return cruise_; }
  QLineEdit* Descent() const { return descent_; }
  QLineEdit* Total() const { return total_; }
  QLineEdit* Reserve() const { return reserve_; }
  QLabel* Incomplete() const { return incomplete_; }

 private:
  void Show();

  DeviceSession& session_;
  FuelPlanPublished& published_;
  FuelPlan plan_;
  QRadioButton* calculate_;
  QRadioButton* loaded_;
  QGroupBox* group_;
  QLabel* holdingLabel_;
  QLineEdit* holding_;
  QLabel* contingencyLabel_;
  QLineEdit* contingency_;
  QLabel* inTanksLabel_;
  QLineEdit* inTanks_;
  QLineEdit* taxi_;
  QLineEdit* climb_;
  QLineEdit* cruise_;
  QLineEdit* descent_;
  QLineEdit* total_;
  QLabel* reserveLabel_;
  QLineEdit* reserve_;
  QLabel* incomplete_;
};

// Runs the fuel plan with the title "Fuel plan", then sets the title back to
// "Vyra"; `setTitle` shows a title in the window's title strip.
bool RunFuelPlanDialog(QWidget* parent, DeviceSession& session, Messages& messages,
                       const std::function<void(const char*)>& setTitle);

}  // namespace glidex
