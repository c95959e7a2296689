/*
 * Registers the import and export commands in a DialogTable. Each handler asks for a file with a
 * non-native Qt file dialog and returns false when cancelled. It then runs the exchange function
 * from exchange_files.h, shows that function's report text, and returns its ok flag as the
 * command's result. The waypoint commands first require a current navigation database.
 */
#include "shell/ui/exchange_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QVBoxLayout>

#include "display/screen_layout.h"
#include "display/ui/full_screen_dialog.h"
#include "shell/exchange_files.h"
#include "shell/ui/database_dialogs.h"

namespace glidex {
namespace {

// Asks for a file to read (`save` false) or write; "" when cancelled.
std::string ChooseFile(QWidget* window, const QString& title, const QString& filter, bool save) {
  QFileDialog d(window, title, QDir::homePath(), filter);
  // A non-native dialog stays a Qt widget, which PlaceOverMainWindow then positions.
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a new file name; opening accepts only an existing file.
  d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  PlaceOverMainWindow(&d);
  // Cancel or an empty selection both give "", which every handler treats as "do nothing, return
  // false".
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return "";
  return d.selectedFiles().front().toStdString();
}

// The report is shown whether or not the exchange succeeded; only the return value tells the two
// apart.
bool ShowReport(QWidget* window, const QString& title, const ExchangeReport& report) {
  ExchangeReportDialog d(title, report.text, window);
  d.exec();
  return report.ok;
}

}  // namespace

ExchangeReportDialog::ExchangeReportDialog(const QString& title, const std::string& text, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(QString::fromStdString(text), this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Every line wraps to the width, a long path anywhere: nothing to scroll
  // sideways to.
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(text_);
  ok_ = new QPushButton("OK", this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok_);
  // As wide as the window, never wider: the text wraps to it.
  setFixedWidth(kClientWidth);
  PlaceOverMainWindow(this);
}

void RegisterExchangeDialogs(DialogTable& table, ExchangeDialogParts parts) {
  // Each lambda copies `parts`; its members are a pointer and references, so the window, root,
  // messages and settings must outlive the table's handlers.
  table.Register(cmd::kDbImport, [parts] {
    // Checked before the file dialog, so no file is asked for when no database is current.
    if (!HaveCurrentDatabase(parts.settings, parts.messages)) return false;
    const std::string file = ChooseFile(parts.window, "Import waypoints",
                                        "Waypoint lists (*.csv *.cup *.gpx);;All files (*)", false);
    if (file.empty()) return false;
    return ShowReport(parts.window, "Import waypoints",
                      ImportWaypointFile(parts.root, parts.messages, parts.settings.navDatabaseName, file));
  });
  table.Register(cmd::kDbExport, [parts] {
    if (!HaveCurrentDatabase(parts.settings, parts.messages)) return false;
    const std::string file =
        ChooseFile(parts.window, "Export waypoints", "CSV list (*.csv);;GPX waypoints (*.gpx)", true);
    if (file.empty()) return false;
    return ShowReport(parts.window, "Export waypoints",
                      ExportWaypointFile(parts.root, parts.messages, parts.settings.navDatabaseName, file));
  });
  // Airspace and flight exchanges go through the device root only and need no database.
  table.Register(cmd::kAirspaceImport, [parts] {
    const std::string file =
        ChooseFile(parts.window, "Import airspace", "OpenAir airspace (*.txt);;All files (*)", false);
    if (file.empty()) return false;
    return ShowReport(parts.window, "Import airspace", ImportAirspaceFile(parts.root, file));
  });
  table.Register(cmd::kFlightExport, [parts] {
    const std::string file =
        ChooseFile(parts.window, "Export flight", "GPX track (*.gpx);;IGC file (*.igc)", true);
    if (file.empty()) return false;
    return ShowReport(parts.window, "Export flight", ExportFlightFile(parts.root, file));
  });
}

// Plan files are read into and written from the session rather than the device root.
void RegisterPlanExchangeDialogs(DialogTable& table, PlanExchangeParts parts) {
  table.Register(cmd::kPlanImport, [parts] {
    const std::string file =
        ChooseFile(parts.window, "Import plan", "GPX route (*.gpx);;All files (*)", false);
    if (file.empty()) return false;
    return ShowReport(parts.window, "Import plan", ImportPlanFile(parts.session, parts.messages, file));
  });
  table.Register(cmd::kPlanExport, [parts] {
    const std::string file =
        ChooseFile(parts.window, "Export plan", "GPX route (*.gpx);;Flight plan (*.fpl)", true);
    if (file.empty()) return false;
    return ShowReport(parts.window, "Export plan", ExportPlanFile(parts.session, parts.messages, file));
  });
}

}  // namespace glidex
