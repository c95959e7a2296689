// "New sector", "Insert a sector" and "Edit a Sector" through the real main
// window on the offscreen platform: the search boxes driven by typed keys,
// the "Sector" dialog's fields, and the stored sectors checked against
// figures worked out here.
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "navmath/course.h"
#include "navmath/magvar.h"
#include "planning/navdb_files.h"
#include "planning/new_sector.h"
#include "planning/plan_edit.h"
#include "platform/sqlite.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/ui/main_window.h"
#include "shell/ui/sector_dialogs.h"
#include "store/plan_sector.h"
#include "store/wind_table.h"
#include "store/db_access.h"
#include "support/test_support.h"
#include "shell/ui/dialog_testing.h"

using namespace glidex;
using test::ClickX;
using test::OnModal;
using test::TestWaypoint;

namespace {

const Waypoint kAlpha = TestWaypoint("ALPHA FIELD", "EGAA", 51.5, -1.0);
const Waypoint kAlpine = TestWaypoint("ALPINE", "EGAB", 52.0, -0.5);
const Waypoint kBravo = TestWaypoint("BRAVO", "EGBB", 52.5, 0.25);
const Waypoint kCharlie = TestWaypoint("CHARLIE", "EGCC", 53.0, -2.0);

}  // namespace

// Each slot builds its own App on a fresh temporary folder, so no test sees sectors, answers or
// messages left by another. Modal dialogs are driven by handlers installed with OnModal before the
// call that opens them. Values read inside a handler are copied out and checked after the command
// returns.
class SectorDialogsTest : public QObject {
  Q_OBJECT

  struct App {
    // The order matters: settings are loaded before acReg is set, the plan is named, and the
    // navigation database and wind table are filled before the window is built. That way the
    // window starts on the finished device.
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      session.settings.acReg = "G-CESS";
      EnsurePlanNamed(session, messages);
      MakeNavDb();
      // Each row is altitude, direction, speed and temperature, as the 3000 ft comment below reads
      // them. Three rows is the count below which the Sector dialog warns, as the short-table test
      // shows by deleting one.
      std::vector<WindRow> rows = {{0, 240, 10, 15}, {4000, 260, 20, 7}, {8000, 280, 30, -1}};
      Database table = OpenStoreDatabase(session.store, messages, kWindTableName, kWindAltitudeProp, nullptr);
      Oid oid;
      while ((oid = table.Seek(SeekFrom::kStart, 0)) != 0) table.Delete(oid);
      for (const WindRow& r : rows) AddWindRow(table, messages, r);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      window->show();
      // Cleared so each test's message checks see only what its own actions produced.
      messages.Clear();
    }
    // The destructor body runs before any member is destroyed, so the producer is stopped while
    // the window and the state it was handed still exist.
    ~App() { window->Producers().StopProducer(); }

    // Makes a database named "Test", selects it in the settings and writes the four waypoints the
    // search boxes look through.
    void MakeNavDb() {
      session.settings.navDatabaseName = "Test";
      QVERIFY(CreateNavDatabase(session.root, messages, "Test"));
      MountedNavDb nav(session.root, messages, "Test", kWaypointNameProp);
      QVERIFY(nav.Valid());
      for (const Waypoint& w : {kAlpha, kAlpine, kBravo, kCharlie}) WriteWaypoint(nav.Db(), messages, 0, w);
    }

