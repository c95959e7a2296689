/*
 * Builds the aircraft setup dialogs: the "A/c setup" list and the three editors it opens modally
 * for the selected aircraft. Each editor is built from starting entries and a Save callback. On OK
 * it gathers its fields into an entries struct and passes them to the callback, closing only when
 * the callback returns true, so a refused check or write leaves the typed values open for
 * correction. The list dialog supplies those callbacks: they check the entries, apply them to a
 * copy of the record read on opening, and write it through the session's store. While a child
 * runs, the title strip names it, and the setup title is set back after exec returns.
 */
#include "shell/ui/aircraft_setup_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "aircraft/aircraft_entry_checks.h"
#include "display/ui/full_screen_dialog.h"
#include "shell/settings.h"
#include "shell/ui/envelope_dialogs.h"
#include "shell/ui/station_dialogs.h"
#include "store/aircraft_records.h"

namespace glidex {
namespace {

// Converts between the store's std::string and Qt text; S reads a line edit's current text as
// typed, untrimmed.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A fixed-width entry capped at maxLength characters. It has no validator, so any characters up to
// the cap can be typed, and the checks are left to the Save callbacks. Its width is 64 unless
// given; the weights use 80.
QLineEdit* NumberEdit(QWidget* parent, int maxLength, int width = 64) {
  auto* f = new QLineEdit(parent);
  f->setMaxLength(maxLength);
  f->setFixedWidth(width);
  return f;
}

// A read-only field that the focus chain skips, for values shown but not edited here, such as the
// Wt Bal dialog's registration and type.
QLineEdit* ShownOnly(QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setReadOnly(true);
  f->setFocusPolicy(Qt::NoFocus);
  return f;
}

// Every dialog in this file starts from this: it sets the caption, takes the full-screen layout
// and tightens its margins and spacing.
QVBoxLayout* DialogLayout(QDialog* d, const char* caption) {
  d->setWindowTitle(caption);
  QVBoxLayout* layout = FullScreenDialogLayout(d);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(3);
  return layout;
}

// "OK" in the frame's first row, across from "X", where the handheld shows
// its Done button: the window's height is left to the fields.
QPushButton* OkButton(QDialog* d, QVBoxLayout* layout) {
  auto* ok = new QPushButton("OK", d);
  ok->setDefault(true);
  FullScreenDialogTopRow(layout)->insertWidget(0, ok);
  // The stretch after the last field pushes the content up, so OkButton must be called after all
  // fields are added; anything added later would sit below the stretch.
  layout->addStretch();
  return ok;
}

}  // namespace

// ---- "Aircraft" ----

AircraftDialog::AircraftDialog(const AircraftEntries& initial, Save save, QWidget* parent)
    : QDialog(parent), save_(std::move(save)), fuelType_(initial.fuelType), fuelUnits_(initial.fuelUnits) {
  QVBoxLayout* layout = DialogLayout(this, kEditAircraftCaption);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  reg_ = new QLineEdit(this);
  // The registration cannot be typed longer than kMaxRegistrationChars; the type/model field below
  // is capped at 31 characters.
  reg_->setMaxLength(static_cast<int>(kMaxRegistrationChars));
  type_ = new QLineEdit(this);
  type_->setMaxLength(31);
  grid->addWidget(new QLabel("Registration", this), 0, 0);
  grid->addWidget(reg_, 0, 1);
  grid->addWidget(new QLabel("Type/Model", this), 1, 0);
  grid->addWidget(type_, 1, 1);
  layout->addLayout(grid);

  auto* fuel = new QGroupBox("Fuel", this);
  auto* f = new QGridLayout(fuel);
  f->setContentsMargins(4, 2, 4, 4);
  f->setVerticalSpacing(1);
  taxi_ = NumberEdit(fuel, 8);
  avgas_ = new QRadioButton("Avgas", fuel);
  avtur_ = new QRadioButton("Avtur", fuel);
  f->addWidget(new QLabel("Start/Taxi", fuel), 0, 0);
  f->addWidget(taxi_, 0, 1, Qt::AlignLeft);
  f->addWidget(avgas_, 1, 0);
  f->addWidget(avtur_, 1, 1);
  layout->addWidget(fuel);

  auto* unitsBox = new QGroupBox("Units", this);
  auto* u = new QGridLayout(unitsBox);
  u->setContentsMargins(4, 2, 4, 4);
  u->setVerticalSpacing(1);
  // Owned by the dialog. The button ids are the fuel-units codes themselves, so idClicked delivers
  // the code to store.
  units_ = new QButtonGroup(this);
  const char* labels[] = {"Lbs", "Kg", "Ltr", "ImpGall", "UsGall"};
  // Three buttons to a row: code 4 lands at row 1, column 0, and code 5 at row 1, column 1.
  for (int code = 1; code <= 5; ++code) {
    auto* b = new QRadioButton(labels[code - 1], unitsBox);
    units_->addButton(b, code);
    u->addWidget(b, (code - 1) / 3, (code - 1) % 3);
  }
  layout->addWidget(unitsBox);
  ok_ = OkButton(this, layout);

  reg_->setText(Q(initial.registration));
  type_->setText(Q(initial.type));
  taxi_->setText(Q(initial.taxiFuel));
  (AvgasChecked(initial.fuelType) ? avgas_ : avtur_)->setChecked(true);
  // When UnitsRadioChecked gives a code that no button has, button() returns null and no units
  // radio starts checked; fuelUnits_ still holds the stored value.
  if (QAbstractButton* b = units_->button(UnitsRadioChecked(initial.fuelUnits))) b->setChecked(true);
  // A radio button sets its value at once; an unclicked one keeps the stored value.
  connect(avgas_, &QRadioButton::clicked, this, [this] { fuelType_ = 1; });
  connect(avtur_, &QRadioButton::clicked, this, [this] { fuelType_ = 2; });
  connect(units_, &QButtonGroup::idClicked, this, [this](int id) { fuelUnits_ = static_cast<int16_t>(id); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (save_(Entries())) accept();
  });
}

// Fuel type and units come from the members the radio clicks update, not from the buttons' checked
// state.
AircraftEntries AircraftDialog::Entries() const {
  AircraftEntries e;
  e.registration = S(reg_);
  e.type = S(type_);
  e.taxiFuel = S(taxi_);
  e.fuelType = fuelType_;
  e.fuelUnits = fuelUnits_;
  return e;
}

// Returns null for a code outside 1..5: button() finds nothing, and qobject_cast passes the null
// through.
QRadioButton* AircraftDialog::Units(int code) const {
  return qobject_cast<QRadioButton*>(units_->button(code));
}

// ---- "Performance" ----

PerformanceDialog::PerformanceDialog(const PerformanceEntries& initial, int16_t fuelUnits, Save save,
                                     QWidget* parent)
    : QDialog(parent), save_(std::move(save)) {
  QVBoxLayout* layout = DialogLayout(this, kPerformanceTitle);
  const char* phases[] = {"Climb", "Cruise", "Descent"};
  // The consumption label depends on the fuel units passed in, not on the entries. It is worked
  // out once, used for all three phases, and replaced by "Cons." when it comes back empty.
  const std::string label = ConsumptionLabel(fuelUnits);
  // Index 0 is climb, 1 cruise and 2 descent; the public accessors take the phase number, one
  // higher.
  for (int i = 0; i < 3; ++i) {
    auto* group = new QGroupBox(phases[i], this);
    auto* g = new QGridLayout(group);
    g->setContentsMargins(4, 2, 4, 4);
    g->setVerticalSpacing(1);
    tas_[i] = NumberEdit(group, 5);
    cons_[i] = NumberEdit(group, 8);
    consLabel_[i] = new QLabel(label.empty() ? "Cons." : Q(label), group);
    g->addWidget(new QLabel("True airspeed (kt)", group), 0, 0);
    g->addWidget(tas_[i], 0, 1);
    g->addWidget(consLabel_[i], 1, 0);
    g->addWidget(cons_[i], 1, 1);
    layout->addWidget(group);
  }
  ok_ = OkButton(this, layout);
  // These pointers pair each phase index with its stored texts. They are used only inside the
  // constructor, so `initial` need only live until it returns.
  const std::string* tas[] = {&initial.climbTas, &initial.cruiseTas, &initial.descentTas};
  const std::string* cons[] = {&initial.climbFuel, &initial.cruiseFuel, &initial.descentFuel};
  for (int i = 0; i < 3; ++i) {
    tas_[i]->setText(Q(*tas[i]));
    cons_[i]->setText(Q(*cons[i]));
  }
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (save_(Entries())) accept();
  });
}

