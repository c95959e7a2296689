/*
 * Builds the menu bar once from the command table, visiting the five kMenus entries in order and
 * adding each command whose menu field matches, in table order. Consecutive commands with the same
 * submenu label are grouped under one submenu item, and separatorBefore inserts an empty separator
 * item. MainMenus caches the result in a function-local static, MenuCommands flattens it
 * depth-first, and ToolButtonCommands reads the table directly for the tool bar's entries.
 */
#include "shell/menu_layout.h"

#include "shell/command_table.h"

namespace glidex {
namespace {

// The menu bar's buttons, left to right.
constexpr struct {
  MenuId id;
  const char* title;
} kMenus[] = {{MenuId::kFile, "File"},
              {MenuId::kEdit, "Edit"},
              {MenuId::kView, "View"},
              {MenuId::kUtils, "Utils"},
              {MenuId::kTools, "Tools"}};

std::vector<Menu> Build() {
  std::vector<Menu> menus;
  for (const auto& m : kMenus) {
    Menu menu{m.title, m.id, {}};
    for (const CommandInfo& c : CommandTable()) {
      if (c.menu != m.id) continue;
      std::vector<MenuItem>* items = &menu.items;
      if (c.submenu) {
        // A submenu opens at its first item; its items follow one another.
        if (items->empty() || items->back().label != c.submenu || !items->back().IsSubmenu()) {
          if (c.separatorBefore) items->push_back(MenuItem{});
          items->push_back(MenuItem{c.submenu, CommandId::kNone, {}});
        } else if (c.separatorBefore) {
          items->back().items.push_back(MenuItem{});
        }
        // Later items are pushed into the submenu; the submenu item has no items until this first
        // push, and until then IsSubmenu reports false for it.
        items = &items->back().items;
      } else if (c.separatorBefore) {
        items->push_back(MenuItem{});
      }
      items->push_back(MenuItem{c.label, c.id, {}});
    }
    menus.push_back(std::move(menu));
  }
  return menus;
}

void Collect(const std::vector<MenuItem>& items, std::vector<CommandId>* out) {
  for (const auto& item : items) {
    // Recurses into submenus and skips separators and submenu headers, since both carry kNone.
    if (item.IsSubmenu())
      Collect(item.items, out);
    else if (item.command != CommandId::kNone)
      out->push_back(item.command);
  }
}

}  // namespace

const std::vector<Menu>& MainMenus() {
  // Built on the first call and reused after that; C++ runs the initialisation of a function-local
  // static once, even when calls come from several threads.
  static const std::vector<Menu> menus = Build();
  return menus;
}

std::vector<CommandId> MenuCommands() {
  std::vector<CommandId> out;
  for (const auto& m : MainMenus()) Collect(m.items, &out);
  return out;
}

std::vector<CommandId> ToolButtonCommands() {
  std::vector<CommandId> out;
  // Tool-bar commands are never placed in a menu by Build, because no kMenus entry has
  // MenuId::kToolBar, so they are taken from the table directly.
  for (const CommandInfo& c : CommandTable())
    if (c.menu == MenuId::kToolBar) out.push_back(c.id);
  return out;
}

}  // namespace glidex
