// glidexctl map register PATH: registers a chart from the calibration file
// beside it, as loading it on the device does the first time.
#include <cstdio>

#include "maps/map_files.h"
#include "maps/map_registry.h"
#include "shell/ctl/ctl.h"
#include "shell/device_session.h"

namespace glidex::ctl {

int CmdMap(Context& ctx, const Args& args) {
  if (args.size() != 2 || args[0] != "register") return Usage("[--root DIR] map register DEVICEPATH");
  ConsoleMessages messages;
  DeviceSession session(ctx.root);
  if (!LoadSettingsAndData(session, messages)) return kFailed;
  // A chart on a storage card is named by the card's folder, as on the device.
  MapFiles files = DeviceMapFiles(session.root);
  CurrentMap current;
  switch (LookupMapGeoref(MapContext{session.store, files, messages}, args[1], &current)) {
    case MapLookup::kFound:
    case MapLookup::kAutoCalibrated:
      std::printf("%s\t%.6f\n", args[1].c_str(), current.georef.pixelsPerDegLon);
      return kOk;
    default:
      return kFailed;
  }
}

}  // namespace glidex::ctl
