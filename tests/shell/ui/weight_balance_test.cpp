// "Wt. Bal" through the real main window on the offscreen platform: Enter
// weights with its rows, Enter weight and its refusals, the single fuel
// station taking the fuel plan's total, Multi fuel tanks and its refusals,
// and the Weight & balance results. One aircraft with two seats, baggage and
// two tanks is loaded end to end and every figure checked against values
// worked out by hand here.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/direct_to.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/envelope_dialogs.h"
#include "shell/ui/envelope_graph_widget.h"
#include "shell/ui/loading_dialogs.h"
#include "shell/ui/main_window.h"
#include "store/db_access.h"
#include "support/test_support.h"
#include "shell/ui/dialog_look.h"
#include "shell/ui/dialog_testing.h"

using namespace glidex;
using test::ClickX;
using test::OnModal;

namespace {

// G-LOAD: pounds and inches, US gallons of Avgas (6.03 lb each), 1.5 gallons
// of start and taxi fuel; MTOW 2400, MLW 2300; graph arm 35 to 50 (10
// pixels an inch), weight 1500 to 2400 (9 lb a pixel).
struct Station {
  const char* name;
  int16_t type;
  double arm;
  int32_t weight;
};
const Station kStations[] = {
    {"APS", 1, 39.1, 1467},       {"LEFT TANK", 2, 48.3, 0}, {"RIGHT TANK", 2, 48.7, 0},
    {"FRONT SEAT", 3, 37.3, 0},   {"REAR SEAT", 3, 73.6, 0}, {"BAGGAGE", 4, 95.2, 0},
};

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QString Row(const char* weight, const char* name) { return QString(weight).leftJustified(24, ' ') + name; }

void ClickRow(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  QVERIFY(item != nullptr);
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QImage Render(QWidget& w) {
  QImage image(w.size(), QImage::Format_RGB32);
  w.render(&image);
  return image;
}

}  // namespace

class WeightBalanceTest : public QObject {
  Q_OBJECT

  // The real window on a fresh device with G-LOAD made active.
  struct App {
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      AddLoadAircraft();
      session.settings.acReg = "G-LOAD";
      QVERIFY(ReadActiveAircraftBasics(session.store, messages, "G-LOAD", &session.active));
      session.fuelPlan = {12.5, 50};
      EnsurePlanNamed(session, messages);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      window->show();
      messages.Clear();
    }
    ~App() { window->Producers().StopProducer(); }

    void AddLoadAircraft() {
      AircraftRecord a;
      a.registration = "G-LOAD";
      a.type = "TEST";
      a.wbUnits = 1;
      a.fuelUnits = 5;
      a.fuelType = 1;
      a.taxiFuel = 1.5;
      a.maxTakeoffWeight = 2400;
      a.maxLandingWeight = 2300;
      a.maxRampWeight = 2407;
      a.graphArmMin = 35;
      a.graphArmMax = 50;
      a.graphWeightMin = 1500;
      a.graphWeightMax = 2400;
      Database aircraft = OpenStoreDatabase(session.store, messages, "Aircraft", kAircraftRegProp, nullptr);
      QVERIFY(WriteAircraft(aircraft, messages, a) != 0);
      Database stations = OpenStoreDatabase(session.store, messages, "Stations", kStationTypeProp, nullptr);
      for (const Station& s : kStations)
        QVERIFY(WriteStation(stations, messages, {"G-LOAD", s.name, s.type, s.arm, s.weight}) != 0);
      Database points = OpenEnvelopeDatabase(session.store, messages, nullptr);
      int16_t n = 200;
      for (auto [arm, weight] : std::vector<std::pair<double, int32_t>>{
               {36, 1500}, {36, 1950}, {40, 2400}, {48, 2400}, {48, 1500}, {36, 1500}})
        QVERIFY(WriteEnvelopePoint(points, messages, {"G-LOAD", arm, weight, n++}) != 0);
    }

    int32_t StoredWeight(const char* name) {
      for (auto& e : ReadAircraftStations(session.store, messages, session.settings.acReg))
        if (e.station.name == name) return e.station.weight;
      return -1;
    }

