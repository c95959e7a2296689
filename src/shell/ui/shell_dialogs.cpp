#include "shell/ui/shell_dialogs.h"

#include <QMessageBox>

#include "gps/port_names.h"
#include "shell/commands.h"
#include "shell/ui/gps_setup_dialog.h"
#include "shell/ui/preferences_dialog.h"
#include "shell/ui/small_qt_dialogs.h"

namespace glidex {

void RegisterShellDialogs(DialogTable& table, ShellDialogParts parts) {
  // The title strip shows the running producer again once a dialog that may
  // have changed it (or the source it names) has closed.
  auto restoreTitle = [parts] { parts.host.SetTitle(ProducerTitle(parts.producers.Mode())); };

  table.Register(cmd::kPreferences, [parts, restoreTitle] {
    // Switching recording off closes the file being recorded.
    PreferencesDialog d(parts.settings, {}, [parts] { parts.producers.Recorder().Close(); }, parts.window);
    d.setWindowTitle("Preferences");
    const bool accepted = d.exec() == QDialog::Accepted;
    restoreTitle();
    return accepted;
  });
  table.Register(cmd::kGpsSetup, [parts] {
    GpsSetupDialog d(parts.settings, ListSerialDevices(), parts.window);
    return d.exec() == QDialog::Accepted;
  });
  table.Register(cmd::kGpsData, [parts, restoreTitle] {
    GpsDataDialog d(parts.fix, parts.window);
    d.exec();
    restoreTitle();
    return true;
  });
  table.Register(cmd::kTimer, [parts] {
    TimerDialog d(parts.stopwatch, parts.window);
    d.exec();
    return true;
  });
  table.Register(cmd::kAbout, [parts] {
    QMessageBox::about(parts.window, "About", "Glidex\nversion " GLIDEX_VERSION
                                              "\n\nMoving map and flight instruments for light aircraft.");
    return true;
  });
}

}  // namespace glidex
