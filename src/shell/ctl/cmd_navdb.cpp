#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdNavdb(Context&, const Args&) { return Usage("navdb (not built yet)"); }

}  // namespace glidex::ctl
