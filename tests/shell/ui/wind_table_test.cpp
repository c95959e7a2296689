// The "Wind Table" dialog and its "Add/Edit Wind data" dialog on the
// offscreen platform: the list and its changes, OK writing the rows and the
// plan's winds following, "X" changing nothing, the refused entries, and
// the dialogs within the window at scales 1 and 2.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/direct_to.h"
#include "planning/wind_table_edit.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup.h"
#include "shell/ui/wind_table_dialog.h"
#include "store/db_access.h"
#include "store/default_data.h"
#include "store/plan_sector.h"
#include "support/test_support.h"
#include "shell/ui/dialog_testing.h"

using namespace glidex;

namespace {

// The rows the default data puts in the wind table, as the list shows them: altitude, direction in
// degrees true, speed in knots and temperature in degrees C, zero-padded, one line per row and
// ordered by altitude.
const QStringList kDefaultLines = {
    "00000         100        10        15",
    "02000         110        15        11",
    "06000         120        20        03",
    "10000         130        25        -5",
};

// Reads the list from top to bottom, so a comparison checks the order of the rows as well as their
// text.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// Loads a fresh WindTableEdit from the store, so the result is what was written rather than what a
// dialog still holds. SilentMessages keeps any load message out of the recorders that the tests
// check for emptiness.
QStringList StoredLines(Volume& store) {
  SilentMessages quiet;
  WindTableEdit t;
  t.Load(store, quiet);
  QStringList lines;
  for (const std::string& l : t.Lines()) lines << QString::fromStdString(l);
  return lines;
}

}  // namespace

// Drives the wind table dialogs through their buttons. Each dialog's `askRow` hook or a zero-delay
// timer answers the modal step while its event loop runs, and the results are checked against the
// list, the store and the plan.
class WindTableTest : public QObject {
  Q_OBJECT

  // The real window on a fresh device, with one sector at 1000 ft whose
  // wind was typed by hand and whose airspeed is not the aircraft's.
  struct App {
    // Settings and data load before the window is built, and startup runs before the sector is
    // written. Clearing the messages afterwards means a test's "no messages" check covers only
    // what the wind table itself reports.
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      RunStartup(*window, session, messages, StartOptions::Quiet());
      window->show();
      Database plan = OpenStoreDatabase(session.store, messages, session.settings.cuPlanName,
                                        kSectorNumberProp, nullptr);
      PlanSector s;
      s.sectorNumber = 1;
      s.distance = 60;
      s.tas = 100;
      s.windText = "270/15";
      s.altitudeText = "1000";
      WritePlanSector(plan, messages, 0, s);
      messages.Clear();
    }
    // The destructor body runs before any member is destroyed, so the producer is stopped while
    // the window and the session it reads are still alive.
    ~App() { window->Producers().StopProducer(); }

    // With an empty plan this returns a default sector, so a later comparison fails instead of
    // reading past the vector.
    PlanSector Sector() {
      std::vector<PlanSector> sectors;
      ReadPlanSectors(session.store, messages, session.settings.cuPlanName, &sectors);
      return sectors.empty() ? PlanSector{} : sectors[0];
    }

