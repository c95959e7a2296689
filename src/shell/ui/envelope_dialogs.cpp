/*
 * Provides the three nested dialogs for an aircraft's centre-of-gravity envelope. GraphSetupDialog
 * edits the graph scale and saves the record before it opens EnvelopeCoordinatesDialog, because
 * that dialog reads everything from the store. EnvelopeCoordinatesDialog lists the stored points
 * and draws them with EnvelopeGraphWidget. It opens CoordinatesDialog for one point, writes each
 * add, edit or delete at once, and then calls Reload so rows_, the list and the graph match the
 * store again. The host's title strip is switched around each exec and set back afterwards.
 */
#include "shell/ui/envelope_dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "aircraft/aircraft_setup.h"
#include "aircraft/loading_fields.h"
#include "display/ui/full_screen_dialog.h"
#include "shell/shell_host.h"
#include "shell/ui/envelope_graph_widget.h"

namespace glidex {
namespace {

// The list lines are columns of characters: weight at 2, arm at 20.
QFont ListFont() {
  // Family "Monospace" plus the TypeWriter hint asks for a fixed-pitch font even where no family
  // has that name; without fixed pitch the heading and the item columns would not line up.
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(10);
  return font;
}

// maxChars caps what can be typed, and the object name lets a field be found with findChild.
QLineEdit* Field(const QString& text, int maxChars, const char* name, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setMaxLength(maxChars);
  field->setObjectName(name);
  return field;
}

// With autoDefault off, a focused button does not become the default, so Enter does not press New,
// Edit or Delete by accident.
QPushButton* Button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Starts at `widget` itself and climbs the parents; the first ShellHost found takes the title. A
// null widget or a chain with no host changes nothing.
void ShowTitleAbove(QWidget* widget, const char* title) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* host = dynamic_cast<ShellHost*>(w)) {
      host->SetTitle(title);
      return;
    }
  }
}

// Coordinates ----------------------------------------------------------------

