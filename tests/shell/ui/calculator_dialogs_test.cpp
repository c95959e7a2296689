// The pilot's calculators on the offscreen platform: each E6B calculator,
// the conversions and sunrise/sunset through typed entries against figures
// worked out by hand; the range checks and the focus they give back; the
// altitude units kept across openings; the title strip while a calculator is
// open and after it closes; and every calculator within the 240-pixel
// window (run at scales 1 and 2).
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/direct_to.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/calculator_dialogs.h"
#include "shell/ui/dialog_testing.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_messages.h"
#include "shell/ui/startup.h"
#include "shell/utility_commands.h"
#include "support/test_support.h"

using namespace glidex;

namespace {

// Types `text` into an entry as a user does: the field takes the focus, its
// old text is selected and replaced key by key.
void Type(QWidget* field, const QString& text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(field);
  if (auto* box = qobject_cast<QComboBox*>(field)) edit = box->lineEdit();
  field->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  else QTest::keyClicks(edit, text);
}

// Shows `d` as the active window, so that focus moves between its fields.
void ShowActive(QDialog* d) {
  d->show();
  d->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(d));
}

}  // namespace

class CalculatorDialogsTest : public QObject {
  Q_OBJECT

  // The real window on a fresh device.
  struct App {
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      RunStartup(*window, session, messages, StartOptions::Quiet());
      window->show();
      messages.Clear();
    }
    ~App() { window->Producers().StopProducer(); }

