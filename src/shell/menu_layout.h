// The menu bar: five drop-down menus with their items, separators and
// submenus in order, and which items start greyed.
#pragma once

#include <string>
#include <vector>

namespace glidex {

struct MenuItem {
  std::string label;             // empty for a separator
  int command = 0;               // 0 for a separator or a submenu
  std::vector<MenuItem> items;   // a submenu's items
  bool IsSeparator() const { return label.empty(); }
  bool IsSubmenu() const { return !items.empty(); }
};

struct Menu {
  std::string title;  // "File", "Edit", "View", "Utils", "Tools"
  int button = 0;     // the drop-down button's identifier
  std::vector<MenuItem> items;
};

const std::vector<Menu>& MainMenus();

// Every command reachable from the menus, in menu order.
std::vector<int> MenuCommands();

// Commands greyed when the window opens: "Next wpt", "Scale in", "Scale
// out", "GPS data", "Calibrate NE", "Calibrate SW", "Stop playback", "Stop
// simulation", "Disconnect GPS" and the three tool buttons.
bool InitiallyGreyed(int command);

}  // namespace glidex
