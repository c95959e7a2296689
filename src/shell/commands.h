// The command numbers of the main window: menu items, tool buttons and the
// close command. Hardware buttons and keys are turned into these numbers too.
#pragma once

namespace glidex::cmd {

inline constexpr int kClose = 1;  // the navigation bar's OK, Ctrl+Q
inline constexpr int kZoomIn = 1000;
inline constexpr int kZoomOut = 1001;
inline constexpr int kCentre = 1002;

// File
inline constexpr int kNewPlan = 40031;
inline constexpr int kOpenPlan = 40032;
inline constexpr int kDeletePlan = 40033;
inline constexpr int kReversePlan = 40065;
inline constexpr int kHelp = 40071;
inline constexpr int kExit = 40005;
// Edit
inline constexpr int kNewSector = 40023;
inline constexpr int kDeleteSector = 40034;
inline constexpr int kInsertSector = 40063;
inline constexpr int kEditSector = 40064;
inline constexpr int kWindTable = 40038;
// View
inline constexpr int kNextWpt = 40061;
inline constexpr int kScaleIn = 40013;
inline constexpr int kScaleOut = 40014;
inline constexpr int kPlan = 40039;
inline constexpr int kMap = 40040;
inline constexpr int kHsi = 40041;
inline constexpr int kVyra = 40053;
inline constexpr int kGpsData = 40072;
// Utils
inline constexpr int kPreferences = 40070;
inline constexpr int kMapsLoad = 40007;
inline constexpr int kMapsEdit = 40059;
inline constexpr int kCalibrateNe = 40008;
inline constexpr int kCalibrateSw = 40009;
inline constexpr int kSetupAircraft = 40048;
inline constexpr int kAbout = 40003;
// Tools: E6B utilities
inline constexpr int kTimer = 40076;
inline constexpr int kConversions = 40077;
inline constexpr int kSunriseSunset = 40078;
inline constexpr int kXwind = 40080;
inline constexpr int kHolding = 40079;
inline constexpr int kDensityAlt = 40081;
inline constexpr int kTrueAltitude = 40083;
inline constexpr int kLogbook = 40082;
// Tools: Database
inline constexpr int kDbAdd = 40055;
inline constexpr int kDbEdit = 40027;
inline constexpr int kDbList = 40067;
inline constexpr int kDbNew = 40042;
inline constexpr int kDbOpen = 40043;
inline constexpr int kDbDelete = 40062;
// Tools: producers and loading
inline constexpr int kPlaybackNorm = 40074;
inline constexpr int kPlaybackFast = 40085;
inline constexpr int kStopPlayback = 40075;
inline constexpr int kStartSimulation = 40057;
inline constexpr int kStopSimulation = 40058;
inline constexpr int kConnectGps = 40054;
inline constexpr int kDisconnectGps = 40056;
inline constexpr int kGpsSetup = 40066;
inline constexpr int kFuel = 40051;
inline constexpr int kWtBal = 40052;

// The drop-down buttons of the menu bar.
inline constexpr int kFileMenu = 40028;
inline constexpr int kEditMenu = 40018;
inline constexpr int kViewMenu = 40010;
inline constexpr int kUtilsMenu = 40044;
inline constexpr int kToolsMenu = 40060;

}  // namespace glidex::cmd
