// The command table: every command once, the menus built from it as they
// have always been laid out, the items greyed at start and those not
// available yet, and the E6B calculator each utility command asks for.
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/menu_layout.h"
#include "shell/utility_commands.h"

namespace glidex {
namespace {

using namespace cmd;

// A menu's items as text: "Label=number", "-" for a separator, and a
// submenu as "Title>" followed by its items and "<".
void Render(const std::vector<MenuItem>& items, std::vector<std::string>* out) {
  // Walks the items in order and recurses into each submenu, so nested items sit between the
  // "Title>" and "<" markers; for example, the Utils menu's Maps submenu gives "Maps>", four
  // "Label=number" entries, then "<".
  for (const MenuItem& item : items) {
    // The submenu test runs first, so the separator check applies only to items that are not
    // submenus; anything else is rendered as a command with its number.
    if (item.IsSubmenu()) {
      out->push_back(item.label + ">");
      Render(item.items, out);
      out->push_back("<");
    } else if (item.IsSeparator()) {
      out->push_back("-");
    } else {
      // Number turns the command id into the integer that the expected strings carry.
      out->push_back(item.label + "=" + std::to_string(Number(item.command)));
    }
  }
}

// Checks the table itself: no id appears twice, each entry has a handler and a label, FindCommand
// returns that very entry, and only tool-bar entries have a glyph.
TEST(CommandTable, EveryCommandOnceWithAHandler) {
  std::set<CommandId> seen;
  for (const CommandInfo& c : CommandTable()) {
    SCOPED_TRACE(Number(c.id));
    // set::insert sets .second to false when the id was already present, which marks a duplicate.
    EXPECT_TRUE(seen.insert(c.id).second) << "listed twice";
    EXPECT_NE(c.handler, nullptr);
    EXPECT_NE(c.label, nullptr);
    // Comparing addresses, not ids, proves the returned pointer points at the entry inside the
    // table being iterated.
    EXPECT_EQ(FindCommand(c.id), &c);
    // Comparing two booleans makes the rule two-way: a tool-bar entry without a glyph fails, and
    // so does a glyph on any other menu.
    EXPECT_EQ(c.glyph != nullptr, c.menu == MenuId::kToolBar) << "tool buttons, and only they, have a face";
  }
  // The 56 menu items, the three tool buttons and the close command.
  EXPECT_EQ(seen.size(), 60u);
  // kNone has no entry, so looking it up yields null.
  EXPECT_EQ(FindCommand(CommandId::kNone), nullptr);
  std::vector<CommandId> menuCommands = MenuCommands();
  // Building a set from the menu commands and comparing sizes catches a command placed on the
  // menus more than once.
  EXPECT_EQ(std::set<CommandId>(menuCommands.begin(), menuCommands.end()).size(), menuCommands.size());
  // The tool buttons must come back in exactly this order, not just as this set.
  EXPECT_EQ(ToolButtonCommands(), (std::vector<CommandId>{kZoomIn, kZoomOut, kCentre}));
}

// Compares each main menu's title, its button id and that id's number, and a flattened rendering
// of its items, against the fixed layout.
TEST(CommandTable, MenusKeepTheirItemsInOrder) {
  struct Expected {
    const char* title;
    MenuId button;
    int buttonNumber;
    std::vector<std::string> items;
  };
  // The items use Render's notation, and the order of the five entries is the order MainMenus must
  // return.
  const Expected expected[] = {
      {"File", MenuId::kFile, 40028,
       {"New plan=40031", "Open plan=40032", "Delete plan=40033", "Reverse plan=40065", "-",
        "Import plan...=40094", "Export plan...=40095", "-", "Help=40071", "-", "Exit=40005"}},
      {"Edit", MenuId::kEdit, 40018,
       {"New sector=40023", "Delete a sector=40034", "Insert a sector=40063", "Edit a Sector=40064", "-",
        "Wind table=40038"}},
      {"View", MenuId::kView, 40010,
       {"Next wpt=40061", "-", "Scale in=40013", "Scale out=40014", "-", "PLAN=40039", "MAP=40040", "HSI=40041",
        "VYRA=40053", "GPS data=40072"}},
      {"Utils", MenuId::kUtils, 40044,
       {"Preferences=40070", "-", "Maps>", "Load=40007", "Edit=40059", "Calibrate NE=40008", "Calibrate SW=40009",
        "<", "Setup A/c=40048", "-", "Import airspace...=40092", "Export flight...=40093", "-",
        "About=40003"}},
      {"Tools", MenuId::kTools, 40060,
       {"E6b utilities>", "Timer=40076", "Conversions=40077", "Sunrise/set=40078", "Xwind component=40080",
        "Holding pattern=40079", "Density/Press alt=40081", "True Altitude=40083", "Logbook totaliser=40082", "<",
        "-", "Database>", "Add=40055", "Edit=40027", "List view=40067", "-", "New=40042", "Open=40043",
        "Delete=40062", "-", "Import...=40090", "Export...=40091", "<", "-", "Playback GPS data (Norm)=40074", "Playback GPS data (Fast)=40085",
        "Stop playback=40075", "-", "Start simulation=40057", "Stop simulation=40058", "-",
        "Connect to GPS=40054", "Disconnect GPS=40056", "GPS setup=40066", "-", "Fuel=40051", "Wt. Bal=40052"}},
  };
  const std::vector<Menu>& menus = MainMenus();
  // ASSERT rather than EXPECT stops the test before the loop reads past the end of expected when
  // the menu count differs.
  ASSERT_EQ(menus.size(), std::size(expected));
  for (size_t i = 0; i < menus.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(menus[i].title, expected[i].title);
    EXPECT_EQ(menus[i].button, expected[i].button);
    // The cast checks the number behind each MenuId, not only that the enum values match.
    EXPECT_EQ(static_cast<int>(menus[i].button), expected[i].buttonNumber);
    std::vector<std::string> items;
    Render(menus[i].items, &items);
    EXPECT_EQ(items, expected[i].items);
  }
}

// Asks both predicates about every command in the table, tool buttons included, which is why the
// greyed set holds the zoom and centre buttons on top of the nine menu items.
TEST(CommandTable, GreyedAndNotYetAvailableItems) {
  std::set<CommandId> greyed, later;
  for (const CommandInfo& c : CommandTable()) {
    if (InitiallyGreyed(c.id)) greyed.insert(c.id);
    if (NotYetAvailable(c.id)) later.insert(c.id);
  }
  EXPECT_EQ(greyed, (std::set<CommandId>{kNextWpt, kScaleIn, kScaleOut, kGpsData, kCalibrateNe, kCalibrateSw,
                                         kStopPlayback, kStopSimulation, kDisconnectGps, kZoomIn, kZoomOut,
                                         kCentre}));
  // Every dialog is built: no item is greyed for good with the tooltip
  // kNotAvailableTip any longer.
  EXPECT_EQ(later, (std::set<CommandId>{}));
  // The tooltip text is pinned even though no command is reported as not yet available.
  EXPECT_EQ(kNotAvailableTip, "Not available in this version yet");
}

// Each case pairs a Tools utility with the calculator mode E6bModeFor gives it, or nullopt for the
// timer and conversions, which have no mode.
TEST(CommandTable, E6bUtilitiesChooseTheirCalculator) {
  const struct {
    CommandId command;
    std::optional<E6bMode> mode;
  } cases[] = {{kXwind, E6bMode::kCrosswind},          {kHolding, E6bMode::kHolding},
               {kDensityAlt, E6bMode::kPressureDensity}, {kLogbook, E6bMode::kLogbook},
               {kTrueAltitude, E6bMode::kTrueAltitude},  {kConversions, std::nullopt},
               {kTimer, std::nullopt}};
  // The command number is streamed so a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(E6bModeFor(c.command), c.mode) << Number(c.command);
}

}  // namespace
}  // namespace glidex