    // Chooses "Wt. Bal" with `use` run on Enter weights; returns what the
    // title strip read while it was open.
    QString RunWtBal(const std::function<void(EnterWeightsDialog*)>& use) {
      QString title;
      bool driven = false;
      OnModal<EnterWeightsDialog>([&](EnterWeightsDialog* d) {
        driven = true;
        title = window->TitleText();
        use(d);
        if (d->isVisible()) d->reject();  // never leave the test waiting
      });
      window->Commands().State().view = View::kMap;
      window->Action(cmd::kWtBal)->trigger();
      [&] { QVERIFY(driven); }();
      return title;
    }

    // Types `weight` for the station in `row` through Enter weight.
    void EnterWeight(EnterWeightsDialog* d, int row, const QString& weight) {
      OnModal<EnterWeightDialog>([weight](EnterWeightDialog* e) {
        e->Weight()->setText(weight);
        e->Ok()->click();
      });
      ClickRow(d->List(), row);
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
  void enterWeightsListsTheStationsAndXEndsInPlan() {
    App app;
    QVERIFY(app.window->Action(cmd::kWtBal)->isEnabled());
    QVERIFY(app.window->Action(cmd::kWtBal)->toolTip() != "Not available in this version yet");
    QStringList lines;
    const QString title = app.RunWtBal([&](EnterWeightsDialog* d) {
      lines = Lines(d->List());
      QCOMPARE(d->Registration()->text(), QString("G-LOAD"));
      QCOMPARE(d->WeightHead()->text(), QString("Weight (Lb)"));
      test::CheckNothingCutOff(d);
      test::Grab(d, "enter_weights");
      ClickX(d);
    });
    QCOMPARE(title, QString("Enter weights"));
    // In station-type order; two fuel stations: no weight filled in.
    QCOMPARE(lines, (QStringList{Row("01467", "APS"), Row("00000", "LEFT TANK"), Row("00000", "RIGHT TANK"),
                                 Row("00000", "FRONT SEAT"), Row("00000", "REAR SEAT"), Row("00000", "BAGGAGE")}));
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QVERIFY(app.messages.shown.empty());
  }

  void enterWeightRefusesBadEntriesByName() {
    struct Case {
      QString text;
    } cases[] = {{""}, {"   "}, {"abc"}, {"-170"}, {"100000"}, {"99999999999"}, {"170.5"}, {"1e3"}, {"nan"}};
    App app;
    app.RunWtBal([&](EnterWeightsDialog* d) {
      for (const Case& c : cases) {
        app.messages.Clear();
        bool stayedOpen = false;
        QString station;
        OnModal<EnterWeightDialog>([&](EnterWeightDialog* e) {
          station = e->Station()->text();
          e->Weight()->setText(c.text);
          e->Ok()->click();
          stayedOpen = e->isVisible();
          ClickX(e);
        });
        ClickRow(d->List(), 3);
        QCOMPARE(station, QString("FRONT SEAT"));
        QVERIFY2(stayedOpen, qPrintable(c.text));
        QCOMPARE(app.messages.Texts(),
                 std::vector<std::string>{"Weight (Lb) must be a whole number from 0 to 99999."});
        QCOMPARE(app.StoredWeight("FRONT SEAT"), 0);
      }
      // The weight shown is the stored one; a good entry is stored and listed.
      QString shown;
      OnModal<EnterWeightDialog>([&](EnterWeightDialog* e) {
        shown = e->Weight()->text();
        test::CheckNothingCutOff(e);
        test::Grab(e, "enter_weight");
        e->Weight()->setText(" 171 ");
        e->Ok()->click();
      });
      ClickRow(d->List(), 3);
      QCOMPARE(shown, QString("0"));
      QCOMPARE(d->List()->item(3)->text(), Row("00171", "FRONT SEAT"));
      ClickX(d);
    });
    QCOMPARE(app.StoredWeight("FRONT SEAT"), 171);
  }

  void aSingleFuelStationTakesTheFuelPlanTotal() {
    App app;
    // G-CESS has one fuel station; 40 US gallons of Avgas are
    // trunc(40 x 6.03 + 0.5) = 241 lb. The fuel plan is stood in for by
    // what "Check fuel plan" runs: it publishes a total of 30 gallons.
    ActiveAircraft active;
    QVERIFY(ReadActiveAircraftBasics(app.session.store, app.messages, "G-CESS", &active));
    FuelPlanPublished fuel{10, 40};
    int fuelPlanRuns = 0;
    EnterWeightsDialog d(app.session.store, app.messages, "G-CESS", active, fuel, [&] {
      ++fuelPlanRuns;
      fuel.total = 30;
    });
    d.show();
    QVERIFY(!d.Note()->isVisible());
    QCOMPARE(d.List()->item(1)->text(), Row("00241", "FUEL"));
    // The pilot's own fuel weight stands for the rest of this opening.
    app.EnterWeight(&d, 1, "200");
    fuel.total = 35;
    app.EnterWeight(&d, 2, "180");
    QCOMPARE(d.List()->item(1)->text(), Row("00200", "FUEL"));
    // After the fuel plan the total is taken again: 30 gallons are
    // trunc(180.9 + 0.5) = 181 lb.
    d.CheckFuelPlan()->click();
    QCOMPARE(fuelPlanRuns, 1);
    QCOMPARE(d.List()->item(1)->text(), Row("00181", "FUEL"));
    QCOMPARE(d.List()->item(2)->text(), Row("00180", "ROW1"));
    QCOMPARE(app.StoredWeight("FUEL"), -1);  // G-LOAD is active; G-CESS's is read below
    int32_t stored = -1;
    for (auto& e : ReadAircraftStations(app.session.store, app.messages, "G-CESS"))
      if (e.station.name == "FUEL") stored = e.station.weight;
    QCOMPARE(stored, 181);
    QVERIFY(app.messages.shown.empty());

    // Before the fuel plan has computed anything its figures are all 0: the
    // stored fuel weight stands, and the pilot is told why.
    FuelPlanPublished none;
    EnterWeightsDialog fresh(app.session.store, app.messages, "G-CESS", active, none, [] {});
    fresh.show();
    QCOMPARE(fresh.List()->item(1)->text(), Row("00181", "FUEL"));
    QVERIFY(fresh.Note()->isVisible());
    QCOMPARE(fresh.Note()->text(), QString("No fuel plan computed yet: the fuel weight is the one stored."));
    test::CheckNothingCutOff(&fresh);
    test::Grab(&fresh, "enter_weights_no_fuel_plan");
  }

  void resultsWithoutAFuelPlanSaySo() {
    App app;
    app.session.settings.acReg = "G-CESS";
    QVERIFY(ReadActiveAircraftBasics(app.session.store, app.messages, "G-CESS", &app.session.active));
    app.session.fuelPlan = {};
    QString notes, landing, takeOff;
    app.RunWtBal([&](EnterWeightsDialog* d) {
      OnModal<WeightBalanceResultsDialog>([&](WeightBalanceResultsDialog* r) {
        notes = r->Notes()->text();
        takeOff = r->Cell(WeightBalanceResultsDialog::kTakeOff, WeightBalanceResultsDialog::kWeight)->text();
        landing = r->Cell(WeightBalanceResultsDialog::kLanding, WeightBalanceResultsDialog::kWeight)->text();
        ClickX(r);
      });
      d->Calculate()->click();
    });
    // The stored fuel weight is the default 0, so even the taxi fuel (1 US
    // gallon, 6 lb) is more than the tank holds.
    // The fixture's load also sits forward of its envelope, which is said first.
    QCOMPARE(notes, QString("CG outside the envelope: take-off 38.97, landing 38.97. "
                            "No fuel plan computed yet: no trip fuel is burnt. "
                            "FUEL: taxi fuel and burn (6) exceed the 0 it holds."));
    QCOMPARE(landing, takeOff);
  }

  void multiFuelTanksRefusesBadBurnsByName() {
    struct Case {
      size_t tank;
      QString text;
      const char* problem;
    } cases[] = {
        {0, "", "Burn from LEFT TANK must be a whole number from 0 to 99999."},
        {0, "-5", "Burn from LEFT TANK must be a whole number from 0 to 99999."},
        {1, "abc", "Burn from RIGHT TANK must be a whole number from 0 to 99999."},
        {1, "123456", "Burn from RIGHT TANK must be a whole number from 0 to 99999."},
        {1, "12.5", "Burn from RIGHT TANK must be a whole number from 0 to 99999."},
    };
    App app;
    QString total;
    std::vector<std::string> refusals;
    bool allStayedOpen = true;
    QString notes;
    app.RunWtBal([&](EnterWeightsDialog* d) {
      OnModal<MultiFuelTanksDialog>([&](MultiFuelTanksDialog* m) {
        total = m->Total()->text();
        QVERIFY(m->Taxi(0)->isChecked());
        QVERIFY(m->Burn(2) == nullptr);
        for (const Case& c : cases) {
          m->Burn(0)->setText("40");
          m->Burn(1)->setText("38");
          m->Burn(c.tank)->setText(c.text);
          m->Ok()->click();
          allStayedOpen &= m->isVisible();
        }
        refusals = app.messages.Texts();
        test::CheckNothingCutOff(m);
        test::Grab(m, "multi_fuel_tanks");
        // "X": the whole burn and the taxi fuel from the first tank, said so.
        OnModal<WeightBalanceResultsDialog>([&](WeightBalanceResultsDialog* r) {
          notes = r->Notes()->text();
          r->reject();
        });
        ClickX(m);
      });
      d->Calculate()->click();
    });
    // 12.5 gallons count as 13: trunc(13 x 6.03 + 0.5) = 78 lb.
    QCOMPARE(total, QString("78 Lbs"));
    QVERIFY(allStayedOpen);
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.problem);
    QCOMPARE(refusals, expected);
    QVERIFY2(notes.contains("No burns entered: the whole trip burn and the taxi fuel come from LEFT TANK."),
             qPrintable(notes));
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
  }

