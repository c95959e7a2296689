/*
 * Registers "Wind table": it loads the rows into a working copy and gives false without opening a
 * dialog when loading fails. Otherwise it runs the dialog with the title strip set and puts "Vyra"
 * back afterwards.
 */
#include "shell/ui/wind_dialogs.h"

#include "planning/wind_table_edit.h"
#include "shell/commands.h"
#include "shell/ui/wind_table_dialog.h"

namespace glidex {

void RegisterWindDialogs(DialogTable& table, WindDialogParts parts) {
  table.Register(cmd::kWindTable, [parts] {
    WindTableEdit rows;
    if (!rows.Load(parts.store, parts.messages)) return false;  // reported
    parts.host.SetTitle(kWindTableTitle);
    WindTableDialog d(std::move(rows), parts.store, parts.messages,
                      [parts](const char* title) { parts.host.SetTitle(title); }, parts.window);
    const bool accepted = d.exec() == QDialog::Accepted;
    parts.host.SetTitle("Vyra");
    return accepted;
  });
}

}  // namespace glidex
