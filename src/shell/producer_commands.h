// The GPS producer commands: connecting and disconnecting the receiver,
// starting and stopping the simulator and the playback. Only one producer
// runs at a time, and only in the MAP, HSI and VYRA views.
#pragma once

#include "shell/commands.h"

namespace glidex {

class Dispatcher;

namespace producer_commands {

void ConnectGps(Dispatcher& d, CommandId command);
void StartSimulation(Dispatcher& d, CommandId command);
// "Playback GPS data (Norm)" and "(Fast)".
void StartPlayback(Dispatcher& d, CommandId command);
// "Disconnect GPS", "Stop simulation" and "Stop playback".
void Stop(Dispatcher& d, CommandId command);

}  // namespace producer_commands
}  // namespace glidex
