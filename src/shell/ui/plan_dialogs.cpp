/*
 * Builds the three plan dialogs and registers them as commands. NewPlanDialog passes the typed
 * name to CreatePlan. PlanListDialog lists the plan names and hands the tapped one to a pick
 * function supplied at registration, which opens or deletes that plan. Every registered command
 * runs its dialog through one shared helper. The helper puts the dialog's title in the host's
 * title strip, restores the producer title afterwards and reports whether the dialog was accepted.
 */
#include "shell/ui/plan_dialogs.h"

#include <QHBoxLayout>

#include "display/ui/full_screen_dialog.h"

namespace glidex {
namespace {

// The full-screen frame with the dialog's title beside its "X", so that the
// dialog says what a tap does (deleting asks no question).
QVBoxLayout* PlanDialogLayout(QDialog* dialog) {
  // The heading reads windowTitle, so the caller must set the title first. The heading goes into
  // the top row beside the close button when the frame has one, else at the very top.
  QVBoxLayout* layout = FullScreenDialogLayout(dialog);
  auto* heading = new QLabel(dialog->windowTitle(), dialog);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  if (auto* top = FullScreenDialogTopRow(layout))
    top->insertWidget(0, heading);
  else
    layout->insertWidget(0, heading);
  return layout;
}

}  // namespace

NewPlanDialog::NewPlanDialog(Volume& store, Messages& messages, CurrentPlan current, QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages), current_(current) {
  setWindowTitle(kNewPlanTitle);
  QVBoxLayout* layout = PlanDialogLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel("Name", this);
  name_ = new QLineEdit(this);
  name_->setMaxLength(static_cast<int>(kMaxPlanNameChars));
  label->setBuddy(name_);
  row->addWidget(label);
  row->addWidget(name_, 1);
  layout->addLayout(row);
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  layout->addLayout(buttons);
  layout->addStretch();
  connect(ok_, &QPushButton::clicked, this, &NewPlanDialog::accept);
  name_->setFocus();
}

void NewPlanDialog::accept() {
  // CreatePlan gives three kinds of outcome. Only Refused keeps the dialog open, with the focus
  // back in the field. Every outcome other than Created or Refused rejects.
  switch (CreatePlan(store_, messages_, name_->text().toStdString(), current_)) {
    case NewPlanResult::Created: QDialog::accept(); break;
    case NewPlanResult::Refused: name_->setFocus(); break;  // the pilot mends the name
    default: reject(); break;                                // nothing changed
  }
}

PlanListDialog::PlanListDialog(const QString& title, const std::vector<std::string>& names, Pick pick,
                               QWidget* parent)
    : QDialog(parent), pick_(std::move(pick)) {
  setWindowTitle(title);
  QVBoxLayout* layout = PlanDialogLayout(this);
  list_ = new QListWidget(this);
  for (const std::string& name : names) list_->addItem(QString::fromStdString(name));
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemClicked, this, &PlanListDialog::Picked);
  // The keyboard's Enter on the current name acts as the tap.
  connect(list_, &QListWidget::itemActivated, this, &PlanListDialog::Picked);
}

void PlanListDialog::Picked(QListWidgetItem* item) {
  // picked_ makes the first pick final: one tap can raise both itemClicked and itemActivated, and
  // pick_ must run at most once per dialog. A pick that returns false still ends the dialog,
  // rejected.
  if (item == nullptr || picked_) return;
  picked_ = true;
  done(pick_(item->text().toStdString()) ? QDialog::Accepted : QDialog::Rejected);
}

void RegisterPlanDialogs(DialogTable& table, PlanDialogParts parts) {
  // The current plan is read from settings at each call rather than captured once. A dialog opened
  // after another one changed the plan therefore sees the new one.
  auto current = [parts] {
    return CurrentPlan{parts.session.settings.cuPlanName, parts.session.settings.currentPlan};
  };
  // The title strip names the dialog while it is open, then the running
  // producer again ("Vyra" when none runs).
  auto run = [parts](QDialog& d) {
    // The host's title strip names the dialog only while exec runs. It is set back whether the
    // dialog was accepted or not.
    parts.host.SetTitle(d.windowTitle().toStdString());
    const bool accepted = d.exec() == QDialog::Accepted;
    parts.host.SetTitle(ProducerTitle(parts.producers.Mode()));
    return accepted;
  };
  table.Register(cmd::kNewPlan, [parts, current, run] {
    NewPlanDialog d(parts.session.store, parts.messages, current(), parts.window);
    return run(d);
  });
  table.Register(cmd::kOpenPlan, [parts, current, run] {
    PlanListDialog d(kOpenPlanTitle, ListPlanNames(parts.session.store),
                     [parts, current](const std::string& name) {
                       return MakePlanCurrent(parts.session.store, parts.messages, name, current());
                     },
                     parts.window);
    return run(d);
  });
  table.Register(cmd::kDeletePlan, [parts, run] {
    PlanListDialog d(kDeletePlanTitle, ListPlanNames(parts.session.store),
                     [parts](const std::string& name) {
                       const Settings& s = parts.session.settings;
                       // Only a real deletion counts as accepted. Any other DeletePlanResult
                       // rejects the list dialog.
                       return DeletePlanNamed(parts.session.store, parts.messages, name, s.cuPlanName,
                                              s.currentPlan) == DeletePlanResult::Deleted;
                     },
                     parts.window);
    return run(d);
  });
}

}  // namespace glidex
