// File > Export plan... and Import plan... through the real main window on
// the offscreen platform: the file chooser, the report, and after an import
// the window's follow-up of a new current plan (producer stopped, PLAN view,
// navigation arrays stale); a refused import or a cancelled chooser changes
// nothing.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/plan_edit.h"
#include "planning/route_files.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/exchange_dialogs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup.h"
#include "store/plan_sector.h"
#include "support/test_support.h"
#include "shell/ui/dialog_look.h"

using namespace glidex;
namespace fs = std::filesystem;

class PlanExchangeDialogsTest : public QObject {
  Q_OBJECT

  struct App {
    // A window whose current plan "Plan1" flies three points, with the
    // simulation running in the HSI view: what a new plan must undo.
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      EnsurePlanNamed(session, messages);
      PlanContext pc = session.PlanCtx(messages);
      std::vector<RoutePoint> route(3);
      const char* idents[] = {"EGKA", "MID", "EGLK"};
      for (int i = 0; i < 3; ++i) {
        route[i].ident = route[i].name = idents[i];
        route[i].lat = 305000 + 1000 * i;
        route[i].lon = -2000 - 1500 * i;
      }
      AppendRouteSectors(pc, route, RouteSectorEntries{});
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      RunStartup(*window, session, messages, StartOptions::Quiet());
      window->show();
      window->Commands().Command(cmd::kHsi);
      window->Action(cmd::kStartSimulation)->trigger();
      window->Commands().State().navArraysStale = false;
      messages.Clear();
    }
    ~App() { window->Producers().StopProducer(); }

