#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdCourse(Context&, const Args&) { return Usage("course (not built yet)"); }

}  // namespace glidex::ctl