PerformanceEntries PerformanceDialog::Entries() const {
  PerformanceEntries e;
  e.climbTas = S(tas_[0]);
  e.climbFuel = S(cons_[0]);
  e.cruiseTas = S(tas_[1]);
  e.cruiseFuel = S(cons_[1]);
  e.descentTas = S(tas_[2]);
  e.descentFuel = S(cons_[2]);
  return e;
}

// ---- "Wt Bal setup" ----

WtBalSetupDialog::WtBalSetupDialog(const AircraftRecord& aircraft, Save save,
                                   std::function<void(int16_t)> openStations, QWidget* parent)
    : QDialog(parent), save_(std::move(save)), wbUnits_(aircraft.wbUnits) {
  QVBoxLayout* layout = DialogLayout(this, kWtBalSetupCaption);
  layout->setSpacing(1);
  auto* top = new QGridLayout;
  top->setHorizontalSpacing(4);
  top->setVerticalSpacing(2);
  QLineEdit* reg = ShownOnly(this);
  QLineEdit* type = ShownOnly(this);
  reg->setText(Q(aircraft.registration));
  type->setText(Q(aircraft.type));
  top->addWidget(new QLabel("Registration", this), 0, 0);
  top->addWidget(reg, 0, 1);
  top->addWidget(new QLabel("Type", this), 1, 0);
  top->addWidget(type, 1, 1);
  layout->addLayout(top);

  auto* units = new QGroupBox("Units", this);
  auto* u = new QHBoxLayout(units);
  u->setContentsMargins(4, 2, 4, 2);
  imperial_ = new QRadioButton("Imperial", units);
  metric_ = new QRadioButton("Metric", units);
  u->addWidget(imperial_);
  u->addWidget(metric_);
  layout->addWidget(units);

  // The group's title follows the units. It starts from the stored wbUnits_, and setUnits retitles
  // it on each radio click.
  weights_ = new QGroupBox(Q(MaxWeightsTitle(wbUnits_)), this);
  auto* w = new QGridLayout(weights_);
  w->setContentsMargins(4, 2, 4, 4);
  w->setVerticalSpacing(1);
  ramp_ = NumberEdit(weights_, 9, 80);
  takeOff_ = NumberEdit(weights_, 9, 80);
  landing_ = NumberEdit(weights_, 9, 80);
  zeroFuel_ = NumberEdit(weights_, 9, 80);
  const struct {
    const char* label;
    QLineEdit* edit;
  } rows[] = {{"Ramp", ramp_}, {"Take off", takeOff_}, {"Landing", landing_}, {"Zero fuel", zeroFuel_}};
  for (int i = 0; i < 4; ++i) {
    w->addWidget(new QLabel(rows[i].label, weights_), i, 0);
    w->addWidget(rows[i].edit, i, 1);
  }
  layout->addWidget(weights_);
  stations_ = new QPushButton("Stations", this);
  layout->addWidget(stations_, 0, Qt::AlignLeft);

  ok_ = OkButton(this, layout);

  // The radios are checked from e.wbUnits. A code other than 1 or 2 leaves both unchecked, and
  // wbUnits_ then keeps its starting value until a radio is clicked.
  const WtBalEntries e = WtBalEntriesOf(aircraft);
  if (e.wbUnits == 1) imperial_->setChecked(true);
  if (e.wbUnits == 2) metric_->setChecked(true);
  ramp_->setText(Q(e.ramp));
  takeOff_->setText(Q(e.takeOff));
  landing_->setText(Q(e.landing));
  zeroFuel_->setText(Q(e.zeroFuel));

  // Both radios go through this one step, so the stored code and the group's title never disagree.
  auto setUnits = [this](int16_t code) {
    wbUnits_ = code;
    weights_->setTitle(Q(MaxWeightsTitle(code)));
  };
  connect(imperial_, &QRadioButton::clicked, this, [setUnits] { setUnits(1); });
  connect(metric_, &QRadioButton::clicked, this, [setUnits] { setUnits(2); });
  // Stations opens with the units shown now, even before OK, because wbUnits_ changes on each
  // click.
  connect(stations_, &QPushButton::clicked, this, [this, openStations] { openStations(wbUnits_); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (save_(Entries())) accept();
  });
}

