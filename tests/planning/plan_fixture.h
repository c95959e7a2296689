// A device with the default data and an empty current plan "Plan1", and
// helpers to lay out plans between named points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/plan_context.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

namespace glidex::test {

struct Point {
  const char* ident;
  double latDeg;
  double lonDeg;
};

class PlanFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Appends a sector from the previous end (or `from` for the first) to `to`
  // through the same path as the new-sector dialog, with the aircraft's
  // speed and consumption for `phase` and the given wind.
  void Append(const Point& from, const Point& to, int16_t phase = kCruise,
              const std::string& altitude = "2000", const std::string& wind = "");
  std::vector<PlanSector> Sectors();
  std::vector<std::string> Route();  // "A-B", "B-C", ...
  // From now on the store refuses to change or delete the record `oid`, as
  // a failing medium would; other records stay writable.
  void RefuseChangesTo(Oid oid);

  TempDir tmp;
  RecordingMessages messages;
  Volume store;
  ActiveAircraft active;
  PlanContext ctx{store, messages, "Plan1", "G-CESS", active};
};

inline constexpr Point kA{"AAAA", 50.0, -1.0};
inline constexpr Point kB{"BBBB", 51.0, 0.0};
inline constexpr Point kC{"CCCC", 52.0, 1.0};
inline constexpr Point kD{"DDDD", 51.5, 2.0};

}  // namespace glidex::test
