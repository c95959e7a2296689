// The plan management dialogs, registered in the main window's dialog table:
// "Create new Plan" (New plan), "Open a plan" (Open plan) and "Delete a
// plan" (Delete plan). Each ends with OK only when it changed something:
// a new current plan, another plan current, a plan deleted.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "display/ui/dialog_table.h"
#include "gps/producer_controller.h"
#include "planning/plan_edit.h"
#include "platform/messages.h"
#include "shell/device_session.h"
#include "shell/shell_host.h"

namespace glidex {

inline constexpr const char* kNewPlanTitle = "Create new Plan";
inline constexpr const char* kOpenPlanTitle = "Open a plan";
inline constexpr const char* kDeletePlanTitle = "Delete a plan";

// "Create new Plan": one field "Name" (at most 23 characters) and OK. OK
// creates the plan and makes it current; an empty name, a name taken
// ("Could not create new plan") end the dialog without a change; a name the
// store cannot take is refused with a warning and the dialog stays open.
class NewPlanDialog : public QDialog {
  Q_OBJECT
 public:
  NewPlanDialog(Volume& store, Messages& messages, CurrentPlan current, QWidget* parent = nullptr);

  QLineEdit* NameEdit() const { return name_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 private:
  Volume& store_;
  Messages& messages_;
  CurrentPlan current_;
  QLineEdit* name_;
  QPushButton* ok_;
};

// The list of plans of "Open a plan" and "Delete a plan": a single tap on a
// name runs `pick`, and the dialog ends with OK when that returns true.
class PlanListDialog : public QDialog {
  Q_OBJECT
 public:
  using Pick = std::function<bool(const std::string& name)>;
  PlanListDialog(const QString& title, const std::vector<std::string>& names, Pick pick,
                 QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }

 private:
  void Picked(QListWidgetItem* item);

  Pick pick_;
  QListWidget* list_;
  bool picked_ = false;
};

// What the plan dialogs work on; everything outlives the table.
struct PlanDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  ShellHost& host;  // its title strip names the dialog while it is open
  DeviceSession& session;
  Messages& messages;
  ProducerController& producers;
};

void RegisterPlanDialogs(DialogTable& table, PlanDialogParts parts);

}  // namespace glidex
