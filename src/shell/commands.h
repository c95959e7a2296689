// The commands of the main window: menu items, tool buttons and the close
// command, numbered by their menu identifiers. Hardware buttons and keys are
// turned into these commands too. What each command is (menu, label, initial
// state, handler) is in command_table.h.
#pragma once

namespace glidex {

enum class CommandId : int {
  kNone = 0,   // the sector list's own selection change carries no command
  kClose = 1,  // the navigation bar's OK, Ctrl+Q
  // The tool buttons.
  kZoomIn = 1000,
  kZoomOut = 1001,
  kCentre = 1002,

  // File
  kNewPlan = 40031,
  kOpenPlan = 40032,
  kDeletePlan = 40033,
  kReversePlan = 40065,
  kPlanImport = 40094,
  kPlanExport = 40095,
  kHelp = 40071,
  kExit = 40005,
  // Edit
  kNewSector = 40023,
  kDeleteSector = 40034,
  kInsertSector = 40063,
  kEditSector = 40064,
  kWindTable = 40038,
  // View
  kNextWpt = 40061,
  kScaleIn = 40013,
  kScaleOut = 40014,
  kPlan = 40039,
  kMap = 40040,
  kHsi = 40041,
  kVyra = 40053,
  kGpsData = 40072,
  // Utils
  kPreferences = 40070,
  kMapsLoad = 40007,
  kMapsEdit = 40059,
  kCalibrateNe = 40008,
  kCalibrateSw = 40009,
  kSetupAircraft = 40048,
  kAbout = 40003,
  kAirspaceImport = 40092,
  kFlightExport = 40093,
  // Tools: E6B utilities
  kTimer = 40076,
  kConversions = 40077,
  kSunriseSunset = 40078,
  kXwind = 40080,
  kHolding = 40079,
  kDensityAlt = 40081,
  kTrueAltitude = 40083,
  kLogbook = 40082,
  // Tools: Database
  kDbAdd = 40055,
  kDbEdit = 40027,
  kDbList = 40067,
  kDbNew = 40042,
  kDbOpen = 40043,
  kDbDelete = 40062,
  kDbImport = 40090,
  kDbExport = 40091,
  // Tools: producers, GPS and loading
  kPlaybackNorm = 40074,
  kPlaybackFast = 40085,
  kStopPlayback = 40075,
  kStartSimulation = 40057,
  kStopSimulation = 40058,
  kConnectGps = 40054,
  kDisconnectGps = 40056,
  kGpsSetup = 40066,
  kFuel = 40051,
  kWtBal = 40052,
};

// The command's number (for messages and logs).
constexpr int Number(CommandId command) { return static_cast<int>(command); }

// The short spelling used throughout: cmd::kMap is CommandId::kMap.
namespace cmd {
using enum CommandId;
}  // namespace cmd

// The drop-down buttons of the menu bar, by their identifiers; kToolBar and
// kNone are no menus: the tool buttons, and the commands reached otherwise.
enum class MenuId : int {
  kNone = 0,
  kToolBar = 1,
  kFile = 40028,
  kEdit = 40018,
  kView = 40010,
  kUtils = 40044,
  kTools = 40060,
};

}  // namespace glidex
