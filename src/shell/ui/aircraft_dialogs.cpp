#include "shell/ui/aircraft_dialogs.h"

#include "aircraft/aircraft_setup.h"
#include "shell/commands.h"
#include "shell/settings.h"
#include "shell/ui/aircraft_setup_dialogs.h"
#include "shell/ui/fuel_plan_dialog.h"

namespace glidex {

void RegisterAircraftDialogs(DialogTable& table, AircraftDialogParts p) {
  table.Register(cmd::kSetupAircraft, [p] {
    auto setTitle = [p](const char* title) { p.host.SetTitle(title); };
    p.host.SetTitle(kAircraftSetupTitle);
    const std::string activeBefore = p.session.settings.acReg;
    const int16_t fuelUnitsBefore = p.session.active.fuelUnits;
    // The published fuel plan was worked out for the aircraft active before,
    // with its consumptions and in its fuel units: once the active
    // registration or its fuel units change it is dropped, so that the
    // loading never burns another aircraft's fuel (a rename drops it too;
    // the pilot runs the fuel plan again).
    auto forgetOtherFuelPlan = [p, activeBefore, fuelUnitsBefore] {
      if (p.session.settings.acReg != activeBefore || p.session.active.fuelUnits != fuelUnitsBefore)
        p.session.fuelPlan = {};
    };
    AircraftSetupDialog d(p.session, p.messages, setTitle, p.window);
    const bool ok = d.exec() == QDialog::Accepted;
    const std::optional<std::string> selected = d.Selected();
    p.host.SetTitle("Vyra");
    if (!ok) {
      ReadActiveAircraftBasics(p.session.store, p.messages, p.session.settings.acReg, &p.session.active);
      forgetOtherFuelPlan();
      return false;
    }
    PlanContext ctx = p.session.PlanCtx(p.messages);
    const SetupDoneResult done = FinishAircraftSetup(ctx, selected ? &*selected : nullptr);
    if (done.activeChanged) {
      p.session.settings.acReg = ctx.acReg;
      SaveSettings(p.session.registry, p.session.settings, p.messages);
    }
    // Without a plan to recompute the pass does not read the aircraft.
    if (!done.planRecomputed)
      ReadActiveAircraftBasics(p.session.store, p.messages, p.session.settings.acReg, &p.session.active);
    forgetOtherFuelPlan();
    return true;
  });
  table.Register(cmd::kFuel, [p] {
    return RunFuelPlanDialog(p.window, p.session, p.messages, [p](const char* title) { p.host.SetTitle(title); });
  });
}

}  // namespace glidex
