/*
 * Builds the Qt windows for the navigation database commands and registers them in the dialog
 * table. Each registered lambda builds its dialog on the stack, runs it modally with exec() and
 * turns the outcome into the bool the table expects; list, edit and add first check that a
 * database is current. WaypointDbDialog owns either an edit or an add helper and routes every
 * field through it: Show copies the helper's entries into the widgets, Typed reads them back, and
 * TryOk hands them to the helper, closing only when it accepts. Frequencies and runways sit apart
 * in held_ and change only through an OK in the Freq/Rwy dialog.
 */
#include "shell/ui/database_dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "display/ui/full_screen_dialog.h"
#include "planning/navdb_files.h"
#include "shell/commands.h"
#include "shell/ui/new_navdb_dialog.h"
#include "shell/ui/search_list.h"

namespace glidex {
namespace {

// The core works on std::string and the widgets on QString; Q and S convert between the two.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A degree or minute field, as narrow as its text.
QLineEdit* NumberField(QWidget* parent, int maxChars, int width) {
  // maxChars stops typing at the field's limit, and the fixed width keeps a grid column from
  // stretching the field.
  auto* f = new QLineEdit(parent);
  f->setMaxLength(maxChars);
  f->setFixedWidth(width);
  return f;
}

// The text is set by Show and flipped on each click; the fixed 26-pixel width leaves room for one
// letter.
QPushButton* HemisphereButton(QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setFixedWidth(26);
  return b;
}

// The full-screen frame with the dialog's title beside its "X", following
// the title as it changes (the edit dialog's count).
QVBoxLayout* FrameWithTitle(QDialog* dialog) {
  QVBoxLayout* layout = FullScreenDialogLayout(dialog);
  QHBoxLayout* top = FullScreenDialogTopRow(layout);
  // The label starts from the title set before this call, so every constructor sets its window
  // title first; the connection below keeps the label in step after that.
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  // Index 0 places the title ahead of the widgets the top row already holds.
  top->insertWidget(0, title);
  QObject::connect(dialog, &QWidget::windowTitleChanged, title, &QLabel::setText);
  return layout;
}

}  // namespace

bool HaveCurrentDatabase(const Settings& settings, Messages& messages) {
  // An empty navDatabaseName means no database is current.
  if (!settings.navDatabaseName.empty()) return true;
  messages.Warning("No navigation database is open: open one with Database, Open");
  return false;
}

// ---- "Open a database" / "Delete a database" --------------------------------

NavDbFileDialog::NavDbFileDialog(const DeviceRoot& root, const char* title, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  QVBoxLayout* layout = FrameWithTitle(this);
  list_ = new QListWidget(this);
  // The first file is preselected so OK works at once; with no files, OK stays disabled and
  // nothing can be double-clicked.
  for (const std::string& file : ListNavDatabaseFiles(root)) list_->addItem(Q(file));
  if (list_->count() > 0) list_->setCurrentRow(0);
  layout->addWidget(list_);
  ok_ = new QPushButton("OK", this);
  ok_->setEnabled(list_->count() > 0);
  layout->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &NavDbFileDialog::TakeSelected);
  connect(list_, &QListWidget::itemDoubleClicked, this, &NavDbFileDialog::TakeSelected);
}

void NavDbFileDialog::TakeSelected() {
  QListWidgetItem* item = list_->currentItem();
  // With no current item nothing is taken, chosen_ keeps "" and the dialog stays open.
  if (item == nullptr) return;
  chosen_ = S(item->text());
  accept();
}

// ---- "List database" -------------------------------------------------------

