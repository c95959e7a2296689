#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdSun(Context&, const Args&) { return Usage("sun (not built yet)"); }

}  // namespace glidex::ctl