WtBalEntries WtBalSetupDialog::Entries() const {
  WtBalEntries e;
  e.wbUnits = wbUnits_;
  e.ramp = S(ramp_);
  e.takeOff = S(takeOff_);
  e.landing = S(landing_);
  e.zeroFuel = S(zeroFuel_);
  return e;
}

// ---- "A/c setup" ----

AircraftSetupDialog::AircraftSetupDialog(DeviceSession& session, Messages& messages, TitleSetter setTitle,
                                         QWidget* parent)
    : QDialog(parent), session_(session), messages_(messages), setTitle_(std::move(setTitle)) {
  QVBoxLayout* layout = DialogLayout(this, kAircraftSetupCaption);
  // The list takes the window's width: a registration has up to 23 characters.
  list_ = new QListWidget(this);
  layout->addWidget(list_, 1);
  auto* buttons = new QGridLayout;
  buttons->setSpacing(3);
  new_ = new QPushButton("New", this);
  edit_ = new QPushButton("Edit", this);
  delete_ = new QPushButton("Delete", this);
  performance_ = new QPushButton("Performance", this);
  buttons->addWidget(new_, 0, 0);
  buttons->addWidget(edit_, 0, 1);
  buttons->addWidget(delete_, 0, 2);
  buttons->addWidget(performance_, 1, 0, 1, 3);
  layout->addLayout(buttons);
  auto* wb = new QGroupBox("Weight and Balance", this);
  auto* w = new QHBoxLayout(wb);
  w->setContentsMargins(4, 2, 4, 4);
  schedule_ = new QPushButton("Schedule", wb);
  graph_ = new QPushButton("Graph", wb);
  w->addWidget(schedule_);
  w->addWidget(graph_);
  layout->addWidget(wb);
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  FullScreenDialogTopRow(layout)->insertWidget(0, ok_);

  connect(new_, &QPushButton::clicked, this, &AircraftSetupDialog::OnNew);
  connect(edit_, &QPushButton::clicked, this, &AircraftSetupDialog::OnEdit);
  connect(delete_, &QPushButton::clicked, this, &AircraftSetupDialog::OnDelete);
  connect(performance_, &QPushButton::clicked, this, &AircraftSetupDialog::OnPerformance);
  connect(schedule_, &QPushButton::clicked, this, &AircraftSetupDialog::OnSchedule);
  connect(graph_, &QPushButton::clicked, this, &AircraftSetupDialog::OnGraph);
  // OK only closes the dialog; nothing here makes the selection the active aircraft.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Opens with the active aircraft, settings.acReg, selected when the list holds it.
  Fill(session_.settings.acReg);
}

