// The real main window on the offscreen platform: start, menus and their
// rules, views, keys and taps, the small dialogs and the settings at exit.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <set>
#include <stdexcept>

#include "navigation/nav_progress.h"
#include "gps/clock.h"
#include "shell/command_table.h"
#include "shell/aircraft_commands.h"
#include "shell/commands.h"
#include "shell/database_commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/gps_setup_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/plan_commands.h"
#include "shell/ui/preferences_dialog.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/small_qt_dialogs.h"
#include "shell/ui/startup.h"
#include "shell/utility_commands.h"
#include "shell/view_commands.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

using namespace glidex;

// Builds the real window inside this process and drives it through its actions, keys and taps,
// checking the menu states, the title, the messages and the settings.
class MainWindowTest : public QObject {
  Q_OBJECT

  struct App {
    // tmp is declared before session, so it is built first and session(tmp.Path()) gets a live
    // folder. With start false the window is made but RunStartup is left to the test. Clearing the
    // messages afterwards leaves only those the test itself causes.
    explicit App(bool start = true) : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      if (!start) return;
      RunStartup(*window, session, messages, StartOptions::Quiet());
      window->show();
      messages.Clear();
    }
    // Stops any producer before the members, and with them the window, are destroyed.
    ~App() { window->Producers().StopProducer(); }
    // Fires the window's QAction as a menu click would, not the command table directly.
    void Trigger(CommandId command) { window->Action(command)->trigger(); }

