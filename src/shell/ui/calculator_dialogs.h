// The pilot's calculators of "Tools", "E6b utilities": the E6B dialog with
// its five calculators (crosswind, holding, pressure and density altitude,
// logbook totaliser, true altitude), "Conversions" and "Sunrise - Sunset".
// The computations and texts are the core's (src/utils); these dialogs only
// read their fields, show the results and keep the title strip. Each one
// names itself in the title strip while open, and the strip shows the
// running GPS source again when it closes.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>

#include "display/ui/dialog_table.h"
#include "gps/producer_controller.h"
#include "platform/messages.h"
#include "platform/utc_date.h"
#include "shell/shell_host.h"
#include "utils/conversions.h"
#include "utils/date_order.h"
#include "utils/e6b_dialog.h"
#include "utils/logbook.h"
#include "utils/sun_dialog.h"

namespace glidex {

// The E6B dialog for one calculator: inputs A to D (editable drop-down
// lists), the button ("Calculate" or "Add to total"), outputs X and Y. A
// limited input is checked when it loses the focus ("Max %d"; the field is
// set to the limit and gets the focus back). A TAS or QNH of 0 empties the
// results.
class E6bDialog : public QDialog {
  Q_OBJECT
 public:
  // units: the altitude calculator's units, switched by "Press units" and
  //   "Temp units" and kept by the caller beyond this dialog.
  E6bDialog(E6bMode mode, AltitudeUnits& units, Messages& messages, QWidget* parent = nullptr);

  E6bMode Mode() const { return mode_; }
  QComboBox* Input(int i) const { return inputs_[i]; }        // 0..3: A..D
  QLabel* InputLabel(int i) const { return inputLabels_[i]; }
  QLineEdit* Output(int i) const { return outputs_[i]; }      // 0, 1: X, Y
  QLabel* OutputLabel(int i) const { return outputLabels_[i]; }
  QGroupBox* Group() const { return group_; }
  QPushButton* CalculateButton() const { return calculate_; }
  QPushButton* PressUnits() const { return pressUnits_; }
  QPushButton* TempUnits() const { return tempUnits_; }

  // The button: the calculator on the fields as they read now.
  void Calculate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckLimit(int i);

  E6bMode mode_;
  AltitudeUnits& units_;
  Messages& messages_;
  E6bLayout layout_;
  LogbookTotals totals_;  // 0 at every opening
  std::array<QComboBox*, 4> inputs_{};
  std::array<QLabel*, 4> inputLabels_{};
  std::array<QLineEdit*, 2> outputs_{};
  std::array<QLabel*, 2> outputLabels_{};
  QGroupBox* group_;
  QPushButton* calculate_;
  QPushButton* pressUnits_;
  QPushButton* tempUnits_;
};

// "Conversions": seven modes chosen by radio buttons; typing in a field of
// the mode converts it into every other field of the mode at once. Choosing
// a mode empties its fields (the specific gravity gets 0.72).
class ConversionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ConversionsDialog(QWidget* parent = nullptr);

  ConversionMode Mode() const { return mode_; }
  QRadioButton* ModeButton(ConversionMode mode) const { return modes_[static_cast<int>(mode) - 1]; }
  QLineEdit* Field(int row) const { return fields_[row]; }  // 0..5, top to bottom
  QLabel* Label(int row) const { return labels_[row]; }
  // The source code of the field typed in last (kNoSource before any).
  int Source() const { return source_; }

  void SelectMode(ConversionMode mode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Typed(int row);

  ConversionMode mode_ = ConversionMode::kVolume;
  int source_ = kNoSource;
  std::array<QRadioButton*, 7> modes_{};
  std::array<QLineEdit*, kConversionRows> fields_{};
  std::array<QLabel*, kConversionRows> labels_{};
};

// "Sunrise - Sunset": a position in degrees, minutes and hundredths of a
// minute with hemisphere buttons, and the UTC times of sunrise and sunset on
// today's UTC date.
class SunDialog : public QDialog {
  Q_OBJECT
 public:
  // today: the current UTC date, read at opening and at each "Calculate".
  // order: the locale's date order for the group's title.
  // help: opens the manual.
  SunDialog(Messages& messages, std::function<UtcDate()> today, DateOrder order,
            std::function<void()> help, QWidget* parent = nullptr);

  QLineEdit* Field(SunField field) const { return fields_[static_cast<int>(field)]; }
  QPushButton* LatitudeSide() const { return latSide_; }
  QPushButton* LongitudeSide() const { return lonSide_; }
  QPushButton* CalculateButton() const { return calculate_; }
  QPushButton* HelpButton() const { return help_; }
  QLineEdit* Sunrise() const { return sunrise_; }
  QLineEdit* Sunset() const { return sunset_; }
  QGroupBox* Group() const { return group_; }

  void Calculate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SunEntries Entries() const;

  Messages& messages_;
  std::function<UtcDate()> today_;
  DateOrder order_;
  bool south_ = false;
  bool east_ = false;
  std::array<QLineEdit*, 6> fields_{};
  QPushButton* latSide_;
  QPushButton* lonSide_;
  QPushButton* calculate_;
  QPushButton* help_;
  QLineEdit* sunrise_;
  QLineEdit* sunset_;
  QGroupBox* group_;
};

// What the calculators work on; everything outlives the table.
struct CalculatorDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  ShellHost& host;  // its title strip names the open calculator
  ProducerController& producers;  // whose title the strip shows again at closing
  Messages& messages;             // "Max %d"
  AltitudeUnits& altitudeUnits;   // the program's run's QNH and temperature units
  std::function<UtcDate()> today = TodayUtc;
  std::function<DateOrder()> dateOrder = UserDateOrder;
};

// Registers "Conversions", "Sunrise/set" and the five E6B calculators.
void RegisterCalculatorDialogs(DialogTable& table, CalculatorDialogParts parts);

}  // namespace glidex
