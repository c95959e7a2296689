/*
 * Builds two sector dialogs and registers them as commands. SectorDialog edits one sector's flight
 * values. Changing the phase refills airspeed and consumption from the aircraft record, and typing
 * an altitude refills wind and temperature from the wind table. OK parses the texts with
 * ReadSectorDialog and keeps the dialog open when they are refused. NewSectorDialog searches the
 * navigation database by name or ident: it takes a departure first when the slot is the first one,
 * then an end point. It then runs a SectorDialog and computes and adds the new sector. Both
 * commands name their dialog in the host title while it is open and restore "Vyra" afterwards.
 */
#include "shell/ui/sector_dialogs.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "display/ui/full_screen_dialog.h"
#include "navmath/course.h"
#include "navmath/magvar.h"
#include "planning/plan_edit.h"
#include "platform/text.h"
#include "shell/ui/search_list.h"
#include "store/aircraft_records.h"
#include "store/plan_sector.h"
#include "store/wind_table.h"

namespace glidex {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The result fields are read-only and kept out of the focus chain, so typing stays in the search
// boxes. A width of 0 leaves the width to the layout.
QLineEdit* ReadOnlyField(QWidget* parent, int width = 0) {
  auto* f = new QLineEdit(parent);
  f->setReadOnly(true);
  f->setFocusPolicy(Qt::NoFocus);
  if (width > 0) f->setFixedWidth(width);
  return f;
}

// A narrow toggle button for a hemisphere or a variation side. It takes no focus, so tapping it
// does not pull the focus from a field.
QPushButton* SideButton(const char* text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setFixedWidth(24);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// An editable combo box for a waypoint search. Typed text is never added as an item and its own
// completer is removed, so only the rows from WaypointSearch fill it and only SearchList pops them
// up.
QComboBox* SearchBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  box->lineEdit()->setMaxLength(static_cast<int>(WaypointSearch::kMaxTextChars));
  box->setMaxVisibleItems(8);
  return box;
}

// Shows each warning once per dialog: the wind lookup runs at every
// keystroke of the altitude, and one "Wind table has less than 3 records!"
// is enough.
class OnceMessages final : public Messages {
 public:
  // seen_ belongs to the dialog, so a new OnceMessages made at each keystroke still remembers what
  // earlier ones have shown.
  OnceMessages(Messages& inner, std::set<std::string>& seen) : inner_(inner), seen_(seen) {}
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override {
    // Questions always reach the inner messages, since each one needs its answer. Other kinds are
    // keyed by their text alone, so the same text under another caption is still shown only once.
    if (kind == MsgKind::Question) return inner_.Show(kind, caption, text);
    if (!seen_.insert(std::string(text)).second) return true;
    return inner_.Show(kind, caption, text);
  }

