#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdInit(Context&, const Args&) { return Usage("init (not built yet)"); }

}  // namespace glidex::ctl
