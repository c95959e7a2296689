// The wind table's dialog, registered in the main window's dialog table for
// "Wind table".
#pragma once

#include <QWidget>

#include "display/ui/dialog_table.h"
#include "platform/messages.h"
#include "shell/shell_host.h"
#include "store/volume.h"

namespace glidex {

// What the wind table's dialog works on; everything outlives the table.
struct WindDialogParts {
  QWidget* window;  // the dialog's parent: the main window
  ShellHost& host;  // its title strip reads "Wind Table" while the dialog is open
  Volume& store;    // the object store holding "WindTable"
  Messages& messages;
};

// "Wind table": the "Wind Table" dialog; true when it was closed with OK and
// its rows written. The title strip reads "Vyra" again when it closes.
void RegisterWindDialogs(DialogTable& table, WindDialogParts parts);

}  // namespace glidex