  void aLoadEnteredEndToEndMatchesTheHandWorkedFigures() {
    App app;
    QStringList titles;
    struct Shown {
      QString cells[4][3];
      QString mtow, mlw, notes;
      QImage graph;
    } shown;
    app.RunWtBal([&](EnterWeightsDialog* d) {
      // Rows: APS, LEFT TANK, RIGHT TANK, FRONT SEAT, REAR SEAT, BAGGAGE.
      app.EnterWeight(d, 1, "121");
      app.EnterWeight(d, 2, "109");
      app.EnterWeight(d, 3, "171");
      app.EnterWeight(d, 4, "143");
      app.EnterWeight(d, 5, "33");
      OnModal<MultiFuelTanksDialog>([&](MultiFuelTanksDialog* m) {
        titles << app.window->TitleText();
        m->Burn(0)->setText("41");
        m->Burn(1)->setText("37");
        m->Taxi(1)->setChecked(true);
        QVERIFY(!m->Taxi(0)->isChecked());  // one taxi tank at a time
        OnModal<WeightBalanceResultsDialog>([&](WeightBalanceResultsDialog* r) {
          titles << app.window->TitleText();
          for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
              shown.cells[row][col] = r->Cell(WeightBalanceResultsDialog::Row(row),
                                              WeightBalanceResultsDialog::Column(col))->text();
          shown.mtow = r->Mtow()->text();
          shown.mlw = r->Mlw()->text();
          shown.notes = r->Notes()->isVisible() ? r->Notes()->text() : QString();
          shown.graph = Render(*r->Graph());
          test::CheckNothingCutOff(r);
          test::Grab(r, "weight_balance");
          ClickX(r);
        });
        m->Ok()->click();
      });
      d->Calculate()->click();
    });

    // By hand, each station's moment truncated on its own:
    //   APS 1467 x 39.1 = 57359.7 -> 57359; FRONT SEAT 171 x 37.3 = 6378.3 -> 6378;
    //   REAR SEAT 143 x 73.6 = 10524.8 -> 10524; BAGGAGE 33 x 95.2 = 3141.6 -> 3141.
    //   Zero fuel: 1814 lb, 77402; cg 42.669 -> "42.67".
    //   Tanks: 121 x 48.3 = 5844.3 -> 5844; 109 x 48.7 = 5308.3 -> 5308.
    //   Ramp: 2044 lb, 88554; cg 43.324 -> "43.32".
    //   Taxi 1.5 gal x 6.03 = 9.045 lb from the right tank: 2044 - 9 = 2035 lb,
    //   trunc(88554 - 48.7 x 9.045 = 88113.5085) = 88113; cg 43.2988 -> "43.30".
    //   Landing: 2035 - 41 - 37 = 1957 lb; 88113 - trunc(41 x 48.3 = 1980.3)
    //   - trunc(37 x 48.7 = 1801.9) = 84332; cg 43.0925 -> "43.09".
    const QString expected[4][3] = {{"2044", "88554", "43.32"},
                                    {"2035", "88113", "43.30"},
                                    {"1957", "84332", "43.09"},
                                    {"1814", "77402", "42.67"}};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col)
        QVERIFY2(shown.cells[row][col] == expected[row][col],
                 qPrintable(QString("row %1 column %2: %3").arg(row).arg(col).arg(shown.cells[row][col])));
    QCOMPARE(shown.mtow, QString("MTOW  2400"));
    QCOMPARE(shown.mlw, QString("MLW  2300"));
    QCOMPARE(shown.notes, QString());
    QCOMPARE(titles, (QStringList{"Vyra", "Weight & balance"}));
    // The marks: take-off at x = 50 + trunc((43.2988 - 35) / 15 x 150) = 132,
    // y = 10 + trunc((2400 - 2035) / 900 x 100) = 50; landing at
    // 50 + trunc(80.92) = 130, 10 + trunc(49.22) = 59.
    QCOMPARE(QColor(shown.graph.pixel(137, 50)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.graph.pixel(132, 45)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.graph.pixel(130, 64)), QColor(0, 255, 0));
    QCOMPARE(QColor(shown.graph.pixel(125, 59)), QColor(0, 255, 0));
    QCOMPARE(QColor(shown.graph.pixel(100, 80)), QColor(250, 252, 140));  // inside the envelope
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QVERIFY(app.messages.shown.empty());
  }

