/*
 * Runs the start steps in a fixed order and returns false at the first one that ends the program,
 * before any later step runs. Each step can be switched off through StartOptions. The caller can
 * supply the memory load and the database picker as functions; without them, /proc/meminfo and
 * NavDbPickerDialog are used. A database chosen here is named in the session's settings, and the
 * window's navigation arrays are marked stale so that they are loaded again.
 */
#include "shell/ui/startup.h"

#include <QFile>
#include <QFileInfo>

#include "maps/default_charts.h"
#include "planning/navdb_files.h"
#include "shell/device_session.h"
#include "shell/small_dialogs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/navdb_picker_dialog.h"
#include "shell/ui/small_qt_dialogs.h"

namespace glidex {
namespace {

// Gives none when /proc/meminfo cannot be opened, so the check below lets start go on rather than
// ending it.
std::optional<int> ReadMemoryLoad() {
  QFile f("/proc/meminfo");
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return MemoryLoadFromMeminfo(f.readAll().toStdString());
}

}  // namespace

bool RunStartup(MainWindow& window, DeviceSession& session, Messages& messages, const StartOptions& options) {
  // MAP always has a chart: the default records' bitmaps come with the
  // program.
  if (session.firstStart && options.chartsFolder)
    InstallDefaultCharts(session.root, messages, *options.chartsFolder);
  if (options.splash) {
    SplashDialog splash(QString::fromStdString(session.root.Resolve("My Documents\\Vyra\\splash2").string()),
                        &window);
    splash.exec();
  }
  if (options.disclaimer) {
    DisclaimerDialog disclaimer(&window);
    // Only Accept starts the program.
    if (disclaimer.exec() != DisclaimerDialog::kAccept) return false;
  }
  if (options.memoryCheck) {
    std::optional<int> load = options.memoryLoad ? options.memoryLoad() : ReadMemoryLoad();
    // A load equal to kMaxMemoryLoad already counts as low; an unknown load never ends the
    // program.
    if (load && *load >= kMaxMemoryLoad) {
      messages.Error(kMemoryLowText);
      return false;
    }
  }
  if (session.settings.navDatabaseName.empty()) {
    if (options.askForDatabase) {
      QString file;
      if (options.pickDatabase) {
        file = options.pickDatabase();
      } else {
        NavDbPickerDialog picker(session.root, messages, &window);
        if (picker.exec() == QDialog::Accepted) file = QString::fromStdString(picker.ChosenFile());
      }
      // An empty name, from a cancelled picker or a closed dialog, ends the program.
      if (file.isEmpty()) return false;
      bool stale = false;
      // Only the file's name is passed on, without its folder.
      OpenNavDatabaseFile(QFileInfo(file).fileName().toStdString(), &session.settings.navDatabaseName, &stale);
      window.Commands().State().navArraysStale = true;
    } else {
      messages.Warning(kNoDatabaseText);
    }
  }
  // Reached on every path that goes on, including the headless one without a database.
  EnsurePlanNamed(session, messages);
  return true;
}

}  // namespace glidex
