// The main window's program-wide state: which view is on screen, the
// instrument geometry and range, the MAP view's zoom and home point, the
// sector highlighted in the PLAN view and the flags the commands set.
#pragma once

#include <cstdint>

#include "display/screen_layout.h"
#include "shell/commands.h"
#include "utils/e6b_altitude.h"

namespace glidex {

enum class View : int32_t {
  kPlan = 1,
  kInstrument = 2,        // HSI or VYRA, by the geometry
  kMap = 3,
  kCalibration = 4,       // a chart shown for calibration
  kCalibrationPoint = 5,  // a reference point has just been chosen
  kCalibrationLoad = 14,  // a newly chosen chart must be loaded
};

enum class InstrumentKind { kHsi, kVyra };

// The rose centre's y and its radius, logical pixels.
struct InstrumentGeometry {
  int roseY = 220;
  int radius = 200;
};

inline constexpr InstrumentGeometry kHsiGeometry{140, 100};
inline constexpr InstrumentGeometry kVyraGeometry{215, 193};

// The instrument range, pixels per nautical mile: 1 to 16 in steps of 3.
inline constexpr int kMinRange = 1;
inline constexpr int kMaxRange = 16;
inline constexpr int kRangeStep = 3;

// The MAP view's zoom limits.
inline constexpr double kMinMapZoom = 0.25;
inline constexpr double kMaxMapZoom = 4.0;

struct ShellState {
  View view = View::kPlan;
  InstrumentKind instrument = InstrumentKind::kHsi;
  InstrumentGeometry geometry;
  int range = 7;
  int highlighted = 0;          // the PLAN view's selected sector
  bool navArraysStale = true;   // the HSI/VYRA arrays must be reloaded
  bool insertMode = false;
  bool editMode = false;
  // The last command run; the E6B dialog takes its calculator from it
  // (E6bModeFor in utility_commands.h).
  CommandId lastCommand = CommandId::kNone;
  bool dataBoxToggle = false;
  // The QNH and temperature units of the altitude calculator: kept for the
  // program's run, never saved.
  AltitudeUnits altitudeUnits;
  // MAP view
  double mapZoom = 1.0;
  int scaleRequest = 0;
  int homeX = kMapHome;
  int homeY = kMapHome;
  int pan = 0;
  // The last stylus-down point (the drag anchor).
  int anchorX = 0;
  int anchorY = 0;

  bool InMovingView() const {
    return view == View::kPlan ? false : view == View::kInstrument || view == View::kMap;
  }
};

}  // namespace glidex
