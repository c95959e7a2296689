// Direct-to: flying straight from the present position to a waypoint tapped
// on the instrument display instead of following the plan, and back to the
// plan ("Resume plan"). Holds the direct leg the views and the simulator
// steer by, its transitions, and the values and texts of the waypoint
// information window that offers it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "gps/gps_fix.h"
#include "navmath/magvar.h"
#include "platform/utc_date.h"

namespace glidex {

// The information window closes by itself this long after it opens.
inline constexpr int kWaypointInfoCloseMs = 5000;

// The direct leg.
struct DirectToLeg {
  // Whether a direct-to is flown. Kept as a flag of its own: a leg started
  // on the equator (present latitude 0) is as active as any other.
  bool active = false;
  int32_t directFromLat = 0;  // position units: the present position at the start
  int32_t directFromLon = 0;
  int32_t directToLat = 0;    // position units: the chosen waypoint
  int32_t directToLon = 0;
  int32_t directTrack = 0;    // degrees true, the leg's true track truncated
  std::string directToName;   // the waypoint's name, for the data boxes

  friend bool operator==(const DirectToLeg&, const DirectToLeg&) = default;
};

// The direct-to state, owned by the application. Written on the interface
// thread, read by the render and simulator threads: each access holds one
// mutex, so a reader always sees one whole leg.
class DirectToState {
 public:
  DirectToState() = default;
  DirectToState(const DirectToState&) = delete;
  DirectToState& operator=(const DirectToState&) = delete;

  DirectToLeg Snapshot() const;
  bool Active() const;
  void Set(const DirectToLeg& leg);
  // Ends any direct-to. The main window calls this when a simulation starts
  // and when the PLAN view is selected; connecting the GPS or starting a
  // playback leaves the direct-to as it is.
  void Cancel();

 private:
  mutable std::mutex mutex_;
  DirectToLeg leg_;
};

// The tapped waypoint, as the navigation arrays hold it.
struct DirectToWaypoint {
  std::string name;
  std::string ident;
  int32_t lat = 0;      // position units
  int32_t lon = 0;
  int32_t type = 0;     // waypoint type, 1 to 9
  std::string freq;     // the first frequency text
};

// "%03.0f°M": whole degrees with three digits, rounded, so 359.6 reads
// "360°M" and 0.4 "000°M".
//   magTrack: degrees magnetic, [0, 360).
std::string DirectTrackText(double magTrack);

// What the information window shows.
struct WaypointInfo {
  std::string title;        // name + " " + ident
  double magTrack = 0;      // degrees magnetic, [0, 360)
  double distance = 0;      // nm
  std::string trackText;    // "Direct Trk": "%03.0f°M" of magTrack ("360°M" from 359.5 up)
  std::string distanceText; // "Distance": "%1.1fnm"
  std::string frequency;    // "Frequ.": the first frequency text
  std::string type;         // "Type": the type text; "" outside 1 to 9
  bool buttonVisible = false;  // only while a GPS data source runs
  std::string buttonText;   // "Goto waypoint", or "Resume plan" while a direct-to is active
};

// The window's values: the rhumb-line track and distance from the present
// position to the waypoint, the track made magnetic with the variation at
// the present position for `today`.
//   fix: the current fix; latitude and longitude in position units.
//   today: the UTC date for the variation (TodayUtc() in the program).
//   directActive: whether a direct-to is active.
//   sourceRunning: whether live GPS, a playback or the simulator runs.
//   model: the magnetic model of the track's variation (the setting).
WaypointInfo BuildWaypointInfo(const DirectToWaypoint& wpt, const GpsFix& fix, const UtcDate& today,
                               bool directActive, bool sourceRunning,
                               MagModel model = MagModel::kWmm2000);

// The window's button. With a direct-to active it ends it ("Resume plan");
// otherwise it starts one from the present position (truncated to whole
// position units) to the waypoint, along the true track truncated to a
// whole degree. Either way the leg changes: the caller marks the sector
// advanced so that the simulator and the navigation solution take it up.
// Returns whether a direct-to is active afterwards.
bool PressDirectToButton(DirectToState& state, const DirectToWaypoint& wpt, const GpsFix& fix);

}  // namespace glidex
