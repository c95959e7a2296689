/*
 * Prepares a DeviceSession: settings are written with defaults and loaded, the object store is
 * mounted with its default data, and a plan is named when none is. EnsurePlanNamed creates its
 * database in the store that LoadSettingsAndData mounts.
 */
#include "shell/device_session.h"

#include "store/db_access.h"
#include "store/default_data.h"
#include "store/map_record.h"
#include "store/plan_sector.h"

namespace glidex {

bool LoadSettingsAndData(DeviceSession& session, Messages& messages) {
  WriteDefaultSettings(session.registry, &session.settings, messages);
  LoadSettings(session.registry, &session.settings, messages);
  session.registry.ReportUnreadable(messages);
  if (!MountObjectStore(session.root, messages, &session.store)) return false;
  session.firstStart = !session.store.FindByName(kMapsName).has_value();
  EnsureDefaultData(session.store, messages, session.settings.acReg, &session.active);
  return true;
}

void EnsurePlanNamed(DeviceSession& session, Messages& messages) {
  (void)messages;
  if (!session.settings.cuPlanName.empty()) return;
  session.settings.cuPlanName = "Plan1";
  // oid 0 means the creation failed. If the database found under "Plan1" is not a plan,
  // currentPlan stays 0.
  Oid oid = CreateStoreDatabase(session.store, "Plan1", kPlanDbType, kSectorNumberProp);
  if (oid == 0) {
    // A plan of that name survived the loss of the settings: use it rather
    // than leaving no current plan.
    if (auto info = session.store.FindByName("Plan1"); info && info->type == kPlanDbType) oid = info->oid;
  }
  session.settings.currentPlan = oid;
}

}  // namespace glidex