// clear() drops the old rows and selection first. ReadAircraftList returns the registrations and
// the index of `select`, and a negative index leaves no current row.
void AircraftSetupDialog::Fill(const std::string& select) {
  list_->clear();
  const AircraftList aircraft = ReadAircraftList(session_.store, messages_, select);
  for (const std::string& reg : aircraft.registrations) list_->addItem(Q(reg));
  if (aircraft.selected >= 0) list_->setCurrentRow(aircraft.selected);
}

// Both checks are needed: a current item can exist without being selected, and then no aircraft
// counts as chosen.
std::optional<std::string> AircraftSetupDialog::Selected() const {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr || !item->isSelected()) return std::nullopt;
  return item->text().toStdString();
}

// Compares each row's text exactly, in list order; the first match becomes current.
bool AircraftSetupDialog::Select(const std::string& registration) {
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->text().toStdString() == registration) {
      list_->setCurrentRow(i);
      return true;
    }
  return false;
}

// A selected registration the store can no longer read is reported, and the list is refilled so
// the stale row goes away; *reg is still set in that case.
bool AircraftSetupDialog::ReadSelected(std::string* reg, AircraftRecord* record) {
  const std::optional<std::string> selected = Selected();
  if (!selected) return false;
  *reg = *selected;
  if (ReadAircraftRecord(session_.store, messages_, *reg, record)) return true;
  messages_.Warning("Aircraft " + *reg + " not found");
  Fill(session_.settings.acReg);
  return false;
}

// Writes the whole settings, acReg included, to the registry. OnEdit calls it only when a save
// changed the active registration.
void AircraftSetupDialog::SaveAcReg() {
  SaveSettings(session_.registry, session_.settings, messages_);
}

