// The shell's own dialogs, registered in the main window's dialog table:
// "Preferences", "GPS setup", "GPS data", "Timer" and "About".
#pragma once

#include <QWidget>

#include "display/ui/dialog_table.h"
#include "gps/producer_controller.h"
#include "gps/shared_fix.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "shell/small_dialogs.h"

namespace glidex {

// What the shell's dialogs work on; everything outlives the table.
struct ShellDialogParts {
  QWidget* window;  // the dialogs' parent: the main window
  ShellHost& host;  // its title strip is set back to the producer's after
                    // "Preferences" and "GPS data"
  Settings& settings;
  SharedFix& fix;
  Stopwatch& stopwatch;
  ProducerController& producers;
};

void RegisterShellDialogs(DialogTable& table, ShellDialogParts parts);

}  // namespace glidex
