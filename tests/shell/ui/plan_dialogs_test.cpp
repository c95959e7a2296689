// The plan management dialogs through the real main window on the offscreen
// platform: "Create new Plan", "Open a plan" and "Delete a plan", each with
// the window's follow-up (producer stopped, PLAN view, arrays stale).
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/main_window.h"
#include "shell/ui/plan_dialogs.h"
#include "shell/ui/startup.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

using namespace glidex;

class PlanDialogsTest : public QObject {
  Q_OBJECT

  struct App {
    // The member list declares tmp before session, so the temporary folder exists before the
    // session is built on its path. The window is built from references to the other members and
    // shown after the quiet startup. Messages are cleared last, so each test sees only the
    // messages its own actions raise.
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      RunStartup(*window, session, messages, StartOptions::Quiet());
      window->show();
      messages.Clear();
    }
    // Stops any running producer while the window and the parts it refers to still exist. Members
    // are destroyed only after this body, window first because it is declared last.
    ~App() { window->Producers().StopProducer(); }

    // Runs `command` with `drive` acting on its dialog once it is shown.
    template <typename D>
    void Run(CommandId command, std::function<void(D&)> drive) {
      bool driven = false;
      // The zero-delay timer cannot fire until the command's dialog runs its modal event loop, so
      // the lambda acts on the dialog while it is shown.
      QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        // A failed QVERIFY returns only from this lambda, not from the test.
        QVERIFY(d != nullptr);
        // A failed check leaves the lambda early: the dialog still ends.
        struct Closer {
          D* d;
          ~Closer() {
            // Rejects only if drive left the dialog open, so a dialog that drive already accepted
            // or rejected is not closed twice.
            if (d->isVisible()) d->reject();
          }
        } closer{d};
        // The title is read while the dialog is up, so a test can check the title strip showed the
        // dialog's name.
        title = window->TitleText();
        driven = true;
        drive(*d);
      });
      window->Action(command)->trigger();
      // If no modal dialog ran, the timer has not fired by now, driven is still false and the test
      // fails here.
      QVERIFY(driven);
    }
    // The simulation running in the HSI view, a moving-map home point moved
    // and the arrays fresh: what a plan change must undo.
    void StartSimulation() {
      // Switches to the instrument view before starting the simulator, giving the producer, view
      // and title that ExpectUntouched looks for.
      window->Commands().Command(cmd::kHsi);
      window->Action(cmd::kStartSimulation)->trigger();
      QCOMPARE(window->Producers().Mode(), ProducerMode::kSimulator);
      messages.Clear();  // the test device has no navigation database
      // Marks the arrays fresh and moves homeX to 50, so a test can see a plan change set them
      // back to stale and kMapHome.
      window->Commands().State().navArraysStale = false;
      window->Commands().State().homeX = 50;
    }
    void ExpectUntouched() {
      QCOMPARE(window->Producers().Mode(), ProducerMode::kSimulator);
      QCOMPARE(window->Commands().State().view, View::kInstrument);
      QVERIFY(!window->Commands().State().navArraysStale);
      QCOMPARE(window->TitleText(), QString("Simulated GPS data"));
    }
    void ExpectPlanShown() {
      QCOMPARE(window->Producers().Mode(), ProducerMode::kNone);
      QCOMPARE(window->Commands().State().view, View::kPlan);
      QVERIFY(window->SectorList()->isVisible());
      QCOMPARE(window->TitleText(), QString("Vyra"));
    }
    // A plan of one sector of `distance` miles north from (30N, 0.1E), with
    // no speeds yet.
    void MakePlan(const std::string& name, double distance) {
      // A zero return means the database could not be created.
      QVERIFY(CreateStoreDatabase(session.store, name, kPlanDbType, kSectorNumberProp) != 0);
      Database plan = OpenStoreDatabase(session.store, messages, name, kSectorNumberProp, nullptr);
      PlanSector s;
      s.sectorNumber = 1;
      s.fromLat = 180000;
      s.fromLon = 600;
      // Going by the point named above, 180000 is 30 degrees, or 6000 per degree and 100 per
      // minute of latitude. A 12-mile plan therefore ends 1200 units further north, at 181200.
      s.toLat = 180000 + static_cast<int32_t>(distance * 100);
      s.toLon = 600;
      s.distance = distance;
      s.toName = "NORTH";
      s.toIdent = "NRTH";
      s.windText = "000/00";
      // The sector is written at index 0. A zero result fails the test.
      QVERIFY(WritePlanSector(plan, messages, 0, s) != 0u);
    }
    std::vector<PlanSector> Sectors(const std::string& name) {
      std::vector<PlanSector> out;
      // The return value is ignored, so a plan that cannot be read gives an empty vector.
      ReadPlanSectors(session.store, messages, name, &out);
      return out;
    }

    test::TempDir tmp;
    test::RecordingMessages messages;
    DeviceSession session;
    SharedFix fix;
    NavProgress progress;
    SystemClock clock;
    DirectToState directTo;
    std::unique_ptr<MainWindow> window;
    QString title;  // the title strip while the dialog was open
  };

  static QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  static void Tap(QListWidget* list, const QString& name) {
    // Exactly one exact match must exist. The click lands at the centre of that item's rectangle
    // in viewport coordinates.
    auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(found.size() == 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  }

 private slots:
  void theCommandsAreAvailable() {
    App app;
    for (CommandId c : {cmd::kNewPlan, cmd::kOpenPlan, cmd::kDeletePlan}) {
      QVERIFY(app.window->Action(c)->isEnabled());
      QVERIFY(app.window->Dialogs().Has(c));
    }
  }

  void newPlan_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("current");  // the current plan afterwards
    QTest::addColumn<QStringList>("shown");
    // Thirty characters, so the second row shows typing stopping at 23.
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    QTest::newRow("a new plan") << "Alps" << false << "Alps" << QStringList{};
    QTest::newRow("bounded to 23 characters") << letters << false << letters.left(23) << QStringList{};
    QTest::newRow("empty name does nothing") << "" << false << "Plan1" << QStringList{};
    // "plan1" differs from the existing "Plan1" only in case, and the row expects the creation to
    // be refused.
    QTest::newRow("name taken") << "plan1" << false << "Plan1" << QStringList{"Could not create new plan"};
    QTest::newRow("cancel") << "Zulu" << true << "Plan1" << QStringList{};
  }
  void newPlan() {
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QString, current);
    QFETCH(QStringList, shown);
    App app;
    QCOMPARE(app.session.settings.cuPlanName, std::string("Plan1"));
    // The plan's oid is kept to prove the rows that create nothing leave the current plan as it
    // was.
    const uint32_t plan1 = app.session.settings.currentPlan;
    app.StartSimulation();
    app.Run<NewPlanDialog>(cmd::kNewPlan, [&](NewPlanDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Create new Plan"));
      QCOMPARE(d.focusWidget(), d.NameEdit());
      // The text is typed key by key, not set, so the edit's own length limit applies as a user
      // would meet it.
      QTest::keyClicks(d.NameEdit(), typed);
      if (cancel)
        d.reject();  // "X"
      else
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    });
    QCOMPARE(app.title, QString("Create new Plan"));
    QCOMPARE(QString::fromStdString(app.session.settings.cuPlanName), current);
    QStringList texts;
    for (const auto& t : app.messages.Texts()) texts << QString::fromStdString(t);
    QCOMPARE(texts, shown);
    // The empty, taken and cancel rows all leave Plan1 current. None of them may have created
    // "Zulu", and the simulation must still be running.
    if (current == "Plan1") {
      QCOMPARE(app.session.settings.currentPlan, plan1);
      QVERIFY(!app.session.store.FindByName("Zulu"));
      app.ExpectUntouched();
      return;
    }
    auto info = app.session.store.FindByName(current.toStdString());
    QVERIFY(info);
    QCOMPARE(app.session.settings.currentPlan, info->oid);
    QCOMPARE(info->records, 0u);
    app.ExpectPlanShown();
    QVERIFY(app.window->Commands().State().navArraysStale);
    // The home point set to 50 by StartSimulation is reset by the plan change.
    QCOMPARE(app.window->Commands().State().homeX, kMapHome);
    QCOMPARE(app.window->SectorList()->count(), 0);  // the new plan is empty
  }

  void aControlCharacterKeepsTheDialogOpen() {
    App app;
    bool stillOpen = false;
    app.Run<NewPlanDialog>(cmd::kNewPlan, [&](NewPlanDialog& d) {
      // 0x7F is a control character inside an otherwise valid name.
      d.NameEdit()->setText(QString("Al") + QChar(0x7F) + "ps");
      // Accepting with a bad name shows a message and leaves the dialog open, which the next line
      // records.
      d.accept();
      stillOpen = d.isVisible();
      d.reject();
    });
    QVERIFY(stillOpen);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"A plan name cannot contain control characters"});
    QCOMPARE(app.session.settings.cuPlanName, std::string("Plan1"));
  }

  void openPlanShowsItWithItsWindsRecomputed() {
    App app;
    // Bravo is made before Alpha, yet the dialog lists the names in alphabetical order.
    app.MakePlan("Bravo", 12);
    app.MakePlan("Alpha", 30);
    app.StartSimulation();
    app.Run<PlanListDialog>(cmd::kOpenPlan, [&](PlanListDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Open a plan"));
      QCOMPARE(Items(d.List()), (QStringList{"Alpha", "Bravo", "Plan1"}));
      Tap(d.List(), "Bravo");  // one tap opens
    });
    QCOMPARE(app.title, QString("Open a plan"));
    QCOMPARE(app.session.settings.cuPlanName, std::string("Bravo"));
    QCOMPARE(app.session.settings.currentPlan, app.session.store.FindByName("Bravo")->oid);
    app.ExpectPlanShown();
    QVERIFY(app.window->Commands().State().navArraysStale);
    QCOMPARE(app.window->Commands().State().homeX, kMapHome);
    // The PLAN view shows the opened plan, its speeds and times taken from
    // the aircraft before it is shown.
    QCOMPARE(app.window->SectorList()->count(), 1);
    // MakePlan gave Bravo a distance of 12, shown as "012.0" in its line.
    QVERIFY(app.window->SectorList()->item(0)->text().contains("012.0"));  // Bravo's distance
    const std::vector<PlanSector> sectors = app.Sectors("Bravo");
    QCOMPARE(sectors.size(), size_t{1});
    // MakePlan wrote no speeds, so a nonzero TAS and leg time prove that opening the plan
    // recomputed the sector.
    QVERIFY(sectors[0].tas > 0);
    QVERIFY(sectors[0].legTime > 0);
    QVERIFY(app.messages.Texts().empty());
  }

  void openPlanCancelledChangesNothing() {
    App app;
    app.MakePlan("Bravo", 12);
    app.StartSimulation();
    app.Run<PlanListDialog>(cmd::kOpenPlan, [](PlanListDialog& d) { d.reject(); });
    QCOMPARE(app.session.settings.cuPlanName, std::string("Plan1"));
    app.ExpectUntouched();
    // The cancelled open left Bravo's sector as MakePlan wrote it, with TAS still zero.
    QCOMPARE(app.Sectors("Bravo")[0].tas, int16_t{0});
  }

  void deletePlan_data() {
    QTest::addColumn<QString>("tapped");  // "" = cancelled
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("shown");
    // Deleting a plan that is not current happens at once, with no confirmation asked.
    QTest::newRow("another plan, no question") << "Bravo" << QStringList{"Plan1"} << QStringList{};
    // The active plan is refused with a "Warning" caption and stays in the store.
    QTest::newRow("the active plan") << "Plan1" << QStringList{"Bravo", "Plan1"}
                                     << QStringList{"Warning: Cannot delete - active plan"};
    QTest::newRow("cancel") << "" << QStringList{"Bravo", "Plan1"} << QStringList{};
  }
  void deletePlan() {
    QFETCH(QString, tapped);
    QFETCH(QStringList, left);
    QFETCH(QStringList, shown);
    App app;
    // No simulation is started here, so the final checks see the PLAN view that startup leaves.
    app.MakePlan("Bravo", 12);
    app.Run<PlanListDialog>(cmd::kDeletePlan, [&](PlanListDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Delete a plan"));
      if (tapped.isEmpty())
        d.reject();
      else
        Tap(d.List(), tapped);
    });
    QCOMPARE(app.title, QString("Delete a plan"));
    QStringList plans;
    for (const auto& n : ListPlanNames(app.session.store)) plans << QString::fromStdString(n);
    QCOMPARE(plans, left);
    QStringList texts;
    // Each message is turned into "caption: text", or just the text when there is no caption, to
    // compare with the row's list.
    for (const auto& m : app.messages.shown) texts << QString::fromStdString((m.caption.empty() ? "" : m.caption + ": ") + m.text);
    QCOMPARE(texts, shown);
    // In all three rows Plan1 stays current, the view stays PLAN and the title stays the same.
    QCOMPARE(app.session.settings.cuPlanName, std::string("Plan1"));
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
  }

  // Writes each dialog's picture to $GLIDEX_DIALOG_SHOTS when set, to look at.
  void dialogsFitTheWindow() {
    App app;
    // A long name tests whether the list keeps inside the dialog.
    app.MakePlan("A rather long plan name", 12);
    const QByteArray folder = qgetenv("GLIDEX_DIALOG_SHOTS");
    auto check = [&](QDialog& d, const char* file) {
      // The dialog must be no wider than 240 pixels.
      QVERIFY(d.width() <= 240);
      for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        // Each visible child's rectangle is mapped into dialog coordinates. It must lie wholly
        // inside the dialog, and a failure names the child's class.
        const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
        QVERIFY2(d.rect().contains(r), qPrintable(w->metaObject()->className()));
      }
      // A picture is written only when the environment variable is set. Otherwise the checks run
      // alone.
      if (!folder.isEmpty()) d.grab().save(QString(folder) + "/" + file);
    };
    app.Run<NewPlanDialog>(cmd::kNewPlan, [&](NewPlanDialog& d) {
      // Twenty-three letters, the longest name the edit accepts, to test the widest text the field
      // can hold.
      QTest::keyClicks(d.NameEdit(), "ABCDEFGHIJKLMNOPQRSTUVW");
      check(d, "new_plan.png");
      d.reject();
    });
    app.Run<PlanListDialog>(cmd::kDeletePlan, [&](PlanListDialog& d) {
      check(d, "delete_plan.png");
      d.reject();
    });
  }
};

QTEST_MAIN(PlanDialogsTest)
#include "plan_dialogs_test.moc"
