/*
 * Holds one constant table that ties each command id to its menu, optional submenu, separator
 * flag, label, initial state and handler, with a glyph for the tool-bar rows. CommandTable hands
 * the whole table out in declaration order, and the lookups search it linearly by id. Handlers
 * receive the command id, so one handler such as OpenDialog, Stop, Scale, Instrument or Zoom
 * serves several rows. The close command has MenuId::kNone: it is a table entry that is not placed
 * in any menu.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <array>

#include "shell/aircraft_commands.h"
#include "shell/database_commands.h"
#include "shell/dispatcher.h"
#include "shell/plan_commands.h"
#include "shell/producer_commands.h"
#include "shell/utility_commands.h"
#include "shell/view_commands.h"

namespace glidex {
namespace {

using namespace cmd;
using namespace view_commands;
using namespace producer_commands;
using namespace plan_commands;
using namespace database_commands;
using namespace aircraft_commands;
using namespace utility_commands;

// Short aliases that keep the table's columns narrow enough to line up.
constexpr auto kFile = MenuId::kFile, kEdit = MenuId::kEdit, kView = MenuId::kView,
               kUtils = MenuId::kUtils, kTools = MenuId::kTools;
// Each row's initial state is one of these three, and the helpers at the end of the file test for
// kGreyed and kNotYetAvailable separately.
constexpr auto kOn = InitialState::kEnabled, kGrey = InitialState::kGreyed,
               kLater = InitialState::kNotYetAvailable;
// Whether a separator precedes the item.
constexpr bool kSep = true, kNoSep = false;
constexpr const char* kMain = nullptr;  // in the menu itself, not a submenu

// clang-format off
constexpr CommandInfo kTable[] = {
    // command        menu    submenu          separator label                        initial handler
    {kNewPlan,        kFile,  kMain,           kNoSep, "New plan",                   kOn,    NewPlan},
    {kOpenPlan,       kFile,  kMain,           kNoSep, "Open plan",                  kOn,    OpenPlan},
    {kDeletePlan,     kFile,  kMain,           kNoSep, "Delete plan",                kOn,    DialogThenPlan},
    {kReversePlan,    kFile,  kMain,           kNoSep, "Reverse plan",               kOn,    ReversePlan},
    {kPlanImport,     kFile,  kMain,           kSep,   "Import plan...",             kOn,    ImportPlan},
    {kPlanExport,     kFile,  kMain,           kNoSep, "Export plan...",             kOn,    OpenDialog},
    {kHelp,           kFile,  kMain,           kSep,   "Help",                       kOn,    Help},
    {kExit,           kFile,  kMain,           kSep,   "Exit",                       kOn,    EndProgram},

    {kNewSector,      kEdit,  kMain,           kNoSep, "New sector",                 kOn,    NewSector},
    {kDeleteSector,   kEdit,  kMain,           kNoSep, "Delete a sector",            kOn,    DeleteSector},
    {kInsertSector,   kEdit,  kMain,           kNoSep, "Insert a sector",            kOn,    InsertSector},
    {kEditSector,     kEdit,  kMain,           kNoSep, "Edit a Sector",              kOn,    EditSector},
    {kWindTable,      kEdit,  kMain,           kSep,   "Wind table",                 kOn,    WindTable},

    {kNextWpt,        kView,  kMain,           kNoSep, "Next wpt",                   kGrey,  NextWaypoint},
    {kScaleIn,        kView,  kMain,           kSep,   "Scale in",                   kGrey,  Scale},
    {kScaleOut,       kView,  kMain,           kNoSep, "Scale out",                  kGrey,  Scale},
    {kPlan,           kView,  kMain,           kSep,   "PLAN",                       kOn,    Plan},
    {kMap,            kView,  kMain,           kNoSep, "MAP",                        kOn,    Map},
    {kHsi,            kView,  kMain,           kNoSep, "HSI",                        kOn,    Instrument},
    {kVyra,           kView,  kMain,           kNoSep, "VYRA",                       kOn,    Instrument},
    {kGpsData,        kView,  kMain,           kNoSep, "GPS data",                   kGrey,  OpenDialog},

    {kPreferences,    kUtils, kMain,           kNoSep, "Preferences",                kOn,    Preferences},
    {kMapsLoad,       kUtils, "Maps",          kSep,   "Load",                       kOn,    LoadMapForCalibration},
    {kMapsEdit,       kUtils, "Maps",          kNoSep, "Edit",                       kOn,    OpenDialog},
    {kCalibrateNe,    kUtils, "Maps",          kNoSep, "Calibrate NE",               kGrey,  OpenDialog},
    {kCalibrateSw,    kUtils, "Maps",          kNoSep, "Calibrate SW",               kGrey,  OpenDialog},
    {kSetupAircraft,  kUtils, kMain,           kNoSep, "Setup A/c",                  kOn,    SetupAircraft},
    {kAirspaceImport, kUtils, kMain,           kSep,   "Import airspace...",         kOn,    OpenDialog},
    {kFlightExport,   kUtils, kMain,           kNoSep, "Export flight...",           kOn,    OpenDialog},
    {kAbout,          kUtils, kMain,           kSep,   "About",                      kOn,    OpenDialog},

    {kTimer,          kTools, "E6b utilities", kNoSep, "Timer",                      kOn,    OpenDialog},
    {kConversions,    kTools, "E6b utilities", kNoSep, "Conversions",                kOn,    OpenDialog},
    {kSunriseSunset,  kTools, "E6b utilities", kNoSep, "Sunrise/set",                kOn,    OpenDialog},
    {kXwind,          kTools, "E6b utilities", kNoSep, "Xwind component",            kOn,    OpenDialog},
    {kHolding,        kTools, "E6b utilities", kNoSep, "Holding pattern",            kOn,    OpenDialog},
    {kDensityAlt,     kTools, "E6b utilities", kNoSep, "Density/Press alt",          kOn,    OpenDialog},
    {kTrueAltitude,   kTools, "E6b utilities", kNoSep, "True Altitude",              kOn,    OpenDialog},
    {kLogbook,        kTools, "E6b utilities", kNoSep, "Logbook totaliser",          kOn,    OpenDialog},
    {kDbAdd,          kTools, "Database",      kSep,   "Add",                        kOn,    OpenDialog},
    {kDbEdit,         kTools, "Database",      kNoSep, "Edit",                       kOn,    OpenDialog},
    {kDbList,         kTools, "Database",      kNoSep, "List view",                  kOn,    OpenDialog},
    {kDbNew,          kTools, "Database",      kSep,   "New",                        kOn,    OpenDatabase},
    {kDbOpen,         kTools, "Database",      kNoSep, "Open",                       kOn,    OpenDatabase},
    {kDbDelete,       kTools, "Database",      kNoSep, "Delete",                     kOn,    OpenDialog},
    {kDbImport,       kTools, "Database",      kSep,   "Import...",                  kOn,    OpenDialog},
    {kDbExport,       kTools, "Database",      kNoSep, "Export...",                  kOn,    OpenDialog},
    {kPlaybackNorm,   kTools, kMain,           kSep,   "Playback GPS data (Norm)",   kOn,    StartPlayback},
    {kPlaybackFast,   kTools, kMain,           kNoSep, "Playback GPS data (Fast)",   kOn,    StartPlayback},
    {kStopPlayback,   kTools, kMain,           kNoSep, "Stop playback",              kGrey,  Stop},
    {kStartSimulation, kTools, kMain,          kSep,   "Start simulation",           kOn,    StartSimulation},
    {kStopSimulation, kTools, kMain,           kNoSep, "Stop simulation",            kGrey,  Stop},
    {kConnectGps,     kTools, kMain,           kSep,   "Connect to GPS",             kOn,    ConnectGps},
    {kDisconnectGps,  kTools, kMain,           kNoSep, "Disconnect GPS",             kGrey,  Stop},
    {kGpsSetup,       kTools, kMain,           kNoSep, "GPS setup",                  kOn,    OpenDialog},
    {kFuel,           kTools, kMain,           kSep,   "Fuel",                       kOn,    OpenDialog},
    {kWtBal,          kTools, kMain,           kNoSep, "Wt. Bal",                    kOn,    WeightAndBalance},

    // The tool buttons: the label is the tooltip.
    {kZoomIn,  MenuId::kToolBar, kMain, kNoSep, "Zoom in",  kGrey, Zoom,   "+"},
    {kZoomOut, MenuId::kToolBar, kMain, kNoSep, "Zoom out", kGrey, Zoom,   "\u2212"},
    {kCentre,  MenuId::kToolBar, kMain, kNoSep, "Centre",   kGrey, Centre, "\u25CE"},
    // The navigation bar's OK and Ctrl+Q.
    {kClose,   MenuId::kNone,    kMain, kNoSep, "Close",    kOn,   EndProgram},
};
// clang-format on

}  // namespace

// The span views the static array, so it stays valid for the whole program and keeps the rows in
// the order they are written.
std::span<const CommandInfo> CommandTable() { return kTable; }

// A linear search that returns the first row with this id. An id with no row gives nullptr, so
// callers must check the result before using it.
const CommandInfo* FindCommand(CommandId command) {
  auto it = std::find_if(std::begin(kTable), std::end(kTable),
                         [command](const CommandInfo& c) { return c.id == command; });
  return it == std::end(kTable) ? nullptr : &*it;
}

// True only for a row marked kGreyed. An unknown command gives false, as does a row in either of
// the other two states.
bool InitiallyGreyed(CommandId command) {
  const CommandInfo* c = FindCommand(command);
  return c && c->initial == InitialState::kGreyed;
}

// True only for a row marked kNotYetAvailable. This is a separate state from greyed, and an
// unknown command gives false.
bool NotYetAvailable(CommandId command) {
  const CommandInfo* c = FindCommand(command);
  return c && c->initial == InitialState::kNotYetAvailable;
}

}  // namespace glidex
