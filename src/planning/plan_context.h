// What the plan operations work on: the object store, the message channel,
// the current plan and aircraft (from the settings) and the active
// aircraft's values that the passes refresh.
#pragma once

#include <string>

#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

struct PlanContext {
  Volume& store;
  Messages& messages;
  std::string planName;     // the current plan's database name
  std::string acReg;        // the active aircraft's registration
  ActiveAircraft& active;   // refreshed by every pass that reads the aircraft
};

}  // namespace glidex