ListDatabaseDialog::ListDatabaseDialog(const DeviceRoot& root, Messages& messages,
                                       const std::string& dbName, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(kListDbTitle);
  QVBoxLayout* layout = FrameWithTitle(this);
  list_ = new QListWidget(this);
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  list_->setFont(font);
  layout->addWidget(list_);
  auto* ok = new QPushButton("OK", this);
  layout->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Reading a large database takes a moment.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::vector<std::string> lines = ListDatabaseLines(root, messages, dbName);
  // Qt stacks override cursors, so each set needs exactly one restore or the wait cursor stays;
  // the list is filled after the read.
  QApplication::restoreOverrideCursor();
  for (const std::string& line : lines) list_->addItem(Q(line));
}

// ---- "Freq/Rwy" --------------------------------------------------------------

FreqRwyDialog::FreqRwyDialog(const FreqRwyTexts& held, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Freq/Rwy");
  QVBoxLayout* layout = FrameWithTitle(this);
  auto* freqGroup = new QGroupBox("Frequencies", this);
  freqGroup->setFlat(true);
  auto* freqGrid = new QGridLayout(freqGroup);
  freqGrid->setContentsMargins(0, 2, 0, 2);
  freqGrid->setSpacing(2);
  // Two columns of 17 characters fit the window in a slightly smaller font.
  QFont small = font();
  // At 10 pixels, two 17-character columns fit side by side.
  small.setPixelSize(10);
  // Field i goes to row i/2, column i%2: with six fields, i=5 lands on row 2, column 1.
  for (size_t i = 0; i < freqs_.size(); ++i) {
    freqs_[i] = new QLineEdit(Q(held.freqs[i]), freqGroup);
    freqs_[i]->setFont(small);
    freqs_[i]->setMaxLength(static_cast<int>(kWaypointFreqMaxChars));
    freqGrid->addWidget(freqs_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  layout->addWidget(freqGroup);
  auto* rwyGroup = new QGroupBox("Runways", this);
  rwyGroup->setFlat(true);
  auto* rwyGrid = new QGridLayout(rwyGroup);
  rwyGrid->setContentsMargins(0, 2, 0, 2);
  rwyGrid->setVerticalSpacing(2);
  for (size_t i = 0; i < runways_.size(); ++i) {
    runways_[i] = new QLineEdit(Q(held.runways[i]), rwyGroup);
    runways_[i]->setMaxLength(static_cast<int>(kWaypointRunwayMaxChars));
    // Runways sit one per row in a single column.
    rwyGrid->addWidget(runways_[i], static_cast<int>(i), 0);
  }
  layout->addWidget(rwyGroup);
  layout->addStretch();
  auto* ok = new QPushButton("OK", this);
  layout->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

FreqRwyTexts FreqRwyDialog::Taken() const {
  FreqRwyTexts typed;
  for (size_t i = 0; i < freqs_.size(); ++i) typed.freqs[i] = S(freqs_[i]->text());
  for (size_t i = 0; i < runways_.size(); ++i) typed.runways[i] = S(runways_[i]->text());
  // TakeFreqRwy turns the typed texts into their held form; the fields themselves only limit
  // typing through maxLength.
  return TakeFreqRwy(typed);
}

// ---- "Database" ------------------------------------------------------------------

WaypointDbDialog::WaypointDbDialog(Mode mode, const DeviceRoot& root, Messages& messages,
                                   const std::string& dbName, QWidget* parent)
    : QDialog(parent), mode_(mode) {
  // Exactly one of edit_ and add_ exists. ChooseRow, DeleteChosen and TryOk test edit_ to tell the
  // modes apart, while Search uses it unchecked because it is connected only in edit mode.
  std::string title;
  if (mode_ == Mode::kEdit) {
    edit_ = std::make_unique<EditWaypointDialog>(root, messages, dbName);
    title = edit_->Title();
  } else {
    add_ = std::make_unique<AddWaypointDialog>(root, messages, dbName);
    title = add_->Title();
  }
  setWindowTitle(Q(title));
  QVBoxLayout* layout = FrameWithTitle(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->setHorizontalSpacing(3);
  int row = 0;

  name_ = new QComboBox(this);
  // With NoInsert, pressing Enter in the box does not add the typed text as an item; its items
  // come only from search results.
  name_->setEditable(true);
  name_->setInsertPolicy(QComboBox::NoInsert);
  name_->lineEdit()->setMaxLength(static_cast<int>(kWaypointNameMaxChars));
  grid->addWidget(new QLabel("Name", this), row, 0);
  grid->addWidget(name_, row++, 1, 1, 4);
  ident_ = new QComboBox(this);
  ident_->setEditable(true);
  ident_->setInsertPolicy(QComboBox::NoInsert);
  ident_->lineEdit()->setMaxLength(static_cast<int>(kWaypointIdentMaxChars));
  grid->addWidget(new QLabel("ICAO/ident", this), row, 0);
  grid->addWidget(ident_, row++, 1, 1, 4);

  // Degrees take 2 characters for latitude and 3 for longitude; minutes take 6 in both.
  latDeg_ = NumberField(this, 2, 30);
  latMin_ = NumberField(this, 6, 58);
  latHemi_ = HemisphereButton(this);
  grid->addWidget(new QLabel("Lat", this), row, 0);
  grid->addWidget(latDeg_, row, 1);
  grid->addWidget(latMin_, row, 2);
  grid->addWidget(latHemi_, row++, 3);
  lonDeg_ = NumberField(this, 3, 30);
  lonMin_ = NumberField(this, 6, 58);
  lonHemi_ = HemisphereButton(this);
  grid->addWidget(new QLabel("Lon", this), row, 0);
  grid->addWidget(lonDeg_, row, 1);
  grid->addWidget(lonMin_, row, 2);
  grid->addWidget(lonHemi_, row++, 3);
  // Column 4 takes the spare width, so the fixed-width number fields and hemisphere buttons stay
  // packed at the left.
  grid->setColumnStretch(4, 1);

  type_ = new QComboBox(this);
  // The position in this list is the typeIndex that Show selects and Typed reads back.
  for (const char* text : kWaypointTypeTexts) type_->addItem(text);
  grid->addWidget(new QLabel("Type", this), row, 0);
  grid->addWidget(type_, row++, 1, 1, 4);
  elevation_ = new QLineEdit(this);
  elevation_->setMaxLength(static_cast<int>(kWaypointElevationMaxChars));
  grid->addWidget(new QLabel("Elevation", this), row, 0);
  grid->addWidget(elevation_, row++, 1, 1, 4);
  layout->addLayout(grid);
  remarks_ = new QPlainTextEdit(this);
  // With this set, Tab moves the focus on instead of inserting a tab into the remarks.
  remarks_->setTabChangesFocus(true);
  // Stretch 1 gives the remarks all spare height.
  layout->addWidget(remarks_, 1);

  auto* buttons = new QHBoxLayout;
  freqRwyButton_ = new QPushButton("Freq/Rwy", this);
  buttons->addWidget(freqRwyButton_);
  if (mode_ == Mode::kEdit) {
    del_ = new QPushButton("Del", this);
    buttons->addWidget(del_);
    connect(del_, &QPushButton::clicked, this, &WaypointDbDialog::DeleteChosen);
  }
  ok_ = new QPushButton("OK", this);
  buttons->addWidget(ok_);
  layout->addLayout(buttons);

  connect(latHemi_, &QPushButton::clicked, this,
          [this] { latHemi_->setText(Q(ToggleLatHemisphere(S(latHemi_->text())))); });
  connect(lonHemi_, &QPushButton::clicked, this,
          [this] { lonHemi_->setText(Q(ToggleLonHemisphere(S(lonHemi_->text())))); });
  // The default runs a modal FreqRwyDialog on the held texts. On OK it writes Taken() into *held
  // and returns true; on "X" it returns false and leaves *held untouched.
  runFreqRwy = [this](FreqRwyTexts* held) {
    FreqRwyDialog d(*held, this);
    if (d.exec() != QDialog::Accepted) return false;
    *held = d.Taken();
    return true;
  };
  connect(freqRwyButton_, &QPushButton::clicked, this, [this] {
    // Working on a copy means held_ changes only when the run reports OK, whatever a replacement
    // runFreqRwy does to the texts.
    FreqRwyTexts held = held_;
    if (runFreqRwy(&held)) held_ = held;
  });
  connect(ok_, &QPushButton::clicked, this, &WaypointDbDialog::TryOk);
  if (mode_ == Mode::kEdit) {
    // Each box searches on its own key as the user types; picking a row
    // shows that waypoint.
    nameList_ = new SearchList(name_, [this](int picked) { ChooseRow(picked); });
    identList_ = new SearchList(ident_, [this](int picked) { ChooseRow(picked); });
    connect(name_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { Search(SearchKey::kName, name_, text); });
    connect(ident_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { Search(SearchKey::kIdent, ident_, text); });
    // activated passes the row index picked from the box's own drop-down.
    connect(name_, &QComboBox::activated, this, &WaypointDbDialog::ChooseRow);
    connect(ident_, &QComboBox::activated, this, &WaypointDbDialog::ChooseRow);
  }
  // The dialog opens on the entries of whichever helper exists.
  Show(mode_ == Mode::kEdit ? edit_->Entries() : add_->Entries());
}

WaypointDbDialog::~WaypointDbDialog() = default;

void WaypointDbDialog::Show(const WaypointEntries& e) {
  // Signals are blocked so that clearing does not emit editTextChanged and start a search while
  // Show replaces the text.
  for (QComboBox* box : {name_, ident_}) {
    QSignalBlocker block(box);
    box->clear();
  }
  {
    // Both boxes stay blocked while both texts are set; otherwise each setEditText would run
    // Search on its key.
    QSignalBlocker blockName(name_), blockIdent(ident_);
    name_->setEditText(Q(e.name));
    ident_->setEditText(Q(e.ident));
  }
  latDeg_->setText(Q(e.lat.degrees));
  latMin_->setText(Q(e.lat.minutes));
  latHemi_->setText(Q(e.lat.hemisphere));
  lonDeg_->setText(Q(e.lon.degrees));
  lonMin_->setText(Q(e.lon.minutes));
  lonHemi_->setText(Q(e.lon.hemisphere));
  type_->setCurrentIndex(e.typeIndex);
  elevation_->setText(Q(e.elevation));
  remarks_->setPlainText(Q(e.remarks));
  // Replacing held_ makes a later Freq/Rwy run start from the shown waypoint's texts.
  held_ = e.freqRwy;
}

void WaypointDbDialog::Search(SearchKey key, QComboBox* box, const QString& text) {
  WaypointSearch& search = edit_->Search();
  // When TextChanged reports no change, the box and both lists are left as they are.
  if (!search.TextChanged(key, S(text))) return;
  QSignalBlocker block(box);
  // The refill runs under the blocker because clear and setEditText would otherwise re-enter this
  // method through editTextChanged.
  box->clear();
  for (const std::string& row : search.Rows()) box->addItem(Q(row));
  // Index -1 keeps any row from being selected, so the edit text is the search's BoxText. The
  // cursor then goes to its end, so typing carries on after it.
  box->setCurrentIndex(-1);
  box->setEditText(Q(search.BoxText()));
  box->lineEdit()->setCursorPosition(box->lineEdit()->text().size());
  // The keys stay with the box while the list follows them.
  SearchList* list = box == name_ ? nameList_ : identList_;
  (box == name_ ? identList_ : nameList_)->Hide();
  QStringList rows;
  for (int i = 0; i < box->count(); ++i) rows << box->itemText(i);
  if (search.DropDownOpen()) list->Show(rows);
  else list->Hide();
}

void WaypointDbDialog::ChooseRow(int row) {
  // In add mode, or when Choose refuses the row, the fields stay as they are.
  if (!edit_ || !edit_->Choose(row)) return;
  Show(edit_->Entries());
}

void WaypointDbDialog::DeleteChosen() {
  if (!edit_ || !edit_->Delete()) return;
  Show(edit_->Entries());
  // The title is read again because it carries the database's count ("Edit Db (%d)"); the frame's
  // label follows through windowTitleChanged.
  setWindowTitle(Q(edit_->Title()));
}

WaypointEntries WaypointDbDialog::Typed() const {
  WaypointEntries e;
  e.name = S(name_->currentText());
  e.ident = S(ident_->currentText());
  // Each position is read as degrees, minutes and hemisphere texts, in the order Show writes them.
  e.lat = {S(latDeg_->text()), S(latMin_->text()), S(latHemi_->text())};
  e.lon = {S(lonDeg_->text()), S(lonMin_->text()), S(lonHemi_->text())};
  e.typeIndex = type_->currentIndex();
  e.elevation = S(elevation_->text());
  e.remarks = S(remarks_->toPlainText());
  e.freqRwy = held_;
  return e;
}

void WaypointDbDialog::TryOk() {
  // On refusal the dialog stays open with the fields as typed.
  const bool done = edit_ ? edit_->Ok(Typed()) : add_->Ok(Typed());
  if (done) accept();
}

// ---- the table ---------------------------------------------------------------

void RegisterDatabaseDialogs(DialogTable& table, DatabaseDialogParts parts) {
  // Each lambda captures parts by value; its references still name the same objects, which outlive
  // the table.
  table.Register(cmd::kDbOpen, [parts] {
    NavDbFileDialog d(parts.root, kOpenDbTitle, parts.window);
    if (d.exec() != QDialog::Accepted) return false;
    bool stale = false;
    // The call gets the settings' database name by pointer, so it can change the current database;
    // the command reports true only when it returns 0.
    return OpenNavDatabaseFile(d.ChosenFile(), &parts.settings.navDatabaseName, &stale) == 0;
  });
  table.Register(cmd::kDbDelete, [parts] {
    NavDbFileDialog d(parts.root, kDeleteDbTitle, parts.window);
    if (d.exec() != QDialog::Accepted) return false;
    // Only kDeleted counts as success; every other DeleteDbResult reports false.
    return DeleteNavDatabaseFile(parts.root, parts.messages, d.ChosenFile(),
                                 parts.settings.navDatabaseName) == DeleteDbResult::kDeleted;
  });
  table.Register(cmd::kDbNew, [parts] {
    bool stale = false;
    // The dialog gets the settings' database name by pointer; Accepted is reported as true.
    NewNavDbDialog d(parts.root, parts.messages, &parts.settings.navDatabaseName, &stale, parts.window);
    return d.exec() == QDialog::Accepted;
  });
  table.Register(cmd::kDbList, [parts] {
    // When no database is current, HaveCurrentDatabase has already warned and the dialog is never
    // built.
    if (!HaveCurrentDatabase(parts.settings, parts.messages)) return false;
    ListDatabaseDialog d(parts.root, parts.messages, parts.settings.navDatabaseName, parts.window);
    return d.exec() == QDialog::Accepted;
  });
  table.Register(cmd::kDbEdit, [parts] {
    if (!HaveCurrentDatabase(parts.settings, parts.messages)) return false;
    WaypointDbDialog d(WaypointDbDialog::Mode::kEdit, parts.root, parts.messages,
                       parts.settings.navDatabaseName, parts.window);
    return d.exec() == QDialog::Accepted;
  });
  table.Register(cmd::kDbAdd, [parts] {
    if (!HaveCurrentDatabase(parts.settings, parts.messages)) return false;
    WaypointDbDialog d(WaypointDbDialog::Mode::kAdd, parts.root, parts.messages,
                       parts.settings.navDatabaseName, parts.window);
    return d.exec() == QDialog::Accepted;
  });
}

}  // namespace glidex
