// "Setup A/c" and "Fuel" through the real main window on the offscreen
// platform: a new aircraft completed in the Aircraft, Performance and Wt Bal
// setup dialogs with its stations, the refusals of bad entries, a rename that
// carries stations and envelope points along, deletion, the choice of the
// active aircraft with the recomputed legs, and the fuel plan in both modes
// against figures worked out by hand.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "platform/registry.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/settings.h"
#include "shell/ui/aircraft_setup_dialogs.h"
#include "shell/ui/dialog_testing.h"
#include "shell/ui/fuel_plan_dialog.h"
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

// One sector of the test plan: its phase, length and what was stored before.
struct TestLeg {
  int16_t phase;
  double distance;  // nm
  double legFuel;   // as stored before any pass
};

// Climb 15 nm, cruise 59 nm, descent 20 nm, flown at 100 kt in calm air.
const TestLeg kLegs[] = {{kClimb, 15, 3.0}, {kCruise, 59, 20.5}, {kDescent, 20, 2.5}};

}  // namespace

class AircraftDialogsTest : public QObject {
  Q_OBJECT

  struct App {
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      session.settings.acReg = "G-CESS";
      EnsurePlanNamed(session, messages);
      ReadActiveAircraftBasics(session.store, messages, "G-CESS", &session.active);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      window->show();
      messages.Clear();
    }
    ~App() { window->Producers().StopProducer(); }

    // Writes the three sectors of kLegs, each with the fuel given there; the
    // cruise without a solution (a head wind as strong as the airspeed) when
    // asked.
    void MakePlan(bool cruiseUnsolved = false) {
      Database plan = OpenStoreDatabase(session.store, messages, session.settings.cuPlanName, kSectorNumberProp,
                                        nullptr);
      QVERIFY(plan.Valid());
      int16_t number = 1;
      for (const TestLeg& leg : kLegs) {
        PlanSector s;
        s.sectorNumber = number;
        number += 50;
        s.fromName = s.fromIdent = "A" + std::to_string(number);
        s.toName = s.toIdent = "B" + std::to_string(number);
        s.trueTrack = 90;
        s.distance = leg.distance;
        s.tas = 100;
        s.groundSpeed = 100;
        s.legTime = leg.distance / 100 * 60;
        s.legFuel = leg.legFuel;
        s.windText = kNilWindText;
        s.phase = leg.phase;
        s.altitudeText = "2000";
        if (cruiseUnsolved && leg.phase == kCruise) s.groundSpeed = 0, s.legTime = 0, s.legFuel = 0;
        QVERIFY(WritePlanSector(plan, messages, 0, s) != 0);
      }
    }
    std::vector<PlanSector> Sectors() {
      std::vector<PlanSector> out;
      ReadPlanSectors(session.store, messages, session.settings.cuPlanName, &out);
      return out;
    }
    AircraftRecord Aircraft(const std::string& reg) {
      AircraftRecord a;
      if (!ReadAircraftRecord(session.store, messages, reg, &a)) a.registration = "(none)";
      return a;
    }
    std::vector<std::string> Registrations() { return ReadAircraftRegistrations(session.store, messages); }
    std::vector<StationEntry> Stations(const std::string& reg) {
      return ReadAircraftStations(session.store, messages, reg);
    }
    std::vector<EnvelopeEntry> Envelope(const std::string& reg) {
      return ReadAircraftEnvelope(session.store, messages, reg);
    }
    // "AcReg" as stored in the registry.
    std::string StoredAcReg() {
      Settings loaded;
      LoadSettings(session.registry, &loaded, messages);
      return loaded.acReg;
    }
    void Run(CommandId c) { window->Commands().Command(c); }