    PlanContext Ctx() { return session.PlanCtx(messages); }
    // Reads the current plan's sectors from the store on each call, so a test compares what was
    // written rather than what a dialog showed.
    std::vector<PlanSector> Sectors() {
      std::vector<PlanSector> out;
      ReadPlanSectors(session.store, messages, session.settings.cuPlanName, &out);
      return out;
    }
    // Appends a cruise sector to `to` at 114 kt in calm air.
    void Append(const Waypoint& from, const Waypoint& to) {
      // Builds a sector the way the New sector dialog would, without the dialog.
      PlanContext ctx = Ctx();
      SectorSlot slot;
      QVERIFY(SlotForAppend(ctx, &slot) == SlotResult::Ok);
      // The from point is filled only when the plan is empty. Otherwise the slot already starts at
      // the last sector's end, so `from` is ignored after the first sector.
      if (slot.first) slot.fromName = from.name, slot.fromIdent = from.ident, slot.fromLat = from.lat, slot.fromLon = from.lon;
      NewSectorEntries e;
      e.toName = to.name, e.toIdent = to.ident, e.toLat = to.lat, e.toLon = to.lon;
      // A magVar of -4 is east: the edit test sees it shown as "4" with "E".
      e.tas = 114, e.consumption = 8.5, e.magVar = -4, e.altitudeText = "2000";
      PlanSector s;
      ComputeNewSector(slot, e, &s);
      QVERIFY(AddNewSector(ctx, s) != 0);
    }
    // Sends the command through the window's command object, the same path the New, Insert and
    // Edit sector tests take.
    void Run(CommandId c) { window->Commands().Command(c); }

