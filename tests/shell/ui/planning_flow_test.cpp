// A whole plan made in the window the way a pilot makes it: three sectors
// through "New sector" with the search boxes typed into, the middle one
// edited, one inserted, the plan reversed; then the PLAN view's flight log
// and totals checked against figures worked out here from the rhumb-line
// legs, the wind triangle and the aircraft's book figures.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "navmath/course.h"
#include "planning/flight_log.h"
#include "planning/navdb_files.h"
#include "planning/plan_edit.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/ui/main_window.h"
#include "shell/ui/sector_dialogs.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "store/wind_table.h"
#include "support/test_support.h"
#include "shell/ui/dialog_testing.h"

using namespace glidex;
using test::OnModal;
using test::TestWaypoint;

namespace {

const Waypoint kAlpha = TestWaypoint("ALPHA", "EGAA", 52.0, -1.0);
const Waypoint kBravo = TestWaypoint("BRAVO", "EGBB", 52.5, 0.0);
const Waypoint kCharlie = TestWaypoint("CHARLIE", "EGCC", 53.0, 1.0);
const Waypoint kDelta = TestWaypoint("DELTA", "EGDD", 52.0, 1.0);
const Waypoint kEcho = TestWaypoint("ECHO", "EGEE", 52.5, -1.0);

// The wind table: altitude, direction, speed, temperature.
const std::vector<WindRow> kWinds = {{0, 240, 10, 15}, {4000, 260, 20, 7}, {8000, 280, 30, -1}};

// Fills the Sector dialog: the phase (its book speed and consumption come
// with it), the altitude typed key by key (the wind follows from the table)
// and a variation of 3 degrees west.
void FillSector(SectorDialog* s, int16_t phase, const char* altitude) {
  s->Phase(phase)->click();
  s->Altitude()->clear();
  QTest::keyClicks(s->Altitude(), altitude);
  s->MagVar()->setText("3");
  if (s->Side()->text() != "W") s->Side()->click();
  QCOMPARE(s->Side()->text(), QString("W"));
}

// One leg as the plan passes fly it, worked out from first principles.
struct Expected {
  const Waypoint* from;
  const Waypoint* to;
  int16_t phase;
  int tas;
  double consumption;  // US gallons an hour
  int windDir, windSpeed;
  double track = 0, distance = 0, magHeading = 0, minutes = 0, fuel = 0;
  int groundSpeed = 0;

  void Solve() {
    const CourseAndDistance leg = CourseDistance(from->lat, from->lon, to->lat, to->lon);
    track = leg.course, distance = leg.distance;
    // The wind triangle: the crosswind sets the correction angle, the
    // headwind takes from the airspeed along the track.
    const double a = (windDir - track) * std::numbers::pi / 180;
    const double wca = std::asin(windSpeed * std::sin(a) / tas);
    magHeading = std::fmod(track + wca * 180 / std::numbers::pi + 3 + 360, 360);  // 3 W added
    const double gs = tas * std::cos(wca) - windSpeed * std::cos(a);
    groundSpeed = static_cast<int>(std::lround(gs));  // the passes round to the knot
    minutes = distance / groundSpeed * 60;
    fuel = minutes / 60 * consumption;
  }
  std::string Line() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%03d  %03.0f  %03.0f  %03d  %05.1f   %03.0f   %03.0f", tas, track, magHeading,
                  groundSpeed, distance, minutes, fuel);
    return buf;
  }
};

}  // namespace

class PlanningFlowTest : public QObject {
  Q_OBJECT

  struct App {
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      session.settings.acReg = "G-CESS";  // C172 book: climb 76 kt 15.0, cruise 114 kt 8.5, descent 107 kt 7.5
      EnsurePlanNamed(session, messages);
      session.settings.navDatabaseName = "Test";
      QVERIFY(CreateNavDatabase(session.root, messages, "Test"));
      {
        MountedNavDb nav(session.root, messages, "Test", kWaypointNameProp);
        QVERIFY(nav.Valid());
        for (const Waypoint& w : {kAlpha, kBravo, kCharlie, kDelta, kEcho}) WriteWaypoint(nav.Db(), messages, 0, w);
      }
      Database table = OpenStoreDatabase(session.store, messages, kWindTableName, kWindAltitudeProp, nullptr);
      Oid oid;
      while ((oid = table.Seek(SeekFrom::kStart, 0)) != 0) table.Delete(oid);
      for (const WindRow& r : kWinds) AddWindRow(table, messages, r);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      window->show();
      messages.Clear();
    }
    ~App() { window->Producers().StopProducer(); }

    std::vector<PlanSector> Sectors() {
      std::vector<PlanSector> out;
      ReadPlanSectors(session.store, messages, session.settings.cuPlanName, &out);
      return out;
    }
    void Run(CommandId c) { window->Commands().Command(c); }