// `added` stays empty unless AddAircraftFromEntries succeeds. X or a refused add therefore leaves
// the list untouched, while a success refills it with the new registration selected.
void AircraftSetupDialog::OnNew() {
  AircraftRecord fresh;  // the first values of a new aircraft
  AircraftEntries initial = AircraftEntriesOf(fresh);
  std::string added;
  AircraftDialog d(initial, [this, &added](const AircraftEntries& e) {
    if (!AddAircraftFromEntries(session_.store, messages_, e)) return false;
    added = e.registration;
    return true;
  }, this);
  setTitle_(kEditAircraftTitle);
  d.exec();
  setTitle_(kAircraftSetupTitle);
  if (!added.empty()) Fill(added);
}

void AircraftSetupDialog::OnEdit() {
  std::string oldReg;
  AircraftRecord setup;
  if (!ReadSelected(&oldReg, &setup)) return;
  // `saved` starts as the old registration, so the refill after X reselects the aircraft being
  // edited. After OK it follows setup.registration, which follows a rename.
  std::string saved = oldReg;
  AircraftDialog d(AircraftEntriesOf(setup), [&](const AircraftEntries& e) {
    // The check runs first, so refused entries return false before anything is written.
    if (!CheckAircraftEntries(messages_, e)) return false;
    const std::string activeBefore = session_.settings.acReg;
    // oldReg names the record to replace, so a changed registration is a rename. Comparing acReg
    // before and after shows whether this save moved the active registration, and only then are
    // the settings saved.
    if (!SaveAircraftEntries(session_.store, messages_, oldReg, e, &setup, &session_.settings.acReg)) return false;
    if (session_.settings.acReg != activeBefore) SaveAcReg();
    saved = setup.registration;
    return true;
  }, this);
  setTitle_(kEditAircraftTitle);
  d.exec();
  setTitle_(kAircraftSetupTitle);
  Fill(saved);
}

// Works on the bare selection without reading the record. Only kDeleted refills the list,
// selecting the active aircraft; any other result leaves the list as shown.
void AircraftSetupDialog::OnDelete() {
  const std::optional<std::string> selected = Selected();
  if (!selected) return;
  if (DeleteSetupAircraft(session_.store, messages_, session_.settings.acReg, *selected) ==
      DeleteAircraftResult::kDeleted)
    Fill(session_.settings.acReg);
}

void AircraftSetupDialog::OnPerformance() {
  std::string reg;
  AircraftRecord setup;
  if (!ReadSelected(&reg, &setup)) return;
  // The entries are applied to a copy of setup. A refused save therefore leaves setup as read, and
  // a later OK starts again from the same record.
  PerformanceDialog d(PerformanceEntriesOf(setup), setup.fuelUnits, [&](const PerformanceEntries& e) {
    if (!CheckPerformanceEntries(messages_, e)) return false;
    AircraftRecord updated = setup;
    ApplyPerformanceEntries(e, &updated);
    return SaveAircraft(session_.store, messages_, reg, updated);
  }, this);
  setTitle_(kPerformanceTitle);
  d.exec();
  setTitle_(kAircraftSetupTitle);
}

void AircraftSetupDialog::OnSchedule() {
  std::string reg;
  AircraftRecord setup;
  if (!ReadSelected(&reg, &setup)) return;
  // The Stations dialog's parent. It is set once d exists, and Stations can only be clicked while
  // d.exec() runs, so it is not null when used.
  WtBalSetupDialog* shown = nullptr;
  WtBalSetupDialog d(setup, [&](const WtBalEntries& e) {
    if (!CheckWtBalEntries(messages_, e)) return false;
    AircraftRecord updated = setup;
    ApplyWtBalEntries(e, &updated);
    return SaveAircraft(session_.store, messages_, reg, updated);
  }, [&](int16_t wbUnits) {
    StationsDialog stations(session_.store, messages_, reg, wbUnits, shown);
    setTitle_(kStationsTitle);
    stations.exec();
    // The schedule dialog is still open after Stations closes, so the strip goes back to its title
    // rather than the setup title.
    setTitle_(kWtBalSetupTitle);
  }, this);
  shown = &d;
  setTitle_(kWtBalSetupTitle);
  d.exec();
  setTitle_(kAircraftSetupTitle);
}

void AircraftSetupDialog::OnGraph() {
  std::string reg;
  AircraftRecord setup;
  if (!ReadSelected(&reg, &setup)) return;
  // Only the title reset happens here; the graph dialog is given the record but no title setter.
  RunGraphSetupDialog(this, session_.store, messages_, &setup);
  setTitle_(kAircraftSetupTitle);
}

}  // namespace glidex
