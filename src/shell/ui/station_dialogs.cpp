/*
 * StationDialog edits one station's type, name and arm, and hands them to a save callback.
 * StationsDialog lists the stations of one registration and opens StationDialog for New and Edit.
 * Its callbacks first check the arm and then write the store, and afterwards the whole list is
 * read again from the store. oids_ runs parallel to the list's rows: Fill clears and refills both
 * together, so row i is the station oids_[i]. Delete writes the store directly, with no dialog and
 * no question.
 */
#include "shell/ui/station_dialogs.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "aircraft/aircraft_entry_checks.h"
#include "display/ui/full_screen_dialog.h"
#include "store/aircraft_records.h"
#include "store/db_access.h"

namespace glidex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The list lines are columns of characters: a fixed-pitch font in which the
// arm's 24 characters and a name of kMaxStationNameChars fit the width.
QFont ListFont() {
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  // A size in pixels rather than points keeps the character widths, and so the columns, the same
  // on any screen.
  font.setPixelSize(9);
  return font;
}

// Where a list item's text starts inside the list's frame.
constexpr int kItemIndent = 3;
// The characters of a line before the station name.
constexpr int kArmColumnChars = 24;

}  // namespace

// ---- "Station" ----

StationDialog::StationDialog(const StationEntries& initial, Save save, QWidget* parent)
    : QDialog(parent), save_(std::move(save)) {
  setWindowTitle(kStationCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(3);

  auto* group = new QGroupBox("Type of station", this);
  auto* g = new QVBoxLayout(group);
  g->setContentsMargins(4, 2, 4, 2);
  g->setSpacing(1);
  types_ = new QButtonGroup(this);
  // The radio ids are the type numbers 1 to 5, so checkedId() gives the type directly and
  // button(type) finds its radio.
  for (int16_t type = 1; type <= 5; ++type) {
    auto* b = new QRadioButton(Q(StationTypeName(type)), group);
    types_->addButton(b, type);
    g->addWidget(b);
  }
  layout->addWidget(group);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  name_ = new QLineEdit(this);
  name_->setMaxLength(kMaxStationNameChars);
  arm_ = new QLineEdit(this);
  // Only the length is limited here; CheckStationArm in the save callbacks judges the arm's value.
  arm_->setMaxLength(10);
  arm_->setFixedWidth(80);
  grid->addWidget(new QLabel("Name", this), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel("Arm", this), 1, 0);
  grid->addWidget(arm_, 1, 1, Qt::AlignLeft);
  layout->addLayout(grid);

  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  FullScreenDialogTopRow(layout)->insertWidget(0, ok_);
  layout->addStretch();

  // A type outside 1 to 5, such as 0 in a new station's default entries, has no button, so no
  // radio starts checked.
  if (QAbstractButton* b = types_->button(initial.type)) b->setChecked(true);
  name_->setText(Q(initial.name));
  arm_->setText(Q(initial.arm));
  connect(ok_, &QPushButton::clicked, this, [this] {
    // When save_ refuses the entries, the dialog stays open with them, so they can be corrected.
    if (save_(Entries())) accept();
  });
}

StationEntries StationDialog::Entries() const {
  StationEntries e;
  const int checked = types_->checkedId();
  // With no radio checked, checkedId() is -1; that and any other id outside 1 to 5 become type 0.
  e.type = static_cast<int16_t>(checked >= 1 && checked <= 5 ? checked : 0);
  e.name = name_->text().toStdString();
  e.arm = arm_->text().toStdString();
  return e;
}

QRadioButton* StationDialog::Type(int type) const {
  // Null when no radio has that id.
  return qobject_cast<QRadioButton*>(types_->button(type));
}

// ---- "Stations" ----

StationsDialog::StationsDialog(Volume& store, Messages& messages, std::string registration, int16_t wbUnits,
                               QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages), registration_(std::move(registration)) {
  setWindowTitle(kStationsTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(2);

  const QFont font = ListFont();
  const QFontMetrics fm(font);
  auto* heads = new QHBoxLayout;
  heads->setSpacing(0);
  heads->setContentsMargins(0, 0, 0, 0);
  armLabel_ = new QLabel(Q(ArmColumnLabel(wbUnits)), this);
  // The name column starts where the list's names start.
  armLabel_->setFixedWidth(kItemIndent + 1 + fm.horizontalAdvance(QString(kArmColumnChars, '0')));
  heads->addWidget(armLabel_);
  heads->addWidget(new QLabel("Station", this), 1);
  layout->addLayout(heads);

  list_ = new QListWidget(this);
  list_->setFont(font);
  list_->setStyleSheet(QString("QListWidget::item { padding-left: %1px; }").arg(kItemIndent - 2));
  layout->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  new_ = new QPushButton("New", this);
  edit_ = new QPushButton("Edit", this);
  delete_ = new QPushButton("Delete", this);
  ok_ = new QPushButton("OK", this);
  // OK goes in the top row; New, Edit and Delete go in a row under the list.
  FullScreenDialogTopRow(layout)->insertWidget(0, ok_);
  for (QPushButton* b : {new_, edit_, delete_}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(new_, &QPushButton::clicked, this, &StationsDialog::OnNew);
  connect(edit_, &QPushButton::clicked, this, &StationsDialog::OnEdit);
  connect(delete_, &QPushButton::clicked, this, &StationsDialog::OnDelete);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  Fill();
}

// Reads every row from the store again, so the list shows whatever the last add, edit or delete
// left there.
void StationsDialog::Fill() {
  list_->clear();
  oids_.clear();
  for (const StationRow& row : ReadStationRows(store_, messages_, registration_)) {
    list_->addItem(Q(row.line));
    oids_.push_back(row.oid);
  }
}

void StationsDialog::OnNew() {
  StationDialog d(StationEntries{}, [this](const StationEntries& e) {
    // && stops at a refused arm, so AddStation is never called with it.
    return CheckStationArm(messages_, e) && AddStation(store_, messages_, registration_, e);
  }, this);
  d.exec();
  // Refilled whether the dialog saved or was closed.
  Fill();
}

void StationsDialog::OnEdit() {
  const int row = list_->currentRow();
  // Nothing happens without a current row (-1), with a row beyond oids_, or when the current row
  // is not selected.
  if (row < 0 || row >= static_cast<int>(oids_.size()) || !list_->currentItem()->isSelected()) return;
  const Oid oid = oids_[row];
  StationRecord station;
  {
    Database db = OpenStoreDatabase(store_, messages_, "Stations", kStationTypeProp, nullptr);
    // A station that can no longer be read only refreshes the list; no dialog opens.
    if (!db.Valid() || ReadStation(db, SeekFrom::kOid, oid, &station) == 0) {
      Fill();
      return;
    }
  }
  // oid is captured by value, because Fill replaces oids_ while the dialog is open.
  StationDialog d(StationEntriesOf(station), [this, oid](const StationEntries& e) {
    return CheckStationArm(messages_, e) && EditStation(store_, messages_, oid, e);
  }, this);
  d.exec();
  Fill();
}

void StationsDialog::OnDelete() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(oids_.size()) || !list_->currentItem()->isSelected()) return;
  // No confirmation is asked for; the row goes at once.
  DeleteStationRow(store_, messages_, oids_[row]);
  Fill();
}

}  // namespace glidex