    test::TempDir tmp;
    test::RecordingMessages messages;
    DeviceSession session;
    SharedFix fix;
    NavProgress progress;
    SystemClock clock;
    DirectToState directTo;
    std::unique_ptr<MainWindow> window;
  };

 private slots:
  void startsInThePlanViewWithTheDocumentedMenuStates() {
    App app;
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QCOMPARE(app.session.settings.cuPlanName, std::string("Plan1"));
    // A failure names the command by its number.
    for (CommandId c : {cmd::kNextWpt, cmd::kScaleIn, cmd::kScaleOut, cmd::kGpsData, cmd::kStopPlayback,
                        cmd::kStopSimulation, cmd::kDisconnectGps})
      QVERIFY2(!app.window->Action(c)->isEnabled(), qPrintable(QString::number(Number(c))));
    for (CommandId c : {cmd::kConnectGps, cmd::kStartSimulation, cmd::kPreferences, cmd::kGpsSetup, cmd::kTimer,
                        cmd::kMapsLoad, cmd::kMapsEdit, cmd::kAbout, cmd::kExit})
      QVERIFY2(app.window->Action(c)->isEnabled(), qPrintable(QString::number(Number(c))));
    for (CommandId c : {cmd::kZoomIn, cmd::kZoomOut, cmd::kCentre})
      QVERIFY(!app.window->ToolButton(c)->isEnabled());
    // An empty plan greys the moving views.
    app.window->RenderClientArea();
    QVERIFY(!app.window->Action(cmd::kMap)->isEnabled());
    // Dialogs of later versions stay greyed, with a tooltip saying so.
    int unavailable = 0;
    // Any command still marked kNotYetAvailable must be greyed with the tooltip; the count of zero
    // then shows that there is none.
    for (const CommandInfo& c : CommandTable()) {
      if (c.initial != InitialState::kNotYetAvailable) continue;
      ++unavailable;
      QVERIFY(!app.window->Action(c.id)->isEnabled());
      QCOMPARE(app.window->Action(c.id)->toolTip(), QString("Not available in this version yet"));
    }
    QCOMPARE(unavailable, 0);
  }

  // A load of 74 starts and 75 is refused with the low-memory message. The picked file "Alps.CDB"
  // is stored as the name "Alps". An empty pick counts as a cancel and gives no message.
  void startRefusesLowMemoryAndAMissingDatabase() {
    struct Case {
      int load;
      QString picked;
      bool runs;
      std::vector<std::string> texts;
    } cases[] = {
        {74, "Alps.CDB", true, {}},
        {75, "Alps.CDB", false,
         {"Memory low - close down some applications or delete some files before running Glidex"}},
        {10, "", false, {}},  // the database picker cancelled
    };
    for (const auto& c : cases) {
      // A new, unstarted App for each case, so no case sees the settings of another.
      App app(false);
      StartOptions options = StartOptions::Quiet();
      options.memoryCheck = options.askForDatabase = true;
      options.memoryLoad = [&] { return std::optional<int>(c.load); };
      options.pickDatabase = [&] { return c.picked; };
      QCOMPARE(RunStartup(*app.window, app.session, app.messages, options), c.runs);
      QCOMPARE(app.messages.Texts(), c.texts);
      if (c.runs) QCOMPARE(app.session.settings.navDatabaseName, std::string("Alps"));
    }
  }

  // Both copies use the same root. The second claim reports another copy, and the first must emit
  // raiseRequested within 2 s; wait runs the event loop until then.
  void aSecondCopyAsksTheFirstToComeForward() {
    test::TempDir root;
    SingleInstance first(QString::fromStdString(root.Path().string()));
    QCOMPARE(first.Claim(), SingleInstance::Claimed::kFirst);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    SingleInstance second(QString::fromStdString(root.Path().string()));
    QCOMPARE(second.Claim(), SingleInstance::Claimed::kOtherCopy);
    QVERIFY(raised.wait(2000));
  }

  void aPlanThatHasGoneIsForgottenAndReportedOnce() {
    App app;
    auto info = app.session.store.FindByName("Plan1");
    QVERIFY(info);
    // The plan is deleted from the store behind the window's back.
    QVERIFY(app.session.store.DeleteDatabase(info->oid));
    // Found at the next entry of the PLAN view, once; paints find nothing.
    app.window->RenderClientArea();
    // A paint alone does not notice that the plan is gone.
    QVERIFY(app.messages.Texts().empty());
    app.window->Commands().Command(cmd::kPlan);
    app.window->RenderClientArea();
    app.window->Commands().Command(cmd::kPlan);
    app.window->RenderClientArea();
    // Two entries of the PLAN view give one message, and the current plan and the sector list are
    // cleared.
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Could not open database"});
    QCOMPARE(app.session.settings.currentPlan, 0u);
    QCOMPARE(app.window->SectorList()->count(), 0);
  }

  void thePlanViewIsLoadedAtEntryAndItsPaintChangesNothing() {
    App app;
    {
      // Written inside a block so that `plan` is destroyed before the window reads the store.
      Database plan = OpenStoreDatabase(app.session.store, app.messages,
                                        app.session.settings.cuPlanName, kSectorNumberProp, nullptr);
      QVERIFY(plan.Valid());
      PlanSector s;
      s.sectorNumber = 1;
      s.fromLat = 300000;
      s.fromLon = 600;
      s.toLat = 301200;
      s.toName = "NORTH";
      QVERIFY(WritePlanSector(plan, app.messages, 0, s) != 0u);
    }
    app.window->RenderClientArea();
    QCOMPARE(app.window->SectorList()->count(), 0);  // not read by a paint
    app.window->Commands().Command(cmd::kPlan);      // entered: loaded
    QCOMPARE(app.window->SectorList()->count(), 1);
    // Entering the view puts the fix at the first sector's from-latitude, 300000.
    QCOMPARE(app.fix.Snapshot().latitude, 300000.0);  // the aircraft waits at the start
    QVERIFY(app.window->Action(cmd::kMap)->isEnabled());
    app.fix.Update([](GpsFix& f) { f.latitude = 1234; });
    // Two paints after a fix update leave latitude 1234, so painting does not reload the plan.
    app.window->RenderClientArea();
    app.window->RenderClientArea();
    QCOMPARE(app.fix.Snapshot().latitude, 1234.0);
    QVERIFY(app.messages.Texts().empty());
  }

  void producersAreRefusedInThePlanView() {
    App app;
    app.Trigger(cmd::kConnectGps);
    app.Trigger(cmd::kStartSimulation);
    app.Trigger(cmd::kPlaybackNorm);
    // The three warnings come in the order the commands were triggered, and each is captioned
    // "Warning".
    QCOMPARE(app.messages.Texts(),
             (std::vector<std::string>{"Select Map, HSI or VYRA view before connecting GPS",
                                       "Select Map, HSI or VYRA view before starting simulation",
                                       "Select Map, HSI or VYRA view before GPS data playback"}));
    for (const auto& m : app.messages.shown) QCOMPARE(m.caption, std::string("Warning"));
  }

  void simulationRunsInAMovingViewAndStopsOnPlan() {
    App app;
    app.directTo.Set(DirectToLeg{true, 1, 2, 3, 4, 90, "X"});
    // The empty plan greys the view's menu item; the command itself runs.
    app.window->Commands().Command(cmd::kHsi);
    QCOMPARE(app.window->Commands().State().view, View::kInstrument);
    app.Trigger(cmd::kStartSimulation);
    QCOMPARE(app.window->TitleText(), QString("Simulated GPS data"));
    QVERIFY2(!app.directTo.Active(), "a simulation start cancels direct-to");
    QVERIFY(app.window->Action(cmd::kStopSimulation)->isEnabled());
    QVERIFY(!app.window->Action(cmd::kConnectGps)->isEnabled());
    // A dialog in between leaves the producer's title, not the program's name.
    QString shownTitle;
    // A zero-time timer fires only once the modal dialog's event loop is running, and closing the
    // dialog lets Trigger return.
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      QVERIFY(d != nullptr);
      shownTitle = d->windowTitle();
      d->close();
    });
    app.Trigger(cmd::kPreferences);
    QCOMPARE(shownTitle, QString("Preferences"));
    QCOMPARE(app.window->TitleText(), QString("Simulated GPS data"));
    // Going back to PLAN stops the producer, restores the program's title and shows the sector
    // list again.
    app.Trigger(cmd::kPlan);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QCOMPARE(app.window->Producers().Mode(), ProducerMode::kNone);
    QVERIFY(app.window->SectorList()->isVisible());
  }

  // With hot keys on, F3 selects VYRA. Three Up presses reach range 16, and because the zoom-in
  // button then greys, 16 is the top. The tap at (30, 260) sets dataBoxToggle, and F1 returns to
  // PLAN.
  void keysAndTaps() {
    App app;
    app.session.settings.enableHotKeys = true;
    app.window->HandleKey(Qt::Key_F3);  // the third hardware button: VYRA
    QCOMPARE(app.window->Commands().State().instrument, InstrumentKind::kVyra);
    QCOMPARE(app.window->Commands().State().view, View::kInstrument);
    app.window->HandleKey(Qt::Key_Up);
    app.window->HandleKey(Qt::Key_Up);
    QCOMPARE(app.window->Commands().State().range, 13);
    app.window->HandleKey(Qt::Key_Up);
    QCOMPARE(app.window->Commands().State().range, 16);
    QVERIFY(!app.window->ToolButton(cmd::kZoomIn)->isEnabled());
    app.window->HandleTap(30, 260);
    QVERIFY(app.window->Commands().State().dataBoxToggle);
    app.window->HandleKey(Qt::Key_F1);
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
  }

  void preferencesHotKeySwitchActsAtOnceAndDoneAppliesTheRest() {
    App app;
    Settings& s = app.session.settings;
    bool told = true;
    {
      // The hot-key box is applied and reported through the callback as soon as it is clicked,
      // even when the dialog is then closed with X. The other boxes are applied only by Done.
      PreferencesDialog d(s, [&](bool on) { told = on; }, {});
      d.Box("EnableHotKeys")->click();  // unticked at once
      d.Box("shlinhsi")->setChecked(true);
      d.reject();                       // closed with X
    }
    QVERIFY(!s.enableHotKeys);
    QVERIFY(!told);
    QVERIFY(!s.showLatLongInInstruments);
    bool recordingClosed = false;
    s.recordGPSdata = true;
    // Unticking recordGPSdata and pressing Done calls the second callback.
    PreferencesDialog d(s, {}, [&] { recordingClosed = true; });
    d.Box("shlinhsi")->setChecked(true);
    d.Box("recordGPSdata")->setChecked(false);
    d.accept();
    QVERIFY(s.showLatLongInInstruments);
    QVERIFY(!s.recordGPSdata);
    QVERIFY(recordingClosed);
  }

  void preferencesChooseTheMagneticModelOnDone() {
    Settings s;
    {
      PreferencesDialog d(s, {}, {});
      // The default model is WMM-2000, and index 1 is WMM-2025.
      QCOMPARE(d.MagModelChoice()->currentText(), QString("WMM-2000 (to 2004)"));
      d.MagModelChoice()->setCurrentIndex(1);
      d.reject();  // closed with X: nothing changes
    }
    QVERIFY(s.magModel == MagModel::kWmm2000);
    PreferencesDialog d(s, {}, {});
    d.MagModelChoice()->setCurrentIndex(1);
    QCOMPARE(d.MagModelChoice()->currentText(), QString("WMM-2025 (to 2029)"));
    d.accept();
    QVERIFY(s.magModel == MagModel::kWmm2025);
    PreferencesDialog again(s, {}, {});
    // A new dialog opens at the model that was saved.
    QCOMPARE(again.MagModelChoice()->currentIndex(), 1);
  }

  void gpsSetupKeepsValuesNotInItsLists() {
    Settings s;
    s.commPort = "COM10:";
    s.baudRate = 19200;
    GpsSetupDialog d(s, {"/dev/ttyUSB0"});
    QVERIFY(d.Ports()->selectedItems().isEmpty());
    QVERIFY(d.Speeds()->selectedItems().isEmpty());
    // Given one device of its own, the port list holds 13 rows. A port or speed missing from the
    // lists selects no row, and Done keeps the old values.
    QCOMPARE(d.Ports()->count(), 13);
    d.accept();
    QCOMPARE(s.commPort, std::string("COM10:"));
    QCOMPARE(s.baudRate, 19200u);
    s.commPort = "NavM";
    GpsSetupDialog navman(s, {});
    // The stored name "NavM" is shown as "Navman".
    QCOMPARE(navman.Ports()->selectedItems().first()->text(), QString("Navman"));
    navman.Ports()->setCurrentRow(2);
    navman.Speeds()->setCurrentRow(5);
    navman.accept();
    // Port row 2 is saved as "COM3:" and speed row 5 as 57600.
    QCOMPARE(s.commPort, std::string("COM3:"));
    QCOMPARE(s.baudRate, 57600u);
  }

  void gpsSetupOffersGpsdAndANetworkAddress() {
    Settings s;
    s.commPort = "tcp:192.168.1.5:10110";
    {
      // A network port shows as "Network address" with its name to edit.
      GpsSetupDialog d(s, {});
      QCOMPARE(d.Ports()->selectedItems().first()->text(), QString("Network address"));
      QCOMPARE(d.Address()->text(), QString("tcp:192.168.1.5:10110"));
      QVERIFY(d.Address()->isEnabled());
      d.Address()->setText("tcp:192.168.1.5");  // the usual port is taken
      QVERIFY(d.OkButton()->isEnabled());
      d.Address()->setText("192.168.1.5");  // no protocol: OK waits
      // Without a protocol prefix the address is refused and OK is greyed.
      QVERIFY(!d.OkButton()->isEnabled());
      d.accept();
      // After the refused edit, Done leaves the port as the tcp address with port 10110.
      QCOMPARE(s.commPort, std::string("tcp:192.168.1.5:10110"));
      d.Address()->setText("gpsd:pi.local:2947");
      d.accept();
      QCOMPARE(s.commPort, std::string("gpsd:pi.local:2947"));
    }
    GpsSetupDialog d(s, {});
    // Row 10 is gpsd on this computer; it needs no address, so the field is greyed while OK stays
    // enabled.
    d.Ports()->setCurrentRow(10);  // gpsd on this computer
    QVERIFY(!d.Address()->isEnabled());
    QVERIFY(d.OkButton()->isEnabled());
    d.accept();
    QCOMPARE(s.commPort, std::string("gpsd:localhost:2947"));
    GpsSetupDialog back(s, {});
    QCOMPARE(back.Ports()->selectedItems().first()->text(), QString("gpsd (this computer)"));
    // Reopened, gpsd on this computer is selected again and the address field is empty.
    QVERIFY(back.Address()->text().isEmpty());
  }

  void timerCountsTicks() {
    Stopwatch watch;
    TimerDialog d(watch);
    QCOMPARE(d.Display()->text(), QString("00:00:00"));
    // Each Tick adds one second, so 60 ticks show one minute.
    for (int i = 0; i < 60; ++i) d.Tick();
    QCOMPARE(d.Display()->text(), QString("00:01:00"));
  }

  void ctrlQClosesTheWindow() {
    App app;
    app.window->activateWindow();
    // The shortcut reaches the window only while it is active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    QTest::keyClick(app.window.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!app.window->isVisible());
  }

  void settingsSurviveExit() {
    test::TempDir keep;
    {
      App app;
      app.session.settings.commPort = "/dev/ttyACM0";
      app.session.settings.baudRate = 9600;
      // Exit must save the settings, since a fresh Settings read from the registry gets them back.
      app.Trigger(cmd::kExit);
      Settings loaded;
      LoadSettings(app.session.registry, &loaded, app.messages);
      QCOMPARE(loaded.commPort, std::string("/dev/ttyACM0"));
      QCOMPARE(loaded.baudRate, 9600u);
      QVERIFY(!app.window->isVisible());
    }
  }

  void everyAvailableDialogCommandHasOneOpener() {
    App app(false);
    // The handlers that start by running their own command's dialog
    // (InsertSector runs New sector's, so it needs none of its own).
    const std::set<CommandHandler> dialogHandlers = {
        OpenDialog, utility_commands::Preferences, view_commands::LoadMapForCalibration,
        plan_commands::NewPlan, plan_commands::OpenPlan, plan_commands::ImportPlan, plan_commands::NewSector,
        plan_commands::EditSector, plan_commands::DialogThenPlan, plan_commands::WindTable,
        database_commands::OpenDatabase,
        aircraft_commands::SetupAircraft, aircraft_commands::WeightAndBalance};
    // The expected set holds the commands whose handlers open a dialog and that are available; it
    // must equal the set of openers the window registered.
    std::set<CommandId> expected;
    for (const CommandInfo& c : CommandTable())
      if (dialogHandlers.count(c.handler) && c.initial != InitialState::kNotYetAvailable) expected.insert(c.id);
    const std::vector<CommandId> registered = app.window->Dialogs().Commands();
    QCOMPARE(std::set<CommandId>(registered.begin(), registered.end()), expected);
    // GPS data, Preferences, the four Maps items, Import airspace, Export
    // flight, About, Timer, GPS setup, the eight Database items, New sector,
    // Edit a Sector, Wind table, New, Open and Delete plan, Import and Export
    // plan; Conversions, Sunrise/set and the five E6B calculators; Wt. Bal,
    // Setup A/c and Fuel.
    QCOMPARE(expected.size(), size_t{37});

    // A command without a dialog (not one, or not built yet) runs none and
    // reports Cancel.
    for (CommandId c : {cmd::kExit, cmd::kPlan, cmd::kInsertSector})
      QVERIFY(!app.window->RunDialog(c));
    // Calibrate asks for a corner only while a chart is being calibrated.
    QVERIFY(!app.window->RunDialog(cmd::kCalibrateNe));
    QCOMPARE(app.window->Commands().State().view, View::kPlan);

    // A command has one dialog.
    DialogTable table;
    int runs = 0;
    // Run returns the opener's own answer each time, false for a command with no opener, and
    // Register throws std::logic_error for a second opener or an empty one.
    table.Register(cmd::kTimer, [&] { return ++runs == 1; });
    QVERIFY(table.Run(cmd::kTimer));
    QVERIFY(!table.Run(cmd::kTimer));  // the opener's own answer
    QVERIFY(!table.Run(cmd::kAbout));
    QCOMPARE(runs, 2);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.Register(cmd::kTimer, [] { return true; }));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.Register(cmd::kAbout, {}));
  }

  void gpsDataDialogSetsTheProducerTitleBack() {
    App app;
    app.window->SetTitle("Sector 2");
    QTimer::singleShot(0, [] {
      if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    // The dialog is closed by the timer; afterwards the title "Sector 2" is replaced by the title
    // of the current producer mode.
    QVERIFY(app.window->RunDialog(cmd::kGpsData));
    QCOMPARE(app.window->TitleText(), QString(ProducerTitle(app.window->Producers().Mode())));
  }

  void screenshotOptionWritesAPngOrFails() {
    test::TempDir tmp;
    auto png = tmp.Path() / "plan.png";
    // The program runs without a timeout wrapper here. The picture must be 240 by 268, with the
    // database line's colour at (120, 255).
    test::CommandResult run = test::RunCommand(
        {GLIDEX_PATH, "--root", (tmp.Path() / "device").string(), "--screenshot", "plan", png.string()});
    QCOMPARE(run.status, 0);
    QImage image(QString::fromStdString(png.string()));
    QCOMPARE(image.size(), QSize(240, 268));
    QCOMPARE(image.pixelColor(120, 255), QColor(200, 130, 0));  // the database line
    run = test::RunCommand(
        {GLIDEX_PATH, "--root", (tmp.Path() / "device").string(), "--screenshot", "radar", png.string()});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.find("unknown view") != std::string::npos);
    // Arguments it cannot use: the usage on stderr, status 1, no picture.
    std::filesystem::remove(png);
    for (std::vector<std::string> args : {std::vector<std::string>{"--screenshot", "plan"},
                                          std::vector<std::string>{"--screenshot", "hsi", png.string(), "--range", "x"},
                                          std::vector<std::string>{"--scale", "9"}}) {
      args.insert(args.begin(), {GLIDEX_PATH, "--root", (tmp.Path() / "device").string()});
      run = test::RunCommand(args);
      QCOMPARE(run.status, 1);
      QVERIFY(run.err.find("usage: glidex") != std::string::npos);
    }
    QVERIFY(!std::filesystem::exists(png));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
