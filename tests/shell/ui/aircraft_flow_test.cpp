// The aircraft features joined up through the real main window, the way a
// pilot prepares a flight: a new aircraft set up from nothing in "Setup A/c"
// (identity, performance, maximum weights, five stations, graph scale and
// envelope) and made active, which recomputes the plan's legs with its
// speeds; the fuel plan of those legs in both modes; then "Wt. Bal" with
// the fuel from the fuel plan put into two tanks, "Check fuel plan" on the
// way, and the results of a sound load and of one that is too heavy and
// too far aft. Every figure is checked against arithmetic done here.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "aircraft/envelope_graph.h"
#include "aircraft/weight_balance.h"
#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/direct_to.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/settings.h"
#include "shell/ui/aircraft_setup_dialogs.h"
#include "shell/ui/dialog_look.h"
#include "shell/ui/dialog_testing.h"
#include "shell/ui/envelope_dialogs.h"
#include "shell/ui/envelope_graph_widget.h"
#include "shell/ui/fuel_plan_dialog.h"
#include "shell/ui/loading_dialogs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/station_dialogs.h"
#include "store/aircraft_records.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

using namespace glidex;
using test::ClickX;
using test::OnModal;

namespace {

// The new aircraft G-FLOW: Avgas in US gallons (6.03 lb a gallon), 1.5
// gallons to start and taxi; pounds and inches.
//   climb 75 kt at 12.0 gal/h, cruise 110 kt at 9.0, descent 120 kt at 7.5.
//   Maximum weights: ramp 2407, take-off 2400, landing 2300, zero fuel 2100.
// The arms are quarters of an inch, exact in binary, so that each moment's
// truncation below is plain to see.
struct StationInput {
  int type;
  const char* name;
  const char* arm;
};
const StationInput kStations[] = {
    {3, "FRONT SEAT", "37.5"}, {3, "REAR SEAT", "73.25"}, {4, "BAGGAGE", "95.5"},
    {2, "LEFT TANK", "48.25"}, {2, "RIGHT TANK", "48.75"}, {1, "APS", "39.25"},
};

// The envelope, arm and weight: forward limit 35 in up to 1950 lb, then
// 39 in at 2400 lb, aft limit 47 in.
struct PointInput {
  const char* weight;
  const char* arm;
};
const PointInput kEnvelope[] = {{"1500", "35"}, {"1950", "35"}, {"2400", "39"}, {"2400", "47"}, {"1500", "47"}};

// The plan: climb 15 nm, cruise 55 nm, descent 24 nm, due east in calm air,
// stored first as flown by another aircraft at 100 kt.
struct TestLeg {
  int16_t phase;
  double distance;
};
const TestLeg kLegs[] = {{kClimb, 15}, {kCruise, 55}, {kDescent, 24}};

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QString Row(const char* left, const char* name) { return QString(left).leftJustified(24, ' ') + name; }

void Type(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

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

// Closes its dialog when a check fails inside it, so that the test goes on
// to report instead of waiting in the dialog.
struct Closer {
  QDialog* dialog;
  ~Closer() {
    if (dialog->isVisible()) dialog->reject();
  }
};

// What the results dialog showed.
struct Shown {
  QString cells[4][3];
  QString mtow, mlw, notes, tankTotal;
  QImage graph;
  WeightBalance wb;
};

}  // namespace

class AircraftFlowTest : public QObject {
  Q_OBJECT

  struct App {
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      session.settings.acReg = "G-CESS";
      EnsurePlanNamed(session, messages);
      ReadActiveAircraftBasics(session.store, messages, "G-CESS", &session.active);
      MakePlan();
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      window->show();
      messages.Clear();
    }
    ~App() { window->Producers().StopProducer(); }