    // "New sector" to `to` (from `from` first when the plan is empty), each
    // point found by typing the first letters of its name.
    void NewSector(const Waypoint* from, const Waypoint& to, int16_t phase, const char* altitude) {
      OnModal<NewSectorDialog>([=](NewSectorDialog* d) {
        auto choose = [d](const Waypoint& w) {
          QTest::keyClicks(d->NameBox()->lineEdit(), QString(w.name.c_str()).left(2).toLower());
          QCOMPARE(d->NameBox()->count(), 1);
          emit d->NameBox()->activated(0);
          QCOMPARE(d->IdentBox()->currentText().toStdString(), w.ident);
        };
        QCOMPARE(d->FirstSectorMode(), from != nullptr);
        if (from) {
          choose(*from);
          d->Ok()->click();  // the departure fixed; the dialog stays for the end
          QVERIFY(!d->FirstSectorMode());
        }
        choose(to);
        OnModal<SectorDialog>([=](SectorDialog* s) {
          FillSector(s, phase, altitude);
          s->Ok()->click();
        });
        d->Ok()->click();
      });
      Run(cmd::kNewSector);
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

 private slots:
  void buildEditInsertAndReverseAPlan() {
    App app;
    // 1. Three sectors: ALPHA - BRAVO climbing, BRAVO - CHARLIE cruising at
    //    8000 ft, CHARLIE - DELTA descending.
    app.NewSector(&kAlpha, kBravo, kClimb, "4000");
    app.NewSector(nullptr, kCharlie, kCruise, "8000");
    app.NewSector(nullptr, kDelta, kDescent, "4000");
    auto sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{3});
    QCOMPARE(sectors[1].windText, std::string("280/30"));  // the 8000 ft row
    QCOMPARE(sectors[2].tas, int16_t{107});
    QVERIFY(app.messages.shown.empty());

    // 2. The second sector edited: 6000 ft (the table gives the wind half
    //    way between its 4000 and 8000 ft rows), then the wind typed over.
    app.window->Commands().State().highlighted = 1;
    app.messages.answers = {true};
    OnModal<SectorDialog>([](SectorDialog* s) {
      QCOMPARE(s->Altitude()->text(), QString("8000"));
      s->Altitude()->clear();
      QTest::keyClicks(s->Altitude(), "6000");
      QCOMPARE(s->WindDir()->text(), QString("270"));
      QCOMPARE(s->WindSpeed()->text(), QString("25"));
      s->WindDir()->setText("300");
      s->WindSpeed()->setText("35");
      s->Ok()->click();
    });
    app.Run(cmd::kEditSector);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Edit highlighted sector?"});
    sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{3});
    QCOMPARE(sectors[1].altitudeText, std::string("6000"));
    QCOMPARE(sectors[1].windText, std::string("300/35"));
    {
      const CourseAndDistance leg = CourseDistance(kBravo.lat, kBravo.lon, kCharlie.lat, kCharlie.lon);
      const double a = (300 - leg.course) * std::numbers::pi / 180;
      const double wca = std::asin(35 * std::sin(a) / 114);
      const double gs = 114 * std::cos(wca) - 35 * std::cos(a);
      QVERIFY(std::fabs(sectors[1].legTime - leg.distance / gs * 60) < 1e-9);
      QVERIFY(std::fabs(sectors[1].magHeading - std::fmod(leg.course + wca * 180 / std::numbers::pi + 3 + 360, 360)) < 1e-9);
    }

