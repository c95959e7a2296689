// The program's start: the steps before the window shows, in order.
#pragma once

#include <QString>

namespace glidex {

class MainWindow;
struct DeviceSession;
class Messages;

struct StartOptions {
  bool interactive = true;  // splash, disclaimer, memory check and questions
};

// Runs the start-up steps after the settings and default data: splash,
// disclaimer, memory check, the database picker when no database is named,
// the plan name. Returns false when the program must end.
bool RunStartup(MainWindow& window, DeviceSession& session, Messages& messages, const StartOptions& options);

}  // namespace glidex