    void MakePlan() {
      Database plan = OpenStoreDatabase(session.store, messages, session.settings.cuPlanName, kSectorNumberProp,
                                        nullptr);
      QVERIFY(plan.Valid());
      int16_t number = 1;
      const char* points[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
      for (size_t i = 0; i < std::size(kLegs); ++i) {
        PlanSector s;
        s.sectorNumber = number;
        number += 50;
        s.fromName = s.fromIdent = points[i];
        s.toName = s.toIdent = points[i + 1];
        s.trueTrack = 90;
        s.distance = kLegs[i].distance;
        s.tas = 100;
        s.groundSpeed = 100;
        s.legTime = kLegs[i].distance / 100 * 60;
        s.legFuel = s.legTime / 60 * 10;
        s.windText = kNilWindText;
        s.phase = kLegs[i].phase;
        s.altitudeText = "3000";
        QVERIFY(WritePlanSector(plan, messages, 0, s) != 0);
      }
    }
    std::vector<PlanSector> Sectors() {
      std::vector<PlanSector> out;
      ReadPlanSectors(session.store, messages, session.settings.cuPlanName, &out);
      return out;
    }
    void Run(CommandId c) { window->Commands().Command(c); }

    // Runs the sub-dialog of type D that `button` opens with `steps`.
    template <typename D>
    static void InSubDialog(QPushButton* button, std::function<void(D*)> steps) {
      bool ran = false;
      OnModal<D>([&](D* d) {
        Closer closer{d};
        ran = true;
        steps(d);
      });
      button->click();
      QVERIFY(ran);
    }

    // "Wt. Bal" with `use` run on Enter weights.
    void RunWtBal(const std::function<void(EnterWeightsDialog*)>& use) {
      bool driven = false;
      OnModal<EnterWeightsDialog>([&](EnterWeightsDialog* d) {
        Closer closer{d};
        driven = true;
        use(d);
      });
      Run(cmd::kWtBal);
      QVERIFY(driven);
    }

    // Types `weight` for the station in `row` through Enter weight.
    void EnterWeight(EnterWeightsDialog* d, int row, const QString& weight) {
      OnModal<EnterWeightDialog>([weight](EnterWeightDialog* e) {
        Closer closer{e};
        e->Weight()->setText(weight);
        e->Ok()->click();
      });
      ClickRow(d->List(), row);
    }

    // "Calculate" on Enter weights, the burns typed in Multi fuel tanks (the
    // taxi fuel from the right tank), and what the results dialog showed.
    void Calculate(EnterWeightsDialog* d, const char* leftBurn, const char* rightBurn, Shown* shown,
                   const QString& grabName = {}) {
      OnModal<MultiFuelTanksDialog>([=](MultiFuelTanksDialog* m) {
        Closer closer{m};
        shown->tankTotal = m->Total()->text();
        m->Burn(0)->setText(leftBurn);
        m->Burn(1)->setText(rightBurn);
        m->Taxi(1)->setChecked(true);
        OnModal<WeightBalanceResultsDialog>([=](WeightBalanceResultsDialog* r) {
          Closer closeResults{r};
          for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
              shown->cells[row][col] =
                  r->Cell(WeightBalanceResultsDialog::Row(row), WeightBalanceResultsDialog::Column(col))->text();
          shown->mtow = r->Mtow()->text();
          shown->mlw = r->Mlw()->text();
          shown->notes = r->Notes()->isVisible() ? r->Notes()->text() : QString();
          shown->graph = Render(*r->Graph());
          shown->wb = r->Results();
          test::CheckNothingCutOff(r);
          if (!grabName.isEmpty()) test::Grab(r, grabName);
          ClickX(r);
        });
        m->Ok()->click();
      });
      d->Calculate()->click();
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

  // Part one of the flight's preparation: G-FLOW made from nothing.
  static void SetUpNewAircraft(App& app) {
    app.messages.answers = {true};  // make active a/c? Yes
    OnModal<AircraftSetupDialog>([&](AircraftSetupDialog* setup) {
      Closer closer{setup};
      App::InSubDialog<AircraftDialog>(setup->NewButton(), [](AircraftDialog* d) {
        Type(d->Registration(), "G-FLOW");
        Type(d->Type(), "TRAINER");
        Type(d->TaxiFuel(), "1.5");
        d->Avgas()->click();
        d->Units(5)->click();
        d->Ok()->click();
      });
      QCOMPARE(setup->Selected().value_or(""), std::string("G-FLOW"));

      App::InSubDialog<PerformanceDialog>(setup->PerformanceButton(), [](PerformanceDialog* d) {
        QCOMPARE(d->ConsumptionLabelWidget(kCruise)->text(), QString("Cons.(Usgal/hr)"));
        const char* tas[] = {"75", "110", "120"};
        const char* cons[] = {"12.0", "9.0", "7.5"};
        for (int phase = 1; phase <= 3; ++phase) {
          Type(d->Tas(phase), tas[phase - 1]);
          Type(d->Consumption(phase), cons[phase - 1]);
        }
        d->Ok()->click();
      });

      App::InSubDialog<WtBalSetupDialog>(setup->ScheduleButton(), [&](WtBalSetupDialog* d) {
        d->Imperial()->click();
        QCOMPARE(d->Weights()->title(), QString("Max weights - Pounds"));
        Type(d->Ramp(), "2407");
        Type(d->TakeOff(), "2400");
        Type(d->Landing(), "2300");
        Type(d->ZeroFuel(), "2100");
        App::InSubDialog<StationsDialog>(d->Stations(), [&](StationsDialog* s) {
          for (const StationInput& in : kStations)
            App::InSubDialog<StationDialog>(s->NewButton(), [&](StationDialog* st) {
              st->Type(in.type)->click();
              Type(st->Name(), in.name);
              Type(st->Arm(), in.arm);
              st->Ok()->click();
            });
          // In station-type order, the arm "%06.2f".
          QCOMPARE(Lines(s->List()),
                   (QStringList{Row("039.25", "APS"), Row("048.25", "LEFT TANK"), Row("048.75", "RIGHT TANK"),
                                Row("037.50", "FRONT SEAT"), Row("073.25", "REAR SEAT"), Row("095.50", "BAGGAGE")}));
          s->Ok()->click();
        });
        d->Ok()->click();
      });

      // Weight 1500 lb up by 5 x 180 to 2400 lb; arm 34 in up by 5 x 3 to
      // 49 in: 10 pixels an inch, 9 lb a pixel.
      App::InSubDialog<GraphSetupDialog>(setup->GraphButton(), [&](GraphSetupDialog* g) {
        Type(g->WeightMin(), "1500");
        Type(g->WeightInterval(), "180");
        Type(g->ArmMin(), "34");
        Type(g->ArmInterval(), "3");
        App::InSubDialog<EnvelopeCoordinatesDialog>(g->EnvelopeButton(), [&](EnvelopeCoordinatesDialog* e) {
          for (const PointInput& p : kEnvelope)
            App::InSubDialog<CoordinatesDialog>(e->NewButton(), [&](CoordinatesDialog* c) {
              Type(c->Weight(), p.weight);
              Type(c->Arm(), p.arm);
              c->Ok()->click();
            });
          QCOMPARE(Lines(e->List()),
                   (QStringList{"  01500             35.0", "  01950             35.0", "  02400             39.0",
                                "  02400             47.0", "  01500             47.0"}));
          // (arm, weight) to pixels: x = 50 + (arm - 34) x 10, y = 10 + (2400 - weight) / 9.
          QCOMPARE(e->Graph()->Graph().envelope,
                   (std::vector<GraphPoint>{{60, 110}, {60, 60}, {100, 10}, {180, 10}, {180, 110}}));
          QCOMPARE(e->NoteLabel()->isVisible(), false);
          e->Ok()->click();
        });
        g->Ok()->click();
      });
      setup->Ok()->click();
    });
    app.Run(cmd::kSetupAircraft);
  }

  // The fuel plan in `mode` with `entries` typed, and what it showed.
  struct FuelShown {
    QString group, taxi, climb, cruise, descent, total, reserve;
    bool reserveVisible = false, holdingVisible = false;
  };
  static FuelShown ReadFuel(FuelPlanDialog* d) {
    return {d->Group()->title(),   d->Taxi()->text(),  d->Climb()->text(),         d->Cruise()->text(),
            d->Descent()->text(),  d->Total()->text(), d->Reserve()->text(),       d->Reserve()->isVisible(),
            d->Holding()->isVisible()};
  }

 private slots:
  void anAircraftSetUpFuelledAndLoadedEndToEnd() {
    App app;
    QCOMPARE(app.Sectors().size(), size_t{3});

    // 1. Setup A/c: the new aircraft, made active.
    SetUpNewAircraft(app);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"make active a/c?"});
    QCOMPARE(app.messages.shown[0].caption, std::string("G-FLOW"));
    QCOMPARE(app.session.settings.acReg, std::string("G-FLOW"));
    QCOMPARE(app.session.active.fuelUnits, int16_t{5});
    QCOMPARE(app.session.active.fuelType, int16_t{1});
    QCOMPARE(app.session.active.wbUnits, int16_t{1});
    QCOMPARE(app.session.active.taxiFuel, 1.5);
    QCOMPARE(app.session.active.fuelLbPerUnit, 6.03);
    AircraftRecord stored;
    QVERIFY(ReadAircraftRecord(app.session.store, app.messages, "G-FLOW", &stored));
    QCOMPARE(stored.maxRampWeight, 2407);
    QCOMPARE(stored.maxZeroFuelWeight, 2100);
    QCOMPARE(stored.graphArmMax, 49.0);
    QCOMPARE(stored.graphWeightMax, 2400.0);

    // The legs recomputed with G-FLOW's speeds (calm air: ground speed =
    // airspeed): time = distance / speed x 60, fuel = time / 60 x consumption.
    //   climb   15 nm at  75 kt = 12 min, 12 / 60 x 12.0 = 2.4 gal
    //   cruise  55 nm at 110 kt = 30 min, 30 / 60 x  9.0 = 4.5 gal
    //   descent 24 nm at 120 kt = 12 min, 12 / 60 x  7.5 = 1.5 gal
    const struct {
      int16_t tas;
      double minutes, fuel;
    } legs[] = {{75, 12, 2.4}, {110, 30, 4.5}, {120, 12, 1.5}};
    std::vector<PlanSector> sectors = app.Sectors();
    QCOMPARE(sectors.size(), size_t{3});
    for (size_t i = 0; i < 3; ++i) {
      const QByteArray at = "sector " + QByteArray::number(int(i + 1));
      QVERIFY2(sectors[i].tas == legs[i].tas, at);
      QVERIFY2(sectors[i].groundSpeed == legs[i].tas, at);
      QVERIFY2(std::fabs(sectors[i].legTime - legs[i].minutes) < 1e-9, at);
      QVERIFY2(std::fabs(sectors[i].legFuel - legs[i].fuel) < 1e-9, at);
    }
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    const QStringList planLines = Lines(app.window->SectorList());
    QCOMPARE(planLines.size(), 3);
    QVERIFY2(planLines[0].startsWith("075") && planLines[1].startsWith("110") && planLines[2].startsWith("120"),
             qPrintable(planLines.join(" | ")));

    // 2. Fuel: trip = 2.4 + 4.5 + 1.5 = 8.4 gal, taxi 1.5 gal.
    //   Calculate fuel, holding 5, contingency 10 %:
    //     trunc(10 % x 8.4 + 8.4 + 1.5 + 0.5) + 5 = trunc(11.24) + 5 = 16.
    //   Fuel loaded, 40 in tanks: reserve 40 - 1.5 - 8.4 = 30.1, shown "30";
    //     total 40.
    app.messages.Clear();
    FuelShown calculated, loaded;
    FuelPlanPublished afterCalculate;
    bool ran = false;
    OnModal<FuelPlanDialog>([&](FuelPlanDialog* d) {
      Closer closer{d};
      ran = true;
      QCOMPARE(app.window->TitleText(), QString("Fuel plan"));
      d->CalculateFuel()->click();
      Type(d->Holding(), "5");
      Type(d->Contingency(), "10");
      calculated = ReadFuel(d);
      afterCalculate = app.session.fuelPlan;
      d->FuelLoaded()->click();
      Type(d->InTanks(), "40");
      loaded = ReadFuel(d);
      ClickX(d);
    });
    app.Run(cmd::kFuel);
    QVERIFY(ran);
    QCOMPARE(calculated.group, QString("Fuel units: Usgal"));
    QCOMPARE(calculated.taxi, QString("1.5"));
    QCOMPARE(calculated.climb, QString("2.4"));
    QCOMPARE(calculated.cruise, QString("4.5"));
    QCOMPARE(calculated.descent, QString("1.5"));
    QCOMPARE(calculated.total, QString("16"));
    QVERIFY(calculated.holdingVisible && !calculated.reserveVisible);
    QCOMPARE(afterCalculate.total, 16);
    QVERIFY(std::fabs(afterCalculate.tripFuel - 8.4) < 1e-9);
    QCOMPARE(loaded.climb, QString("2.4"));
    QCOMPARE(loaded.total, QString("40"));
    QCOMPARE(loaded.reserve, QString("30"));
    QVERIFY(!loaded.holdingVisible && loaded.reserveVisible);
    QCOMPARE(app.session.fuelPlan.total, 40);
    QVERIFY(std::fabs(app.session.fuelPlan.tripFuel - 8.4) < 1e-9);
    QCOMPARE(app.session.settings.fuelCalc, uint8_t{0});
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QVERIFY(app.messages.shown.empty());

    // 3. Wt. Bal. The 40 gallons go half into each tank: 20 x 6.03 = 120.6,
    //    121 lb each. Seats, baggage and the basic weight typed as well.
    //    "Check fuel plan" reopens the fuel plan in its last mode, which
    //    publishes 0 in tanks until the 40 is typed again.
    QStringList titles;
    FuelPlanPublished onReopening{-1, -1}, afterCheck;
    Shown sound;
    app.RunWtBal([&](EnterWeightsDialog* d) {
      titles << app.window->TitleText();
      QCOMPARE(d->Registration()->text(), QString("G-FLOW"));
      QCOMPARE(d->WeightHead()->text(), QString("Weight (Lb)"));
      QCOMPARE(Lines(d->List()),
               (QStringList{Row("00000", "APS"), Row("00000", "LEFT TANK"), Row("00000", "RIGHT TANK"),
                            Row("00000", "FRONT SEAT"), Row("00000", "REAR SEAT"), Row("00000", "BAGGAGE")}));
      App::InSubDialog<FuelPlanDialog>(d->CheckFuelPlan(), [&](FuelPlanDialog* f) {
        titles << app.window->TitleText();
        onReopening = app.session.fuelPlan;
        QVERIFY(f->FuelLoaded()->isChecked());
        QCOMPARE(f->Cruise()->text(), QString("4.5"));
        Type(f->InTanks(), "40");
        QCOMPARE(f->Reserve()->text(), QString("30"));
        ClickX(f);
      });
      titles << app.window->TitleText();
      afterCheck = app.session.fuelPlan;
      const char* weights[] = {"1451", "121", "121", "341", "151", "41"};
      for (int row = 0; row < 6; ++row) app.EnterWeight(d, row, weights[row]);
      QCOMPARE(Lines(d->List()),
               (QStringList{Row("01451", "APS"), Row("00121", "LEFT TANK"), Row("00121", "RIGHT TANK"),
                            Row("00341", "FRONT SEAT"), Row("00151", "REAR SEAT"), Row("00041", "BAGGAGE")}));
      app.Calculate(d, "25", "23", &sound, "aircraft_flow_results");
    });
    QCOMPARE(titles, (QStringList{"Enter weights", "Fuel plan", "Enter weights"}));
    QCOMPARE(onReopening.total, 0);
    QCOMPARE(afterCheck.total, 40);
    QVERIFY(std::fabs(afterCheck.tripFuel - 8.4) < 1e-9);

    // The trip burn: 8.4 gal counts as trunc(8.4 + 0.5) = 8 gal,
    // trunc(8 x 6.03 + 0.5) = trunc(48.74) = 48 lb, typed as 25 from the left
    // tank and 23 from the right.
    QCOMPARE(sound.tankTotal, QString("48 Lbs"));
    // Each station's moment truncated on its own:
    //   APS 1451 x 39.25 = 56951.75 -> 56951   FRONT 341 x 37.5  = 12787.5 -> 12787
    //   REAR 151 x 73.25 = 11060.75 -> 11060   BAGGAGE 41 x 95.5 =  3915.5 ->  3915
    //   Zero fuel: 1451 + 341 + 151 + 41 = 1984 lb, 84713; 84713 / 1984 = 42.698.
    //   Tanks: 121 x 48.25 = 5838.25 -> 5838; 121 x 48.75 = 5898.75 -> 5898.
    //   Ramp: 1984 + 242 = 2226 lb, 84713 + 5838 + 5898 = 96449; 43.328.
    //   Taxi 1.5 gal x 6.03 = 9.045 lb from the right tank: 2226 - 9 = 2217 lb,
    //   trunc(96449 - 48.75 x 9.045 = 96008.06) = 96008; 96008 / 2217 = 43.305.
    //   Landing: 2217 - 25 - 23 = 2169 lb; 96008 - trunc(25 x 48.25 = 1206.25)
    //   - trunc(23 x 48.75 = 1121.25) = 96008 - 1206 - 1121 = 93681; 43.191.
    const QString expectSound[4][3] = {{"2226", "96449", "43.33"},
                                       {"2217", "96008", "43.31"},
                                       {"2169", "93681", "43.19"},
                                       {"1984", "84713", "42.70"}};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col)
        QVERIFY2(sound.cells[row][col] == expectSound[row][col],
                 qPrintable(QString("row %1 column %2: %3").arg(row).arg(col).arg(sound.cells[row][col])));
    QCOMPARE(sound.mtow, QString("MTOW  2400"));
    QCOMPARE(sound.mlw, QString("MLW  2300"));
    QCOMPARE(sound.notes, QString());
    // Both marks inside the envelope, on its yellow fill: take-off at
    // x = 50 + trunc((43.305 - 34) x 10) = 143, y = 10 + trunc((2400 - 2217) / 9) = 30;
    // landing at 50 + trunc(91.91) = 141, 10 + trunc(25.67) = 35.
    const std::vector<EnvelopePoint> points = [&] {
      std::vector<EnvelopePoint> out;
      for (const PointInput& p : kEnvelope) out.push_back({"G-FLOW", std::atof(p.arm), std::atoi(p.weight), 0});
      return out;
    }();
    QCOMPARE(CheckInsideEnvelope(points, sound.wb.takeOff.cg, 2217), EnvelopeCheck::kInside);
    QCOMPARE(CheckInsideEnvelope(points, sound.wb.landing.cg, 2169), EnvelopeCheck::kInside);
    QCOMPARE(QColor(sound.graph.pixel(148, 30)), QColor(255, 0, 0));
    QCOMPARE(QColor(sound.graph.pixel(143, 25)), QColor(255, 0, 0));
    QCOMPARE(QColor(sound.graph.pixel(146, 35)), QColor(0, 255, 0));
    QCOMPARE(QColor(sound.graph.pixel(141, 40)), QColor(0, 255, 0));
    QCOMPARE(QColor(sound.graph.pixel(146, 33)), QColor(250, 252, 140));
    const WeightLimits soundLimits = CheckWeightLimits(sound.wb, stored);
    QVERIFY(!soundLimits.rampOver && !soundLimits.takeOffOver && !soundLimits.landingOver &&
            !soundLimits.zeroFuelOver);
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));

    // 4. 200 lb more baggage, the rest as stored: too heavy and too far aft.
    //   Baggage 241 x 95.5 = 23015.5 -> 23015.
    //   Zero fuel: 2184 lb, 84713 - 3915 + 23015 = 103813; 47.533.
    //   Ramp: 2426 lb, 103813 + 11736 = 115549; 47.630.
    //   Take-off: 2417 lb, trunc(115549 - 440.94) = 115108; 47.624.
    //   Landing: 2369 lb, 115108 - 2327 = 112781; 47.607.
    // Every weight is over its maximum, which the pilot reads against the
    // MTOW and MLW texts; both marks are aft of the 47 in limit (x = 180):
    // take-off at 50 + trunc(136.24) = 186, 10 + trunc(-1.89) = 9, above the
    // 2400 lb top of the graph; landing at 186, 10 + trunc(3.44) = 13.
    app.messages.Clear();
    Shown heavy;
    app.RunWtBal([&](EnterWeightsDialog* d) {
      app.EnterWeight(d, 5, "241");
      app.Calculate(d, "25", "23", &heavy, "aircraft_flow_heavy");
    });
    const QString expectHeavy[4][3] = {{"2426", "115549", "47.63"},
                                       {"2417", "115108", "47.62"},
                                       {"2369", "112781", "47.61"},
                                       {"2184", "103813", "47.53"}};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col)
        QVERIFY2(heavy.cells[row][col] == expectHeavy[row][col],
                 qPrintable(QString("row %1 column %2: %3").arg(row).arg(col).arg(heavy.cells[row][col])));
    QCOMPARE(heavy.mtow, QString("MTOW  2400"));
    QCOMPARE(heavy.mlw, QString("MLW  2300"));
    const WeightLimits heavyLimits = CheckWeightLimits(heavy.wb, stored);
    QVERIFY(heavyLimits.rampOver && heavyLimits.takeOffOver && heavyLimits.landingOver && heavyLimits.zeroFuelOver);
    QCOMPARE(CheckInsideEnvelope(points, heavy.wb.takeOff.cg, 2417), EnvelopeCheck::kOutside);
    QCOMPARE(CheckInsideEnvelope(points, heavy.wb.landing.cg, 2369), EnvelopeCheck::kOutside);
    // ... and the results say it in words, weights first.
    QVERIFY2(heavy.notes.startsWith("Over max: ramp 2426 > 2407, take-off 2417 > 2400, landing 2369 > 2300, "
                                    "zero fuel 2184 > 2100. CG outside the envelope: take-off "),
             qPrintable(heavy.notes));
    QVERIFY2(!sound.notes.contains("Over max") && !sound.notes.contains("outside the envelope"),
             qPrintable(sound.notes));
    QCOMPARE(QColor(heavy.graph.pixel(191, 9)), QColor(255, 0, 0));
    QCOMPARE(QColor(heavy.graph.pixel(186, 4)), QColor(255, 0, 0));
    QCOMPARE(QColor(heavy.graph.pixel(191, 13)), QColor(0, 255, 0));
    QCOMPARE(QColor(heavy.graph.pixel(186, 18)), QColor(0, 255, 0));
    QVERIFY(QColor(heavy.graph.pixel(189, 16)) != QColor(250, 252, 140));  // beside the landing mark: no fill
    QVERIFY(app.messages.shown.empty());
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
  }

  // A fuel plan worked out while another aircraft was active belongs to that
  // aircraft (its consumptions, its fuel units): once G-FLOW is made active
  // it must not reach G-FLOW's loading until the fuel plan is run again.
  void aFuelPlanOfTheAircraftBeforeDoesNotFlowIntoTheNextOne() {
    App app;
    // G-CESS on the plan as stored: 9 + 33 + 14.4 min at 10 gal/h = 1.5 +
    // 5.5 + 2.4 = 9.4 gal; with its 1.0 gal of taxi fuel trunc(10.9) = 10.
    bool ran = false;
    OnModal<FuelPlanDialog>([&](FuelPlanDialog* d) {
      Closer closer{d};
      ran = true;
      d->CalculateFuel()->click();
      QCOMPARE(d->Total()->text(), QString("10"));
      ClickX(d);
    });
    app.Run(cmd::kFuel);
    QVERIFY(ran);
    QVERIFY(std::fabs(app.session.fuelPlan.tripFuel - 9.4) < 1e-9);

    SetUpNewAircraft(app);
    QCOMPARE(app.session.settings.acReg, std::string("G-FLOW"));
    // G-CESS's 9.4 gal would be trunc(9.4 + 0.5) = 9 gal, trunc(9 x 6.03 +
    // 0.5) = 54 lb of burn; nothing is known for G-FLOW until its fuel plan
    // is run, which "Check fuel plan" does: 8.4 gal, 48 lb.
    QCOMPARE(app.session.fuelPlan.tripFuel, 0.0);
    QCOMPARE(app.session.fuelPlan.total, 0);
    QStringList totals;
    // Calculate, then the burn Multi fuel tanks offers; its "X" and the
    // results' close end the run.
    auto burnShown = [&](EnterWeightsDialog* d) {
      OnModal<MultiFuelTanksDialog>([&](MultiFuelTanksDialog* m) {
        totals << m->Total()->text();
        OnModal<WeightBalanceResultsDialog>([](WeightBalanceResultsDialog* r) { ClickX(r); });
        ClickX(m);
      });
      d->Calculate()->click();
    };
    app.RunWtBal(burnShown);
    app.RunWtBal([&](EnterWeightsDialog* d) {
      App::InSubDialog<FuelPlanDialog>(d->CheckFuelPlan(), [](FuelPlanDialog* f) { ClickX(f); });
      burnShown(d);
    });
    QCOMPARE(totals, (QStringList{"0 Lbs", "48 Lbs"}));
  }
};

QTEST_MAIN(AircraftFlowTest)
#include "aircraft_flow_test.moc"
