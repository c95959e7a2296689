#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdCalibrate(Context&, const Args&) { return Usage("calibrate (not built yet)"); }

}  // namespace glidex::ctl