    test::TempDir tmp;
    test::RecordingMessages messages;
    DeviceSession session;
    SharedFix fix;
    NavProgress progress;
    SystemClock clock;
    DirectToState directTo;
    std::unique_ptr<MainWindow> window;
  };

  // Today's UTC date is passed so the expected figure uses the same day as the dialog's proposal.
  // Callers round it before comparing, as the dialog shows whole degrees.
  static double TodaysVariation(const Waypoint& at) {
    const QDate today = QDateTime::currentDateTimeUtc().date();
    return MagVarDegreesWest(at.lat, at.lon, today.year(), today.month(), today.day());
  }

 private slots:
  // On a screen every key goes to the open list, if there is one, else to
  // the focused box. The word typed must still reach the box while the list
  // follows it, the list must show its rows whole, and a row picked with the
  // keys chooses the waypoint.
  void typingGoesOnIntoTheBoxWhileTheListIsOpen() {
    // Closed with X at the end, so the test also shows that picking from the list stores nothing.
    App app;
    OnModal<NewSectorDialog>([&](NewSectorDialog* d) {
      QLineEdit* box = d->NameBox()->lineEdit();
      box->setFocus();
      // Each key goes to the open popup when there is one, else to the box. After "al" the list
      // opens, so "p" and "h" reach the box only through the list.
      for (const char key : std::string("alph")) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : box, key);
      }
      // The typed letters come back upper case.
      QCOMPARE(box->text(), QString("ALPH"));
      auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
      QVERIFY(list && list->isVisible());
      // "ALPH" matches ALPHA FIELD only, not ALPINE.
      QCOMPARE(list->model()->rowCount(), 1);
      // The list must be at least as wide as its widest row, so no name is cut.
      QVERIFY(list->width() >= list->sizeHintForColumn(0));
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Return);
      QCOMPARE(d->IdentBox()->currentText(), QString("EGAA"));
      // Latitude 51.5 is shown as 51 degrees; the minutes land in a separate field.
      QCOMPARE(d->LatDegrees()->text(), QString("51"));
      ClickX(d);
    });
    app.Run(cmd::kNewSector);
    QVERIFY(app.Sectors().empty());
  }

  // Walks both modes of the New sector dialog. First it fixes the departure, then the end point,
  // which opens the Sector dialog for the leg's figures.
  void newSectorOnAnEmptyPlanFixesTheDepartureThenWritesSectorOne() {
    App app;
    QString shownVar, shownSide;
    OnModal<NewSectorDialog>([&](NewSectorDialog* d) {
      QCOMPARE(app.window->TitleText(), QString("New sector"));
      QVERIFY(d->FirstSectorMode());
      QCOMPARE(d->Group()->title(), QString("Depart"));
      QVERIFY(!d->From()->isVisible() && !d->Track()->isVisible() && !d->Distance()->isVisible());
      d->Ok()->click();  // nothing chosen yet: nothing happens
      QVERIFY(d->isVisible() && d->FirstSectorMode());

      // One character searches nothing; the second starts the search.
      QTest::keyClicks(d->NameBox()->lineEdit(), "a");
      // After one character the name box has no rows.
      QCOMPARE(d->NameBox()->count(), 0);
      QTest::keyClicks(d->NameBox()->lineEdit(), "lp");
      QCOMPARE(d->NameBox()->lineEdit()->text(), QString("ALP"));
      // "ALP" matches both ALPHA FIELD and ALPINE, with ALPINE second.
      QCOMPARE(d->NameBox()->count(), 2);
      QCOMPARE(d->NameBox()->itemText(1), QString("ALPINE"));
      QTest::keyClick(d->NameBox()->lineEdit(), Qt::Key_H);
      QCOMPARE(d->NameBox()->count(), 1);
      // Emitting activated stands in for picking the first row.
      emit d->NameBox()->activated(0);
      QCOMPARE(d->IdentBox()->currentText(), QString("EGAA"));
      QCOMPARE(d->LatDegrees()->text(), QString("51"));
      // Latitude 51.5 is 51 degrees and 0.5 x 60 = 30.000 minutes, north.
      QCOMPARE(d->LatMinutes()->text(), QString("30.000"));
      QCOMPARE(d->LatSide()->text(), QString("N"));
      // Longitude -1.0 is shown as three digits, "001", with W for the negative sign.
      QCOMPARE(d->LonDegrees()->text(), QString("001"));
      QCOMPARE(d->LonSide()->text(), QString("W"));

      d->Ok()->click();  // the departure: the dialog stays for the end point
      QVERIFY(d->isVisible() && !d->FirstSectorMode());
      QCOMPARE(d->Group()->title(), QString("To"));
      QCOMPARE(d->From()->text(), QString("ALPHA FIELD EGAA"));
      QVERIFY(d->From()->isVisible() && d->Track()->isVisible());
      // After the departure the point fields are cleared for the To point.
      QVERIFY(d->NameBox()->currentText().isEmpty() && d->LatDegrees()->text().isEmpty());

      QTest::keyClicks(d->IdentBox()->lineEdit(), "egb");
      // "egb" matches only EGBB among the idents.
      QCOMPARE(d->IdentBox()->count(), 1);
      emit d->IdentBox()->activated(0);
      QCOMPARE(d->NameBox()->currentText(), QString("BRAVO"));
      const CourseAndDistance leg = CourseDistance(kAlpha.lat, kAlpha.lon, kBravo.lat, kBravo.lon);
      // The expected track and distance come from the same CourseDistance call and the same text
      // functions, so only the wiring is tested.
      QCOMPARE(d->Track()->text().toStdString(), NewSectorTrackText(leg.course));
      QCOMPARE(d->Distance()->text().toStdString(), NewSectorDistanceText(leg.distance));

      // Installed before the To point's Ok, because that click opens the Sector dialog.
      OnModal<SectorDialog>([&](SectorDialog* s) {
        QCOMPARE(s->ConsumptionLabelWidget()->text(), QString("Cons. (Usgal/hr)"));
        QVERIFY(s->Phase(kCruise)->isChecked());
        // Cruise defaults of 114 kt and 8.5 per hour; the phase test shows the same pair for
        // cruise.
        QCOMPARE(s->Tas()->text(), QString("114"));
        QCOMPARE(s->Consumption()->text(), QString("8.5"));
        QVERIFY(!s->Average()->isVisible());
        // Copied out and compared after the dialogs close, against today's variation worked out
        // below.
        shownVar = s->MagVar()->text();
        shownSide = s->Side()->text();
        // Nil wind makes the leg calm, so ground speed equals TAS and the wind text reads
        // "000/00".
        s->NilWind()->click();
        s->Ok()->click();
      });
      d->Ok()->click();
    });
    app.Run(cmd::kNewSector);

    // Once the dialog is done, the title strip is back to "Vyra" and the view is the plan.
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    const VariationShown expectVar = ShowVariation(std::round(TodaysVariation(kAlpha)));
    QCOMPARE(shownVar, QString::number(expectVar.magnitude));
    QCOMPARE(shownSide.toStdString(), expectVar.side);

    const auto sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{1});
    const PlanSector& s = sectors[0];
    const CourseAndDistance leg = CourseDistance(kAlpha.lat, kAlpha.lon, kBravo.lat, kBravo.lon);
    // East is stored negative, the same sign Append's -4 uses.
    const double magVar = expectVar.side == "E" ? -expectVar.magnitude : expectVar.magnitude;
    // Leg time is in minutes: for example, 57 nm at 114 kt is 57 / 114 x 60 = 30 minutes.
    const double time = leg.distance / 114 * 60;
    QCOMPARE(s.sectorNumber, int16_t{1});
    QCOMPARE(s.fromIdent, std::string("EGAA"));
    QCOMPARE(s.toIdent, std::string("EGBB"));
    QCOMPARE(s.windText, std::string("000/00"));
    QCOMPARE(s.tas, int16_t{114});
    QCOMPARE(s.groundSpeed, int16_t{114});
    QCOMPARE(s.magVar, magVar);
    QVERIFY(std::fabs(s.legTime - time) < 1e-9);
    // Fuel is the hours flown times consumption: 30 minutes at 8.5 per hour is 4.25.
    QVERIFY(std::fabs(s.legFuel - time * 8.5 / 60) < 1e-9);
    // In calm air the heading is the course plus west variation. Adding 360 before fmod keeps the
    // result in 0 to 360 when east variation would take it below 0.
    QVERIFY(std::fabs(s.magHeading - std::fmod(leg.course + magVar + 360, 360)) < 1e-9);
    QCOMPARE(app.window->SectorList()->count() > 0, true);
  }

  // With WMM-2025 chosen in the preferences the proposed variation is the
  // current model's (at ALPHA today about 1° E, where WMM-2000 says 0).
  void newSectorProposesTheChosenModelsVariation() {
    App app;
    // Set on the session before the command runs, so the dialog reads the chosen model when it
    // opens.
    app.session.settings.magModel = MagModel::kWmm2025;
    QString shownVar, shownSide;
    OnModal<NewSectorDialog>([&](NewSectorDialog* d) {
      // Departure chosen by ident, then Ok moves the dialog to its To point.
      QTest::keyClicks(d->IdentBox()->lineEdit(), "egaa");
      emit d->IdentBox()->activated(0);
      d->Ok()->click();
      QTest::keyClicks(d->IdentBox()->lineEdit(), "egb");
      emit d->IdentBox()->activated(0);
      OnModal<SectorDialog>([&](SectorDialog* s) {
        shownVar = s->MagVar()->text();
        shownSide = s->Side()->text();
        s->Ok()->click();
      });
      d->Ok()->click();
    });
    app.Run(cmd::kNewSector);
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // The expected value passes the model explicitly, unlike TodaysVariation.
    const VariationShown expected = ShowVariation(std::round(MagVarDegreesWest(
        MagModel::kWmm2025, kAlpha.lat, kAlpha.lon, today.year(), today.month(), today.day())));
    QCOMPARE(shownVar, QString::number(expected.magnitude));
    QCOMPARE(shownSide.toStdString(), expected.side);
    QCOMPARE(app.Sectors().size(), size_t{1});
  }

  void cancelInEitherDialogChangesNothing() {
    App app;
    app.Append(kAlpha, kBravo);
    const auto before = app.Sectors();
    // X before anything is chosen.
    OnModal<NewSectorDialog>([](NewSectorDialog* d) { ClickX(d); });
    app.Run(cmd::kNewSector);
    OnModal<NewSectorDialog>([](NewSectorDialog* d) {
      // "ch" matches only CHARLIE, which becomes the To point after the existing sector.
      QTest::keyClicks(d->NameBox()->lineEdit(), "ch");
      emit d->NameBox()->activated(0);
      // The Sector dialog opened by the next Ok is closed with X, so no sector is written.
      OnModal<SectorDialog>([](SectorDialog* s) { ClickX(s); });
      d->Ok()->click();
    });
    app.Run(cmd::kNewSector);
    // One yes is queued for the question asked before the edit dialog opens.
    app.messages.answers = {true};
    OnModal<SectorDialog>([](SectorDialog* s) {
      // The TAS change is typed and then discarded by X.
      s->Tas()->setText("50");
      ClickX(s);
    });
    app.Run(cmd::kEditSector);
    app.messages.answers = {false};  // "Edit highlighted sector?" No: no dialog
    app.Run(cmd::kEditSector);
    const auto after = app.Sectors();
    QCOMPARE(after.size(), before.size());
    // TAS and leg time are compared because an edit would have rewritten both.
    QCOMPARE(after[0].tas, before[0].tas);
    QCOMPARE(after[0].legTime, before[0].legTime);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
  }

  void sectorDialogFollowsPhaseAltitudeNilWindAndSide() {
    App app;
    SectorDialogValues initial;
    initial.tas = 114, initial.consumption = 8.5, initial.magVar = -3.6;
    // Built directly on the store rather than through the window, so its fields can be driven one
    // by one.
    SectorDialog s(app.session.store, app.messages, "G-CESS", initial);
    s.show();
    // A value of -3.6 rounds to 4, and its negative sign shows as E.
    QCOMPARE(s.MagVar()->text(), QString("4"));
    QCOMPARE(s.Side()->text(), QString("E"));
    // Cruise comes last, so the loop also shows the average field hiding again on the way back
    // from the other phases.
    struct Phase { int16_t phase; const char* tas; const char* cons; bool average; };
    for (Phase p : {Phase{kClimb, "76", "15.0", true}, Phase{kDescent, "107", "7.5", true},
                    Phase{kCruise, "114", "8.5", false}}) {
      s.Phase(p.phase)->click();
      QCOMPARE(s.Tas()->text(), QString(p.tas));
      QCOMPARE(s.Consumption()->text(), QString(p.cons));
      QCOMPARE(s.Average()->isVisible(), p.average);
    }
    // The wind follows the altitude as it is typed: 3000 ft lies 3/4 of the
    // way from the 0 ft row (240/10, 15) to the 4000 ft row (260/20, 7).
    QTest::keyClicks(s.Altitude(), "3000");
    WindAtAltitude w;
    // The table's own interpolation is read, so the dialog's fields are checked against the same
    // figures.
    QVERIFY(WindAt(app.session.store, app.messages, 3000, &w));
    QCOMPARE(s.WindDir()->text(), QString::number(w.windDir));
    QCOMPARE(s.WindSpeed()->text(), QString::number(w.windSpeed));
    QCOMPARE(s.Temperature()->text(), QString::number(static_cast<int>(w.temperature)));
    // 240 + 3/4 x (260 - 240) = 255.
    QCOMPARE(w.windDir, 255);
    s.NilWind()->click();
    // Direction, speed and temperature each read "0".
    QCOMPARE(s.WindDir()->text() + s.WindSpeed()->text() + s.Temperature()->text(), QString("000"));
    QVERIFY(!s.WindUnknown());
    // Each click flips the side, W then back to E.
    s.Side()->click();
    QCOMPARE(s.Side()->text(), QString("W"));
    s.Side()->click();
    QCOMPARE(s.Side()->text(), QString("E"));
  }

  void aShortWindTableWarnsOnceAndLeavesTheWindToTheTableUnlessTyped() {
    App app;
    Database table = OpenStoreDatabase(app.session.store, app.messages, kWindTableName, kWindAltitudeProp, nullptr);
    // Removes the first record from the start, leaving two rows.
    table.Delete(table.Seek(SeekFrom::kStart, 0));
    app.messages.Clear();
    SectorDialog s(app.session.store, app.messages, "G-CESS", SectorDialogValues{});
    QTest::keyClicks(s.Altitude(), "2500");
    // Four keystrokes change the altitude four times, yet only one warning is shown.
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Wind table has less than 3 records!"});
    QVERIFY(s.WindUnknown());
    // Typing a wind direction by hand clears the unknown state.
    QTest::keyClicks(s.WindDir(), "5");
    QVERIFY(!s.WindUnknown());
  }

  void sectorDialogRefusesBadEntriesNamingTheField() {
    App app;
    struct Entry { const char* tas; const char* windDir; const char* windSpeed; const char* refused; };
    const Entry cases[] = {
        {"114", "400", "10", "Wind direction"},
        {"inf", "270", "10", "True airspeed (kt)"},
        {"114", "270", "-1", "Wind speed (kt)"},
        {"abc", "270", "10", nullptr},  // not a number: read as 0
    };
    for (const Entry& c : cases) {
      SectorDialog s(app.session.store, app.messages, "G-CESS", SectorDialogValues{});
      s.Tas()->setText(c.tas);
      s.WindDir()->setText(c.windDir);
      s.WindSpeed()->setText(c.windSpeed);
      // Cleared after the fields are set, so only messages from Ok are counted.
      app.messages.Clear();
      s.Ok()->click();
      if (!c.refused) {
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QCOMPARE(s.Values().tas, int16_t{0});
        continue;
      }
      QVERIFY2(s.result() != QDialog::Accepted, c.refused);
      QCOMPARE(app.messages.shown.size(), size_t{1});
      // The refusal must name the field; the failure text shows the message actually given.
      QVERIFY2(app.messages.shown[0].text.find(c.refused) != std::string::npos, app.messages.shown[0].text.c_str());
    }
  }

  void editRewritesTheHighlightedSectorWithItsOwnLegFormula() {
    App app;
    app.Append(kAlpha, kBravo);
    app.Append(kBravo, kCharlie);
    // Highlighted is a 0-based index, so 1 is the second sector, BRAVO to CHARLIE.
    app.window->Commands().State().highlighted = 1;
    app.messages.answers = {true};
    OnModal<SectorDialog>([](SectorDialog* s) {
      QCOMPARE(s->Tas()->text(), QString("114"));
      // The stored -4 comes back as 4 east.
      QCOMPARE(s->MagVar()->text(), QString("4"));
      QCOMPARE(s->Side()->text(), QString("E"));
      QVERIFY(s->Phase(kCruise)->isChecked());
      s->Phase(kClimb)->click();
      s->Tas()->setText("97");
      s->WindDir()->setText("300");
      s->WindSpeed()->setText("23");
      s->Consumption()->setText("9.5");
      // The side is switched to west, so the variation is stored as +4.
      s->Side()->click();  // west
      s->Ok()->click();
    });
    app.Run(cmd::kEditSector);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Edit highlighted sector?"});
    const auto sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{2});
    const PlanSector& s = sectors[1];
    const CourseAndDistance leg = CourseDistance(kBravo.lat, kBravo.lon, kCharlie.lat, kCharlie.lon);
    double heading = 0, gs = 0;
    // The expected heading and ground speed come from the same wind triangle for TAS 97, the leg's
    // course and wind 300/23.
    WindTriangle(97, leg.course, 300, 23, &heading, &gs);
    const double time = leg.distance / gs * 60;
    // Appended sectors are numbered 1 and 51; the insert test places 26 between them.
    QCOMPARE(s.sectorNumber, int16_t{51});
    QCOMPARE(s.toIdent, std::string("EGCC"));
    QCOMPARE(s.tas, int16_t{97});
    QCOMPARE(s.phase, int16_t{kClimb});
    QCOMPARE(s.magVar, 4.0);
    QCOMPARE(s.windText, std::string("300/23"));
    // The stored ground speed is rounded half up: a speed of 92.5 becomes 93.
    QCOMPARE(s.groundSpeed, static_cast<int16_t>(std::trunc(gs + 0.5)));
    QVERIFY(std::fabs(s.legTime - time) < 1e-9);
    QVERIFY(std::fabs(s.legFuel - time * 9.5 / 60) < 1e-9);
    // West variation adds to the true heading; fmod keeps it below 360.
    QVERIFY(std::fabs(s.magHeading - std::fmod(heading + 4, 360)) < 1e-9);
    QVERIFY(app.Sectors()[0].tas == 114);  // the other sector untouched
  }

  void insertGoesAfterTheHighlightedSectorOrPointsToNewSector() {
    App app;
    app.Append(kAlpha, kBravo);
    app.Append(kBravo, kCharlie);
    app.window->Commands().State().highlighted = 1;  // the last: refused
    app.messages.answers = {true};
    // One yes answers the first question; the second message refuses because the last sector is
    // highlighted.
    app.Run(cmd::kInsertSector);
    QCOMPARE(app.messages.Texts(),
             (std::vector<std::string>{"Insert after highlighted sector?", "Use 'New Sector'"}));
    QCOMPARE(app.Sectors().size(), size_t{2});
    QVERIFY(!app.window->Commands().State().insertMode);

    // With the first sector highlighted, the insert starts at its end, BRAVO.
    app.window->Commands().State().highlighted = 0;
    app.messages.answers = {true};
    OnModal<NewSectorDialog>([](NewSectorDialog* d) {
      QVERIFY(!d->FirstSectorMode());
      QCOMPARE(d->From()->text(), QString("BRAVO EGBB"));
      // "alpi" matches only ALPINE.
      QTest::keyClicks(d->NameBox()->lineEdit(), "alpi");
      emit d->NameBox()->activated(0);
      OnModal<SectorDialog>([](SectorDialog* s) { s->Ok()->click(); });
      d->Ok()->click();
    });
    app.Run(cmd::kInsertSector);
    const auto sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{3});
    // The new sector sits between 1 and 51: (1 + 51) / 2 = 26.
    QCOMPARE(sectors[1].sectorNumber, int16_t{26});
    QCOMPARE(sectors[1].fromIdent, std::string("EGBB"));
    QCOMPARE(sectors[1].toIdent, std::string("EGAB"));
    // The plan is chained again: the next sector now starts at the new point.
    QCOMPARE(sectors[2].fromIdent, std::string("EGAB"));
    const CourseAndDistance leg = CourseDistance(kAlpine.lat, kAlpine.lon, kCharlie.lat, kCharlie.lon);
    // The following sector's distance is recomputed from ALPINE to CHARLIE.
    QVERIFY(std::fabs(sectors[2].distance - leg.distance) < 1e-9);
    QVERIFY(!app.window->Commands().State().insertMode);
  }

  // Every control lies inside the 240-pixel dialog; GLIDEX_SHOT_DIR keeps
  // pictures of both dialogs for a look.
  void dialogsFitTheWindow() {
    App app;
    SectorSlot slot;
    // A slot that is not the first, so the From and Track rows are laid out too.
    slot.first = false;
    slot.fromName = "ALPHA FIELD", slot.fromIdent = "EGAA";
    NewSectorDialog n(app.session, app.messages, slot);
    SectorDialogValues v;
    // Climb shows the average field, so the fullest layout is checked.
    v.phase = kClimb;
    SectorDialog s(app.session.store, app.messages, "G-CESS", v);
    for (QDialog* d : {static_cast<QDialog*>(&n), static_cast<QDialog*>(&s)}) {
      d->show();
      // Lets the layouts settle before positions are read.
      QApplication::processEvents();
      for (QWidget* w : d->findChildren<QWidget*>()) {
        // Hidden widgets and separate windows such as popups are skipped.
        if (!w->isVisible() || w->isWindow()) continue;
        // Each widget's rectangle is mapped into the dialog's own coordinates before the
        // containment test.
        const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        QVERIFY2(d->rect().contains(r), qPrintable(d->windowTitle() + ": " + w->metaObject()->className() + " " +
                                                   w->objectName()));
      }
      // The file name carries the title with spaces replaced and the scale factor, so runs at
      // different scales keep separate pictures.
      if (qEnvironmentVariableIsSet("GLIDEX_SHOT_DIR"))
        d->grab().save(qEnvironmentVariable("GLIDEX_SHOT_DIR") + "/" + d->windowTitle().replace(' ', '_') + "_" +
                       qEnvironmentVariable("QT_SCALE_FACTOR", "1") + ".png");
    }
  }
};

// Builds the application and runs each private slot in turn. The moc include supplies the
// meta-object for a Q_OBJECT class declared in this file.
QTEST_MAIN(SectorDialogsTest)
#include "sector_dialogs_test.moc"
