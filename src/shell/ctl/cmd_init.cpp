// glidexctl init: prepares a device root as a first start does.
#include <cstdio>

#include "shell/ctl/ctl.h"
#include "shell/device_session.h"

namespace glidex::ctl {

// Loads settings and data, makes sure a plan is named, then saves the settings; a failed load or
// save ends with kFailed after its message on the console.
int CmdInit(Context& ctx, const Args& args) {
  if (!args.empty()) return Usage("[--root DIR] init");
  ConsoleMessages messages;
  DeviceSession session(ctx.root);
  if (!LoadSettingsAndData(session, messages)) return kFailed;
  EnsurePlanNamed(session, messages);
  if (!SaveSettings(session.registry, session.settings, messages)) return kFailed;
  // An empty database name prints "(none)".
  const std::string& db = session.settings.navDatabaseName;
  std::printf("Device ready at %s: plan %s, aircraft %s, navigation database %s\n",
              ctx.root.string().c_str(), session.settings.cuPlanName.c_str(),
              session.settings.acReg.c_str(), db.empty() ? "(none)" : db.c_str());
  return kOk;
}

}  // namespace glidex::ctl