    // Chooses "Wind table" and runs `use` on the open dialog; `use` must
    // close it. Returns what the title strip read while it was open.
    QString RunWindTable(const std::function<void(WindTableDialog*)>& use) {
      // The timer is queued before the trigger. The trigger runs the dialog modally, and the timer
      // fires inside that modal loop while the dialog is the active modal widget. If that widget
      // is not a WindTableDialog, nothing runs and the returned title stays empty.
      QString shownTitle;
      QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<WindTableDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        shownTitle = window->TitleText();
        use(d);
        if (d->isVisible()) d->reject();  // never leave the test waiting
      });
      window->Action(cmd::kWindTable)->trigger();
      return shownTitle;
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

  // A table dialog on the default rows, not run: its buttons are clicked.
  struct Table {
    Table() {
      // Default data for this aircraft fills the store with the four rows in kDefaultLines.
      QVERIFY(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
      EnsureDefaultData(store, messages, "G-CESS", &active);
      WindTableEdit rows;
      QVERIFY(rows.Load(store, messages));
      // The rows are moved into the dialog. Every title the dialog sets is appended to `titles`,
      // so the order of the title changes can be checked.
      dialog = std::make_unique<WindTableDialog>(std::move(rows), store, messages,
                                                 [this](const char* t) { titles << t; });
    }
    test::TempDir tmp;
    test::RecordingMessages messages;
    Volume store;
    ActiveAircraft active;
    QStringList titles;
    std::unique_ptr<WindTableDialog> dialog;
  };

 private slots:
  void okWritesTheRowsAndThePlanWindsFollow() {
    App app;
    QCOMPARE(app.window->Action(cmd::kWindTable)->isEnabled(), true);
    QStringList opened;
    std::vector<WindRow> asked;  // what "Add/Edit Wind data" was opened with
    int askedWithout = 0;
    // The answers are used in turn: the first for Add, which passes no row, and the second for
    // Edit.
    std::deque<WindRow> answers = {{1000, 200, 30, 5}, {0, 90, 8, 16}};
    const QString title = app.RunWindTable([&](WindTableDialog* d) {
      opened = Lines(d->List());
      d->askRow = [&](const WindRow* initial) -> std::optional<WindRow> {
        if (initial) asked.push_back(*initial); else ++askedWithout;
        WindRow next = answers.front();
        answers.pop_front();
        return next;
      };
      // The hook counts its calls, so this click must not reach `askRow`; otherwise the Add would
      // receive the second answer.
      d->EditButton()->click();  // nothing selected: nothing happens
      d->AddButton()->click();
      // Adding 01000 put it between 00000 and 02000, so row 0 is still 00000 and the Edit is asked
      // with {0, 100, 10, 15}.
      d->List()->setCurrentRow(0);
      d->EditButton()->click();
      // After the insert the list is 00000, 01000, 02000, 06000, 10000, so index 3 is 06000. With
      // five rows the delete asks nothing.
      d->List()->setCurrentRow(3);  // 06000
      d->DeleteButton()->click();
      d->OkButton()->click();
    });
    QCOMPARE(title, QString("Wind Table"));
    QCOMPARE(opened, kDefaultLines);
    QCOMPARE(askedWithout, 1);
    QCOMPARE(asked.size(), size_t{1});
    QCOMPARE(WindFieldsOf(asked[0]), WindFieldsOf(WindRow{0, 100, 10, 15}));
    // The stored order is by altitude: the edited 00000 row first and the added 01000 row second,
    // even though it was added before the edit.
    QCOMPARE(StoredLines(app.session.store), (QStringList{"00000         090        08        16",
                                                           "01000         200        30        05",
                                                           "02000         110        15        11",
                                                           "10000         130        25        -5"}));
    // After the dialog closes, the window's title and the plan view are back as they were.
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    // The wind pass: the table's wind at the sector's altitude, the stored
    // airspeed kept (the aircraft cruises at 114).
    const PlanSector s = app.Sector();
    // The sector is at 1000 ft, which matches the added 01000 row exactly, so its wind becomes
    // that row's 200/30.
    QCOMPARE(QString::fromStdString(s.windText), QString("200/30"));
    QCOMPARE(int{s.tas}, 100);
    QVERIFY(s.groundSpeed > 120);  // a wind from behind the aircraft's left
    QVERIFY(app.messages.Texts().empty());
  }

  // Add, Edit and Delete all change the list, then "X" closes the dialog. The store, the sector's
  // wind and its ground speed must stay as they were before.
  void xChangesNothing() {
    App app;
    const PlanSector before = app.Sector();
    const QString title = app.RunWindTable([&](WindTableDialog* d) {
      d->askRow = [](const WindRow*) { return std::optional<WindRow>(WindRow{3000, 10, 40, 0}); };
      d->AddButton()->click();
      d->List()->setCurrentRow(0);
      d->EditButton()->click();
      d->List()->setCurrentRow(0);
      d->DeleteButton()->click();
      test::CloseButton(d)->click();
    });
    QCOMPARE(title, QString("Wind Table"));
    QCOMPARE(StoredLines(app.session.store), kDefaultLines);
    QCOMPARE(app.Sector().windText, before.windText);
    QCOMPARE(app.Sector().groundSpeed, before.groundSpeed);
    QCOMPARE(app.window->TitleText(), QString("Vyra"));
    QCOMPARE(app.window->Commands().State().view, View::kPlan);
    QVERIFY(app.messages.Texts().empty());

    // "X" on "Add/Edit Wind data" adds or changes no row.
    Table t;
    // Row 1 is selected before each click. Add ignores the selection and opens empty fields, while
    // Edit opens row 1, whose altitude shows as "2000" without the list's zero padding.
    for (QPushButton* button : {t.dialog->AddButton(), t.dialog->EditButton()}) {
      t.dialog->List()->setCurrentRow(1);
      QString shown;
      // Queued before the click because the click runs the data dialog modally. The callback types
      // 4000 and then closes with "X", so no row may change.
      QTimer::singleShot(0, [&] {
        auto* data = qobject_cast<WindDataDialog*>(QApplication::activeModalWidget());
        if (!data) return;
        shown = data->Field(0)->text();
        data->Field(0)->setText("4000");
        test::CloseButton(data)->click();
      });
      button->click();
      QCOMPARE(shown, button == t.dialog->AddButton() ? QString("") : QString("2000"));
      QCOMPARE(Lines(t.dialog->List()), kDefaultLines);
    }
    // Each data dialog sets its own title and restores "Wind Table" when it closes, which gives
    // two titles per button.
    QCOMPARE(t.titles, (QStringList{"Add/Edit Wind data", "Wind Table", "Add/Edit Wind data", "Wind Table"}));
  }

  void deletingStopsAtThreeRows() {
    Table t;
    QListWidget* list = t.dialog->List();
    // -1 clears the current row, so the first Delete has nothing to act on.
    list->setCurrentRow(-1);
    t.dialog->DeleteButton()->click();  // nothing selected: nothing happens
    QCOMPARE(list->count(), 4);
    list->setCurrentRow(2);
    t.dialog->DeleteButton()->click();  // four rows: deleted without a question
    QCOMPARE(Lines(list), (QStringList{kDefaultLines[0], kDefaultLines[1], kDefaultLines[3]}));
    QVERIFY(t.messages.shown.empty());
    list->setCurrentRow(0);
    // With three rows left, the delete is refused: the row stays and exactly one message with an
    // empty caption is shown.
    t.dialog->DeleteButton()->click();
    QCOMPARE(list->count(), 3);
    QCOMPARE(t.messages.shown.size(), size_t{1});
    QCOMPARE(t.messages.shown[0].text, std::string("Cannot have less than 3 wind table records"));
    QCOMPARE(t.messages.shown[0].caption, std::string(""));
    QCOMPARE(StoredLines(t.store), kDefaultLines);  // nothing written before OK
  }

  // Field indices are 0 altitude, 1 direction, 2 speed and 3 temperature. A case is accepted when
  // its message is empty. `shown` is what the field holds after entry: typed keys are filtered per
  // key, and a field keeps at most five characters.
  void windDataRefusesWhatDoesNotFitItsField() {
    const WindRow initial{2000, 110, 15, -5};
    const struct Case {
      const char* what;
      int field;
      const char* text;
      bool typed;           // typed key by key (else set as pasted text)
      const char* message;  // "" when accepted
      const char* shown;    // the field's text at OK
    } cases[] = {
        {"a seventh digit is not taken", 0, "1234567", true, "", "12345"},
        {"letters are not taken", 2, "12abc", true, "", "12"},
        {"an empty field reads as 0", 3, "", false, "", ""},
        {"a direction over 360", 1, "400", true,
         "Direction (\u00B0t) must be a whole number from 0 to 360.", "400"},
        {"a negative direction", 1, "-5", true,
         "Direction (\u00B0t) must be a whole number from 0 to 360.", "-5"},
        {"a negative speed", 2, "-5", true, "Speed (kt) must be a whole number from 0 to 250.", "-5"},
        {"a huge speed", 2, "999", true, "Speed (kt) must be a whole number from 0 to 250.", "999"},
        {"a temperature over 99", 3, "100", true,
         "Temp (\u00B0C) must be a whole number from -99 to 99.", "100"},
        {"a pasted altitude is cut to the field", 0, "-12000", false, "", "-1200"},
        {"text that is not a number", 0, "1O00", false,
         "Altitude (ft) must be a whole number from -9999 to 99999.", "1O00"},
    };
    for (const Case& c : cases) {
      test::RecordingMessages messages;
      WindDataDialog d(&initial, messages);
      d.show();
      // The initial temperature of -5 is shown with its sign and without padding.
      QCOMPARE(d.Field(3)->text(), QString("-5"));  // shown as a signed integer
      QLineEdit* field = d.Field(static_cast<size_t>(c.field));
      // The field is cleared first, so the typed or pasted text is the field's whole content.
      field->clear();
      if (c.typed) QTest::keyClicks(field, c.text); else field->setText(c.text);
      QVERIFY2(field->text() == QString::fromUtf8(c.shown), c.what);
      d.OkButton()->click();
      const bool refused = *c.message != '\0';
      // A refusal leaves the dialog open and not accepted. An accepted entry closes it with
      // Accepted.
      QVERIFY2((d.result() == QDialog::Accepted) == !refused, c.what);
      QVERIFY2(d.isVisible() == refused, c.what);
      if (refused) {
        QCOMPARE(messages.shown.size(), size_t{1});
        QCOMPARE(QString::fromStdString(messages.shown[0].text), QString::fromUtf8(c.message));
        QCOMPARE(messages.shown[0].caption, std::string("Warning"));
      } else {
        QVERIFY2(messages.shown.empty(), c.what);
        WindFields expected = WindFieldsOf(initial);
        // Only the tested field differs from the initial row. An empty field counts as "0", so the
        // empty temperature case expects "0" in place of "-5".
        expected[static_cast<size_t>(c.field)] = *c.shown ? c.shown : "0";
        QCOMPARE(WindFieldsOf(d.Row()), expected);
      }
    }
  }

  // Both dialogs take the window's client area; nothing lies outside it and
  // a whole list line fits the list's width (the tests run at scales 1 and 2).
  void theDialogsFitTheWindow() {
    Table t;
    const WindRow row{10000, 130, 25, -5};
    WindDataDialog data(&row, t.messages);
    for (QDialog* d : {static_cast<QDialog*>(t.dialog.get()), static_cast<QDialog*>(&data)}) {
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d));
      // The size is the same at scales 1 and 2 because QSize is in device-independent pixels.
      QCOMPARE(d->size(), QSize(240, 268));
      for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        // Each visible child's rectangle is mapped into dialog coordinates, so nested widgets are
        // checked against the dialog's own rectangle.
        const QRect placed(w->mapTo(d, QPoint(0, 0)), w->size());
        QVERIFY2(d->rect().contains(placed), qPrintable(w->metaObject()->className()));
        // A label's whole text is shown, on as many lines as it wraps to.
        if (auto* label = qobject_cast<QLabel*>(w)) {
          const QRect room = label->contentsRect();
          // The 1000-pixel height only gives the wrapped text room to lay out. The needed height
          // then has to fit the label's real contents rectangle.
          const QRect needed = label->fontMetrics().boundingRect(
              QRect(0, 0, room.width(), 1000), label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
          QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                   qPrintable(label->text()));
        }
      }
      // When GLIDEX_DIALOG_PNG_DIR is set, each dialog is saved as a picture named by dialog and
      // QT_SCALE_FACTOR, so the two scales do not overwrite each other.
      if (const char* dir = getenv("GLIDEX_DIALOG_PNG_DIR"))
        d->grab().save(QString("%1/%2_%3.png").arg(dir, d == &data ? "winddata" : "windtable")
                           .arg(qgetenv("QT_SCALE_FACTOR")));
    }
    QListWidget* list = t.dialog->List();
    // The widest line comes from the extreme value of each field's accepted range: 99999 ft, 360
    // degrees, 250 kt and -99 C.
    const QString longest = QString::fromStdString(WindTableLine({99999, 360, 250, -99}));
    const int widest = list->fontMetrics().horizontalAdvance(longest);
    // The 4 pixels leave a margin inside the viewport for the item's own padding.
    QVERIFY2(widest <= list->viewport()->width() - 4,
             qPrintable(QString("%1 > %2").arg(widest).arg(list->viewport()->width())));
  }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindTableTest)
#include "wind_table_test.moc"
