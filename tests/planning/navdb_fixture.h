// Small navigation databases for the navigation database tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device_root.h"
#include "store/waypoint.h"

namespace glidex::test {

// A waypoint with the given keys and position (position units), type 1.
Waypoint MakeWaypoint(std::string name, std::string ident, int32_t lat = 0, int32_t lon = 0);

// Creates navigation database `name` below `root` holding `waypoints` as
// given (keys are not upper-cased); fails the test when it cannot.
void MakeNavDb(const DeviceRoot& root, std::string_view name, const std::vector<Waypoint>& waypoints);

// The waypoints of `name` in name order (the test fails when it cannot be
// read).
std::vector<Waypoint> ReadNavDb(const DeviceRoot& root, std::string_view name);

}  // namespace glidex::test
