#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdPlan(Context&, const Args&) { return Usage("plan (not built yet)"); }

}  // namespace glidex::ctl
