// The main window's command rules without a window: a recording host stands
// in for it.
#include "navigation/nav_progress.h"
#include "shell/dispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "shell/commands.h"
#include "navmath/course.h"
#include "shell/menu_layout.h"
#include "shell/utility_commands.h"
#include "platform/registry.h"
#include "platform/sqlite.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "support/fake_clock.h"
#include "support/test_support.h"

namespace glidex {

// Commands print as their numbers in failure messages.
std::ostream& operator<<(std::ostream& os, CommandId c) { return os << Number(c); }

namespace {

using namespace cmd;

// Records what the dispatcher asks of the window so tests can check it: the title, repaint and
// array-load counts, child visibility and positions, and each dialog run; SetCommandEnabled drops
// its calls, so tests read menu state from Dispatcher::Enabled.
class RecordingHost final : public ShellHost {
 public:
  void SetTitle(std::string_view t) override { title = t; }
  void Repaint(bool) override { ++repaints; }
  void RepaintSectorArea() override { ++sectorRepaints; }
  void ShowChild(ChildWindow c, bool shown) override { visible[c] = shown; }
  void MoveChild(ChildWindow c, int x, int y, int, int) override { positions[c] = {x, y}; }
  void SetCommandEnabled(CommandId, bool) override {}
  // Returns whatever the test put in selection, which starts at -1.
  int SectorListSelection() override { return selection; }
  // Every dialog request is logged and answered with dialogResult, so a test picks OK or cancel
  // before it issues the command.
  bool RunDialog(CommandId command) override {
    dialogs.push_back(command);
    return dialogResult;
  }
  void LoadNavArrays() override { ++arrayLoads; }
  void ShowHelp() override { ++helps; }
  void CloseWindow() override { closed = true; }

  std::string title;
  int repaints = 0, sectorRepaints = 0, arrayLoads = 0, helps = 0, selection = -1;
  std::map<ChildWindow, bool> visible;
  std::map<ChildWindow, std::pair<int, int>> positions;
  std::vector<CommandId> dialogs;
  bool dialogResult = true;
  bool closed = false;
};

// Members are declared in the order they are built: tmp comes before session, which takes its
// path, and fix, progress, clock, events and host come before the controller and dispatcher that
// are given them.
class DispatcherTest : public ::testing::Test {
 protected:
  // Loads the settings, names "Plan1" the current plan, creates its empty sector store, then
  // builds the controller and dispatcher; the final Clear drops whatever loading and Start
  // reported, so each test sees only its own messages.
  DispatcherTest() : session(tmp.Path()) {
    LoadSettingsAndData(session, messages);
    session.settings.cuPlanName = "Plan1";
    CreateStoreDatabase(session.store, "Plan1", kPlanDbType, kSectorNumberProp);
    // The controller is given GpsData.txt inside the temporary directory.
    controller = std::make_unique<ProducerController>(
        ProducerController::Shared{fix, progress, clock, events}, tmp.Path() / "GpsData.txt");
    dispatcher = std::make_unique<Dispatcher>(
        ShellContext{session, messages, *controller, progress, fix, [this] { ++directToCancels; }, {}}, host);
    dispatcher->Start();
    messages.Clear();
  }
  // Stops any producer still running, from the destructor body, while the controller and the
  // shared objects it was built with still exist.
  ~DispatcherTest() override { controller->StopProducer(); }