  void graphSetupNamesItselfInTheTitleStrip() {
    App app;
    AircraftRecord setup;
    QVERIFY(ReadAircraftRecord(app.session.store, app.messages, "G-LOAD", &setup));
    QStringList titles;
    OnModal<GraphSetupDialog>([&](GraphSetupDialog* d) {
      titles << app.window->TitleText();
      OnModal<EnvelopeCoordinatesDialog>([&](EnvelopeCoordinatesDialog* e) {
        titles << app.window->TitleText();
        ClickX(e);
      });
      d->EnvelopeButton()->click();
      titles << app.window->TitleText();
      ClickX(d);
    });
    QVERIFY(RunGraphSetupDialog(app.window.get(), app.session.store, app.messages, &setup));
    titles << app.window->TitleText();
    QCOMPARE(titles, (QStringList{"Graph setup", "Envelope coordinates", "Graph setup", "Aircraft setup"}));
  }

  void resultsSayWhatCannotBeJudged() {
    App app;
    Volume& store = app.session.store;
    // Baggage far aft puts the centre of gravity off the graph; a tank
    // emptied below nothing and an envelope of two points are said too.
    LoadingSheet sheet;
    sheet.zfwWeight = 1800;
    sheet.zfwMoment = 1800 * 60;
    sheet.tanks = {{"LEFT TANK", 48.3, 20, 30}};
    {
      WeightBalanceResultsDialog r(store, app.messages, "G-LOAD", sheet, {});
      r.show();
      QVERIFY(r.Notes()->isVisible());
      QCOMPARE(r.Notes()->text(), QString("CG outside the envelope: take-off 59.87, landing 60.07. "
                                          "Take off mark is off the graph. Landing mark is off the graph. "
                                          "LEFT TANK: taxi fuel and burn (30) exceed the 20 it holds."));
      test::CheckNothingCutOff(&r);
      test::Grab(&r, "weight_balance_notes");
    }
    // Two envelope points: drawn, and the note says why no judgement is made.
    Database points = OpenEnvelopeDatabase(store, app.messages, nullptr);
    for (auto& e : ReadAircraftEnvelope(store, app.messages, "G-LOAD"))
      if (e.point.weight != 2400) DeletePoint(points, e.oid);
    sheet.zfwMoment = 1800 * 42;
    sheet.tanks[0].burn = 0;
    WeightBalanceResultsDialog r(store, app.messages, "G-LOAD", sheet, {});
    r.show();
    QCOMPARE(r.Notes()->text(), QString("Fewer than three corners: the CG cannot be judged against it."));
    test::CheckNothingCutOff(&r);
    test::Grab(&r, "weight_balance_two_points");
    QVERIFY(app.messages.shown.empty());
  }

 private:
  static void DeletePoint(Database& db, Oid oid) { DeleteEnvelopePoint(db, oid); }
};

QTEST_MAIN(WeightBalanceTest)
#include "weight_balance_test.moc"
