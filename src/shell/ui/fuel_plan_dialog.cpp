/*
 * Shows the fuel plan in one of two modes: "Calculate fuel", where holding and contingency are
 * typed and the leg figures are computed, or "Fuel loaded", where the fuel in the tanks is typed
 * and a reserve is shown. The constructor opens the plan from the session and fills the fields.
 * After that, each edit or mode click calls a Recompute or Select function on plan_ with
 * published_, and then Show. Show rewrites every read-only figure and switches which rows are
 * visible from FuelPlanTextsOf. The mode itself lives in session_.settings.fuelCalc.
 */
#include "shell/ui/fuel_plan_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "display/ui/full_screen_dialog.h"

namespace glidex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* DigitsField(QWidget* parent, int digits) {
  auto* f = new QLineEdit(parent);
  // Accepts 0 to `digits` decimal digits only. With 3, "", "7" and "120" pass, while "1200" and
  // "-5" do not. The validator is parented to the field, so it is deleted with it.
  f->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(digits)), f));
  f->setMaxLength(digits);
  f->setFixedWidth(64);
  return f;
}

// Read-only and without focus, so Tab skips these computed figures.
QLineEdit* ShownField(QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setReadOnly(true);
  f->setFocusPolicy(Qt::NoFocus);
  f->setFixedWidth(64);
  return f;
}

}  // namespace

