#include <QWidget>
#include "shell/ui/main_window.h"
#include "display/map_frame.h"
