// The program's start: the steps after the settings and default data and
// before the window shows, in order: the default charts at the device's
// first start, splash, disclaimer, memory check, the database picker when no
// database is named, the plan name.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

namespace glidex {

class MainWindow;
struct DeviceSession;
class Messages;

// Said in the headless modes when no navigation database is named.
inline constexpr const char* kNoDatabaseText =
    "No navigation database is named: going on without one";

struct StartOptions {
  bool splash = true;
  bool disclaimer = true;
  bool memoryCheck = true;
  bool askForDatabase = true;
  // The memory load in percent (default: from /proc/meminfo).
  std::function<std::optional<int>()> memoryLoad;
  // The "Open a database" picker: the chosen database's .CDB file in the
  // device's Vyra folder, empty when cancelled (default: NavDbPickerDialog).
  std::function<QString()> pickDatabase;
  // The program's folder of default charts, installed into the device at
  // its first start (none: nothing is installed).
  std::optional<std::filesystem::path> chartsFolder;

  // No dialog and no question: for pictures and tours. Without a database
  // named, the program goes on without one and says so.
  static StartOptions Quiet() {
    StartOptions o;
    o.splash = o.disclaimer = o.memoryCheck = o.askForDatabase = false;
    return o;
  }
};

// Returns false when the program must end (disclaimer not accepted, memory
// low, no database chosen).
bool RunStartup(MainWindow& window, DeviceSession& session, Messages& messages, const StartOptions& options);

}  // namespace glidex
