#include "shell/ctl/ctl.h"

namespace glidex::ctl {

int CmdNmea(Context&, const Args&) { return Usage("nmea (not built yet)"); }

}  // namespace glidex::ctl