    // Runs "Setup A/c" with `steps` on the open setup dialog.
    void Setup(std::function<void(AircraftSetupDialog*)> steps) {
      OnModal<AircraftSetupDialog>([steps](AircraftSetupDialog* d) {
        Closer closer{d};
        steps(d);
      });
      Run(cmd::kSetupAircraft);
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

  // Closes its dialog when a check fails inside it, so that the test goes on
  // to report instead of waiting in the dialog.
  struct Closer {
    QDialog* dialog;
    ~Closer() {
      if (dialog->isVisible()) dialog->reject();
    }
  };

  // Selects `reg` in the setup list, runs the sub-dialog of type D opened by
  // `button` with `steps`.
  template <typename D>
  static void InSubDialog(AircraftSetupDialog* setup, const std::string& reg, QPushButton* button,
                          std::function<void(D*)> steps) {
    QVERIFY(setup->Select(reg));
    bool ran = false;
    OnModal<D>([&](D* d) {
      Closer closer{d};
      ran = true;
      steps(d);
    });
    button->click();
    QVERIFY(ran);
  }

  // Nothing of `d` is cut off: its layout fits the 240 x 268 window, and
  // every shown label, button and field lies inside it at no less than its
  // smallest size.
  static void CheckFits(QDialog* d) {
    d->show();
    QApplication::processEvents();
    // Push buttons may be narrower than the style would like as long as
    // their texts fit; nothing may be squeezed in height.
    const QSize min = d->layout()->minimumSize();
    QVERIFY2(min.height() <= 268, qPrintable(d->windowTitle() + QString(" needs %1 high").arg(min.height())));
    for (QWidget* w : d->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() && qobject_cast<QPushButton*>(w) && qobject_cast<QPushButton*>(w)->text() == "X")
        continue;  // the frame's close button, narrow on purpose
      if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                               qobject_cast<QLineEdit*>(w) || qobject_cast<QGroupBox*>(w)))
        continue;
      const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
      const QString what = d->windowTitle() + ": " + w->metaObject()->className() + " " +
                           (qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text() : "");
      QVERIFY2(d->rect().contains(r), qPrintable(what));
      const QFontMetrics fm(w->font());
      int needed = w->sizeHint().width();
      if (auto* b = qobject_cast<QPushButton*>(w)) needed = fm.horizontalAdvance(b->text()) + 8;
      if (auto* e = qobject_cast<QLineEdit*>(w)) needed = fm.horizontalAdvance(e->text()) + 6;
      if (auto* g = qobject_cast<QGroupBox*>(w)) needed = fm.horizontalAdvance(g->title()) + 8;
      QVERIFY2(w->width() >= needed, qPrintable(what + QString(" %1 < %2").arg(w->width()).arg(needed)));
    }
    d->hide();
  }

  static void Type(QLineEdit* field, const QString& text) {
    field->clear();
    QTest::keyClicks(field, text);
  }

 private slots:
  // A pilot adds an aircraft, completes it in every dialog, gives it its
  // five kinds of station, then makes it the active aircraft.
  void aNewAircraftIsCompletedInEveryDialogAndMadeActive() {
    App app;
    QString titles;
    app.messages.answers = {true};  // make active a/c? Yes
    app.Setup([&](AircraftSetupDialog* setup) {
      titles += app.window->TitleText();
      OnModal<AircraftDialog>([&](AircraftDialog* d) {
        Closer closer{d};
        titles += "," + app.window->TitleText();
        QCOMPARE(d->Registration()->text(), QString(""));
        Type(d->Registration(), "F-GNEW");
        Type(d->Type(), "DR400");
        Type(d->TaxiFuel(), "2.5");
        d->Avtur()->click();
        d->Units(3)->click();
        d->Ok()->click();
        QVERIFY(!d->isVisible());
      });
      setup->NewButton()->click();
      titles += "," + app.window->TitleText();
      QCOMPARE(*setup->Selected(), std::string("F-GNEW"));

      InSubDialog<PerformanceDialog>(setup, "F-GNEW", setup->PerformanceButton(), [&](PerformanceDialog* d) {
        for (int phase = 1; phase <= 3; ++phase)
          QCOMPARE(d->ConsumptionLabelWidget(phase)->text(), QString("Cons.(Ltr/hr)"));
        const char* tas[] = {"85", "115", "125"};
        const char* cons[] = {"40", "32.5", "20"};
        for (int phase = 1; phase <= 3; ++phase) {
          Type(d->Tas(phase), tas[phase - 1]);
          Type(d->Consumption(phase), cons[phase - 1]);
        }
        d->Ok()->click();
      });

      InSubDialog<WtBalSetupDialog>(setup, "F-GNEW", setup->ScheduleButton(), [&](WtBalSetupDialog* d) {
        QCOMPARE(app.window->TitleText(), QString("Weight & balance"));
        QCOMPARE(d->Weights()->title(), QString("Max weights - Pounds"));
        d->Metric()->click();
        QCOMPARE(d->Weights()->title(), QString("Max weights - Kilos"));
        Type(d->Ramp(), "1005");
        Type(d->TakeOff(), "1000");
        Type(d->Landing(), "950");
        Type(d->ZeroFuel(), "0");
        // The five types of station, added in another order than the list's.
        OnModal<StationsDialog>([&](StationsDialog* s) {
          Closer closer{s};
          QCOMPARE(app.window->TitleText(), QString("Stations"));
          QCOMPARE(s->ArmLabel()->text(), QString("Arm (Metres/cm)"));
          const struct {
            int type;
            const char* name;
            const char* arm;
          } added[] = {{5, "CARGO", "2.95"}, {3, "FRONT", "0.41"}, {1, "APS", "-0.35"},
                       {4, "BAGS", "1.9"}, {2, "FUEL", "1.12"}};
          for (const auto& a : added) {
            OnModal<StationDialog>([&](StationDialog* st) {
              Closer closeStation{st};
              st->Type(a.type)->click();
              Type(st->Name(), a.name);
              Type(st->Arm(), a.arm);
              st->Ok()->click();
            });
            s->NewButton()->click();
          }
          QStringList rows;
          for (int i = 0; i < s->List()->count(); ++i) rows << s->List()->item(i)->text();
          // Arm "%06.2f" padded to 24 characters, then the name, in type order.
          auto line = [](const char* arm, const char* name) { return QString(arm).leftJustified(24) + name; };
          QCOMPARE(rows, (QStringList{line("-00.35", "APS"), line("001.12", "FUEL"), line("000.41", "FRONT"),
                                      line("001.90", "BAGS"), line("002.95", "CARGO")}));
          ClickX(s);
        });
        d->Stations()->click();
        QCOMPARE(app.window->TitleText(), QString("Weight & balance"));
        d->Ok()->click();
      });
      QCOMPARE(app.window->TitleText(), QString("Aircraft setup"));
      setup->Ok()->click();
    });
    QCOMPARE(titles, QString("Aircraft setup,Edit aircraft,Aircraft setup"));
    QCOMPARE(app.window->TitleText(), QString("Vyra"));

    const AircraftRecord a = app.Aircraft("F-GNEW");
    QCOMPARE(a.type, std::string("DR400"));
    QCOMPARE(a.taxiFuel, 2.5);
    QCOMPARE(a.fuelType, int16_t{2});
    QCOMPARE(a.fuelUnits, int16_t{3});
    QCOMPARE(a.climbTas, int16_t{85});
    QCOMPARE(a.climbFuel, 40.0);
    QCOMPARE(a.cruiseTas, int16_t{115});
    QCOMPARE(a.cruiseFuel, 32.5);
    QCOMPARE(a.descentTas, int16_t{125});
    QCOMPARE(a.descentFuel, 20.0);
    QCOMPARE(a.wbUnits, int16_t{2});
    QCOMPARE(a.maxRampWeight, 1005);
    QCOMPARE(a.maxTakeoffWeight, 1000);
    QCOMPARE(a.maxLandingWeight, 950);
    QCOMPARE(a.maxZeroFuelWeight, 0);
    const std::vector<StationEntry> stations = app.Stations("F-GNEW");
    QCOMPARE(stations.size(), size_t{5});
    for (size_t i = 0; i < stations.size(); ++i) {
      QCOMPARE(stations[i].station.type, static_cast<int16_t>(i + 1));
      QCOMPARE(stations[i].station.weight, 0);
    }
    QCOMPARE(stations[0].station.arm, -0.35);

    // Made active: the setting, stored, and the active values with the
    // Avtur-in-litres fuel weight.
    QCOMPARE(app.messages.shown.size(), size_t{1});
    QCOMPARE(app.messages.shown[0].text, std::string("make active a/c?"));
    QCOMPARE(app.messages.shown[0].caption, std::string("F-GNEW"));
    QCOMPARE(app.session.settings.acReg, std::string("F-GNEW"));
    QCOMPARE(app.StoredAcReg(), std::string("F-GNEW"));
    QCOMPARE(app.session.active.fuelUnits, int16_t{3});
    QCOMPARE(app.session.active.taxiFuel, 2.5);
    QCOMPARE(app.session.active.fuelLbPerUnit, 1.736);
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
  }

  // "New" refuses a registration that is empty or taken, and a taxi fuel
  // that is not a number, leaving the dialog open and nothing written.
  void newRefusesAnEmptyOrTakenRegistration() {
    const struct {
      const char* reg;
      const char* taxi;
      const char* message;
    } cases[] = {
        {"", "1.0", "Please enter a registration"},
        {"   ", "1.0", "Please enter a registration"},
        {"G-CESS", "1.0", "Registration G-CESS is already in use"},
        {"G-NEW1", "lots", "Start/Taxi must be a number from 0 to 9999"},
        {"G-NEW1", "-1", "Start/Taxi must be a number from 0 to 9999"},
        {"G-NEW1", "1e999", "Start/Taxi must be a number from 0 to 9999"},
    };
    App app;
    const std::vector<std::string> before = app.Registrations();
    for (const auto& c : cases) {
      app.messages.Clear();
      app.Setup([&](AircraftSetupDialog* setup) {
        OnModal<AircraftDialog>([&](AircraftDialog* d) {
          Closer closer{d};
          Type(d->Registration(), c.reg);
          Type(d->TaxiFuel(), c.taxi);
          d->Ok()->click();
          QVERIFY2(d->isVisible(), c.message);
          ClickX(d);
        });
        setup->NewButton()->click();
        ClickX(setup);
      });
      QCOMPARE(app.messages.Texts(), std::vector<std::string>{c.message});
      QCOMPARE(app.Registrations(), before);
    }
  }

  // Each number field refuses what is not a number in its range, naming the
  // field; the record stays as it was. Good entries with blanks around them
  // are taken.
  void badEntriesAreRefusedNamingTheField() {
    using PerfField = std::function<QLineEdit*(PerformanceDialog*)>;
    const struct {
      PerfField field;
      const char* text;
      const char* message;
    } perf[] = {
        {[](PerformanceDialog* d) { return d->Tas(1); }, "", "Climb true airspeed (kt) must be a whole number from 0 to 999"},
        {[](PerformanceDialog* d) { return d->Tas(2); }, "-5", "Cruise true airspeed (kt) must be a whole number from 0 to 999"},
        {[](PerformanceDialog* d) { return d->Tas(2); }, "1000", "Cruise true airspeed (kt) must be a whole number from 0 to 999"},
        {[](PerformanceDialog* d) { return d->Tas(3); }, "12.5", "Descent true airspeed (kt) must be a whole number from 0 to 999"},
        {[](PerformanceDialog* d) { return d->Consumption(1); }, "ten", "Climb consumption must be a number from 0 to 9999"},
        {[](PerformanceDialog* d) { return d->Consumption(2); }, "8,5", "Cruise consumption must be a number from 0 to 9999"},
        {[](PerformanceDialog* d) { return d->Consumption(2); }, "nan", "Cruise consumption must be a number from 0 to 9999"},
        {[](PerformanceDialog* d) { return d->Consumption(3); }, "1e999", "Descent consumption must be a number from 0 to 9999"},
        {[](PerformanceDialog* d) { return d->Consumption(3); }, "-0.5", "Descent consumption must be a number from 0 to 9999"},
    };
    using WbField = std::function<QLineEdit*(WtBalSetupDialog*)>;
    const struct {
      WbField field;
      const char* text;
      const char* message;
    } wb[] = {
        {[](WtBalSetupDialog* d) { return d->Ramp(); }, "", "Ramp must be a whole number from 0 to 9999999"},
        {[](WtBalSetupDialog* d) { return d->TakeOff(); }, "2,400", "Take off must be a whole number from 0 to 9999999"},
        {[](WtBalSetupDialog* d) { return d->Landing(); }, "-2400", "Landing must be a whole number from 0 to 9999999"},
        {[](WtBalSetupDialog* d) { return d->ZeroFuel(); }, "99999999", "Zero fuel must be a whole number from 0 to 9999999"},
        {[](WtBalSetupDialog* d) { return d->ZeroFuel(); }, "2e3", "Zero fuel must be a whole number from 0 to 9999999"},
    };
    const struct {
      const char* arm;
      const char* name;
      int type;
      const char* message;
    } station[] = {
        {"", "SEAT", 3, "Arm must be a number from -99999 to 99999"},
        {"inf", "SEAT", 3, "Arm must be a number from -99999 to 99999"},
        {"1e6", "SEAT", 3, "Arm must be a number from -99999 to 99999"},
        {"40", "  ", 3, "Please enter the station's name"},
        {"40", "SEAT", 0, "Please choose the type of station"},
    };
    App app;
    const AircraftRecord before = app.Aircraft("G-TIGR");
    app.Setup([&](AircraftSetupDialog* setup) {
      for (const auto& c : perf) {
        app.messages.Clear();
        InSubDialog<PerformanceDialog>(setup, "G-TIGR", setup->PerformanceButton(), [&](PerformanceDialog* d) {
          Type(c.field(d), c.text);
          d->Ok()->click();
          QVERIFY2(d->isVisible(), c.message);
          ClickX(d);
        });
        QCOMPARE(app.messages.Texts(), std::vector<std::string>{c.message});
      }
      for (const auto& c : wb) {
        app.messages.Clear();
        InSubDialog<WtBalSetupDialog>(setup, "G-TIGR", setup->ScheduleButton(), [&](WtBalSetupDialog* d) {
          Type(c.field(d), c.text);
          d->Ok()->click();
          QVERIFY2(d->isVisible(), c.message);
          ClickX(d);
        });
        QCOMPARE(app.messages.Texts(), std::vector<std::string>{c.message});
      }
      for (const auto& c : station) {
        app.messages.Clear();
        InSubDialog<WtBalSetupDialog>(setup, "G-TIGR", setup->ScheduleButton(), [&](WtBalSetupDialog* d) {
          OnModal<StationsDialog>([&](StationsDialog* s) {
            Closer closer{s};
            OnModal<StationDialog>([&](StationDialog* st) {
              Closer closeStation{st};
              if (c.type) st->Type(c.type)->click();
              Type(st->Name(), c.name);
              Type(st->Arm(), c.arm);
              st->Ok()->click();
              QVERIFY2(st->isVisible(), c.message);
              ClickX(st);
            });
            s->NewButton()->click();
            ClickX(s);
          });
          d->Stations()->click();
          ClickX(d);
        });
        QCOMPARE(app.messages.Texts(), std::vector<std::string>{c.message});
      }
      // Blanks around good numbers are fine.
      app.messages.Clear();
      InSubDialog<PerformanceDialog>(setup, "G-TIGR", setup->PerformanceButton(), [&](PerformanceDialog* d) {
        Type(d->Tas(2), " 120 ");
        Type(d->Consumption(2), " 9.5");
        d->Ok()->click();
        QVERIFY(!d->isVisible());
      });
      ClickX(setup);
    });
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{});
    AircraftRecord expected = before;
    expected.cruiseTas = 120;
    expected.cruiseFuel = 9.5;
    const AircraftRecord after = app.Aircraft("G-TIGR");
    QCOMPARE(after.cruiseTas, expected.cruiseTas);
    QCOMPARE(after.cruiseFuel, expected.cruiseFuel);
    QCOMPARE(after.climbTas, before.climbTas);
    QCOMPARE(after.maxRampWeight, before.maxRampWeight);
    QCOMPARE(after.maxZeroFuelWeight, before.maxZeroFuelWeight);
    QCOMPARE(app.Stations("G-TIGR").size(), size_t{5});
  }

  // A rename carries the aircraft's stations and envelope points along and
  // leaves every other aircraft's; renaming the active aircraft moves the
  // setting with it; a registration in use is refused.
  void editRenamesWithStationsAndEnvelope() {
    App app;
    const size_t tigrStations = app.Stations("G-TIGR").size();
    const size_t tigrPoints = app.Envelope("G-TIGR").size();
    const size_t cessStations = app.Stations("G-CESS").size();
    QVERIFY(tigrStations > 0 && tigrPoints > 0);
    const struct {
      const char* from;
      const char* to;
      bool saved;
      std::vector<std::string> texts;
    } cases[] = {
        {"G-TIGR", "G-ARCH", false, {"Registration G-ARCH is already in use"}},
        {"G-TIGR", "", false, {"Please enter a registration"}},
        {"G-TIGR", "G-TIGX", true, {}},
        {"G-CESS", "G-CESX", true, {}},  // the active aircraft
    };
    for (const auto& c : cases) {
      app.messages.Clear();
      app.Setup([&](AircraftSetupDialog* setup) {
        InSubDialog<AircraftDialog>(setup, c.from, setup->EditButton(), [&](AircraftDialog* d) {
          QCOMPARE(d->Registration()->text(), QString(c.from));
          Type(d->Registration(), c.to);
          d->Ok()->click();
          QCOMPARE(d->isVisible(), !c.saved);
          if (!c.saved) ClickX(d);
        });
        // The list is rebuilt with the edited aircraft selected.
        QCOMPARE(*setup->Selected(), std::string(c.saved ? c.to : c.from));
        ClickX(setup);
      });
      QCOMPARE(app.messages.Texts(), c.texts);
    }
    QCOMPARE(app.Aircraft("G-TIGR").registration, std::string("(none)"));
    QCOMPARE(app.Aircraft("G-TIGX").type, std::string("AA5B"));
    QCOMPARE(app.Stations("G-TIGR").size(), size_t{0});
    QCOMPARE(app.Stations("G-TIGX").size(), tigrStations);
    QCOMPARE(app.Envelope("G-TIGR").size(), size_t{0});
    QCOMPARE(app.Envelope("G-TIGX").size(), tigrPoints);
    QCOMPARE(app.Stations("G-CESX").size(), cessStations);
    QCOMPARE(app.Stations("G-ARCH").size(), size_t{5});
    QCOMPARE(app.session.settings.acReg, std::string("G-CESX"));
    QCOMPARE(app.StoredAcReg(), std::string("G-CESX"));
  }

  // The active aircraft cannot be deleted; "Are you sure?" answered No keeps
  // everything; Yes removes the aircraft with its stations and points only.
  void deleteRefusesTheActiveAircraftAndCascades() {
    const struct {
      const char* reg;
      bool answer;
      std::vector<std::string> texts;
      bool deleted;
    } cases[] = {
        {"G-CESS", true, {"Cannot delete - active a/c"}, false},
        {"G-TIGR", false, {"Are you sure?"}, false},
        {"G-TIGR", true, {"Are you sure?"}, true},
    };
    App app;
    // A neighbour whose registration differs only by case keeps its own.
    const AircraftRecord tigr = app.Aircraft("G-TIGR");
    AircraftRecord lower = tigr;
    lower.registration = "g-tigr";
    {
      Database db = OpenStoreDatabase(app.session.store, app.messages, "Aircraft", kAircraftRegProp, nullptr);
      QVERIFY(WriteAircraft(db, app.messages, lower) != 0);
      Database st = OpenStoreDatabase(app.session.store, app.messages, "Stations", kStationTypeProp, nullptr);
      QVERIFY(WriteStation(st, app.messages, StationRecord{"g-tigr", "APS", 1, 82.1, 1373}) != 0);
    }
    const size_t count = app.Registrations().size();
    for (const auto& c : cases) {
      app.messages.Clear();
      app.messages.answers = {c.answer};
      app.Setup([&](AircraftSetupDialog* setup) {
        QVERIFY(setup->Select(c.reg));
        setup->DeleteButton()->click();
        QCOMPARE(setup->List()->findItems(c.reg, Qt::MatchExactly | Qt::MatchCaseSensitive).size(),
                 c.deleted ? 0 : 1);
        ClickX(setup);
      });
      QCOMPARE(app.messages.Texts(), c.texts);
    }
    QCOMPARE(app.Registrations().size(), count - 1);
    QCOMPARE(app.Aircraft("G-TIGR").registration, std::string("(none)"));
    QCOMPARE(app.Stations("G-TIGR").size(), size_t{0});
    QCOMPARE(app.Envelope("G-TIGR").size(), size_t{0});
    QCOMPARE(app.Stations("g-tigr").size(), size_t{1});
    QCOMPARE(app.Aircraft("G-CESS").registration, std::string("G-CESS"));
    QCOMPARE(app.Stations("G-CESS").size(), size_t{6});
  }

  // OK in the setup: the question only for another aircraft; the legs are
  // recomputed with the active aircraft's speeds and consumptions whatever
  // the answer; "X" changes neither the aircraft nor the legs.
  void okChoosesTheActiveAircraftAndRecomputesTheLegs() {
    struct Speeds {
      double tas[3];
      double consumption[3];
    };
    const Speeds cess{{76, 114, 107}, {15.0, 8.5, 7.5}};
    const Speeds tigr{{90, 118, 120}, {12.0, 9.1, 8.0}};
    const struct {
      const char* select;
      bool ok;
      bool answer;
      std::vector<std::string> texts;
      const char* active;
      const Speeds* legs;  // null: the legs as written
    } cases[] = {
        {"G-CESS", true, false, {}, "G-CESS", &cess},
        {"G-TIGR", true, false, {"make active a/c?"}, "G-CESS", &cess},
        {"G-TIGR", true, true, {"make active a/c?"}, "G-TIGR", &tigr},
        {"G-TIGR", false, true, {}, "G-CESS", nullptr},
    };
    for (const auto& c : cases) {
      App app;
      app.MakePlan();
      app.messages.answers = {c.answer};
      app.Setup([&](AircraftSetupDialog* setup) {
        QCOMPARE(*setup->Selected(), std::string("G-CESS"));  // the active one
        QVERIFY(setup->Select(c.select));
        if (c.ok) setup->Ok()->click();
        else ClickX(setup);
      });
      QCOMPARE(app.messages.Texts(), c.texts);
      QCOMPARE(app.session.settings.acReg, std::string(c.active));
      QCOMPARE(app.window->Commands().State().view, View::kPlan);
      const std::vector<PlanSector> sectors = app.Sectors();
      QCOMPARE(sectors.size(), size_t{3});
      for (size_t i = 0; i < 3; ++i) {
        const double tas = c.legs ? c.legs->tas[i] : 100;
        QCOMPARE(sectors[i].tas, static_cast<int16_t>(tas));
        QCOMPARE(sectors[i].groundSpeed, static_cast<int16_t>(tas));  // calm air
        // Time = distance / speed; fuel = time x consumption.
        const double fuel = c.legs ? kLegs[i].distance / tas * c.legs->consumption[i] : kLegs[i].legFuel;
        QVERIFY2(std::fabs(sectors[i].legFuel - fuel) < 1e-9, qPrintable(QString::number(sectors[i].legFuel)));
      }
    }
  }

  // The fuel plan of a three-sector plan: climb 3.0, cruise 20.5, descent 2.5
  // US gallons (trip 26), taxi 1.0.
  void fuelPlanInBothModes() {
    const struct {
      uint8_t mode;  // FuelCalc at opening
      const char* holding;
      const char* contingency;
      const char* inTanks;
      const char* total;
      const char* reserve;
      int32_t published;
    } cases[] = {
        // Calculate: trunc(26 + 1 + 0.5) = 27 on opening.
        {1, "", "", "", "27", "", 27},
        // trunc(26 x 10 % + 26 + 1 + 0.5) + 5 = trunc(30.1) + 5 = 35.
        {1, "5", "10", "", "35", "", 35},
        // trunc(26 x 15 % + 26 + 1 + 0.5) + 0 = trunc(31.4) = 31.
        {1, "", "15", "", "31", "", 31},
        // Fuel loaded: 0 on opening, reserve 0 - 1 - 26 = -27.
        {0, "", "", "", "0", "-27", 0},
        // 40 - 1 - 26 = 13.
        {0, "", "", "40", "40", "13", 40},
        // 20 - 1 - 26 = -7.
        {0, "", "", "20", "20", "-7", 20},
        // Letters cannot be typed: "4x0" is 40.
        {0, "", "", "4x0", "40", "13", 40},
        // Six digits at most: 123456 - 1 - 26 = 123429.
        {0, "", "", "12345678", "123456", "123429", 123456},
    };
    for (const auto& c : cases) {
      App app;
      app.MakePlan();
      app.session.settings.fuelCalc = c.mode;
      OnModal<FuelPlanDialog>([&](FuelPlanDialog* d) {
        Closer closer{d};
        QCOMPARE(app.window->TitleText(), QString("Fuel plan"));
        QCOMPARE(d->Group()->title(), QString("Fuel units: Usgal"));
        QCOMPARE(d->Taxi()->text(), QString("1.0"));
        QCOMPARE(d->Climb()->text(), QString("3.0"));
        QCOMPARE(d->Cruise()->text(), QString("20.5"));
        QCOMPARE(d->Descent()->text(), QString("2.5"));
        QCOMPARE(d->Holding()->isVisible(), c.mode == 1);
        QCOMPARE(d->Contingency()->isVisible(), c.mode == 1);
        QCOMPARE(d->InTanks()->isVisible(), c.mode != 1);
        QCOMPARE(d->Reserve()->isVisible(), c.mode != 1);
        if (*c.holding) QTest::keyClicks(d->Holding(), c.holding);
        if (*c.contingency) QTest::keyClicks(d->Contingency(), c.contingency);
        if (*c.inTanks) {
          d->InTanks()->clear();
          QTest::keyClicks(d->InTanks(), c.inTanks);
        }
        QCOMPARE(d->Total()->text(), QString(c.total));
        if (c.mode != 1) QCOMPARE(d->Reserve()->text(), QString(c.reserve));
        ClickX(d);
      });
      app.Run(cmd::kFuel);
      QCOMPARE(app.window->TitleText(), QString("Vyra"));
      QCOMPARE(app.session.fuelPlan.tripFuel, 26.0);
      QCOMPARE(app.session.fuelPlan.total, c.published);
      QCOMPARE(app.messages.Texts(), std::vector<std::string>{});
    }
  }

  // Every dialog fits the window with nothing cut off, in both of its
  // states where it has two.
  void everyDialogFitsTheWindow() {
    App app;
    app.MakePlan();
    AircraftRecord ac = app.Aircraft("G-MALI");
    auto yes = [](const auto&) { return true; };
    AircraftSetupDialog setup(app.session, app.messages, [](const char*) {}, app.window.get());
    CheckFits(&setup);
    AircraftDialog aircraft(AircraftEntriesOf(ac), yes, app.window.get());
    CheckFits(&aircraft);
    ac.fuelUnits = 4;  // the longest consumption label
    PerformanceDialog performance(PerformanceEntriesOf(ac), ac.fuelUnits, yes, app.window.get());
    CheckFits(&performance);
    WtBalSetupDialog wtBal(ac, yes, [](int16_t) {}, app.window.get());
    CheckFits(&wtBal);
    wtBal.Metric()->click();
    CheckFits(&wtBal);
    StationsDialog stations(app.session.store, app.messages, "G-MALI", 2, app.window.get());
    CheckFits(&stations);
    // The longest line: a five-digit arm and a name of the longest length.
    QFontMetrics fm(stations.List()->font());
    const QString longest = QString("-99999.00").leftJustified(24) + QString(kMaxStationNameChars, 'W');
    QVERIFY(fm.horizontalAdvance(longest) + 3 <= stations.List()->viewport()->width());
    StationDialog station(StationEntries{1, "APS", "135.10"}, yes, app.window.get());
    CheckFits(&station);
    for (uint8_t mode : {1, 0}) {
      app.session.settings.fuelCalc = mode;
      FuelPlanDialog fuel(app.session, app.messages, app.session.fuelPlan, app.window.get());
      CheckFits(&fuel);
    }
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{});
  }

  // A leg without a solution has no known fuel: the sums say so rather than
  // show a total that looks complete.
  void fuelPlanMarksALegWithoutSolution() {
    for (uint8_t mode : {1, 0}) {
      App app;
      app.MakePlan(true);
      app.session.settings.fuelCalc = mode;
      OnModal<FuelPlanDialog>([&](FuelPlanDialog* d) {
        Closer closer{d};
        QCOMPARE(d->Cruise()->text(), QString("0.0+"));
        QVERIFY(d->Incomplete()->isVisible());
        QCOMPARE(d->Incomplete()->text(), QString("1 leg has no solution: its fuel is not counted"));
        if (mode == 1) {
          QCOMPARE(d->Total()->text(), QString("7+"));  // trunc(3.0 + 2.5 + 1 + 0.5)
        } else {
          d->InTanks()->clear();
          QTest::keyClicks(d->InTanks(), "40");
          QCOMPARE(d->Reserve()->text(), QString("<34"));  // 40 - 1 - 5.5 = 33.5, to the nearest whole
        }
        ClickX(d);
      });
      app.Run(cmd::kFuel);
    }
  }

  // Switching the mode recomputes from what was typed in the other mode and
  // keeps the mode for the next opening.
  void fuelPlanModeSwitchRecomputes() {
    App app;
    app.MakePlan();
    app.session.settings.fuelCalc = 1;
    OnModal<FuelPlanDialog>([&](FuelPlanDialog* d) {
      Closer closer{d};
      QTest::keyClicks(d->Holding(), "5");
      QTest::keyClicks(d->Contingency(), "10");
      QCOMPARE(d->Total()->text(), QString("35"));
      d->FuelLoaded()->click();
      QCOMPARE(app.session.settings.fuelCalc, uint8_t{0});
      QVERIFY(!d->Holding()->isVisible());
      QCOMPARE(d->Total()->text(), QString("0"));
      QCOMPARE(d->Reserve()->text(), QString("-27"));
      d->InTanks()->clear();
      QTest::keyClicks(d->InTanks(), "40");
      QCOMPARE(app.session.fuelPlan.total, 40);
      d->CalculateFuel()->click();
      QCOMPARE(app.session.settings.fuelCalc, uint8_t{1});
      QCOMPARE(d->Total()->text(), QString("35"));
      QCOMPARE(app.session.fuelPlan.total, 35);
      ClickX(d);
    });
    app.Run(cmd::kFuel);
    QCOMPARE(app.session.fuelPlan.total, 35);
  }
};

QTEST_MAIN(AircraftDialogsTest)
#include "aircraft_dialogs_test.moc"
