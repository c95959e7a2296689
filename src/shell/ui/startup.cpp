#include "shell/ui/startup.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "planning/navdb_files.h"
#include "shell/device_session.h"
#include "shell/small_dialogs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/small_qt_dialogs.h"

namespace glidex {
namespace {

std::optional<int> ReadMemoryLoad() {
  QFile f("/proc/meminfo");
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return MemoryLoadFromMeminfo(f.readAll().toStdString());
}

}  // namespace

bool RunStartup(MainWindow& window, DeviceSession& session, Messages& messages, const StartOptions& options) {
  if (options.splash) {
    SplashDialog splash(QString::fromStdString(session.root.Resolve("My Documents\\Vyra\\splash2").string()),
                        &window);
    splash.exec();
  }
  if (options.disclaimer) {
    DisclaimerDialog disclaimer(&window);
    if (disclaimer.exec() == 2) return false;
  }
  if (options.memoryCheck) {
    std::optional<int> load = options.memoryLoad ? options.memoryLoad() : ReadMemoryLoad();
    if (load && *load >= kMaxMemoryLoad) {
      messages.Error(kMemoryLowText);
      return false;
    }
  }
  if (options.askForDatabase && session.settings.navDatabaseName.empty()) {
    QString file;
    if (options.pickDatabase) {
      file = options.pickDatabase();
    } else {
      QString folder = QString::fromStdString(session.root.Resolve("\\My Documents\\Vyra").string());
      file = QFileDialog::getOpenFileName(&window, "Open a database", folder, "Databases (*.CDB)");
    }
    if (file.isEmpty()) return false;
    bool stale = false;
    OpenNavDatabaseFile(QFileInfo(file).fileName().toStdString(), &session.settings.navDatabaseName, &stale);
    window.Commands().State().navArraysStale = true;
  }
  EnsurePlanNamed(session, messages);
  return true;
}

}  // namespace glidex
