// The simulator's view of the current plan. The simulator runs on a thread of
// its own, so it reads the plan over a connection of its own to the object
// store rather than sharing the interface thread's.
#pragma once

#include <filesystem>
#include <string>

#include "gps/simulator.h"

namespace glidex {

// A reader of plan `planName` in the object store file `storeFile`. The
// connection is made at the first read, on the thread that reads.
SimSectorReader MakeSimSectorReader(std::filesystem::path storeFile, std::string planName);

}  // namespace glidex
