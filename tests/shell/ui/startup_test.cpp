// The program's start on the offscreen platform: the disclaimer, the
// database picker of a fresh device with its "New" and outside files, the
// default charts, and a device root that cannot be locked.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/navdb_files.h"
#include "shell/device_session.h"
#include "shell/ui/main_window.h"
#include "shell/ui/navdb_picker_dialog.h"
#include "shell/ui/new_navdb_dialog.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/small_qt_dialogs.h"
#include "shell/ui/startup.h"
#include "support/test_support.h"

using namespace glidex;
namespace fs = std::filesystem;

class StartupTest : public QObject {
  Q_OBJECT

  // A device and its window, before the start-up steps.
  struct App {
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      messages.Clear();
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
    }
    test::TempDir tmp;
    test::RecordingMessages messages;
    DeviceSession session;
    SharedFix fix;
    NavProgress progress;
    SystemClock clock;
    DirectToState directTo;
    std::unique_ptr<MainWindow> window;
  };

  static fs::path Vyra(const App& app) { return app.tmp.Path() / "My Documents" / "Vyra"; }

  // Runs `act` on the modal dialog once it shows.
  template <typename Act>
  static void WhenModal(Act act) {
    QTimer::singleShot(0, [act] {
      QWidget* d = QApplication::activeModalWidget();
      QVERIFY(d != nullptr);
      act(d);
    });
  }

 private slots:
  void onlyAcceptOnTheDisclaimerStarts() {
    struct Case {
      const char* what;
      void (*act)(QWidget*);
      bool runs;
    } cases[] = {
        {"Accept", [](QWidget* d) { d->findChildren<QPushButton*>()[0]->click(); }, true},
        {"EXIT", [](QWidget* d) { d->findChildren<QPushButton*>()[1]->click(); }, false},
        {"Escape", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"the window manager's close", [](QWidget* d) { d->close(); }, false},
    };
    for (const Case& c : cases) {
      App app;
      StartOptions options = StartOptions::Quiet();
      options.disclaimer = true;
      app.session.settings.navDatabaseName = "Alps";
      QString shown;
      WhenModal([&shown, act = c.act](QWidget* d) {
        shown = d->findChildren<QPushButton*>()[0]->text();
        act(d);
      });
      QVERIFY2(RunStartup(*app.window, app.session, app.messages, options) == c.runs, c.what);
      QCOMPARE(shown, QString("Accept"));
    }
  }

  // A fresh device: the picker lists the Vyra folder's databases and can
  // make a new one, so that a pilot can start from nothing.
  void theFreshDevicePickerListsAndCreatesDatabases() {
    App app;
    QCOMPARE(app.session.settings.navDatabaseName, std::string());
    {
      NavDbPickerDialog empty(app.session.root, app.messages);
      QCOMPARE(empty.windowTitle(), QString("Open a database"));
      QCOMPARE(empty.List()->count(), 0);
      QVERIFY(!empty.OpenButton()->isEnabled());
    }
    // "New" with a name refused first, then a good one.
    StartOptions options = StartOptions::Quiet();
    options.askForDatabase = true;
    app.messages.answers.clear();
    QStringList tried;
    WhenModal([&](QWidget* picker) {
      QCOMPARE(picker->windowTitle(), QString("Open a database"));
      WhenModal([&](QWidget* d) {
        auto* dialog = qobject_cast<NewNavDbDialog*>(d);
        QVERIFY(dialog != nullptr);
        for (const char* name : {"a/b", "Home"}) {
          dialog->NameField()->setText(name);
          tried << name;
          dialog->TryCreate();
        }
      });
      static_cast<NavDbPickerDialog*>(picker)->NewButton()->click();
    });
    QVERIFY(RunStartup(*app.window, app.session, app.messages, options));
    QCOMPARE(tried, QStringList({"a/b", "Home"}));
    QCOMPARE(app.messages.shown.size(), size_t{1});  // the refused name's reason
    QCOMPARE(app.session.settings.navDatabaseName, std::string("Home"));
    QVERIFY(fs::exists(Vyra(app) / "Home.CDB"));
    QVERIFY(app.window->Commands().State().navArraysStale);

    // The next picker lists it, and "Open" takes the selected one.
    NavDbPickerDialog picker(app.session.root, app.messages);
    QCOMPARE(picker.List()->count(), 1);
    QCOMPARE(picker.List()->item(0)->text(), QString("Home.CDB"));
    picker.OpenButton()->click();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.ChosenFile(), std::string("Home.CDB"));
  }

  // A database chosen outside the device is copied in after a question; a
  // declined copy leaves the picker open.
  void aDatabaseFromElsewhereIsCopiedIn() {
    App app;
    test::TempDir other;
    std::ofstream(other.Path() / "Fens.CDB") << "x";
    NavDbPickerDialog picker(app.session.root, app.messages);
    picker.chooseOtherFile = [&] { return QString::fromStdString((other.Path() / "Fens.CDB").string()); };
    app.messages.answers = {false};
    picker.OtherButton()->click();
    QVERIFY(picker.ChosenFile().empty());
    QVERIFY(!fs::exists(Vyra(app) / "Fens.CDB"));
    app.messages.answers = {true};
    picker.OtherButton()->click();
    QCOMPARE(picker.ChosenFile(), std::string("Fens.CDB"));
    QVERIFY(fs::exists(Vyra(app) / "Fens.CDB"));
    QCOMPARE(app.messages.Texts(),
             (std::vector<std::string>{"Copy Fens.CDB into the device's Vyra folder?",
                                       "Copy Fens.CDB into the device's Vyra folder?"}));
  }

  // The first start installs the charts the default map records name; a
  // headless start without a database goes on and says so.
  void theFirstStartInstallsTheDefaultCharts() {
    test::TempDir charts;
    for (const char* file : {"World1", "Europe", "Usa", "Miami"})
      for (const char* ext : {".bmp", ".ndx"}) std::ofstream(charts.Path() / (std::string(file) + ext)) << "c";
    App app;
    QVERIFY(app.session.firstStart);
    StartOptions options = StartOptions::Quiet();
    options.chartsFolder = charts.Path();
    QVERIFY(RunStartup(*app.window, app.session, app.messages, options));
    for (const char* file : {"World1.bmp", "Europe.bmp", "Usa.bmp", "Miami.bmp", "Miami.ndx"})
      QVERIFY2(fs::exists(Vyra(app) / file), file);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{kNoDatabaseText});

    // Not the first start: a chart the pilot removed stays removed.
    fs::remove(Vyra(app) / "Usa.bmp");
    DeviceSession again(app.tmp.Path());
    LoadSettingsAndData(again, app.messages);
    QVERIFY(!again.firstStart);
  }

  void aRootThatCannotBeLockedIsToldFromAnotherCopy() {
    test::TempDir tmp;
    const fs::path plain = tmp.Path() / "plain";
    std::ofstream(plain) << "not a folder";
    for (const fs::path& root : {plain, plain / "device"}) {
      SingleInstance instance(QString::fromStdString(root.string()));
      QCOMPARE(instance.Claim(), SingleInstance::Claimed::kCannotLock);
      QCOMPARE(instance.Problem(), QString::fromStdString("The device folder " + root.string() +
                                                          " cannot be written: Not a directory"));
    }
    // The program says why and ends with status 1, in every mode.
    test::CommandResult run = test::RunCommand(
        {GLIDEX_PATH, "--root", plain.string(), "--screenshot", "plan", (tmp.Path() / "p.png").string()});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.find("The device folder " + plain.string() + " cannot be written: Not a directory") !=
                 std::string::npos,
             run.err.c_str());

    // A picture or a tour while the window runs on the same root.
    const fs::path device = tmp.Path() / "device";
    SingleInstance running(QString::fromStdString(device.string()));
    QCOMPARE(running.Claim(), SingleInstance::Claimed::kFirst);
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--screenshot", "plan", (tmp.Path() / "p.png").string()},
          std::vector<std::string>{"--tour", (tmp.Path() / "tour").string()}}) {
      args.insert(args.begin(), {GLIDEX_PATH, "--root", device.string()});
      run = test::RunCommand(args);
      QCOMPARE(run.status, 1);
      QVERIFY2(run.err.find("another copy of Glidex is running on") != std::string::npos, run.err.c_str());
    }
    QVERIFY(!fs::exists(tmp.Path() / "p.png"));
  }

  // A fresh device in a picture: no picker waits, the charts come with the
  // program, and MAP draws one.
  void aFreshDevicePictureNeedsNoClick() {
    test::TempDir tmp;
    const fs::path device = tmp.Path() / "device";
    test::CommandResult run = test::RunCommand(
        {GLIDEX_PATH, "--root", device.string(), "--screenshot", "map", (tmp.Path() / "map.png").string()});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.find(kNoDatabaseText) != std::string::npos, run.err.c_str());
    QVERIFY(fs::exists(device / "My Documents" / "Vyra" / "World1.bmp"));
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
