#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdWind(Context&, const Args&) { return Usage("wind (not built yet)"); }

}  // namespace glidex::ctl
