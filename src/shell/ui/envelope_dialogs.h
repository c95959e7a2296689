// The envelope dialogs of an aircraft: "Graph construction..." (the scale of
// its envelope graph), "Envelope coordinates" (its points, with the graph
// drawn above them) and "Coordinates" (one point).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "aircraft/envelope_setup.h"
#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

class EnvelopeGraphWidget;

// Runs "Graph construction..." for the aircraft being set up. OK and
// "Envelope" write the scale into `setup` and save the whole record under its
// unchanged registration; "X" writes nothing. Returns whether it saved.
// The title strip of the window above `parent` reads "Graph setup" while it
// is open and "Aircraft setup" afterwards.
bool RunGraphSetupDialog(QWidget* parent, Volume& store, Messages& messages, AircraftRecord* setup);

// Sets the title strip of the main window (the ShellHost among `widget`'s
// ancestors); nothing when there is none.
void ShowTitleAbove(QWidget* widget, const char* title);

// "Coordinates": the weight and the arm of one envelope point, each read as
// at most 7 characters and refused, naming the field, unless a number in
// its limits.
class CoordinatesDialog : public QDialog {
  Q_OBJECT
 public:
  // `initial`: the point edited, or null for a new one.
  CoordinatesDialog(int16_t wbUnits, const EnvelopePoint* initial, Messages& messages,
                    QWidget* parent = nullptr);

  QLineEdit* Weight() const { return weight_; }
  QLineEdit* Arm() const { return arm_; }
  QPushButton* Ok() const { return ok_; }
  // What OK read.
  int32_t WeightValue() const { return weightValue_; }
  double ArmValue() const { return armValue_; }

  void accept() override;

 private:
  int16_t wbUnits_;
  Messages& messages_;
  std::optional<std::string> shownArm_;
  double storedArm_ = 0;
  QLineEdit* weight_;
  QLineEdit* arm_;
  QPushButton* ok_;
  int32_t weightValue_ = 0;
  double armValue_ = 0;
};

// "Envelope coordinates": the graph, the list of the aircraft's points and
// "New", "Edit" and "Delete", each written at once; the graph and the list
// are loaded again after every change.
class EnvelopeCoordinatesDialog : public QDialog {
  Q_OBJECT
 public:
  EnvelopeCoordinatesDialog(Volume& store, Messages& messages, std::string registration,
                            int16_t wbUnits, QWidget* parent = nullptr);

  EnvelopeGraphWidget* Graph() const { return graph_; }
  QListWidget* List() const { return list_; }
  QLabel* NoteLabel() const { return note_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* Ok() const { return ok_; }

 private:
  void Reload(int select);
  void AddPoint();
  void EditPoint();
  void DeletePoint();

  Volume& store_;
  Messages& messages_;
  std::string registration_;
  int16_t wbUnits_;
  std::vector<EnvelopeRow> rows_;
  EnvelopeGraphWidget* graph_;
  QLabel* note_;
  QListWidget* list_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* ok_;
};

// "Graph construction...": the weight and arm minimums and grid intervals.
class GraphSetupDialog : public QDialog {
  Q_OBJECT
 public:
  // `showTitle`: sets the title strip (may be empty).
  GraphSetupDialog(Volume& store, Messages& messages, AircraftRecord* setup,
                   std::function<void(const char*)> showTitle, QWidget* parent = nullptr);

  QLineEdit* WeightMin() const { return weightMin_; }
  QLineEdit* WeightInterval() const { return weightInterval_; }
  QLineEdit* ArmMin() const { return armMin_; }
  QLineEdit* ArmInterval() const { return armInterval_; }
  QPushButton* EnvelopeButton() const { return envelope_; }
  QPushButton* Ok() const { return ok_; }
  // Whether OK or "Envelope" saved the scale.
  bool Saved() const { return saved_; }

  void accept() override;

 private:
  // Reads the fields and saves the record; false (told) when refused.
  bool Save();
  void OpenEnvelope();

  Volume& store_;
  Messages& messages_;
  AircraftRecord* setup_;
  std::function<void(const char*)> showTitle_;
  GraphSetupEntries shown_;
  QLineEdit* weightMin_;
  QLineEdit* weightInterval_;
  QLineEdit* armMin_;
  QLineEdit* armInterval_;
  QPushButton* envelope_;
  QPushButton* ok_;
  bool saved_ = false;
};

}  // namespace glidex