FuelPlanDialog::FuelPlanDialog(DeviceSession& session, Messages& messages, FuelPlanPublished& published,
                               QWidget* parent)
    : QDialog(parent), session_(session), published_(published) {
  setWindowTitle(kFuelPlanTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(3);

  auto* modes = new QHBoxLayout;
  calculate_ = new QRadioButton("Calculate fuel", this);
  loaded_ = new QRadioButton("Fuel loaded", this);
  modes->addWidget(calculate_);
  modes->addWidget(loaded_);
  layout->addLayout(modes);

  group_ = new QGroupBox("Fuel units", this);
  auto* g = new QGridLayout(group_);
  g->setContentsMargins(4, 2, 4, 4);
  g->setVerticalSpacing(1);
  g->setHorizontalSpacing(6);
  holdingLabel_ = new QLabel("Holding", group_);
  holding_ = DigitsField(group_, kMaxFuelEntryDigits);
  contingencyLabel_ = new QLabel("% Contingency", group_);
  contingency_ = DigitsField(group_, kMaxContingencyDigits);
  inTanksLabel_ = new QLabel("In tanks", group_);
  inTanks_ = DigitsField(group_, kMaxFuelEntryDigits);
  taxi_ = ShownField(group_);
  climb_ = ShownField(group_);
  cruise_ = ShownField(group_);
  descent_ = ShownField(group_);
  total_ = ShownField(group_);
  reserveLabel_ = new QLabel("Reserve:", group_);
  reserve_ = ShownField(group_);
  g->addWidget(holdingLabel_, 0, 0);
  g->addWidget(holding_, 0, 1);
  // "In tanks" takes the contingency's place.
  g->addWidget(contingencyLabel_, 1, 0);
  g->addWidget(contingency_, 1, 1);
  g->addWidget(inTanksLabel_, 1, 0);
  g->addWidget(inTanks_, 1, 1);
  const struct {
    const char* label;
    QWidget* field;
  } rows[] = {{"Taxi", taxi_}, {"Climb", climb_}, {"Cruise", cruise_}, {"Descent", descent_}};
  // Rows run Taxi 2, Climb 3, Cruise 4, Descent 5, then Total 6 and Reserve 7.
  int row = 2;
  for (const auto& r : rows) {
    g->addWidget(new QLabel(r.label, group_), row, 0);
    g->addWidget(r.field, row++, 1);
  }
  g->addWidget(new QLabel("Total:", group_), row, 0);
  g->addWidget(total_, row++, 1);
  g->addWidget(reserveLabel_, row, 0);
  g->addWidget(reserve_, row++, 1);
  // The stretching empty column 2 keeps the labels and the fixed-width fields packed to the left.
  g->setColumnStretch(2, 1);
  layout->addWidget(group_);
  incomplete_ = new QLabel(this);
  incomplete_->setWordWrap(true);
  layout->addWidget(incomplete_);
  // "OK" in the frame's first row, across from "X", where the handheld shows
  // its Done button.
  auto* ok = new QPushButton("OK", this);
  FullScreenDialogTopRow(layout)->insertWidget(0, ok);
  layout->addStretch();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  uint8_t& fuelCalc = session_.settings.fuelCalc;
  PlanContext ctx = session_.PlanCtx(messages);
  plan_ = OpenFuelPlan(ctx, fuelCalc, &published_);
  const FuelPlanTexts t = FuelPlanTextsOf(plan_, session_.active.fuelUnits, fuelCalc);
  (t.calculateMode ? calculate_ : loaded_)->setChecked(true);
  holding_->setText(Q(t.holding));
  contingency_->setText(Q(t.contingency));
  inTanks_->setText(Q(t.inTanks));
  Show();

  // These connections are made after the fields are filled, so the setText calls above emit
  // textChanged with nobody listening and trigger no recompute.
  connect(holding_, &QLineEdit::textChanged, this, [this] {
    RecomputeCalculated(&plan_, holding_->text().toStdString(), contingency_->text().toStdString(), &published_);
    Show();
  });
  connect(contingency_, &QLineEdit::textChanged, this, [this] {
    RecomputeCalculated(&plan_, holding_->text().toStdString(), contingency_->text().toStdString(), &published_);
    Show();
  });
  connect(inTanks_, &QLineEdit::textChanged, this, [this] {
    RecomputeLoaded(&plan_, inTanks_->text().toStdString(), &published_);
    Show();
  });
  // clicked fires only for user clicks, not for the setChecked above.
  connect(calculate_, &QRadioButton::clicked, this, [this] {
    SelectCalculateFuel(&plan_, &session_.settings.fuelCalc, &published_);
    Show();
  });
  connect(loaded_, &QRadioButton::clicked, this, [this] {
    SelectFuelLoaded(&plan_, &session_.settings.fuelCalc, &published_);
    Show();
  });
}

void FuelPlanDialog::Show() {
  const FuelPlanTexts t = FuelPlanTextsOf(plan_, session_.active.fuelUnits, session_.settings.fuelCalc);
  // An empty group title keeps the current one, which starts as "Fuel units".
  if (!t.groupTitle.empty()) group_->setTitle(Q(t.groupTitle));
  taxi_->setText(Q(t.taxi));
  climb_->setText(Q(t.climb));
  cruise_->setText(Q(t.cruise));
  descent_->setText(Q(t.descent));
  total_->setText(Q(t.total));
  reserve_->setText(Q(t.reserve));
  incomplete_->setText(Q(t.incomplete));
  incomplete_->setVisible(!t.incomplete.empty());
  // Holding and contingency show only in calculate mode; "In tanks" and the reserve show only in
  // loaded mode.
  for (QWidget* w : {static_cast<QWidget*>(holdingLabel_), static_cast<QWidget*>(holding_),
                     static_cast<QWidget*>(contingencyLabel_), static_cast<QWidget*>(contingency_)})
    w->setVisible(t.calculateMode);
  for (QWidget* w : {static_cast<QWidget*>(inTanksLabel_), static_cast<QWidget*>(inTanks_),
                     static_cast<QWidget*>(reserveLabel_), static_cast<QWidget*>(reserve_)})
    w->setVisible(!t.calculateMode);
}

// The title is set before the dialog and set back after it, whatever the result. The result is
// true only for OK; closing with "X" gives false.
bool RunFuelPlanDialog(QWidget* parent, DeviceSession& session, Messages& messages,
                       const std::function<void(const char*)>& setTitle) {
  setTitle(kFuelPlanTitle);
  FuelPlanDialog d(session, messages, session.fuelPlan, parent);
  const bool ok = d.exec() == QDialog::Accepted;
  setTitle("Vyra");
  return ok;
}

}  // namespace glidex
