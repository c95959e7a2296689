#include "shell/ui/startup.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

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
  if (options.interactive) {
    SplashDialog splash(QString::fromStdString(session.root.Resolve("My Documents\\Vyra\\splash2").string()),
                        &window);
    splash.exec();
    DisclaimerDialog disclaimer(&window);
    if (disclaimer.exec() == 2) return false;
    if (auto load = ReadMemoryLoad(); load && *load >= kMaxMemoryLoad) {
      messages.Error(kMemoryLowText);
      return false;
    }
    if (session.settings.cuDbase.empty()) {
      QString folder = QString::fromStdString(session.root.ResolveForWriting("\\My Documents\\Vyra\\x").parent_path().string());
      QString file = QFileDialog::getOpenFileName(&window, "Open a database", folder, "Databases (*.CDB)");
      if (file.isEmpty()) return false;
      QString name = QFileInfo(file).fileName();
      name.chop(4);  // ".CDB"
      session.settings.cuDbase = name.toStdString();
      window.Commands().State().navArraysStale = true;
    }
  }
  EnsurePlanNamed(session, messages);
  return true;
}

}  // namespace glidex