CoordinatesDialog::CoordinatesDialog(int16_t wbUnits, const EnvelopePoint* initial, Messages& messages,
                                     QWidget* parent)
    : QDialog(parent), wbUnits_(wbUnits), messages_(messages) {
  setWindowTitle(kCoordinatesCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  // For a new point (`initial` null) the entries stay default-constructed and shownArm_ stays
  // empty, so accept passes a null pointer for it.
  CoordinateEntries shown;
  if (initial) {
    shown = CoordinateEntriesOf(*initial);
    // Both the arm text as shown and the stored arm value are handed to ReadCoordinates on OK.
    shownArm_ = shown.arm;
    storedArm_ = initial->arm;
  }
  weight_ = Field(QString::fromStdString(shown.weight), kGraphFieldChars, "weight", this);
  arm_ = Field(QString::fromStdString(shown.arm), kGraphFieldChars, "arm", this);
  auto* form = new QFormLayout;
  form->addRow(QString::fromStdString(CoordinateWeightLabel(wbUnits)), weight_);
  form->addRow(QString::fromStdString(CoordinateArmLabel(wbUnits)), arm_);
  layout->addLayout(form);
  layout->addStretch();
  ok_ = new QPushButton("OK", this);
  // As the default button, OK is pressed by Enter, which runs accept and its checks.
  ok_->setDefault(true);
  layout->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// ReadCoordinates either fills weightValue_ and armValue_ or returns a problem text; the dialog
// closes only in the first case.
void CoordinatesDialog::accept() {
  const CoordinateEntries typed{weight_->text().toStdString(), arm_->text().toStdString()};
  std::string problem;
  if (!ReadCoordinates(typed, wbUnits_, shownArm_ ? &*shownArm_ : nullptr, storedArm_, &weightValue_,
                       &armValue_, &problem)) {
    // rfind with position 0 is a prefix test: a message that begins with the arm label focuses the
    // arm field, and any other message focuses weight.
    messages_.Warning(problem);
    (problem.rfind(CoordinateArmLabel(wbUnits_), 0) == 0 ? arm_ : weight_)->setFocus();
    return;
  }
  QDialog::accept();
}

// Envelope coordinates ----------------------------------------------------------

EnvelopeCoordinatesDialog::EnvelopeCoordinatesDialog(Volume& store, Messages& messages,
                                                     std::string registration, int16_t wbUnits,
                                                     QWidget* parent)
    : QDialog(parent),
      store_(store),
      messages_(messages),
      registration_(std::move(registration)),
      wbUnits_(wbUnits) {
  setWindowTitle(kEnvelopeCoordinatesTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  // Tight margins and spacing leave the fixed-size graph, the list and the buttons room on the
  // full-screen dialog.
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(2);
  graph_ = new EnvelopeGraphWidget(this);
  layout->addWidget(graph_);
  note_ = AddNoteBesideClose(layout, this);

  // Heading columns match the list lines: 2 spaces, then "Weight" (6 characters), then 12 spaces,
  // so "Arm" starts at column 2 + 6 + 12 = 20.
  auto* heads = new QLabel(QString("  ") + "Weight" + QString(12, ' ') + "Arm", this);
  heads->setFont(ListFont());
  list_ = new QListWidget(this);
  list_->setFont(ListFont());
  list_->setMinimumHeight(30);
  // The left margin is the list row's 4 pixels plus the list frame plus 3 more, which lines the
  // headings up with the text inside the list.
  heads->setContentsMargins(4 + list_->frameWidth() + 3, 0, 4, 0);
  layout->addWidget(heads);
  auto* listRow = new QHBoxLayout;
  listRow->setContentsMargins(4, 0, 4, 0);
  listRow->addWidget(list_);
  // Stretch 1 gives the list all spare height; the graph above keeps its fixed size.
  layout->addLayout(listRow, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 0, 4, 0);
  new_ = Button("New", this);
  edit_ = Button("Edit", this);
  delete_ = Button("Delete", this);
  ok_ = Button("OK", this);
  for (QPushButton* b : {new_, edit_, delete_, ok_}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(new_, &QPushButton::clicked, this, &EnvelopeCoordinatesDialog::AddPoint);
  connect(edit_, &QPushButton::clicked, this, &EnvelopeCoordinatesDialog::EditPoint);
  connect(delete_, &QPushButton::clicked, this, &EnvelopeCoordinatesDialog::DeletePoint);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // First fill, with no row selected.
  Reload(-1);
}

// Rebuilds rows_ and the list together from the store, so a list index always names the same rows_
// entry. An out-of-range `select`, such as -1, leaves nothing selected. The graph and note are
// reloaded so they show the same data.
void EnvelopeCoordinatesDialog::Reload(int select) {
  rows_ = ReadEnvelopeRows(store_, messages_, registration_);
  list_->clear();
  for (const EnvelopeRow& r : rows_) list_->addItem(QString::fromStdString(r.line));
  if (select >= 0 && select < list_->count()) list_->setCurrentRow(select);
  graph_->Load(store_, messages_, registration_);
  ShowNote(note_, graph_->Note());
}

void EnvelopeCoordinatesDialog::AddPoint() {
  CoordinatesDialog d(wbUnits_, nullptr, messages_, this);
  if (d.exec() != QDialog::Accepted) return;
  // The values as read, so that the point stored is the one checked.
  AddEnvelopeCoordinates(store_, messages_, registration_, d.WeightValue(), d.ArmValue());
  // rows_ still holds the old count here. With 4 rows before, index 4 (the fifth row) is selected;
  // if nothing was added, 4 is out of range and no row is selected.
  Reload(static_cast<int>(rows_.size()));
}

void EnvelopeCoordinatesDialog::EditPoint() {
  const int row = list_->currentRow();
  // The guard covers no selection (-1) as well as any index past rows_.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const Oid oid = rows_[static_cast<size_t>(row)].oid;
  EnvelopePoint point;
  bool found = false;
  // The full point is looked up by oid in a fresh read, because a row keeps only its display line
  // and oid.
  for (const auto& e : ReadAircraftEnvelope(store_, messages_, registration_))
    if (e.oid == oid) point = e.point, found = true;
  // If the point is no longer stored, the list is reloaded instead of opening the editor.
  if (!found) return Reload(-1);
  CoordinatesDialog d(wbUnits_, &point, messages_, this);
  if (d.exec() != QDialog::Accepted) return;
  SetEnvelopeCoordinates(store_, messages_, oid, d.WeightValue(), d.ArmValue());
  // Keeps the edited row's index selected after the reload.
  Reload(row);
}

void EnvelopeCoordinatesDialog::DeletePoint() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // Deletes by the row's oid, then reloads with no selection.
  DeleteEnvelopePointRow(store_, messages_, rows_[static_cast<size_t>(row)].oid);
  Reload(-1);
}

// Graph construction ------------------------------------------------------------

GraphSetupDialog::GraphSetupDialog(Volume& store, Messages& messages, AircraftRecord* setup,
                                   std::function<void(const char*)> showTitle, QWidget* parent)
    : QDialog(parent),
      store_(store),
      messages_(messages),
      setup_(setup),
      showTitle_(std::move(showTitle)),
      shown_(GraphSetupEntriesOf(*setup)) {
  // shown_ holds the texts first shown for *setup. The member initialiser dereferences setup, so
  // it must not be null; RunGraphSetupDialog checks this.
  setWindowTitle(kGraphSetupCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  // Each axis gets a box with the same two rows; only the title and the fields differ.
  auto group = [this](const std::string& title, QLineEdit* min, QLineEdit* interval) {
    auto* box = new QGroupBox(QString::fromStdString(title), this);
    auto* form = new QFormLayout(box);
    form->addRow("Min value", min);
    form->addRow("Grid interval", interval);
    return box;
  };
  auto field = [this](const std::string& text, const char* name) {
    return Field(QString::fromStdString(text), kGraphFieldChars, name, this);
  };
  weightMin_ = field(shown_.weightMin, "weightMin");
  weightInterval_ = field(shown_.weightInterval, "weightInterval");
  armMin_ = field(shown_.armMin, "armMin");
  armInterval_ = field(shown_.armInterval, "armInterval");
  layout->addWidget(group(WeightAxisTitle(setup->wbUnits), weightMin_, weightInterval_));
  layout->addWidget(group(ArmAxisTitle(setup->wbUnits), armMin_, armInterval_));
  layout->addStretch();
  auto* buttons = new QHBoxLayout;
  envelope_ = Button("Envelope", this);
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  buttons->addWidget(envelope_);
  buttons->addWidget(ok_);
  layout->addLayout(buttons);
  connect(envelope_, &QPushButton::clicked, this, &GraphSetupDialog::OpenEnvelope);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// Parses into a copy, so *setup_ and the stored record stay unchanged when any field is refused.
bool GraphSetupDialog::Save() {
  const GraphSetupEntries typed{weightMin_->text().toStdString(), weightInterval_->text().toStdString(),
                                armMin_->text().toStdString(), armInterval_->text().toStdString()};
  AircraftRecord updated = *setup_;
  std::string problem;
  if (!ReadGraphSetup(shown_, typed, &updated, &problem)) {
    messages_.Warning(problem);
    // Every prefix is tested, and the field whose name starts the problem text gets the focus.
    for (auto [prefix, field] : {std::pair{"Weight min", weightMin_}, {"Weight grid", weightInterval_},
                                 {"Arm min", armMin_}, {"Arm grid", armInterval_}})
      if (problem.rfind(prefix, 0) == 0) field->setFocus();
    return false;
  }
  // The record is read only to prove it is already in the store; without it the scale is not
  // saved.
  AircraftRecord stored;
  if (!ReadAircraftRecord(store_, messages_, setup_->registration, &stored)) {
    messages_.Warning("Aircraft " + setup_->registration + " is not saved yet: its graph cannot be set up.");
    return false;
  }
  // On failure SaveAircraft has already reported the problem, so nothing more is shown here.
  if (!SaveAircraft(store_, messages_, setup_->registration, updated)) return false;  // told
  *setup_ = updated;
  // The fields now stand for what is stored.
  shown_ = typed;
  saved_ = true;
  return true;
}

// A refused or failed save leaves the dialog open with the warning shown.
void GraphSetupDialog::accept() {
  if (Save()) QDialog::accept();
}

// Saving first puts the new scale in the store, which the envelope dialog's graph reads. A refused
// save does not open it.
void GraphSetupDialog::OpenEnvelope() {
  if (!Save()) return;
  EnvelopeCoordinatesDialog d(store_, messages_, setup_->registration, setup_->wbUnits, this);
  // showTitle_ may be empty, so each call is guarded; the graph-setup title returns after the
  // envelope dialog closes.
  if (showTitle_) showTitle_(kEnvelopeCoordinatesTitle);
  d.exec();
  if (showTitle_) showTitle_(kGraphSetupTitle);
}

// Returns false without a dialog when setup is null. The result is Saved(), so a save done through
// "Envelope" still counts even if the dialog is then closed with "X".
bool RunGraphSetupDialog(QWidget* parent, Volume& store, Messages& messages, AircraftRecord* setup) {
  if (!setup) return false;
  auto title = [parent](const char* t) { ShowTitleAbove(parent, t); };
  GraphSetupDialog d(store, messages, setup, title, parent);
  title(kGraphSetupTitle);
  d.exec();
  title(kAircraftSetupTitle);
  return d.Saved();
}

}  // namespace glidex
