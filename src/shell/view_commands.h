// The view commands: PLAN, MAP, HSI and VYRA, the zoom and scale, the
// centre button, the next waypoint, and loading a chart for calibration.
#pragma once

#include "shell/commands.h"

namespace glidex {

class Dispatcher;

namespace view_commands {

void Plan(Dispatcher& d, CommandId command);
void Map(Dispatcher& d, CommandId command);
// HSI or VYRA, by the command.
void Instrument(Dispatcher& d, CommandId command);
// The zoom-in and zoom-out tool buttons.
void Zoom(Dispatcher& d, CommandId command);
void Centre(Dispatcher& d, CommandId command);
// "Scale in" and "Scale out": the MAP view's next more or less detailed chart.
void Scale(Dispatcher& d, CommandId command);
void NextWaypoint(Dispatcher& d, CommandId command);
// "Maps: Load": a chart chosen for calibration replaces the view.
void LoadMapForCalibration(Dispatcher& d, CommandId command);

}  // namespace view_commands
}  // namespace glidex
