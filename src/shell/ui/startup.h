// The program's start: the steps after the settings and default data and
// before the window shows, in order: splash, disclaimer, memory check, the
// database picker when no database is named, the plan name.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace glidex {

class MainWindow;
struct DeviceSession;
class Messages;

struct StartOptions {
  bool splash = true;
  bool disclaimer = true;
  bool memoryCheck = true;
  bool askForDatabase = true;
  // The memory load in percent (default: from /proc/meminfo).
  std::function<std::optional<int>()> memoryLoad;
  // The "Open a database" picker: the chosen .CDB file, empty when cancelled
  // (default: a file dialog on the device's Vyra folder).
  std::function<QString()> pickDatabase;

  // No dialog and no question: for pictures and tours.
  static StartOptions Quiet() {
    StartOptions o;
    o.splash = o.disclaimer = o.memoryCheck = o.askForDatabase = false;
    return o;
  }
};

// Returns false when the program must end (disclaimer declined, memory
// low, no database chosen).
bool RunStartup(MainWindow& window, DeviceSession& session, Messages& messages, const StartOptions& options);

}  // namespace glidex
