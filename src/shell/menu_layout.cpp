#include "shell/menu_layout.h"

#include "shell/commands.h"

namespace glidex {
namespace {

MenuItem Item(const char* label, int command) { return MenuItem{label, command, {}}; }
MenuItem Separator() { return MenuItem{}; }
MenuItem Submenu(const char* label, std::vector<MenuItem> items) { return MenuItem{label, 0, std::move(items)}; }

std::vector<Menu> Build() {
  using namespace cmd;
  return {
      {"File", kFileMenu,
       {Item("New plan", kNewPlan), Item("Open plan", kOpenPlan), Item("Delete plan", kDeletePlan),
        Item("Reverse plan", kReversePlan), Separator(), Item("Help", kHelp), Separator(),
        Item("Exit", kExit)}},
      {"Edit", kEditMenu,
       {Item("New sector", kNewSector), Item("Delete a sector", kDeleteSector),
        Item("Insert a sector", kInsertSector), Item("Edit a Sector", kEditSector), Separator(),
        Item("Wind table", kWindTable)}},
      {"View", kViewMenu,
       {Item("Next wpt", kNextWpt), Separator(), Item("Scale in", kScaleIn), Item("Scale out", kScaleOut),
        Separator(), Item("PLAN", kPlan), Item("MAP", kMap), Item("HSI", kHsi), Item("VYRA", kVyra),
        Item("GPS data", kGpsData)}},
      {"Utils", kUtilsMenu,
       {Item("Preferences", kPreferences), Separator(),
        Submenu("Maps", {Item("Load", kMapsLoad), Item("Edit", kMapsEdit),
                         Item("Calibrate NE", kCalibrateNe), Item("Calibrate SW", kCalibrateSw)}),
        Item("Setup A/c", kSetupAircraft), Separator(), Item("About", kAbout)}},
      {"Tools", kToolsMenu,
       {Submenu("E6b utilities",
                {Item("Timer", kTimer), Item("Conversions", kConversions), Item("Sunrise/set", kSunriseSunset),
                 Item("Xwind component", kXwind), Item("Holding pattern", kHolding),
                 Item("Density/Press alt", kDensityAlt), Item("True Altitude", kTrueAltitude),
                 Item("Logbook totaliser", kLogbook)}),
        Separator(),
        Submenu("Database", {Item("Add", kDbAdd), Item("Edit", kDbEdit), Item("List view", kDbList), Separator(),
                             Item("New", kDbNew), Item("Open", kDbOpen), Item("Delete", kDbDelete)}),
        Separator(), Item("Playback GPS data (Norm)", kPlaybackNorm),
        Item("Playback GPS data (Fast)", kPlaybackFast), Item("Stop playback", kStopPlayback), Separator(),
        Item("Start simulation", kStartSimulation), Item("Stop simulation", kStopSimulation), Separator(),
        Item("Connect to GPS", kConnectGps), Item("Disconnect GPS", kDisconnectGps),
        Item("GPS setup", kGpsSetup), Separator(), Item("Fuel", kFuel), Item("Wt. Bal", kWtBal)}},
  };
}

void Collect(const std::vector<MenuItem>& items, std::vector<int>* out) {
  for (const auto& item : items) {
    if (item.IsSubmenu())
      Collect(item.items, out);
    else if (item.command != 0)
      out->push_back(item.command);
  }
}

}  // namespace

const std::vector<Menu>& MainMenus() {
  static const std::vector<Menu> menus = Build();
  return menus;
}

std::vector<int> MenuCommands() {
  std::vector<int> out;
  for (const auto& m : MainMenus()) Collect(m.items, &out);
  return out;
}

bool InitiallyGreyed(int command) {
  using namespace cmd;
  switch (command) {
    case kNextWpt: case kScaleIn: case kScaleOut: case kGpsData: case kCalibrateNe: case kCalibrateSw:
    case kStopPlayback: case kStopSimulation: case kDisconnectGps: case kZoomIn: case kZoomOut:
    case kCentre:
      return true;
    default:
      return false;
  }
}

}  // namespace glidex