    // Chooses `command` in the menu and runs `use` on its open dialog of
    // type D, which is then closed with "X". Returns the title strip's text
    // while the dialog was open ("" when no such dialog opened).
    template <typename D>
    QString Run(CommandId command, const std::function<void(D*)>& use = {}) {
      QString shown;
      QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) return;
        shown = window->TitleText();
        if (use) use(d);
        if (d->isVisible()) test::ClickX(d);
      });
      window->Action(command)->trigger();
      return shown;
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
  void e6bCalculatorsGiveTheHandWorkedFigures() {
    // Expected figures worked out by hand:
    //  crosswind = sin(a) × speed, headwind = cos(a) × speed, a the angle
    //  between wind and runway folded into 0..180;
    //  holding: w = asin(sin(d) × speed / TAS), heading = course + 180 − 3w
    //  (3w at most 30°; 2w with the wind along the outbound leg), time =
    //  60 − cos(d) × speed seconds;
    //  PA = (1013 − QNH mb) × 30 + elevation, DA from the standard
    //  temperature 288.15 − 0.0019812 × PA;
    //  true altitude = A + (A − B) × ISA dev / (OAT + 273).
    const struct Case {
      const char* what;
      E6bMode mode;
      AltitudeUnits units;
      std::vector<std::array<QString, 4>> entries;  // one press per row
      QString xLabel, x, y;
    } cases[] = {
        // a = 30: sin 30 × 20 = 10, cos 30 × 20 = 17.3.
        {"wind 30° off the runway", E6bMode::kCrosswind, {}, {{"240", "270", "20", ""}}, "Headwind", "17 kt",
         "10 kt"},
        // |330 − 60| = 270, folded to 90: all crosswind.
        {"angle folded past 180", E6bMode::kCrosswind, {}, {{"060", "330", "20", ""}}, "Headwind", "0 kt",
         "20 kt"},
        {"wind straight behind", E6bMode::kCrosswind, {}, {{"090", "270", "15", ""}}, "Tailwind", "15 kt",
         "0 kt"},
        // cos 120 × 10 = −5, sin 120 × 10 = 8.7.
        {"quartering tailwind", E6bMode::kCrosswind, {}, {{"360", "120", "10", ""}}, "Tailwind", "5 kt", "9 kt"},
        {"words read as 0", E6bMode::kCrosswind, {}, {{"abc", "", "x", ""}}, "Headwind", "0 kt", "0 kt"},
        // d = 90, w = asin(0.2) = 11.5°, 3w = 34.6 limited to 30: 90 + 180 − 30.
        {"holding, wind across", E6bMode::kHolding, {}, {{"100", "090", "180", "20"}}, "Heading o/b", "240°",
         "60 seconds"},
        // d = 180: w = 0, time 60 + 20; wind along the outbound leg.
        {"holding, wind along", E6bMode::kHolding, {}, {{"100", "090", "270", "20"}}, "Heading o/b", "270°",
         "80 seconds"},
        // d = 0: a head wind inbound shortens the outbound leg: 60 − 20.
        {"holding, wind on the nose inbound", E6bMode::kHolding, {}, {{"120", "360", "360", "20"}},
         "Heading o/b", "180°", "40 seconds"},
        {"holding, wind stronger than TAS", E6bMode::kHolding, {}, {{"50", "090", "180", "80"}}, "Heading o/b",
         "no solution", "60 seconds"},
        {"holding, 60 kt along the course", E6bMode::kHolding, {}, {{"100", "090", "090", "60"}}, "Heading o/b",
         "270°", "no solution"},
        // TAS 0 gives no figures: those of the entries before go too.
        {"holding, TAS 0 after a result", E6bMode::kHolding, {},
         {{"100", "090", "180", "20"}, {"0", "090", "180", "20"}}, "Heading o/b", "", ""},
        // PA = 1000.49; Ts = 286.17 K, T = 298.15 K:
        // DA = PA + 286.17 × 504.74 × (1 − 0.9598^0.23498) = 1000 + 1386.
        {"density, 25 °C at 1000 ft", E6bMode::kPressureDensity, {}, {{"1000", "1013", "25", ""}},
         "Pressure alt", "1000 ft", "2386 ft"},
        // 29.92 in = 1013.20 mb: PA = 1000.49 − 0.20 × 30 = 994.4.
        {"density, QNH in inches", E6bMode::kPressureDensity, {false, true}, {{"1000", "29.92", "25", ""}},
         "Pressure alt", "994 ft", "2379 ft"},
        // 77 °F is 25 °C.
        {"density, Fahrenheit", E6bMode::kPressureDensity, {true, false}, {{"1000", "1013", "77", ""}},
         "Pressure alt", "1000 ft", "2386 ft"},
        // 15 °C at sea level on a standard day: DA = PA (0.49 ft, and 0.6 ft
        // with the 0.001 K the rounding foot takes off the standard).
        {"density, standard day", E6bMode::kPressureDensity, {}, {{"0", "1013", "15", ""}}, "Pressure alt",
         "0 ft", "1 ft"},
        // (1013 − 993) × 30 = 600 ft up; Ts = 286.96 K, T = 308.15 K:
        // DA = 600.49 + 286.96 × 504.74 × (1 − 0.93124^0.23498) = 3005.
        {"density, low QNH, hot", E6bMode::kPressureDensity, {}, {{"0", "993", "35", ""}}, "Pressure alt",
         "600 ft", "3005 ft"},
        {"density, below absolute zero", E6bMode::kPressureDensity, {}, {{"1000", "1013", "-300", ""}},
         "Pressure alt", "1000 ft", "no solution"},
        {"density, QNH 0 after a result", E6bMode::kPressureDensity, {},
         {{"1000", "1013", "25", ""}, {"1000", "", "25", ""}}, "Pressure alt", "", ""},
        // 1:45 + 2:30 = 3 h 75 min, shown as 4 and 15.
        {"logbook, two entries", E6bMode::kLogbook, {}, {{"1", "45", "", ""}, {"2", "30", "", ""}}, "Hours", "4",
         "15"},
        {"logbook, a correction", E6bMode::kLogbook, {}, {{"3", "10", "", ""}, {"-1", "0", "", ""}}, "Hours", "2",
         "10"},
        // 5000 + 4000 × 10 / 298 = 5134.2; 5000 − 4000 × 10 / 268 = 4850.7.
        {"true altitude, warm", E6bMode::kTrueAltitude, {}, {{"5000", "1000", "10", "25"}}, "True altitude",
         "5134 ft", ""},
        {"true altitude, cold", E6bMode::kTrueAltitude, {}, {{"5000", "1000", "-10", "-5"}}, "True altitude",
         "4851 ft", ""},
        {"true altitude, OAT at absolute zero", E6bMode::kTrueAltitude, {}, {{"5000", "1000", "10", "-273"}},
         "True altitude", "no solution", ""},
    };
    for (const Case& c : cases) {
      AltitudeUnits units = c.units;
      test::RecordingMessages messages;
      E6bDialog d(c.mode, units, messages);
      ShowActive(&d);
      for (const auto& press : c.entries) {
        for (int i = 0; i < 4; ++i)
          if (d.Input(i)->isVisible()) Type(d.Input(i), press[i]);
        d.CalculateButton()->click();
      }
      QVERIFY2(d.OutputLabel(0)->text() == c.xLabel, c.what);
      QVERIFY2(d.Output(0)->text() == c.x, qPrintable(QString(c.what) + ": " + d.Output(0)->text()));
      QVERIFY2(d.Output(1)->text() == c.y, qPrintable(QString(c.what) + ": " + d.Output(1)->text()));
      QVERIFY2(messages.shown.empty(), c.what);
      if (c.mode == E6bMode::kLogbook) {  // cleared for the next entry
        QVERIFY(d.Input(0)->currentText().isEmpty());
        QVERIFY(d.Input(1)->currentText().isEmpty());
      }
    }
  }

  void e6bDialogsShowTheirCalculatorsControls() {
    const struct Case {
      E6bMode mode;
      QString title;
      QStringList inputs;  // "" for a hidden input
      QStringList outputs;
      QString group, button;
      int directionLists, speedLists;
      bool unitButtons;
    } cases[] = {
        {E6bMode::kCrosswind, "Crosswind component",
         {"Runway Heading (°)", "Wind Direction (°)", "Wind Speed (kt)", ""}, {"Headwind", "Crosswind"},
         "Components", "Calculate", 2, 1, false},
        {E6bMode::kHolding, "Holding pattern",
         {"TAS (kt)", "Inbound course(°)", "Wind direction (°)", "Wind speed (kt)"}, {"Heading o/b", "Time o/b"},
         "", "Calculate", 2, 1, false},
        {E6bMode::kPressureDensity, "Press/density alt", {"Elevation (ft)", "QNH (mb)", "Temperature (°C)", ""},
         {"Pressure alt", "Density alt"}, "", "Calculate", 0, 0, true},
        {E6bMode::kLogbook, "Logbook totaliser", {"Hours", "Minutes", "", ""}, {"Hours", "Minutes"}, "",
         "Add to total", 0, 0, false},
        {E6bMode::kTrueAltitude, "True altitude",
         {"Calib'd altitude (ft)", "Field elevation (ft)", "ISA deviation °C", "OAT °C"}, {"True altitude", ""},
         "", "Calculate", 0, 0, false},
    };
    for (const Case& c : cases) {
      AltitudeUnits units;
      test::RecordingMessages messages;
      E6bDialog d(c.mode, units, messages);
      d.show();
      QCOMPARE(d.windowTitle(), c.title);
      int directions = 0, speeds = 0;
      for (int i = 0; i < 4; ++i) {
        QCOMPARE(d.Input(i)->isVisible(), !c.inputs[i].isEmpty());
        QCOMPARE(d.InputLabel(i)->isVisible(), !c.inputs[i].isEmpty());
        if (!c.inputs[i].isEmpty()) QCOMPARE(d.InputLabel(i)->text(), c.inputs[i]);
        QVERIFY(d.Input(i)->currentText().isEmpty());
        if (d.Input(i)->count() == 36) {
          ++directions;
          QCOMPARE(d.Input(i)->itemText(0), QString("010"));
          QCOMPARE(d.Input(i)->itemText(35), QString("360"));
        }
        if (d.Input(i)->count() == 8) {
          ++speeds;
          QCOMPARE(d.Input(i)->itemText(0), QString("05"));
          QCOMPARE(d.Input(i)->itemText(7), QString("40"));
        }
      }
      QCOMPARE(directions, c.directionLists);
      QCOMPARE(speeds, c.speedLists);
      for (int i = 0; i < 2; ++i) {
        QCOMPARE(d.Output(i)->isVisible(), !c.outputs[i].isEmpty());
        if (!c.outputs[i].isEmpty()) QCOMPARE(d.OutputLabel(i)->text(), c.outputs[i]);
        QVERIFY(d.Output(i)->text().isEmpty());
      }
      QCOMPARE(d.Group()->title(), c.group);
      QCOMPARE(d.CalculateButton()->text(), c.button);
      QCOMPARE(d.PressUnits()->isVisible(), c.unitButtons);
      QCOMPARE(d.TempUnits()->isVisible(), c.unitButtons);
    }
    // The true altitude's result sits lower down, where it was moved.
    AltitudeUnits units;
    test::RecordingMessages messages;
    E6bDialog d(E6bMode::kTrueAltitude, units, messages);
    d.show();
    QCOMPARE(d.Output(0)->geometry(), QRect(70, 220, 95, 25));
    QCOMPARE(d.OutputLabel(0)->geometry().topLeft(), QPoint(70, 200));
    for (int i = 0; i < 4; ++i)  // nothing above runs into it
      QVERIFY(d.Input(i)->geometry().bottom() < 200);
  }

  void absurdEntriesNeverShowANonNumber() {
    // Whatever is typed, a result is a number, a blank or a clear word: never
    // an infinity or a not-a-number.
    const QStringList absurd = {"1e308", "-1e308", "99999999999999", "-99999999999999", "inf", "nan",
                                "-inf", "1e-320", "-0", "0x1p9999", "--5", "°"};
    auto clean = [](const QString& text) {
      const QString t = text.toLower();
      return !t.contains("nan") && !t.contains("inf");
    };
    for (E6bMode mode : {E6bMode::kCrosswind, E6bMode::kHolding, E6bMode::kPressureDensity, E6bMode::kLogbook,
                         E6bMode::kTrueAltitude})
      for (int units = 0; units < 4; ++units)
        for (const QString& a : absurd)
          for (const QString& b : {QString("1013"), a}) {
            AltitudeUnits altitudeUnits{(units & 1) != 0, (units & 2) != 0};
            test::RecordingMessages messages;
            E6bDialog d(mode, altitudeUnits, messages);
            d.show();
            for (int i = 0; i < 4; ++i) d.Input(i)->setEditText(i == 1 ? b : a);
            d.Calculate();
            d.Calculate();  // the logbook adds twice
            for (int i = 0; i < 2; ++i)
              QVERIFY2(clean(d.Output(i)->text()), qPrintable(a + " " + b + ": " + d.Output(i)->text()));
          }
    for (int m = 1; m <= 7; ++m)
      for (int row = 0; row < 6; ++row)
        for (const QString& a : absurd + QStringList{"0"}) {
          ConversionsDialog d;
          ShowActive(&d);
          d.ModeButton(static_cast<ConversionMode>(m))->click();
          if (!d.Field(row)->isVisible()) continue;
          Type(d.Field(row), a);
          for (int r = 0; r < 6; ++r)
            QVERIFY2(clean(d.Field(r)->text()) || r == row, qPrintable(a + ": " + d.Field(r)->text()));
        }
    test::RecordingMessages messages;
    SunDialog sun(messages, [] { return UtcDate{2026, 6, 21}; }, DateOrder::kDayMonthYear, {});
    for (const QString& a : {QString("99"), QString("999"), QString("0"), QString("")}) {
      for (int i = 0; i < 6; ++i) sun.Field(static_cast<SunField>(i))->setText(a);
      sun.Calculate();
      QVERIFY(clean(sun.Sunrise()->text()) && clean(sun.Sunset()->text()));
    }
  }

  void wholeNumberEntriesTakeNoFraction() {
    // The logbook and the true altitude read whole numbers: a fraction would
    // be dropped unseen, so its point cannot be typed.
    const struct Case {
      E6bMode mode;
      QString typed, shown;
    } cases[] = {
        {E6bMode::kLogbook, "1.5", "15"},   {E6bMode::kLogbook, "-2", "-2"},
        {E6bMode::kTrueAltitude, "4500.7", "45007"}, {E6bMode::kTrueAltitude, "-10", "-10"},
        {E6bMode::kHolding, "1.5", "1.5"},  // the others read decimals
    };
    for (const Case& c : cases) {
      AltitudeUnits units;
      test::RecordingMessages messages;
      E6bDialog d(c.mode, units, messages);
      ShowActive(&d);
      Type(d.Input(0), c.typed);
      QCOMPARE(d.Input(0)->currentText(), c.shown);
    }
  }

  void rangeChecksRefuseAndGiveTheFocusBack() {
    const struct Case {
      E6bMode mode;
      int input;  // the field left
      QString typed;
      QString message;  // "" when accepted
      QString after;
    } cases[] = {
        {E6bMode::kHolding, 1, "400", "Max 360", "360"},
        {E6bMode::kHolding, 2, "361", "Max 360", "360"},
        {E6bMode::kHolding, 2, "-10", "Max 360", "360"},  // compared without sign
        {E6bMode::kHolding, 1, "360", "", "360"},
        {E6bMode::kHolding, 0, "400", "", "400"},          // TAS has no limit
        {E6bMode::kLogbook, 1, "60", "Max 59", "59"},
        {E6bMode::kLogbook, 1, "59", "", "59"},
        {E6bMode::kLogbook, 0, "1000", "", "1000"},
        {E6bMode::kCrosswind, 0, "400", "", "400"},
    };
    for (const Case& c : cases) {
      AltitudeUnits units;
      test::RecordingMessages messages;
      E6bDialog d(c.mode, units, messages);
      ShowActive(&d);
      Type(d.Input(c.input), c.typed);
      d.CalculateButton()->setFocus(Qt::TabFocusReason);  // the field loses the focus
      const std::vector<std::string> expected =
          c.message.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{c.message.toStdString()};
      QCOMPARE(messages.Texts(), expected);
      if (!c.message.isEmpty()) {
        QCOMPARE(messages.shown[0].caption, std::string());
        QVERIFY(d.Input(c.input)->hasFocus());
      }
      QCOMPARE(d.Input(c.input)->currentText(), c.after);
    }
  }

  void aRefusalsMessageBoxLeavesTheFieldFocused() {
    // With the window's own message boxes: the box is closed by its OK, then
    // the field refused holds the limit and the focus again; the box taking
    // the focus while it shows checks nothing more.
    AltitudeUnits units;
    QtMessages messages;
    E6bDialog d(E6bMode::kHolding, units, messages);
    messages.SetOwner(&d);
    ShowActive(&d);
    QStringList boxes;
    std::function<void()> closeBox = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(10, closeBox);
        return;
      }
      boxes << box->text();
      box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(10, closeBox);
    Type(d.Input(1), "400");
    QTest::keyClick(d.Input(1)->lineEdit(), Qt::Key_Tab);
    QCOMPARE(boxes, QStringList{"Max 360"});
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Input(1)));
    QCOMPARE(d.Input(1)->currentText(), QString("360"));
    // Back in the dialog (the offscreen platform does not give the window
    // back by itself), the field still has the focus; leaving it now passes.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(d.Input(1)->hasFocus());
    QTest::keyClick(d.Input(1)->lineEdit(), Qt::Key_Tab);
    QVERIFY(d.Input(2)->hasFocus());
    QCOMPARE(boxes.size(), 1);
  }

  void altitudeUnitsLastForTheProgramsRun() {
    App app;
    ShellState& state = app.window->Commands().State();
    QVERIFY(state.altitudeUnits.millibars && state.altitudeUnits.celsius);
    QStringList labels;
    app.Run<E6bDialog>(cmd::kDensityAlt, [&](E6bDialog* d) {
      labels << d->InputLabel(1)->text() << d->InputLabel(2)->text();
      d->PressUnits()->click();
      d->TempUnits()->click();
      labels << d->InputLabel(1)->text() << d->InputLabel(2)->text();
    });
    QCOMPARE(labels, (QStringList{"QNH (mb)", "Temperature (°C)", "QNH (in)", "Temperature (°F)"}));
    // Reopened: inches and Fahrenheit still, and computed so.
    QString pa, da;
    app.Run<E6bDialog>(cmd::kDensityAlt, [&](E6bDialog* d) {
      labels = QStringList{d->InputLabel(1)->text(), d->InputLabel(2)->text()};
      Type(d->Input(0), "1000");
      Type(d->Input(1), "29.92");
      Type(d->Input(2), "77");
      d->CalculateButton()->click();
      pa = d->Output(0)->text();
      da = d->Output(1)->text();
      d->PressUnits()->click();  // back to millibars
    });
    QCOMPARE(labels, (QStringList{"QNH (in)", "Temperature (°F)"}));
    QCOMPARE(pa, QString("994 ft"));
    QCOMPARE(da, QString("2379 ft"));
    QVERIFY(state.altitudeUnits.millibars);
    QVERIFY(!state.altitudeUnits.celsius);
    // The logbook starts from 0 at each opening.
    QStringList totals;
    for (int run = 0; run < 2; ++run)
      app.Run<E6bDialog>(cmd::kLogbook, [&](E6bDialog* d) {
        Type(d->Input(0), "2");
        Type(d->Input(1), "50");
        d->CalculateButton()->click();
        totals << d->Output(0)->text() + ":" + d->Output(1)->text();
      });
    QCOMPARE(totals, (QStringList{"2:50", "2:50"}));
    // A new run of the program starts in millibars and Celsius again.
    App next;
    QVERIFY(next.window->Commands().State().altitudeUnits.millibars);
    QVERIFY(next.window->Commands().State().altitudeUnits.celsius);
  }

  void eachCalculatorNamesItselfAndTheTitleFollowsTheSource() {
    const struct Case {
      CommandId command;
      QString title;
    } cases[] = {
        {cmd::kXwind, "Crosswind component"}, {cmd::kHolding, "Holding pattern"},
        {cmd::kDensityAlt, "Press/density alt"}, {cmd::kLogbook, "Logbook totaliser"},
        {cmd::kTrueAltitude, "True altitude"},  {cmd::kConversions, "Conversions"},
        {cmd::kSunriseSunset, "Sunrise/sunset"},
    };
    App app;
    for (bool simulating : {false, true}) {
      if (simulating) {
        app.window->Commands().Command(cmd::kHsi);
        app.window->Action(cmd::kStartSimulation)->trigger();
        QCOMPARE(app.window->Producers().Mode(), ProducerMode::kSimulator);
        app.messages.Clear();
      }
      const QString after = simulating ? "Simulated GPS data" : "Vyra";
      for (const Case& c : cases) {
        QVERIFY(app.window->Action(c.command)->isEnabled());
        QString shown;
        if (c.command == cmd::kConversions) shown = app.Run<ConversionsDialog>(c.command);
        else if (c.command == cmd::kSunriseSunset) shown = app.Run<SunDialog>(c.command);
        else shown = app.Run<E6bDialog>(c.command, [&](E6bDialog* d) { QCOMPARE(d->Mode(), *E6bModeFor(c.command)); });
        QCOMPARE(shown, c.title);
        QCOMPARE(app.window->TitleText(), after);
      }
    }
    QCOMPARE(app.window->Producers().Mode(), ProducerMode::kSimulator);
    QVERIFY(app.messages.Texts().empty());
  }

  void conversionsFollowTheTypedField() {
    // Expected figures by hand from the unit factors (1 img = 4.54596 l,
    // 1 usg = 3.78531 l, 1 kg = 2.204622 lb, 1 nm = 1.852 km, 1 sm =
    // 1.609344 km, °F = 1.8 °C + 32, 1 in = 33.863742 mb); fuel weight: kg
    // = litres × sg, lb = 2.2046 kg, usg = lb / (8.32674 sg), img = lb / (10 sg).
    using Fields = std::array<QString, 6>;  // "*" leaves a row unchecked
    const struct Case {
      const char* what;
      ConversionMode mode;
      std::vector<std::pair<int, QString>> typed;  // row, text, in order
      Fields expected;
    } cases[] = {
        {"litres", ConversionMode::kVolume, {{0, "100"}}, {"100", "22.00", "26.42", "*", "*", "*"}},
        {"imperial gallons", ConversionMode::kVolume, {{1, "10"}}, {"45.46", "10", "12.01", "*", "*", "*"}},
        {"kilograms", ConversionMode::kWeight, {{1, "10"}}, {"22.05", "10", "*", "*", "*", "*"}},
        {"kilometres", ConversionMode::kDistance, {{2, "100"}}, {"54.00", "62.14", "100", "*", "*", "*"}},
        {"knots", ConversionMode::kAirspeed, {{0, "100"}}, {"100", "115.08", "185.20", "*", "*", "*"}},
        {"Celsius", ConversionMode::kTemperature, {{0, "15"}}, {"15", "59.00", "*", "*", "*", "*"}},
        {"-40 °F", ConversionMode::kTemperature, {{1, "-40"}}, {"-40.00", "-40", "*", "*", "*", "*"}},
        {"millibars", ConversionMode::kPressure, {{0, "1013.25"}}, {"1013.25", "29.92", "*", "*", "*", "*"}},
        {"inches", ConversionMode::kPressure, {{1, "29.92"}}, {"1013.20", "29.92", "*", "*", "*", "*"}},
        {"words read as 0", ConversionMode::kVolume, {{0, "ten"}}, {"ten", "0.00", "0.00", "*", "*", "*"}},
        {"fuel: litres", ConversionMode::kVolumeToWeight, {{0, "100"}},
         {"100", "26.48", "22.05", "158.73", "72.00", "0.72"}},
        {"fuel: US gallons", ConversionMode::kVolumeToWeight, {{1, "50"}},
         {"188.85", "50", "41.63", "299.76", "135.97", "0.72"}},
        {"fuel: pounds", ConversionMode::kVolumeToWeight, {{3, "100"}},
         {"63.00", "16.68", "13.89", "100", "45.36", "0.72"}},
        // A new specific gravity recomputes the volumes from the kilograms.
        {"fuel: gravity changed", ConversionMode::kVolumeToWeight, {{4, "72"}, {5, "0.80"}},
         {"90.00", "23.83", "19.84", "158.73", "72", "0.80"}},
        // No infinity and no not-a-number: the volumes go blank; the
        // kilograms stay and give the pounds.
        {"fuel: gravity 0", ConversionMode::kVolumeToWeight, {{0, "100"}, {5, "0"}},
         {"", "", "", "158.73", "72.00", "0"}},
    };
    for (const Case& c : cases) {
      ConversionsDialog d;
      ShowActive(&d);
      if (c.mode != ConversionMode::kVolume) d.ModeButton(c.mode)->click();
      QCOMPARE(d.Mode(), c.mode);
      for (const auto& [row, text] : c.typed) Type(d.Field(row), text);
      for (int row = 0; row < 6; ++row) {
        if (c.expected[row] == "*") {
          QVERIFY2(!d.Field(row)->isVisible(), c.what);
          continue;
        }
        QVERIFY2(d.Field(row)->isVisible(), c.what);
        QVERIFY2(d.Field(row)->text() == c.expected[row],
                 qPrintable(QString("%1 row %2: %3").arg(c.what).arg(row).arg(d.Field(row)->text())));
      }
    }
  }

  void conversionModesSetTheirRows() {
    ConversionsDialog d;
    ShowActive(&d);
    QVERIFY(d.ModeButton(ConversionMode::kVolume)->isChecked());
    QCOMPARE(d.Label(0)->text(), QString("Litres (ltr)"));
    Type(d.Field(0), "100");
    QCOMPARE(d.Field(1)->text(), QString("22.00"));
    // Switching mode: labels, and every field emptied (the volume's 22.00
    // would otherwise stand as kilograms), row 1 with the focus.
    d.ModeButton(ConversionMode::kWeight)->click();
    QVERIFY(d.ModeButton(ConversionMode::kWeight)->isChecked());
    QVERIFY(!d.ModeButton(ConversionMode::kVolume)->isChecked());
    QCOMPARE(d.Label(0)->text(), QString("Pounds (lb)"));
    QCOMPARE(d.Label(1)->text(), QString("Kilogram (kg)"));
    QVERIFY(d.Field(0)->text().isEmpty());
    QVERIFY(d.Field(0)->hasFocus());
    QCOMPARE(d.Field(1)->text(), QString());
    QVERIFY(!d.Field(2)->isVisible());
    QTest::keyClicks(d.Field(0), "10");
    QCOMPARE(d.Field(1)->text(), QString("4.54"));
    // Volume to weight brings its three rows and the gravity 0.72.
    d.ModeButton(ConversionMode::kVolumeToWeight)->click();
    QStringList labels;
    for (int row = 0; row < 6; ++row) labels << d.Label(row)->text();
    QCOMPARE(labels, (QStringList{"Litres (ltr)", "US Gallons (usg)", "Imp Gallons (img)", "Pounds (lb)",
                                  "Kilograms (kg)", "Specific gravity (sg)"}));
    QCOMPARE(d.Field(5)->text(), QString("0.72"));
    // A button checked by the keyboard's arrows chooses its mode as a tap does.
    d.ModeButton(ConversionMode::kTemperature)->setChecked(true);
    QCOMPARE(d.Mode(), ConversionMode::kTemperature);
    QCOMPARE(d.Label(1)->text(), QString("Fahrenheit (°F)"));
    d.ModeButton(ConversionMode::kVolumeToWeight)->click();
    // Focusing the gravity field makes the kilograms the source.
    d.Field(5)->setFocus(Qt::TabFocusReason);
    QCOMPARE(d.Source(), 6);
  }

  void sunTimesForTheTypedPosition() {
    // The expected times are the sunrise/sunset almanac algorithm worked by
    // hand (zenith 90°50′): 51°30′ N on 21 June rises at 3.7077 h and sets at
    // 20.3482 h UTC on the meridian, four minutes later per degree west;
    // minutes are truncated.
    const struct Case {
      const char* what;
      QStringList fields;  // lat deg, min, hundredths, lon deg, min, hundredths
      bool south, east;
      UtcDate date;
      QString sunrise, sunset;
    } cases[] = {
        {"London meridian", {"51", "30", "00", "000", "00", "00"}, false, false, {2026, 6, 21}, "03:42", "20:20"},
        {"one degree west", {"51", "30", "00", "001", "00", "00"}, false, false, {2026, 6, 21}, "03:46", "20:24"},
        {"one degree east", {"51", "30", "00", "001", "00", "00"}, false, true, {2026, 6, 21}, "03:38", "20:16"},
        {"midnight sun", {"78", "00", "00", "015", "00", "00"}, false, true, {2026, 6, 15}, "no rise", "no set"},
        {"polar night", {"78", "00", "00", "015", "00", "00"}, false, true, {2026, 12, 15}, "no rise", "no set"},
        {"the pole", {"90", "00", "00", "000", "00", "00"}, false, false, {2026, 6, 21}, "no rise", "no set"},
        // The southern winter at 33°51′ S, 151°12′ E: the sun rises at 07:00
        // and sets at 16:53 local time (UTC+10), so the rise falls on the
        // day before in UTC.
        {"southern winter", {"33", "51", "00", "151", "12", "00"}, true, true, {2026, 6, 21}, "20:59", "06:53"},
        {"empty fields are 0", {"", "", "", "", "", ""}, false, false, {2026, 3, 20}, "06:04", "18:10"},
    };
    for (const Case& c : cases) {
      test::RecordingMessages messages;
      SunDialog d(messages, [&c] { return c.date; }, DateOrder::kDayMonthYear, {});
      ShowActive(&d);
      if (c.south) d.LatitudeSide()->click();
      if (c.east) d.LongitudeSide()->click();
      for (int i = 0; i < 6; ++i) Type(d.Field(static_cast<SunField>(i)), c.fields[i]);
      d.CalculateButton()->click();
      QVERIFY2(d.Sunrise()->text() == c.sunrise, qPrintable(QString(c.what) + ": " + d.Sunrise()->text()));
      QVERIFY2(d.Sunset()->text() == c.sunset, qPrintable(QString(c.what) + ": " + d.Sunset()->text()));
      QVERIFY2(messages.shown.empty(), c.what);
    }
  }

  void sunDialogOpensClearedChecksItsFieldsAndOffersHelp() {
    UtcDate date{2026, 12, 6};
    int helps = 0;
    test::RecordingMessages messages;
    for (const auto& [order, title] : {std::pair{DateOrder::kMonthDayYear, "UTC time 12/06/2026"},
                                       std::pair{DateOrder::kDayMonthYear, "UTC time 06/12/2026"},
                                       std::pair{DateOrder::kYearMonthDay, "UTC time 06/12/2026"}}) {
      SunDialog d(messages, [&] { return date; }, order, [&] { ++helps; });
      QCOMPARE(d.Group()->title(), QString(title));
    }
    SunDialog d(messages, [&] { return date; }, DateOrder::kDayMonthYear, [&] { ++helps; });
    ShowActive(&d);
    QCOMPARE(d.windowTitle(), QString("Sunrise - Sunset"));
    QStringList start;
    for (int i = 0; i < 6; ++i) start << d.Field(static_cast<SunField>(i))->text();
    QCOMPARE(start, (QStringList{"00", "00", "00", "000", "00", "00"}));
    QCOMPARE(d.LatitudeSide()->text(), QString("N"));
    QCOMPARE(d.LongitudeSide()->text(), QString("W"));
    d.LatitudeSide()->click();
    d.LongitudeSide()->click();
    QCOMPARE(d.LatitudeSide()->text() + d.LongitudeSide()->text(), QString("SE"));
    d.LatitudeSide()->click();
    QCOMPARE(d.LatitudeSide()->text(), QString("N"));
    d.HelpButton()->click();
    QCOMPARE(helps, 1);

    const struct Case {
      SunField field;
      QString typed, message, after;
    } cases[] = {
        {SunField::kLatDegrees, "91", "Max 90", "90"},   {SunField::kLatDegrees, "90", "", "90"},
        {SunField::kLatMinutes, "60", "Max 59", "59"},   {SunField::kLonDegrees, "181", "Max 180", "180"},
        {SunField::kLonDegrees, "999", "Max 180", "180"}, {SunField::kLonMinutes, "75", "Max 59", "59"},
        {SunField::kLonHundredths, "99", "", "99"},
    };
    for (const Case& c : cases) {
      messages.Clear();
      Type(d.Field(c.field), c.typed);
      d.CalculateButton()->setFocus(Qt::TabFocusReason);
      QCOMPARE(messages.Texts(), c.message.isEmpty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.message.toStdString()});
      QCOMPARE(d.Field(c.field)->text(), c.after);
      if (!c.message.isEmpty()) QVERIFY(d.Field(c.field)->hasFocus());
    }
    // Only digits are taken.
    Type(d.Field(SunField::kLatMinutes), "-5");
    QCOMPARE(d.Field(SunField::kLatMinutes)->text(), QString("5"));
    // The date is read at "Calculate": a new day retitles the group.
    date = {2027, 1, 1};
    d.CalculateButton()->click();
    QCOMPARE(d.Group()->title(), QString("UTC time 01/01/2027"));
  }

  void everyCalculatorFitsTheWindow() {
    AltitudeUnits units{false, false};  // the longer unit labels
    test::RecordingMessages messages;
    std::vector<std::pair<QString, std::unique_ptr<QDialog>>> dialogs;
    for (E6bMode mode : {E6bMode::kCrosswind, E6bMode::kHolding, E6bMode::kPressureDensity, E6bMode::kLogbook,
                         E6bMode::kTrueAltitude})
      dialogs.emplace_back("e6b" + QString::number(static_cast<int>(mode)),
                           std::make_unique<E6bDialog>(mode, units, messages));
    for (ConversionMode mode : {ConversionMode::kVolume, ConversionMode::kVolumeToWeight}) {
      auto d = std::make_unique<ConversionsDialog>();
      d->SelectMode(mode);
      dialogs.emplace_back("conversions" + QString::number(static_cast<int>(mode)), std::move(d));
    }
    dialogs.emplace_back("sun", std::make_unique<SunDialog>(messages, [] { return UtcDate{2026, 12, 31}; },
                                                            DateOrder::kDayMonthYear, [] {}));
    for (auto& [name, d] : dialogs) {
      // The widest results each shows.
      if (auto* e6b = dynamic_cast<E6bDialog*>(d.get()))
        for (int i = 0; i < 2; ++i) e6b->Output(i)->setText("no solution");
      if (auto* sun = dynamic_cast<SunDialog*>(d.get())) sun->Sunrise()->setText("no rise");
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d.get()));
      QCOMPARE(d->size(), QSize(240, 268));
      for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != d.get()) continue;
        const QRect r(w->mapTo(d.get(), QPoint(0, 0)), w->size());
        QVERIFY2(d->rect().contains(r), qPrintable(name + " " + w->metaObject()->className()));
        if (auto* l = qobject_cast<QLabel*>(w))
          QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(name + " " + l->text()));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
          QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(name + " " + b->text()));
        if (auto* f = qobject_cast<QLineEdit*>(w); f && !f->text().isEmpty())
          QVERIFY2(f->width() > f->fontMetrics().horizontalAdvance(f->text()), qPrintable(name + " " + f->text()));
      }
      if (const QByteArray dir = qgetenv("GLIDEX_SHOT_DIR"); !dir.isEmpty())
        d->grab().save(QString::fromUtf8(dir) + "/calc_" + name + "_" + qgetenv("QT_SCALE_FACTOR") + ".png");
      d->hide();
    }
  }
};

QTEST_MAIN(CalculatorDialogsTest)
#include "calculator_dialogs_test.moc"
