// The menu bar: five drop-down menus with their items, separators and
// submenus in order, built from the command table (command_table.h).
#pragma once

#include <string>
#include <vector>

#include "shell/commands.h"

namespace glidex {

struct MenuItem {
  std::string label;                        // empty for a separator
  CommandId command = CommandId::kNone;     // kNone for a separator or a submenu
  std::vector<MenuItem> items;              // a submenu's items
  bool IsSeparator() const { return label.empty(); }
  bool IsSubmenu() const { return !items.empty(); }
};

struct Menu {
  std::string title;  // "File", "Edit", "View", "Utils", "Tools"
  MenuId button = MenuId::kNone;  // the drop-down button
  std::vector<MenuItem> items;
};

const std::vector<Menu>& MainMenus();

// Every command reachable from the menus, in menu order.
std::vector<CommandId> MenuCommands();

// The tool buttons, in order.
std::vector<CommandId> ToolButtonCommands();

}  // namespace glidex
