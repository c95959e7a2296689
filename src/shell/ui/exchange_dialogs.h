// The window's imports and exports of exchange files: a file dialog, then
// a report of what was done with every skipped line (exchange_files.h).
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "display/ui/dialog_table.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "shell/device_session.h"
#include "shell/settings.h"

namespace glidex {

// The report of an import or export, read-only, with OK.
class ExchangeReportDialog : public QDialog {
  Q_OBJECT
 public:
  ExchangeReportDialog(const QString& title, const std::string& text, QWidget* parent = nullptr);
  QPlainTextEdit* Text() const { return text_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QPlainTextEdit* text_;
  QPushButton* ok_;
};

struct ExchangeDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  const DeviceRoot& root;
  Messages& messages;
  Settings& settings;  // navDatabaseName: the database imported into and exported
};

// Registers Database "Import..." and "Export..." (waypoint lists: CSV, CUP
// and GPX in; CSV and GPX out) and Utils "Import airspace..." (OpenAir) and
// "Export flight..." (GPX or IGC).
void RegisterExchangeDialogs(DialogTable& table, ExchangeDialogParts parts);

struct PlanExchangeParts {
  QWidget* window;  // the dialogs' parent: the main window
  DeviceSession& session;
  Messages& messages;
};

// Registers File "Import plan..." (a GPX route becomes a new current plan;
// the dialog ends with OK only when it did) and "Export plan..." (the
// current plan as a GPX route or a flight plan file, told by the extension
// of the file picked).
void RegisterPlanExchangeDialogs(DialogTable& table, PlanExchangeParts parts);

}  // namespace glidex