  test::TempDir tmp;
  test::RecordingMessages messages;
  DeviceSession session;
  SharedFix fix;
  NavProgress progress;
  test::FakeClock clock;
  ProducerEvents events;
  std::unique_ptr<ProducerController> controller;
  RecordingHost host;
  std::unique_ptr<Dispatcher> dispatcher;
  int directToCancels = 0;
};

// After Start, exactly these nine menu items are greyed, the three tool buttons are greyed as
// well, and the title is "Vyra".
TEST_F(DispatcherTest, MenusStartWithTheDocumentedItemsGreyed) {
  std::set<CommandId> greyed;
  for (CommandId c : MenuCommands())
    if (!dispatcher->Enabled(c)) greyed.insert(c);
  EXPECT_EQ(greyed, (std::set<CommandId>{kNextWpt, kScaleIn, kScaleOut, kGpsData, kCalibrateNe, kCalibrateSw,
                                   kStopPlayback, kStopSimulation, kDisconnectGps}));
  for (CommandId c : {kZoomIn, kZoomOut, kCentre}) EXPECT_FALSE(dispatcher->Enabled(c));
  EXPECT_EQ(MenuCommands().size(), 56u);
  EXPECT_EQ(host.title, "Vyra");
}

// Before a moving view is chosen, each producer command shows exactly one "Warning" with its own
// refusal text and leaves the controller idle.
TEST_F(DispatcherTest, ProducersAreRefusedOutsideTheMovingViews) {
  struct Case {
    CommandId command;
    const char* refusal;
  } cases[] = {{kConnectGps, kConnectRefusal},
               {kStartSimulation, kSimulationRefusal},
               {kPlaybackNorm, kPlaybackRefusal},
               {kPlaybackFast, kPlaybackRefusal}};
  for (const auto& c : cases) {
    messages.Clear();
    dispatcher->Command(c.command);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.refusal);
    EXPECT_EQ(messages.shown[0].caption, "Warning");
    EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
  }
  // The refused fast playback left the speed alone: Norm plays at normal speed.
  EXPECT_FALSE(controller->Fast());
  // Once the map view is chosen, the same Norm command starts playback.
  dispatcher->Command(kMap);
  dispatcher->Command(kPlaybackNorm);
  EXPECT_EQ(controller->Mode(), ProducerMode::kPlayback);
  EXPECT_FALSE(controller->Fast());
}

// For each producer, its start sets its title and the listed menu states; its stop returns the
// controller to idle and the title to "Vyra", greys the stop item and re-enables all four start
// commands.
TEST_F(DispatcherTest, EachProducerSetsItsMenusAndTitleAndItsStopRestoresThem) {
  dispatcher->Command(kMap);
  struct Case {
    CommandId start, stop;
    const char* title;
    std::vector<CommandId> enabledWhileRunning, greyedWhileRunning;
  } cases[] = {
      {kStartSimulation, kStopSimulation, "Simulated GPS data", {kStopSimulation},
       {kStartSimulation, kConnectGps, kPlaybackNorm, kPlaybackFast}},
      {kPlaybackNorm, kStopPlayback, "Recorded GPS data", {kStopPlayback, kNextWpt, kGpsData},
       {kConnectGps, kDisconnectGps, kStartSimulation, kPlaybackNorm, kPlaybackFast}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    dispatcher->Command(c.start);
    EXPECT_EQ(host.title, c.title);
    for (CommandId e : c.enabledWhileRunning) EXPECT_TRUE(dispatcher->Enabled(e)) << e;
    for (CommandId g : c.greyedWhileRunning) EXPECT_FALSE(dispatcher->Enabled(g)) << g;
    dispatcher->Command(c.stop);
    EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
    EXPECT_EQ(host.title, "Vyra");
    EXPECT_FALSE(dispatcher->Enabled(c.stop));
    for (CommandId e : {kConnectGps, kStartSimulation, kPlaybackNorm, kPlaybackFast})
      EXPECT_TRUE(dispatcher->Enabled(e)) << e;
  }
  // Across both starts and both stops, direct-to is cancelled exactly once.
  EXPECT_EQ(directToCancels, 1) << "a simulation start cancels direct-to";
}

// Fake device directories list a receiver whose entry is a plain file, so opening it as a port
// fails.
TEST_F(DispatcherTest, AReceiverFoundAsNavmanSetsItsSpeedEvenWhenItsPortFails) {
  // A receiver is listed, but its device cannot be opened.
  SerialDeviceDirs dirs{tmp.Path() / "by-id", tmp.Path() / "dev"};
  std::filesystem::create_directories(dirs.byId);
  std::filesystem::create_directories(dirs.dev);
  std::ofstream(dirs.byId / "usb-GPS_Receiver-if00") << "not a port";
  // The old dispatcher is destroyed first because it was built on the controller about to be
  // replaced.
  dispatcher.reset();
  controller = std::make_unique<ProducerController>(
      ProducerController::Shared{fix, progress, clock, events}, tmp.Path() / "GpsData.txt", dirs);
  dispatcher = std::make_unique<Dispatcher>(
      ShellContext{session, messages, *controller, progress, fix, [] {}, {}}, host);
  dispatcher->Start();
  // The port is "NavM" at 4800 baud; after the failed connect the rate reads 57600, so the rate is
  // set even though opening the port fails.
  session.settings.commPort = "NavM";
  session.settings.baudRate = 4800;
  dispatcher->Command(kHsi);
  messages.Clear();
  dispatcher->Command(kConnectGps);
  ASSERT_EQ(messages.shown.size(), 1u);
  // rfind with position 0 returning 0 means the text starts with that prefix.
  EXPECT_EQ(messages.shown[0].text.rfind("Communications Error", 0), 0u) << messages.shown[0].text;
  EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
  EXPECT_EQ(session.settings.baudRate, 57600u);
}

// A port that cannot be opened gives one message with an empty caption, and the title and the
// connect and disconnect items are back as before.
TEST_F(DispatcherTest, AFailedConnectionReportsAndRestoresTheMenus) {
  session.settings.commPort = "/nonexistent/ttyUSB3";
  dispatcher->Command(kHsi);
  dispatcher->Command(kConnectGps);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Communications Error 2 \r\nOpening Comms Port.");
  EXPECT_EQ(messages.shown[0].caption, "");
  EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
  EXPECT_EQ(host.title, "Vyra");
  EXPECT_TRUE(dispatcher->Enabled(kConnectGps));
  EXPECT_FALSE(dispatcher->Enabled(kDisconnectGps));
}

// Choosing PLAN during a simulation stops it and shows the sector list without the top strip; the
// count of 2 is the simulation start's cancel plus PLAN's own.
TEST_F(DispatcherTest, ChoosingPlanStopsTheProducerAndCancelsDirectTo) {
  dispatcher->Command(kVyra);
  dispatcher->Command(kStartSimulation);
  dispatcher->Command(kPlan);
  EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
  EXPECT_EQ(dispatcher->State().view, View::kPlan);
  EXPECT_TRUE(host.visible[ChildWindow::kSectorList]);
  EXPECT_FALSE(host.visible[ChildWindow::kTopStrip]);
  EXPECT_EQ(directToCancels, 2);
}

// Each view sets its rose geometry and its child windows; the nav arrays load only while stale, so
// clearing navArraysStale after the first load keeps the HSI view from loading them again.
TEST_F(DispatcherTest, ViewsSetTheirGeometryChildWindowsAndArrays) {
  dispatcher->Command(kVyra);
  EXPECT_EQ(dispatcher->State().geometry.roseY, 215);
  EXPECT_EQ(dispatcher->State().geometry.radius, 193);
  EXPECT_EQ(host.positions[ChildWindow::kPositionText], std::make_pair(42, 52));
  EXPECT_FALSE(host.visible[ChildWindow::kPositionText]) << "shlinhsi is off by default";
  EXPECT_EQ(host.arrayLoads, 1);
  dispatcher->State().navArraysStale = false;
  dispatcher->Command(kHsi);
  EXPECT_EQ(dispatcher->State().geometry.roseY, 140);
  EXPECT_EQ(host.arrayLoads, 1) << "fresh arrays are not loaded again";
  dispatcher->Command(kMap);
  EXPECT_TRUE(host.visible[ChildWindow::kPositionText]);
  EXPECT_TRUE(dispatcher->Enabled(kScaleIn));
  EXPECT_TRUE(dispatcher->Enabled(kCentre));
}

// In HSI, Up raises the range: two presses reach 13 and a third reaches the cap of 16, where
// zoom-in greys and further presses change nothing; in the map, Down halves mapZoom from 0.5 to
// the floor of 0.25, where zoom-out greys.
TEST_F(DispatcherTest, KeysZoomWithinTheirLimits) {
  dispatcher->Command(kHsi);
  for (int i = 0; i < 2; ++i) dispatcher->KeyUp(key::kUp);
  EXPECT_EQ(dispatcher->State().range, 13);
  dispatcher->KeyUp(key::kUp);
  EXPECT_EQ(dispatcher->State().range, 16);
  EXPECT_FALSE(dispatcher->Enabled(kZoomIn));
  dispatcher->KeyUp(key::kUp);
  EXPECT_EQ(dispatcher->State().range, 16);

  dispatcher->Command(kMap);
  // mapZoom is set directly so that one Down press reaches the lower limit.
  dispatcher->State().mapZoom = 0.5;
  dispatcher->KeyUp(key::kDown);
  EXPECT_EQ(dispatcher->State().mapZoom, 0.25);
  EXPECT_FALSE(dispatcher->Enabled(kZoomOut));
  dispatcher->KeyUp(key::kDown);
  EXPECT_EQ(dispatcher->State().mapZoom, 0.25);
}

// Both zoom buttons show pressed only when the chart is at its own size: entering the map, or
// zooming in and back out; out again, in again, HSI and PLAN all show them unpressed.
TEST_F(DispatcherTest, ZoomButtonsShowPressedAtTheChartsOwnSize) {
  struct Step {
    CommandId command;
    bool pressed;
  } steps[] = {{kMap, true},    {kZoomIn, false}, {kZoomOut, true}, {kZoomOut, false},
               {kZoomIn, true}, {kHsi, false},    {kMap, true},     {kPlan, false}};
  for (const Step& step : steps) {
    dispatcher->Command(step.command);
    for (CommandId c : {kZoomIn, kZoomOut}) EXPECT_EQ(dispatcher->Pressed(c), step.pressed) << step.command;
  }
}

// kApp3 opens the Vyra instrument, loading the stale arrays first; with enableHotKeys off, kApp1
// leaves the view as it is.
TEST_F(DispatcherTest, HardwareButtonsChangeViewsOnlyWhenEnabled) {
  dispatcher->KeyUp(key::kApp3);
  EXPECT_EQ(dispatcher->State().view, View::kInstrument);
  EXPECT_EQ(dispatcher->State().instrument, InstrumentKind::kVyra);
  EXPECT_EQ(host.arrayLoads, 1) << "stale arrays load first";
  session.settings.enableHotKeys = false;
  dispatcher->KeyUp(key::kApp1);
  EXPECT_EQ(dispatcher->State().view, View::kInstrument);
}

// A tap at 30,260 flips dataBoxToggle, while one at 100,260 on the same row leaves it unchanged,
// so that point lies outside the corner area.
TEST_F(DispatcherTest, ATapInTheBottomLeftCornerFlipsTheDataBoxes) {
  dispatcher->Command(kMap);
  dispatcher->StylusDown(30, 260);
  EXPECT_TRUE(dispatcher->State().dataBoxToggle);
  dispatcher->StylusDown(100, 260);
  EXPECT_TRUE(dispatcher->State().dataBoxToggle);
  dispatcher->StylusDown(30, 260);
  EXPECT_FALSE(dispatcher->State().dataBoxToggle);
}

// After the drag, home is at 150,110, which is 30 right and 10 up from the 120,120 that Select
// restores; that matches the drag's total offset from the down point at 100,100 to 130,90.
TEST_F(DispatcherTest, TheMapFollowsTheStylusAndCentreBringsItBack) {
  dispatcher->Command(kMap);
  dispatcher->StylusDown(100, 100);
  dispatcher->StylusDrag(110, 95);
  dispatcher->StylusDrag(130, 90);
  EXPECT_EQ(dispatcher->State().homeX, 150);
  EXPECT_EQ(dispatcher->State().homeY, 110);
  dispatcher->KeyUp(key::kSelect);
  EXPECT_EQ(dispatcher->State().homeX, 120);
  EXPECT_EQ(dispatcher->State().homeY, 120);
  // Two scale-in commands still leave scaleRequest at 1.
  dispatcher->Command(kScaleIn);
  dispatcher->Command(kScaleIn);
  EXPECT_EQ(dispatcher->State().scaleRequest, 1) << "a request, not a count";
}

// Writes one sector with a TAS of 100 and a wind of 270/15, then runs the wind-table dialog
// cancelled and then confirmed; both runs switch to PLAN, but only OK replaces the wind with the
// table's and recomputes the ground speed, while the TAS stays 100.
TEST_F(DispatcherTest, TheWindTableClosedWithOkRecomputesThePlanWindsKeepingItsAirspeeds) {
  {
    Database plan = OpenStoreDatabase(session.store, messages, "Plan1", kSectorNumberProp, nullptr);
    PlanSector s;
    s.sectorNumber = 1;
    s.distance = 60;
    s.tas = 100;  // not the aircraft's cruise speed: the pass keeps it
    s.windText = "270/15";
    s.altitudeText = "1000";
    // Writing at index 0 gives the empty Plan1 its only sector.
    ASSERT_NE(WritePlanSector(plan, messages, 0, s), 0u);
  }
  // Reads the plan back from the store each time, so the checks see what the dispatcher saved.
  auto sector = [&] {
    std::vector<PlanSector> sectors;
    EXPECT_TRUE(ReadPlanSectors(session.store, messages, "Plan1", &sectors));
    return sectors.at(0);
  };
  dispatcher->Command(kMap);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "X");
    host.dialogs.clear();
    host.dialogResult = ok;
    dispatcher->Command(kWindTable);
    EXPECT_EQ(host.dialogs, std::vector<CommandId>{kWindTable});
    EXPECT_EQ(dispatcher->State().view, View::kPlan);
    const PlanSector s = sector();
    // The default table's wind halfway between 0 and 2000 ft: 105 degrees, 12 knots.
    EXPECT_EQ(s.windText, ok ? "105/12" : "270/15");
    EXPECT_EQ(s.tas, 100);
    if (!ok) continue;
    double heading = 0, groundSpeed = 0;
    // The expected ground speed comes from the same WindTriangle call with the sector's airspeed
    // and the new wind, rounded half up by adding 0.5 before the cast truncates.
    WindTriangle(100, 0, 105, 12, &heading, &groundSpeed);
    EXPECT_EQ(s.groundSpeed, static_cast<int>(groundSpeed + 0.5));
  }
  // Neither pass showed any message.
  EXPECT_TRUE(messages.shown.empty());
}

