#include "shell/ui/envelope_dialogs.h"

namespace glidex {

bool RunGraphSetupDialog(QWidget*, Volume&, Messages&, AircraftRecord*) { return false; }

}  // namespace glidex