    // Runs `command`, picking `file` in its chooser ("" cancels it), and
    // returns the report shown ("" when none was). When the chooser asks
    // whether to replace a file, `replace` answers and `asked` is set.
    QString Run(CommandId command, const QString& file, const QString& grabName = "", bool replace = false) {
      QString report;
      asked = false;
      std::function<void()> answer = [this, &report, &answer, grabName, replace] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          asked = true;
          if (replace) QTimer::singleShot(0, answer);
          return box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        }
        auto* shown = qobject_cast<ExchangeReportDialog*>(modal);
        QVERIFY(shown != nullptr);
        report = shown->Text()->toPlainText();
        if (!grabName.isEmpty()) {
          test::CheckNothingCutOff(shown);
          test::Grab(shown, grabName);
        }
        shown->OkButton()->click();
      };
      QTimer::singleShot(0, [file, &answer] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(files != nullptr);
        if (file.isEmpty()) return files->reject();
        files->selectFile(file);
        QTimer::singleShot(0, answer);
        QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        if (files->isVisible()) files->reject();  // the pilot said No to replacing
      });
      window->Action(command)->trigger();
      return report;
    }
    QString Path(const char* name) const { return QString::fromStdString((tmp.Path() / name).string()); }
    void ExpectUntouched() {
      QCOMPARE(window->Producers().Mode(), ProducerMode::kSimulator);
      QCOMPARE(window->Commands().State().view, View::kInstrument);
      QVERIFY(!window->Commands().State().navArraysStale);
      QCOMPARE(session.settings.cuPlanName, std::string("Plan1"));
    }

    test::TempDir tmp;
    test::RecordingMessages messages;
    DeviceSession session;
    SharedFix fix;
    NavProgress progress;
    SystemClock clock;
    DirectToState directTo;
    std::unique_ptr<MainWindow> window;
    bool asked = false;  // the chooser asked before replacing a file
  };

 private slots:
  void itemsAreInTheFileMenu() {
    App app;
    for (CommandId c : {cmd::kPlanImport, cmd::kPlanExport}) {
      QVERIFY(app.window->Action(c)->isEnabled());
      QVERIFY(app.window->Dialogs().Has(c));
    }
    QCOMPARE(app.window->Action(cmd::kPlanImport)->text(), QString("Import plan..."));
    QCOMPARE(app.window->Action(cmd::kPlanExport)->text(), QString("Export plan..."));
  }

  // Both formats out, told by the extension; the plan and the view stay.
  void exportWritesTheFilePicked() {
    struct Case {
      const char* file;
      const char* looksFor;
    } cases[] = {{"trip.gpx", "<rte>"}, {"trip.fpl", "<waypoint-identifier>MID</waypoint-identifier>"}};
    App app;
    for (const Case& c : cases) {
      const QString report = app.Run(cmd::kPlanExport, app.Path(c.file), "export_plan_report");
      QCOMPARE(report, "Exported plan Plan1 (3 points) to " + app.Path(c.file) + "\n");
      QVERIFY2(test::ReadFileBytes(app.tmp.Path() / c.file).find(c.looksFor) != std::string::npos, c.file);
      QVERIFY(!app.asked);
      app.ExpectUntouched();
    }
    QVERIFY(app.messages.shown.empty());
  }

  // A file of that name is replaced only when the pilot says so.
  void exportAsksBeforeReplacingAFile() {
    App app;
    const fs::path file = app.tmp.Path() / "mine.gpx";
    std::ofstream(file) << "the pilot's own\n";
    QCOMPARE(app.Run(cmd::kPlanExport, app.Path("mine.gpx")), QString());
    QVERIFY(app.asked);
    QCOMPARE(test::ReadFileBytes(file), std::string("the pilot's own\n"));
    QVERIFY(app.Run(cmd::kPlanExport, app.Path("mine.gpx"), "", true).startsWith("Exported plan Plan1"));
    QVERIFY(app.asked);
    QVERIFY(test::ReadFileBytes(file).find("<rte>") != std::string::npos);
  }

  // The plan's own export comes back as a new current plan beside it.
  void importMakesANewCurrentPlan() {
    App app;
    QVERIFY(app.Run(cmd::kPlanExport, app.Path("trip.gpx")).startsWith("Exported"));
    const QString report = app.Run(cmd::kPlanImport, app.Path("trip.gpx"), "import_plan_report");
    QVERIFY2(report.startsWith("Imported 3 points (0 matched in the navigation database) as plan Plan1 2, "
                               "skipped 0 points\nline "),
             qPrintable(report));
    QCOMPARE(app.session.settings.cuPlanName, std::string("Plan1 2"));
    std::vector<PlanSector> sectors;
    QVERIFY(ReadPlanSectors(app.session.store, app.messages, "Plan1 2", &sectors));
    QCOMPARE(sectors.size(), size_t{2});
    QCOMPARE(app.window->Producers().Mode(), ProducerMode::kNone);
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QVERIFY(app.window->SectorList()->isVisible());
    QCOMPARE(app.window->SectorList()->count(), 2);
    QVERIFY(app.window->Commands().State().navArraysStale);
  }

  // A route the import refuses, and a cancelled chooser, leave the plan,
  // the store and the running simulation alone.
  void refusedOrCancelledImportChangesNothing() {
    App app;
    std::ofstream(app.tmp.Path() / "one.gpx")
        << "<gpx><rte>\n<rtept lat=\"51\" lon=\"-1\"><name>A</name></rtept>\n"
           "<rtept lat=\"95\" lon=\"0\"><name>B</name></rtept>\n</rte></gpx>\n";
    const QString report = app.Run(cmd::kPlanImport, app.Path("one.gpx"), "refused_import_report");
    QCOMPARE(report, app.Path("one.gpx") +
                         ": the route has fewer than two good points; nothing imported\n"
                         "line 3: lat \"95\" is not a latitude; point skipped\n");
    app.ExpectUntouched();
    QCOMPARE(app.Run(cmd::kPlanImport, ""), QString());
    QCOMPARE(app.Run(cmd::kPlanExport, ""), QString());
    app.ExpectUntouched();
    QCOMPARE(ListPlanNames(app.session.store), std::vector<std::string>{"Plan1"});
  }
};

QTEST_MAIN(PlanExchangeDialogsTest)
#include "plan_exchange_test.moc"