 private:
  Messages& inner_;
  std::set<std::string>& seen_;
};

// Blank or non-numeric text such as "" or "12a" counts as 0. Surrounding spaces are trimmed first.
int IntOrZero(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

// ---- "Sector" ----

SectorDialog::SectorDialog(Volume& store, Messages& messages, std::string acReg,
                           const SectorDialogValues& initial, QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages), acReg_(std::move(acReg)), values_(initial) {
  setWindowTitle(kSectorTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(2);

  auto* phases = new QHBoxLayout;
  climb_ = new QRadioButton("Climb", this);
  cruise_ = new QRadioButton("Cruise", this);
  descent_ = new QRadioButton("Descent", this);
  phases->addWidget(climb_);
  phases->addWidget(cruise_);
  phases->addWidget(descent_);
  layout->addLayout(phases);
  average_ = new QLabel("Average", this);
  average_->setAlignment(Qt::AlignRight);

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(1);
  grid->setHorizontalSpacing(4);
  auto addRow = [&](int row, QWidget* label, QWidget* field, QWidget* extra = nullptr) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
  };
  auto field = [this](int maxLength) {
    auto* f = new QLineEdit(this);
    f->setMaxLength(maxLength);
    f->setFixedWidth(64);
    return f;
  };
  // Character limits: three for airspeed, wind direction, wind speed and variation, four for
  // temperature, and the named constants for altitude and consumption.
  tas_ = field(3);
  altitude_ = field(static_cast<int>(kMaxAltitudeChars));
  cons_ = field(static_cast<int>(kMaxConsumptionChars));
  windDir_ = field(3);
  windSpeed_ = field(3);
  temp_ = field(4);
  magVar_ = field(3);
  consLabel_ = new QLabel("Cons. (/hr)", this);
  side_ = SideButton("W", this);
  // Unlike the other side buttons, this one takes focus, so Tab reaches it and the keyboard can
  // toggle the variation side.
  side_->setFocusPolicy(Qt::StrongFocus);
  addRow(0, new QLabel("True airspeed (kt)", this), tas_, average_);
  addRow(1, new QLabel("Altitude (ft)", this), altitude_);
  addRow(2, consLabel_, cons_);
  addRow(3, new QLabel("Wind direction (\u00B0t)", this), windDir_);
  addRow(4, new QLabel("Wind speed (kt)", this), windSpeed_);
  addRow(5, new QLabel("Temperature (\u00B0c)", this), temp_);
  addRow(6, new QLabel("Mag variation (\u00B0)", this), magVar_, side_);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  nilWind_ = new QPushButton("Use nil wind", this);
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  buttons->addWidget(nilWind_);
  buttons->addWidget(ok_);
  layout->addLayout(buttons);
  layout->addStretch();

  // The shown values.
  AircraftRecord ac;
  // When the aircraft record can be read, the consumption label names its fuel units. Otherwise
  // "Cons. (/hr)" stays.
  if (ReadAircraftRecord(store_, messages_, acReg_, &ac)) consLabel_->setText(Q(ConsumptionLabel(ac.fuelUnits)));
  tas_->setText(QString::number(initial.tas));
  altitude_->setText(Q(initial.altitudeText));
  cons_->setText(Q(Printf("%1.1f", initial.consumption)));
  // A wind of 0 direction and 0 speed leaves both fields blank instead of showing zeros.
  if (initial.windDir != 0 || initial.windSpeed != 0) {
    windDir_->setText(QString::number(initial.windDir));
    windSpeed_->setText(QString::number(initial.windSpeed));
  }
  // The signed variation is split into a magnitude for the field and a side letter for the W/E
  // button.
  const VariationShown var = ShowVariation(initial.magVar);
  magVar_->setText(QString::number(var.magnitude));
  side_->setText(Q(var.side));
  Phase(initial.phase)->setChecked(true);
  // "Average" shows only for climb and descent. SetPhase applies the same rule on every change of
  // phase.
  average_->setVisible(initial.phase != kCruise);

  connect(climb_, &QRadioButton::clicked, this, [this] { SetPhase(kClimb); });
  connect(cruise_, &QRadioButton::clicked, this, [this] { SetPhase(kCruise); });
  connect(descent_, &QRadioButton::clicked, this, [this] { SetPhase(kDescent); });
  connect(altitude_, &QLineEdit::textEdited, this, [this] { AltitudeTyped(); });
  connect(nilWind_, &QPushButton::clicked, this, [this] {
    windDir_->setText("0");
    windSpeed_->setText("0");
    // Nil wind also zeroes the temperature and clears windUnknown_, so the sector is not marked as
    // having an unknown wind.
    temp_->setText("0");
    windUnknown_ = false;
  });
  // A wind typed by hand replaces the one the table could not give.
  for (QLineEdit* f : {windDir_, windSpeed_})
    connect(f, &QLineEdit::textEdited, this, [this] { windUnknown_ = false; });
  connect(side_, &QPushButton::clicked, this, [this] { side_->setText(side_->text() == "W" ? "E" : "W"); });
  connect(ok_, &QPushButton::clicked, this, &SectorDialog::accept);
}

// Any phase other than kClimb or kCruise selects the descent button, so one button is always
// checked.
QRadioButton* SectorDialog::Phase(int16_t phase) const {
  return phase == kClimb ? climb_ : phase == kCruise ? cruise_ : descent_;
}

// The outputs are zeroed first, so a record that cannot be read gives 0 airspeed and 0
// consumption. The method is static so that the registration can fill in values before any dialog
// exists.
void SectorDialog::AircraftPhase(Volume& store, Messages& messages, const std::string& acReg, int16_t phase,
                                 int16_t* tas, double* consumption) {
  AircraftRecord ac;
  *tas = 0;
  *consumption = 0;
  if (!ReadAircraftRecord(store, messages, acReg, &ac)) return;
  *tas = PhaseTas(ac, phase);
  *consumption = PhaseConsumption(ac, phase);
}

// Choosing a phase replaces airspeed and consumption with the aircraft's values for that phase,
// discarding what was typed. "0.0" is the fallback text passed to PrintfFinite.
void SectorDialog::SetPhase(int16_t phase) {
  values_.phase = phase;
  int16_t tas = 0;
  double cons = 0;
  AircraftPhase(store_, messages_, acReg_, phase, &tas, &cons);
  tas_->setText(QString::number(tas));
  cons_->setText(Q(PrintfFinite("%1.1f", cons, "0.0")));
  average_->setVisible(phase != kCruise);
}

void SectorDialog::AltitudeTyped() {
  // An altitude of 0, which includes blank or unparsable text, leaves the wind fields as they are.
  const int altitude = IntOrZero(altitude_->text());
  if (altitude == 0) return;
  WindAtAltitude wind;
  // The typed temperature goes into the lookup and whatever comes back is shown, so a lookup that
  // leaves it alone keeps the pilot's figure.
  wind.temperature = IntOrZero(temp_->text());
  OnceMessages once(messages_, shownOnce_);
  // A failed lookup marks the wind unknown until the pilot types a wind direction or speed or
  // presses nil wind.
  windUnknown_ = !WindAt(store_, once, altitude, &wind);
  windDir_->setText(QString::number(wind.windDir));
  windSpeed_->setText(QString::number(wind.windSpeed));
  temp_->setText(QString::number(static_cast<int>(wind.temperature)));
}

void SectorDialog::accept() {
  SectorDialogTexts t;
  t.tas = tas_->text().toStdString();
  t.altitude = altitude_->text().toStdString();
  t.consumption = cons_->text().toStdString();
  t.windDir = windDir_->text().toStdString();
  t.windSpeed = windSpeed_->text().toStdString();
  t.magVar = magVar_->text().toStdString();
  t.side = side_->text().toStdString();
  // The phase comes from the checked button, not from values_.phase. If no button is checked, it
  // counts as descent.
  t.phase = climb_->isChecked() ? kClimb : cruise_->isChecked() ? kCruise : kDescent;
  SectorDialogValues v;
  // Refused texts keep the dialog open and leave values_ unchanged.
  if (!ReadSectorDialog(t, messages_, &v)) return;
  values_ = v;
  QDialog::accept();
}

// ---- "New sector" ----

NewSectorDialog::NewSectorDialog(DeviceSession& session, Messages& messages, const SectorSlot& slot,
                                 QWidget* parent)
    : QDialog(parent),
      session_(session),
      messages_(messages),
      slot_(slot),
      first_(slot.first),
      search_(session.root, messages, session.settings.navDatabaseName) {
  setWindowTitle(kNewSectorTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(3);

  auto* fromRow = new QHBoxLayout;
  fromLabel_ = new QLabel("From", this);
  from_ = ReadOnlyField(this);
  fromRow->addWidget(fromLabel_);
  fromRow->addWidget(from_);
  layout->addLayout(fromRow);

  // The group title says whether the pick is the departure or the end point. OnOk renames it "To"
  // once a departure is taken.
  group_ = new QGroupBox(first_ ? "Depart" : "To", this);
  auto* g = new QGridLayout(group_);
  g->setContentsMargins(4, 2, 4, 4);
  g->setVerticalSpacing(2);
  g->setHorizontalSpacing(4);
  nameBox_ = SearchBox(group_);
  identBox_ = SearchBox(group_);
  g->addWidget(new QLabel("Name", group_), 0, 0);
  g->addWidget(nameBox_, 0, 1, 1, 3);
  g->addWidget(new QLabel("ICAO/IDENT", group_), 1, 0);
  g->addWidget(identBox_, 1, 1, 1, 3);
  latDeg_ = ReadOnlyField(group_, 36);
  latMin_ = ReadOnlyField(group_);
  latSide_ = SideButton("N", group_);
  lonDeg_ = ReadOnlyField(group_, 36);
  lonMin_ = ReadOnlyField(group_);
  lonSide_ = SideButton("W", group_);
  g->addWidget(new QLabel("Lat", group_), 2, 0);
  g->addWidget(latDeg_, 2, 1);
  g->addWidget(latMin_, 2, 2);
  g->addWidget(latSide_, 2, 3);
  g->addWidget(new QLabel("Lon", group_), 3, 0);
  g->addWidget(lonDeg_, 3, 1);
  g->addWidget(lonMin_, 3, 2);
  g->addWidget(lonSide_, 3, 3);
  layout->addWidget(group_);

  auto* legRow = new QGridLayout;
  trackLabel_ = new QLabel("Track", this);
  track_ = ReadOnlyField(this);
  distLabel_ = new QLabel("Distance", this);
  dist_ = ReadOnlyField(this);
  legRow->addWidget(trackLabel_, 0, 0);
  legRow->addWidget(track_, 0, 1);
  legRow->addWidget(distLabel_, 1, 0);
  legRow->addWidget(dist_, 1, 1);
  layout->addLayout(legRow);

  ok_ = new QPushButton("OK", this);
  // OK is not auto-default, so Return in a search box stays with the box and its list instead of
  // pressing OK.
  ok_->setAutoDefault(false);
  layout->addWidget(ok_);
  layout->addStretch();

  // For a later sector the start point comes from the slot. For a first sector there is no start
  // yet, so the from row and the leg fields are hidden.
  if (!first_) from_->setText(Q(slot_.fromName + " " + slot_.fromIdent));
  for (QWidget* w : {static_cast<QWidget*>(fromLabel_), static_cast<QWidget*>(from_),
                     static_cast<QWidget*>(trackLabel_), static_cast<QWidget*>(track_),
                     static_cast<QWidget*>(distLabel_), static_cast<QWidget*>(dist_)})
    w->setVisible(!first_);

  // A row reaches OnChosen from the SearchList popup or from the box's own drop-down. Either way
  // its index points into search_.Rows(), because the box items are added in that order.
  nameList_ = new SearchList(nameBox_, [this](int row) { OnChosen(SearchKey::kName, row); });
  identList_ = new SearchList(identBox_, [this](int row) { OnChosen(SearchKey::kIdent, row); });
  connect(nameBox_->lineEdit(), &QLineEdit::textEdited, this, [this] { OnTyped(SearchKey::kName); });
  connect(identBox_->lineEdit(), &QLineEdit::textEdited, this, [this] { OnTyped(SearchKey::kIdent); });
  connect(nameBox_, &QComboBox::activated, this, [this](int row) { OnChosen(SearchKey::kName, row); });
  connect(identBox_, &QComboBox::activated, this, [this](int row) { OnChosen(SearchKey::kIdent, row); });
  connect(ok_, &QPushButton::clicked, this, &NewSectorDialog::OnOk);
}

void NewSectorDialog::OnTyped(SearchKey key) {
  QComboBox* box = key == SearchKey::kName ? nameBox_ : identBox_;
  // When TextChanged returns false, the rows, box items and list are left as they were.
  if (!search_.TextChanged(key, box->lineEdit()->text().toStdString())) return;
  SearchList* list = key == SearchKey::kName ? nameList_ : identList_;
  (key == SearchKey::kName ? identList_ : nameList_)->Hide();
  QStringList rows;
  // Filling the items also replaces the edit text. So the current index is cleared afterwards, the
  // text is set from the search, and the cursor goes to the end so typing continues there.
  box->clear();
  for (const std::string& row : search_.Rows()) {
    box->addItem(Q(row));
    rows << Q(row);
  }
  box->setCurrentIndex(-1);
  box->setEditText(Q(search_.BoxText()));
  box->lineEdit()->setCursorPosition(static_cast<int>(box->lineEdit()->text().size()));
  // The keys stay with the box while the list follows them.
  if (search_.DropDownOpen()) list->Show(rows);
  else list->Hide();
}

void NewSectorDialog::OnChosen(SearchKey key, int row) {
  // The rows belong to the box searched last.
  if (key != search_.CurrentKey()) return;
  PickedWaypoint w;
  // When Select refuses the row, the previous choice and fields stay as they were.
  if (!search_.Select(row, &w)) return;
  QComboBox* box = key == SearchKey::kName ? nameBox_ : identBox_;
  QComboBox* other = key == SearchKey::kName ? identBox_ : nameBox_;
  box->setEditText(Q(key == SearchKey::kName ? w.wpt.name : w.wpt.ident));
  // The other box's old items came from an earlier search, so they are dropped. The box then shows
  // the picked waypoint's other key.
  other->clear();
  other->setEditText(Q(w.otherKey));
  latDeg_->setText(Q(w.lat.degrees));
  latMin_->setText(Q(w.lat.minutes));
  latSide_->setText(Q(w.lat.hemisphere));
  lonDeg_->setText(Q(w.lon.degrees));
  lonMin_->setText(Q(w.lon.minutes));
  lonSide_->setText(Q(w.lon.hemisphere));
  if (!first_) {
    // Track and distance run from the slot's start point to the picked waypoint.
    const CourseAndDistance leg = CourseDistance(slot_.fromLat, slot_.fromLon, w.wpt.lat, w.wpt.lon);
    track_->setText(Q(NewSectorTrackText(leg.course)));
    dist_->setText(Q(NewSectorDistanceText(leg.distance)));
  }
  // picked_ is set last. Until a pick succeeds, OK does nothing.
  picked_ = w;
}

// Resets the search boxes and coordinates for the next pick. The hemisphere buttons go back to N
// and W.
void NewSectorDialog::ClearChoice() {
  picked_.reset();
  for (QComboBox* box : {nameBox_, identBox_}) {
    box->clear();
    box->setEditText("");
  }
  for (QLineEdit* f : {latDeg_, latMin_, lonDeg_, lonMin_}) f->clear();
  latSide_->setText("N");
  lonSide_->setText("W");
}

void NewSectorDialog::OnOk() {
  if (!picked_) return;  // nothing chosen yet
  const Waypoint& w = picked_->wpt;
  if (first_) {
    // The departure: the dialog stays open for the end point.
    slot_.first = false;
    // The departure becomes the slot's start. The end point's track and distance, and the sector
    // computed later, are measured from it.
    slot_.fromName = w.name;
    slot_.fromIdent = w.ident;
    slot_.fromLat = w.lat;
    slot_.fromLon = w.lon;
    first_ = false;
    from_->setText(Q(w.name + " " + w.ident));
    for (QWidget* x : {static_cast<QWidget*>(fromLabel_), static_cast<QWidget*>(from_),
                       static_cast<QWidget*>(trackLabel_), static_cast<QWidget*>(track_),
                       static_cast<QWidget*>(distLabel_), static_cast<QWidget*>(dist_)})
      x->setVisible(true);
    group_->setTitle("To");
    ClearChoice();
    return;
  }
  // The "Sector" dialog for a new sector: cruise, the aircraft's cruise
  // values and the variation at the start point today, by the chosen model.
  PlanContext ctx = session_.PlanCtx(messages_);
  SectorDialogValues initial;
  initial.phase = kCruise;
  // Airspeed and consumption are the aircraft's cruise values, or 0 if its record cannot be read.
  SectorDialog::AircraftPhase(session_.store, messages_, ctx.acReg, kCruise, &initial.tas, &initial.consumption);
  const QDate today = QDateTime::currentDateTimeUtc().date();
  // The variation is taken at the start point for today's UTC date and rounded to whole degrees:
  // 12.6 becomes 13.
  initial.magVar = std::round(MagVarDegreesWest(session_.settings.magModel, slot_.fromLat, slot_.fromLon,
                                                today.year(), today.month(), today.day()));
  SectorDialog dialog(session_.store, messages_, ctx.acReg, initial, this);
  // When runner_ is set, it runs the nested dialog in place of exec, and its result stands for
  // acceptance.
  const bool ok = runner_ ? runner_(dialog) : dialog.exec() == QDialog::Accepted;
  // Cancelling the sector dialog cancels the whole new sector.
  if (!ok) {
    reject();
    return;
  }
  const SectorDialogValues& v = dialog.Values();
  NewSectorEntries e;
  e.toName = w.name;
  e.toIdent = w.ident;
  e.toLat = w.lat;
  e.toLon = w.lon;
  e.tas = v.tas;
  e.altitudeText = v.altitudeText;
  e.consumption = v.consumption;
  e.windDir = v.windDir;
  e.windSpeed = v.windSpeed;
  // windUnknown comes from the dialog itself, not from its values, so a failed wind-table lookup
  // travels with the sector.
  e.windUnknown = dialog.WindUnknown();
  e.magVar = v.magVar;
  e.phase = v.phase;
  PlanSector sector;
  ComputeNewSector(slot_, e, &sector);
  // AddNewSector returning 0 counts as a failure, and the dialog rejects so the command reports no
  // change.
  if (AddNewSector(ctx, sector) == 0) {
    reject();
    return;
  }
  accept();
}

// ---- registration ----

void RegisterSectorDialogs(DialogTable& table, SectorDialogParts p) {
  table.Register(cmd::kNewSector, [p] {
    PlanContext ctx = p.session.PlanCtx(p.messages);
    SectorSlot slot;
    // In insert mode the slot is placed at the highlighted sector; otherwise it is an appended
    // slot. Any result other than Ok ends the command without a dialog.
    const SlotResult r = p.state.insertMode ? SlotForInsert(ctx, p.state.highlighted, &slot)
                                            : SlotForAppend(ctx, &slot);
    if (r != SlotResult::Ok) return false;
    p.host.SetTitle(kNewSectorTitle);
    NewSectorDialog dialog(p.session, p.messages, slot, p.window);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The title goes back to "Vyra" whatever the dialog's result.
    p.host.SetTitle("Vyra");
    return ok;
  });
  table.Register(cmd::kEditSector, [p] {
    PlanContext ctx = p.session.PlanCtx(p.messages);
    PlanSector s;
    if (!ReadSectorAt(ctx, p.state.highlighted, &s)) return false;
    SectorDialogValues shown;
    shown.tas = s.tas;
    shown.altitudeText = s.altitudeText;
    shown.magVar = s.magVar;
    // A stored phase other than climb or cruise is shown as descent.
    shown.phase = s.phase == kClimb || s.phase == kCruise ? s.phase : static_cast<int16_t>(kDescent);
    int16_t phaseTas = 0;
    // The consumption shown is the aircraft's value for the phase, not a stored sector value.
    // phaseTas is discarded, so the sector's own airspeed stays in the dialog.
    SectorDialog::AircraftPhase(p.session.store, p.messages, ctx.acReg, shown.phase, &phaseTas,
                                &shown.consumption);
    // Wind direction and speed are parsed back out of the sector's wind text.
    ReadWindText(s.windText, &shown.windDir, &shown.windSpeed);
    p.host.SetTitle(kSectorTitle);
    SectorDialog dialog(p.session.store, p.messages, ctx.acReg, shown, p.window);
    const bool ok = dialog.exec() == QDialog::Accepted;
    p.host.SetTitle("Vyra");
    // The edit is written only after an accepted dialog, and the command succeeds only if that
    // write does.
    return ok && WriteEditedSector(ctx, p.state.highlighted, dialog.Values());
  });
}

}  // namespace glidex