// Each of the three commands asks its question first; with all three answered no, no dialog runs
// and insert mode stays off.
TEST_F(DispatcherTest, QuestionsAnsweredNoChangeNothing) {
  host.dialogResult = true;
  messages.answers = {false, false, false};
  for (CommandId c : {kReversePlan, kDeleteSector, kInsertSector}) dispatcher->Command(c);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Reverse current plan?", "Delete highlighted sector?",
                                                        "Insert after highlighted sector?"}));
  EXPECT_TRUE(host.dialogs.empty());
  EXPECT_FALSE(dispatcher->State().insertMode);
}

// The dispatcher keeps the command as lastCommand, and E6bModeFor maps it to the holding
// calculator the dialog opens on.
TEST_F(DispatcherTest, AnE6bUtilityOpensTheDialogOnItsCalculator) {
  dispatcher->Command(kHolding);
  EXPECT_EQ(host.dialogs, std::vector<CommandId>{kHolding});
  EXPECT_EQ(E6bModeFor(dispatcher->State().lastCommand), E6bMode::kHolding);
}

// Exit closes the window and writes the settings to the registry; reading them into a fresh
// Settings gets back the port changed just before.
TEST_F(DispatcherTest, ExitSavesTheSettings) {
  session.settings.commPort = "/dev/ttyUSB0";
  dispatcher->Command(kExit);
  EXPECT_TRUE(host.closed);
  Settings loaded;
  LoadSettings(session.registry, &loaded, messages);
  EXPECT_EQ(loaded.commPort, "/dev/ttyUSB0");
}

TEST_F(DispatcherTest, ExitWithARegistryThatRefusesWritesShowsOneMessage) {
  {
    SqliteDb db;
    // Opens the registry's existing file; the inner scope ends the connection before Exit runs.
    ASSERT_EQ(db.Open(session.registry.File(), SqliteDb::OpenMode::ExistingOnly,
                      Registry::kApplicationId, ""),
              SqliteDb::OpenResult::Ok);
    // The trigger aborts every insert into reg_values, so every settings write fails.
    ASSERT_TRUE(db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON reg_values "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  // Exit still closes the window and gathers all the failures into a single message, one "Could
  // not save ... key" per line.
  dispatcher->Command(kExit);
  EXPECT_TRUE(host.closed);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_EQ(text.rfind("Could not save AcReg key\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nCould not save showTrkPointer key"), std::string::npos) << text;
  EXPECT_NE(text.find("\nCould not save MagModel key"), std::string::npos) << text;
  // Seventeen newlines for eighteen lines means the last line has no trailing newline.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17) << "eighteen values, one a line";
}

}  // namespace
}  // namespace glidex
