// A crowded sky for the instrument benchmarks: 2 000 airspace records and
// 500 waypoints near the aircraft at range 1, where all of them fall on the
// frame, and an eight-sector route.
#pragma once

#include <string>
#include <vector>

#include "display/instrument_frame.h"

namespace glidex::bench {

constexpr int32_t kLat = 300000;  // 50 degrees north
constexpr int32_t kLon = -3000;

struct BusySky {
  BusySky() {
    // Outlines of six points within about 100 nm, every seventh record a
    // circle, every eleventh an arc, as a crowded area's file reads.
    for (int i = 0; i < 2000; ++i) {
      AirspaceRecord r;
      r.latitude = kLat - 9000 + (i * 37) % 18000;
      r.longitude = kLon - 12000 + (i * 53) % 24000;
      if (i % 7 == 0) {
        r.kind = AirspaceKind::kGat;
        r.type = "GAT";
      } else if (i % 7 == 6) {
        r.kind = AirspaceKind::kCircle;
        r.type = "CIRCLE";
        r.radius = 2.5;
      } else if (i % 11 == 5) {
        r.kind = AirspaceKind::kArc;
        r.type = "ARC";
        r.radius = 4;
        r.startBearing = i % 360;
        r.sweep = 90;
      } else {
        r.kind = AirspaceKind::kLineTo;
        r.type = "GLINETO";
      }
      airspace.push_back(r);
    }
    for (int i = 0; i < 500; ++i) {
      NavArrayEntry e;
      e.name.Assign("WAYPOINT " + std::to_string(i));
      e.ident.Assign("W" + std::to_string(i));
      e.lat = kLat - 11000 + (i * 131) % 22000;
      e.lon = kLon - 8000 + (i * 97) % 16000;
      e.type = 1 + i % 9;
      arrays.entries.push_back(e);
    }
    for (int i = 0; i < 8; ++i)
      plan.push_back({kLat + 1000 * i, kLon + 500 * i, kLat + 1000 * (i + 1), kLon + 500 * (i + 1),
                      15, 2, "LEG " + std::to_string(i)});
    in.fix.latitude = kLat;
    in.fix.longitude = kLon;
    in.fix.trueTrack = 37;
    in.fix.magTrack = 39;
    in.fix.groundSpeed = 110;
    in.rose = {120, 140, 100};
    in.range = 1;
    in.plan = &plan;
    in.arrays = &arrays;
    in.airspace = &airspace;
    in.showLatLong = in.showScale = true;
  }
  std::vector<AirspaceRecord> airspace;
  NavArrays arrays;
  NavPlan plan;
  InstrumentFrameInputs in;
};

}  // namespace glidex::bench