    // 3. ECHO inserted after the first sector, at 8000 ft: BRAVO - ECHO, and
    //    the next sector re-chained to start at ECHO.
    app.window->Commands().State().highlighted = 0;
    app.messages.Clear();
    app.messages.answers = {true};
    OnModal<NewSectorDialog>([](NewSectorDialog* d) {
      QVERIFY(!d->FirstSectorMode());
      QCOMPARE(d->From()->text(), QString("BRAVO EGBB"));
      QTest::keyClicks(d->NameBox()->lineEdit(), "ec");
      emit d->NameBox()->activated(0);
      OnModal<SectorDialog>([](SectorDialog* s) {
        FillSector(s, kCruise, "8000");
        s->Ok()->click();
      });
      d->Ok()->click();
    });
    app.Run(cmd::kInsertSector);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Insert after highlighted sector?"});
    sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{4});
    QCOMPARE(sectors[1].toIdent, std::string("EGEE"));
    QCOMPARE(sectors[2].fromIdent, std::string("EGEE"));

    // 4. Reversed.
    app.messages.Clear();
    app.messages.answers = {true};
    app.Run(cmd::kReversePlan);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Reverse current plan?"});

    // 5. The reversed plan: each sector's ends swapped, climb and descent
    //    swapped, the book speed and consumption of its phase, and the wind
    //    the table gives at its altitude (a pass takes the table's wind over
    //    one typed in the Sector dialog).
    Expected legs[] = {
        {&kDelta, &kCharlie, kClimb, 76, 15.0, 260, 20},    // was CHARLIE - DELTA, 4000 ft
        {&kCharlie, &kEcho, kCruise, 114, 8.5, 270, 25},    // the edited one, 6000 ft
        {&kEcho, &kBravo, kCruise, 114, 8.5, 280, 30},      // the inserted one, 8000 ft
        {&kBravo, &kAlpha, kDescent, 107, 7.5, 260, 20},    // was ALPHA - BRAVO, 4000 ft
    };
    for (Expected& e : legs) e.Solve();

    // ECHO - BRAVO by hand: due east along 52.5 N for one degree of
    // longitude, 60 * cos 52.5 = 60 * 0.60876 = 36.53 nm on track 090.
    // Wind 280/30 is 190 degrees off the track: the crosswind
    // 30 * sin 190 = -5.21 kt gives a correction of asin(-5.21 / 114) =
    // -2.62 degrees, heading 087.4 true, 090.4 magnetic with 3 W. The
    // ground speed is 114 * cos 2.62 - 30 * cos 190 = 113.88 + 29.54 =
    // 143.4, flown as 143 kt: 36.53 / 143 * 60 = 15.33 min, and at 8.5
    // gal/hr 15.33 / 60 * 8.5 = 2.17 gal.
    QVERIFY(std::fabs(legs[2].track - 90) < 1e-6);
    QVERIFY(std::fabs(legs[2].distance - 36.53) < 0.01);
    QVERIFY(std::fabs(legs[2].magHeading - 90.38) < 0.01);
    QCOMPARE(legs[2].groundSpeed, 143);
    QVERIFY(std::fabs(legs[2].minutes - 15.33) < 0.01);
    QVERIFY(std::fabs(legs[2].fuel - 2.17) < 0.01);

    sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{4});
    double distance = 0, minutes = 0, fuel = 0;
    for (size_t i = 0; i < 4; ++i) {
      const Expected& e = legs[i];
      const PlanSector& s = sectors[i];
      const QByteArray at = QByteArray("sector ") + QByteArray::number(int(i + 1));
      QVERIFY2(s.fromIdent == e.from->ident && s.toIdent == e.to->ident, at);
      QVERIFY2(s.phase == e.phase, at);
      QVERIFY2(s.sectorNumber == int16_t(1 + 50 * i), at);
      QVERIFY2(s.tas == e.tas, at);
      QVERIFY2(s.windText == QString::asprintf("%03d/%02d", e.windDir, e.windSpeed).toStdString(), at);
      QVERIFY2(s.groundSpeed == e.groundSpeed, at + " ground speed " + QByteArray::number(s.groundSpeed));
      QVERIFY2(std::fabs(s.distance - e.distance) < 1e-9, at);
      QVERIFY2(std::fabs(s.magHeading - e.magHeading) < 1e-9, at + " heading " + QByteArray::number(s.magHeading));
      QVERIFY2(std::fabs(s.legTime - e.minutes) < 1e-9, at + " minutes " + QByteArray::number(s.legTime));
      QVERIFY2(std::fabs(s.legFuel - e.fuel) < 1e-9, at + " fuel " + QByteArray::number(s.legFuel));
      distance += e.distance, minutes += e.minutes, fuel += e.fuel;
    }

    // The PLAN view: its sector list, line for line, and its totals.
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QListWidget* list = app.window->SectorList();
    QCOMPARE(list->count(), 4);
    for (int i = 0; i < 4; ++i) QCOMPARE(list->item(i)->text().toStdString(), legs[i].Line());
    PlanContext ctx = app.session.PlanCtx(app.messages);
    FlightLog log;
    QVERIFY(BuildFlightLog(ctx, &log));
    QCOMPARE(log.unsolvedLegs, 0);
    QVERIFY(std::fabs(log.totalDistance - distance) < 1e-9);
    QVERIFY(std::fabs(log.totalMinutes - minutes) < 1e-9);
    QVERIFY(std::fabs(log.totalFuel - fuel) < 1e-9);
    char text[32];
    std::snprintf(text, sizeof text, "%1.1f nm", distance);
    QCOMPARE(TotalDistanceText(log.totalDistance), std::string(text));
    const long wholeMinutes = std::lround(minutes);
    std::snprintf(text, sizeof text, "%ld:%02ld", wholeMinutes / 60, wholeMinutes % 60);
    QCOMPARE(TotalTimeText(log.totalMinutes), std::string(text));
    std::snprintf(text, sizeof text, "%1.1f UsGall", fuel);
    QCOMPARE(TripFuelText(log.totalFuel, 5), std::string(text));
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
  }
};

QTEST_MAIN(PlanningFlowTest)
#include "planning_flow_test.moc"
