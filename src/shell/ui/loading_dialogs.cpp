/*
 * Builds the weight-and-balance dialogs on a full-screen layout. Enter weights lists one row per
 * station from FillWeightEntry. Tapping a row reads that station's weight and opens Enter weight;
 * an accepted value is stored and the list is refilled with the same row selected. Enter weight
 * and Multi fuel tanks check their fields on accept, and on bad input they warn and stay open. The
 * results dialog computes the weight and balance once in its constructor, then lays out the graph,
 * the table, the limits and the joined notes.
 */
#include "shell/ui/loading_dialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>

#include "aircraft/loading_fields.h"
#include "display/ui/full_screen_dialog.h"
#include "platform/text.h"
#include "shell/ui/envelope_graph_widget.h"

namespace glidex {
namespace {

// The list lines are columns of characters: the weight at 0, the station's
// name at 24.
QFont ListFont() {
  // A fixed-pitch face is what keeps the column at character 24 aligned. The TypeWriter hint lets
  // Qt choose another fixed-pitch face when no family is named Monospace.
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(10);
  return font;
}

QFont SmallFont(const QWidget* w, int pixels = 10) {
  QFont font = w->font();
  font.setPixelSize(pixels);
  return font;
}

// Makes a style sheet colour rule; for example, Rgb {0, 150, 0} gives "color: rgb(0, 150, 0)".
QString Colour(Rgb c) { return QString("color: rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b); }

QLabel* Text(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setFont(SmallFont(parent));
  label->setAlignment(align);
  return label;
}

}  // namespace

// Enter weight -----------------------------------------------------------------

EnterWeightDialog::EnterWeightDialog(const std::string& station, const std::string& weight,
                                     int16_t wbUnits, Messages& messages, QWidget* parent)
    : QDialog(parent), wbUnits_(wbUnits), messages_(messages) {
  setWindowTitle(kEnterWeightCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  station_ = new QLineEdit(QString::fromStdString(station), this);
  station_->setReadOnly(true);
  weight_ = new QLineEdit(QString::fromStdString(weight), this);
  weight_->setMaxLength(9);
  weight_->setObjectName("weight");
  auto* form = new QFormLayout;
  form->addRow("Station", station_);
  form->addRow(QString::fromStdString(EnterWeightLabel(wbUnits)), weight_);
  layout->addLayout(form);
  layout->addStretch();
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  layout->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // The whole text is selected, so the first keystroke replaces the shown weight.
  weight_->setFocus();
  weight_->selectAll();
}

void EnterWeightDialog::accept() {
  std::string problem;
  // Reads the field as a whole number from 0 to kMaxLoadWeight. On failure, problem holds the
  // warning and the dialog stays open with focus back on the field.
  if (!ReadWholeField(weight_->text().toStdString(), EnterWeightLabel(wbUnits_), 0, kMaxLoadWeight,
                      &value_, &problem)) {
    messages_.Warning(problem);
    weight_->setFocus();
    return;
  }
  QDialog::accept();
}

// Enter weights ----------------------------------------------------------------

EnterWeightsDialog::EnterWeightsDialog(Volume& store, Messages& messages, std::string acReg,
                                       const ActiveAircraft& active, const FuelPlanPublished& fuel,
                                       std::function<void()> checkFuelPlan, QWidget* parent)
    : QDialog(parent),
      store_(store),
      messages_(messages),
      acReg_(std::move(acReg)),
      active_(active),
      fuel_(fuel),
      checkFuelPlan_(std::move(checkFuelPlan)) {
  setWindowTitle(kEnterWeightsCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  note_ = AddNoteBesideClose(layout, this);
  registration_ = new QLabel(QString::fromStdString(acReg_), this);
  QFont bold = registration_->font();
  bold.setBold(true);
  registration_->setFont(bold);
  layout->addWidget(registration_);

  list_ = new QListWidget(this);
  list_->setFont(ListFont());
  // The heads over the first character of their columns.
  const QFontMetrics fm(ListFont());
  // The station head sits at the pixel width of 24 digits in the list's font, plus the frame width
  // and 3 pixels. It therefore lines up with character 24 of each line.
  const int indent = list_->frameWidth() + 3;
  auto* heads = new QWidget(this);
  heads->setFixedHeight(14);
  weightHead_ = Text(QString::fromStdString(WeightColumnLabel(active.wbUnits)), heads);
  weightHead_->move(indent, 0);
  QLabel* stationHead = Text("Station", heads);
  stationHead->move(indent + fm.horizontalAdvance(QString(24, '0')), 0);
  layout->addWidget(heads);
  layout->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  calculate_ = new QPushButton("Calculate", this);
  checkFuel_ = new QPushButton("Check fuel plan", this);
  for (QPushButton* b : {calculate_, checkFuel_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(list_, &QListWidget::itemClicked, this, &EnterWeightsDialog::EditRow);
  connect(calculate_, &QPushButton::clicked, this, &QDialog::accept);
  connect(checkFuel_, &QPushButton::clicked, this, &EnterWeightsDialog::CheckFuel);
  // The first fill selects no row.
  Refill(-1);
}

void EnterWeightsDialog::Refill(int select) {
  // Before the fuel plan has computed anything this session a single fuel
  // station keeps its stored weight rather than being emptied, and the pilot
  // is told.
  rows_ = FillWeightEntry(store_, messages_, acReg_, active_, fuel_, &state_);
  ShowNote(note_, state_.storedFuelKept ? "No fuel plan computed yet: the fuel weight is the one stored." : "");
  list_->clear();
  for (const LoadingRow& r : rows_) list_->addItem(QString::fromStdString(r.line));
  // If the list came back shorter than the asked row, no row is selected.
  if (select >= 0 && select < list_->count()) list_->setCurrentRow(select);
}

void EnterWeightsDialog::EditRow(QListWidgetItem* item) {
  const int row = list_->row(item);
  // A click on an item that no longer matches an entry in rows_ is ignored.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const Oid oid = rows_[static_cast<size_t>(row)].oid;
  std::string name, weight;
  // If the station's weight cannot be read, the list is refilled from the store with no selection,
  // and no dialog opens.
  if (!ReadStationWeight(store_, messages_, oid, &name, &weight)) return Refill(-1);
  EnterWeightDialog d(name, weight, active_.wbUnits, messages_, this);
  // Only an accepted entry is stored, written as its decimal text. Either way the list is refilled
  // with the tapped row selected.
  if (d.exec() == QDialog::Accepted) SetStationWeight(store_, messages_, oid, Printf("%d", d.Value()));
  Refill(row);
}

void EnterWeightsDialog::CheckFuel() {
  // The callback may be empty. FuelPlanChecked updates state_ before the refill, so
  // FillWeightEntry sees that the plan was checked. The current row stays selected.
  if (checkFuelPlan_) checkFuelPlan_();
  FuelPlanChecked(&state_);
  Refill(list_->currentRow());
}

// Multi fuel tanks ---------------------------------------------------------------

MultiFuelTanksDialog::MultiFuelTanksDialog(LoadingSheet* sheet, int16_t wbUnits, Messages& messages,
                                           QWidget* parent)
    : QDialog(parent), sheet_(sheet), messages_(messages) {
  setWindowTitle(kMultiTanksCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(new QLabel("Total fuel burn:", this));
  total_ = new QLineEdit(QString::fromStdString(TotalBurnText(*sheet, wbUnits)), this);
  total_->setReadOnly(true);
  totalRow->addWidget(total_);
  layout->addLayout(totalRow);
  auto* instruction = new QLabel(kMultiTanksInstruction, this);
  instruction->setWordWrap(true);
  layout->addWidget(instruction);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Tank", this), 0, 0);
  grid->addWidget(new QLabel("burn", this), 0, 1);
  grid->addWidget(new QLabel("taxi", this), 0, 2);
  auto* taxiGroup = new QButtonGroup(this);
  // The exclusive group lets only one tank's taxi box be checked at a time.
  taxiGroup->setExclusive(true);
  // Rows are made only for the sheet's tanks, up to kMaxTanks. The remaining slots of burns_ and
  // taxi_ stay null, and the later code checks for that.
  for (size_t i = 0; i < sheet->tanks.size() && i < kMaxTanks; ++i) {
    const int row = static_cast<int>(i) + 1;
    auto* name = new QLineEdit(QString::fromStdString(sheet->tanks[i].name), this);
    name->setReadOnly(true);
    burns_[i] = new QLineEdit(this);
    burns_[i]->setMaxLength(9);
    burns_[i]->setObjectName(QString("burn%1").arg(row));
    taxi_[i] = new QCheckBox(this);
    taxi_[i]->setObjectName(QString("taxi%1").arg(row));
    taxiGroup->addButton(taxi_[i]);
    grid->addWidget(name, row, 0);
    grid->addWidget(burns_[i], row, 1);
    grid->addWidget(taxi_[i], row, 2);
  }
  // Tank 1 starts as the taxi tank. With no tanks, taxi_[0] is null and nothing is checked.
  if (taxi_[0]) taxi_[0]->setChecked(true);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  layout->addLayout(grid);
  layout->addStretch();
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  layout->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  if (burns_[0]) burns_[0]->setFocus();
}

void MultiFuelTanksDialog::accept() {
  TankBurnEntries entries;
  for (size_t i = 0; i < kMaxTanks; ++i) {
    // A null slot leaves that entry's burn and taxi flag at their defaults.
    if (burns_[i]) entries.burns[i] = burns_[i]->text().toStdString();
    if (taxi_[i]) entries.taxi[i] = taxi_[i]->isChecked();
  }
  std::string problem;
  if (!ReadTankBurns(entries, sheet_, &problem)) {
    messages_.Warning(problem);
    for (size_t i = 0; i < sheet_->tanks.size() && i < kMaxTanks; ++i)
      if (problem.rfind("Burn from " + sheet_->tanks[i].name + " must", 0) == 0) {
        burns_[i]->setFocus();
        break;
      }
    return;
  }
  QDialog::accept();
}

// Results ----------------------------------------------------------------------

WeightBalanceResultsDialog::WeightBalanceResultsDialog(Volume& store, Messages& messages,
                                                       const std::string& acReg, const LoadingSheet& sheet,
                                                       const std::vector<std::string>& notes,
                                                       QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(kWeightBalanceTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(1);

  // Computed once here; Results and the table cells both show this value.
  wb_ = ComputeWeightBalance(sheet);
  graph_ = new EnvelopeGraphWidget(this);
  graph_->Load(store, messages, acReg);
  const AircraftRecord& aircraft = graph_->Aircraft();  // not found: no limits, no scale
  graph_->SetMarks(MarksOf(wb_, aircraft));
  layout->addWidget(graph_);

  const WeightBalanceTexts texts = WeightBalanceTextsOf(wb_, aircraft);
  auto* table = new QGridLayout;
  table->setContentsMargins(4, 0, 4, 0);
  table->setHorizontalSpacing(6);
  table->setVerticalSpacing(0);
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  const char* heads[] = {"wt.", "mom.", "cg."};
  // The heads go in columns 1 to 3 of row 0; column 0 holds the row names.
  for (int c = 0; c < 3; ++c) table->addWidget(Text(heads[c], this, right), 0, c + 1);
  struct Line {
    const char* name;
    const ResultRowTexts& texts;
    QString style;
  } lines[] = {{"Ramp", texts.ramp, ""},
               {"Take off", texts.takeOff, Colour(kTakeOffColour)},
               {"Landing", texts.landing, "color: rgb(0, 150, 0)"},
               {"ZFW", texts.zeroFuel, ""}};
  // Grid row r+1 holds lines[r], and cells_[r][c] keeps its label. For example, Cell(kTakeOff,
  // kCg) reads cells_[1][2], which is named "cell12".
  for (int r = 0; r < 4; ++r) {
    QLabel* name = Text(lines[r].name, this, right);
    name->setStyleSheet(lines[r].style);
    table->addWidget(name, r + 1, 0);
    const std::string* values[] = {&lines[r].texts.weight, &lines[r].texts.moment, &lines[r].texts.cg};
    for (int c = 0; c < 3; ++c) {
      QLabel* cell = Text(QString::fromStdString(*values[c]), this, right);
      cell->setObjectName(QString("cell%1%2").arg(r).arg(c));
      table->addWidget(cell, r + 1, c + 1);
      cells_[r][c] = cell;
    }
  }
  // Only the three number columns stretch; the name column keeps its own width.
  table->setColumnStretch(1, 1);
  table->setColumnStretch(2, 1);
  table->setColumnStretch(3, 1);
  layout->addLayout(table);

  auto* limits = new QHBoxLayout;
  limits->setContentsMargins(30, 0, 30, 0);
  mtow_ = Text(QString::fromStdString(texts.mtow), this, Qt::AlignCenter);
  mtow_->setStyleSheet(Colour(kTakeOffColour));
  mlw_ = Text(QString::fromStdString(texts.mlw), this, Qt::AlignCenter);
  mlw_->setStyleSheet("color: rgb(0, 150, 0)");
  limits->addWidget(mtow_, 1);
  limits->addWidget(mlw_, 1);
  layout->addLayout(limits);

  // Limits first: a weight over its maximum or a centre of gravity outside
  // the envelope is what the pilot must see before anything else.
  std::vector<std::string> all = LimitNotes(wb_, aircraft, graph_->Points());
  // After the limits come the caller's notes, then the graph's own note if it has one. Last come
  // the notes that ResultNotes finds for a graph area of the widget's fixed size.
  all.insert(all.end(), notes.begin(), notes.end());
  if (!graph_->Note().empty()) all.push_back(graph_->Note());
  const GraphBox area{0, 0, EnvelopeGraphWidget::kWidth, EnvelopeGraphWidget::kHeight};
  for (std::string& n : ResultNotes(sheet, wb_, aircraft, area)) all.push_back(std::move(n));
  QString joined;
  // The notes are joined with single spaces and no leading space; for example, notes A and B give
  // "A B".
  for (const std::string& n : all) joined += (joined.isEmpty() ? "" : " ") + QString::fromStdString(n);
  notes_ = AddNoteBesideClose(layout, this);
  ShowNote(notes_, joined.toStdString());
  layout->addStretch();
}

}  // namespace glidex
