// "Wt. Bal": Enter weights, then (after "Calculate") Multi fuel tanks for
// an aircraft with two or three tanks and the Weight & balance results,
// registered in the main window's dialog table.
#pragma once

#include <QWidget>

#include "display/ui/dialog_table.h"
#include "gps/producer_controller.h"
#include "platform/messages.h"
#include "shell/device_session.h"
#include "shell/shell_host.h"

namespace glidex {

// What the weight-and-balance dialogs work on; everything outlives the table.
struct WeightBalanceDialogParts {
  QWidget* window;      // the dialogs' parent: the main window
  ShellHost& host;      // title strip; "Check fuel plan" runs the "Fuel" dialog through it
  DeviceSession& session;  // the store, the active aircraft and the fuel plan's published values
  Messages& messages;
  ProducerController& producers;  // the title strip names the running one afterwards
};

// "Wt. Bal": true when the results were shown ("Calculate"), false when
// Enter weights was closed with "X".
void RegisterWeightBalanceDialogs(DialogTable& table, WeightBalanceDialogParts parts);

}  // namespace glidex
