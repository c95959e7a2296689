/*
 * Registers "Wt. Bal". It runs Enter weights, then builds the loading sheet from the store and the
 * fuel plan's trip fuel, asks for tank burns when the sheet needs them, and shows the results. The
 * title strip is set for each dialog and returns afterwards to the running producer's title. Notes
 * gathered on the way are shown with the results.
 */
#include "shell/ui/weight_balance_dialogs.h"

#include "shell/commands.h"
#include "shell/ui/loading_dialogs.h"

namespace glidex {

void RegisterWeightBalanceDialogs(DialogTable& table, WeightBalanceDialogParts parts) {
  table.Register(cmd::kWtBal, [parts] {
    DeviceSession& s = parts.session;
    const std::string acReg = s.settings.acReg;
    parts.host.SetTitle(kEnterWeightsTitle);
    EnterWeightsDialog weights(s.store, parts.messages, acReg, s.active, s.fuelPlan,
                               [parts] {
                                 parts.host.RunDialog(cmd::kFuel);
                                 parts.host.SetTitle(kEnterWeightsTitle);
                               },
                               parts.window);
    const bool calculate = weights.exec() == QDialog::Accepted;
    parts.host.SetTitle(ProducerTitle(parts.producers.Mode()));
    if (!calculate) return false;

    LoadingSheet sheet = LoadLoadingSheet(s.store, parts.messages, acReg, s.active, s.fuelPlan.tripFuel);
    std::vector<std::string> notes;
    // The note is given only for a single-tank sheet when no fuel plan has been computed.
    if (!FuelPlanComputed(s.fuelPlan) && sheet.tanks.size() == 1)
      notes.push_back("No fuel plan computed yet: no trip fuel is burnt.");
    if (NeedsTankBurns(sheet)) {
      MultiFuelTanksDialog tanks(&sheet, s.active.wbUnits, parts.messages, parts.window);
      // Cancelling the burns resets them, and the note names the first tank as the source of the
      // whole trip burn and the taxi fuel.
      if (tanks.exec() != QDialog::Accepted) {
        CancelTankBurns(&sheet);
        notes.push_back("No burns entered: the whole trip burn and the taxi fuel come from " +
                        sheet.tanks[0].name + ".");
      }
    }
    parts.host.SetTitle(kWeightBalanceTitle);
    WeightBalanceResultsDialog results(s.store, parts.messages, acReg, sheet, notes, parts.window);
    results.exec();
    parts.host.SetTitle(ProducerTitle(parts.producers.Mode()));
    return true;
  });
}

}  // namespace glidex
