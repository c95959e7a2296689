// The navigation database dialogs through the real main window on the
// offscreen platform: open, delete, new and list a database, and the
// "Database" dialog editing and adding waypoints, with its refusals and "X".
#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gps/clock.h"
#include "navigation/nav_progress.h"
#include "planning/navdb_files.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/dispatcher.h"
#include "shell/ui/database_dialogs.h"
#include "shell/ui/exchange_dialogs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/new_navdb_dialog.h"
#include "shell/ui/startup.h"
#include "store/db_access.h"
#include "support/test_support.h"

using namespace glidex;
namespace fs = std::filesystem;

namespace {

// Builds a waypoint of type 1, the type the edit dialog shows as "Airfield". Coordinates are in
// hundredths of an arc minute, with south and west negative. For example, 305014 is 50 × 6000 +
// 5014, which is 50°50.14'N, and -1783 is 0°17.83'W.
Waypoint MakeWaypoint(std::string name, std::string ident, int32_t lat, int32_t lon) {
  Waypoint w;
  w.name = std::move(name);
  w.ident = std::move(ident);
  w.lat = lat;
  w.lon = lon;
  w.wptType = 1;
  return w;
}

// Mounts the named database by its name index and reads records until ReadNextWaypoint returns 0,
// clearing `w` before each read so that no field carries over. An unmountable database gives an
// empty vector. Its messages go to a local recorder, so the app's message list stays untouched.
// The edit test relies on this order, with SHOREHAM third of the three names.
std::vector<Waypoint> ReadAll(const DeviceRoot& root, std::string_view name) {
  test::RecordingMessages messages;
  std::vector<Waypoint> out;
  MountedNavDb nav(root, messages, name, kWaypointNameProp);
  Waypoint w;
  while (nav.Valid() && (w = Waypoint{}, ReadNextWaypoint(nav.Db(), &w) != 0)) out.push_back(w);
  return out;
}

// Clicks the button of `dialog` showing `text` ("X" is the close button).
void Click(QWidget* dialog, const QString& text) {
  // Takes the first button whose text matches exactly.
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == text) {
      b->click();
      return;
    }
  // QFAIL records the failure and returns from this helper only.
  QFAIL(qPrintable("no button " + text));
}

// Runs `act` on the modal dialog once it shows.
void WhenModal(std::function<void(QWidget*)> act) {
  // A zero-delay timer runs only once the event loop turns, which happens inside the modal exec
  // the next action starts. So this must be armed before the trigger that opens the dialog.
  QTimer::singleShot(0, [act] {
    QWidget* d = QApplication::activeModalWidget();
    // A failed check here returns from the lambda, not from the test.
    QVERIFY(d != nullptr);
    act(d);
  });
}

}  // namespace

// Each slot is run as a test by QTEST_MAIN. Most slots build a fresh App, so no database change
// leaks between cases.
class DatabaseDialogsTest : public QObject {
  Q_OBJECT

  struct App {
    // `session` takes `tmp.Path()`, which works only because `tmp` is declared before `session`.
    // The steps are: load settings, write "Uk" with three waypoints and an empty "Alps", make "Uk"
    // current, then start the window quietly.
    App() : session(tmp.Path()) {
      LoadSettingsAndData(session, messages);
      MakeDb("Uk", {MakeWaypoint("SHOREHAM", "EGKA", 305014, -1783),
                    MakeWaypoint("BLACKBUSHE", "EGLK", 308000, -5000),
                    MakeWaypoint("LASHAM", "EGHL", 307000, -6000)});
      MakeDb("Alps", {});
      session.settings.navDatabaseName = "Uk";
      window = std::make_unique<MainWindow>(AppParts{session, messages, fix, progress, clock, directTo});
      RunStartup(*window, session, messages, StartOptions::Quiet());
      window->show();
      // Startup may leave the flag set. Clearing it means a true value afterwards comes only from
      // the test's own action.
      window->Commands().State().navArraysStale = false;
      // Startup messages are dropped, so each test sees only what it caused.
      messages.Clear();
    }
    // The producer is stopped before `window`, declared last and so destroyed first, goes away
    // ahead of the parts it was given.
    ~App() { window->Producers().StopProducer(); }

    void MakeDb(const std::string& name, const std::vector<Waypoint>& waypoints) {
      // A failed check returns from MakeDb only, leaving the database partly written.
      QVERIFY(CreateNavDatabase(session.root, messages, name));
      MountedNavDb nav(session.root, messages, name, kWaypointNameProp);
      for (const Waypoint& w : waypoints) QVERIFY(WriteWaypoint(nav.Db(), messages, 0, w) != 0);
    }
    void Trigger(CommandId command) { window->Action(command)->trigger(); }
    // For example, File("Alps") is <tmp>/My Documents/Vyra/Alps.CDB, and File("") ends in "/.CDB".
    fs::path File(const std::string& db) const { return tmp.Path() / "My Documents" / "Vyra" / (db + ".CDB"); }
    bool Stale() { return window->Commands().State().navArraysStale; }

    // Must stay first: `session` is built from its path.
    test::TempDir tmp;
    test::RecordingMessages messages;
    DeviceSession session;
    SharedFix fix;
    NavProgress progress;
    SystemClock clock;
    DirectToState directTo;
    // Declared last so that it is destroyed before the session, messages and state it refers to.
    std::unique_ptr<MainWindow> window;
  };

  // Picks `file` in the open or delete file list ("" clicks "X").
  static void PickFile(QWidget* d, const QString& file) {
    auto* picker = qobject_cast<NavDbFileDialog*>(d);
    QVERIFY(picker != nullptr);
    if (file.isEmpty()) return Click(d, "X");
    const auto found = picker->List()->findItems(file, Qt::MatchExactly);
    // The file name must appear exactly once in the list.
    QCOMPARE(found.size(), 1);
    picker->List()->setCurrentItem(found[0]);
    // The current item is set before OK, so OK acts on that file.
    picker->OkButton()->click();
  }

 private slots:
  // Every database command must be both enabled and registered as a dialog.
  void databaseMenuIsAvailable() {
    App app;
    for (CommandId c : {cmd::kDbAdd, cmd::kDbEdit, cmd::kDbList, cmd::kDbNew, cmd::kDbOpen, cmd::kDbDelete}) {
      QVERIFY(app.window->Action(c)->isEnabled());
      QVERIFY(app.window->Dialogs().Has(c));
    }
  }

  // Database > Export... then Import...: the file dialog, then the report.
  void exportAndImportThroughTheMenu() {
    App app;
    const QString out = QString::fromStdString((app.tmp.Path() / "uk.csv").string());
    QString report;
    // Arms the file dialog. Inside it, and before accepting, it arms the report dialog, so that
    // timer is already queued when the report's own modal loop starts. The report text is copied
    // out before OK closes it.
    auto chooseThenReport = [&report](const QString& file) {
      WhenModal([&report, file](QWidget* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        QVERIFY(files != nullptr);
        files->selectFile(file);
        WhenModal([&report](QWidget* r) {
          auto* shown = qobject_cast<ExchangeReportDialog*>(r);
          QVERIFY(shown != nullptr);
          report = shown->Text()->toPlainText();
          shown->OkButton()->click();
        });
        // Calls the QDialog accept slot by name, synchronously, after selecting the file.
        QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
      });
    };
    chooseThenReport(out);
    app.Trigger(cmd::kDbExport);
    // "Uk" holds the three waypoints written by App.
    QCOMPARE(report, "Exported 3 waypoints of Uk to " + out + "\n");

    // A list with one broken row, imported into the current database.
    const fs::path in = app.tmp.Path() / "more.csv";
    std::ofstream(in) << "name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks\n"
                         "POPHAM,EGHP,51.19,-1.23,1,,,,\nBROKEN,XX,95,0,1,,,,\n";
    chooseThenReport(QString::fromStdString(in.string()));
    app.Trigger(cmd::kDbImport);
    QVERIFY2(report.startsWith("Imported 1 waypoint into Uk (1 added, 0 updated), skipped 1 row\nline 3: "),
             qPrintable(report));
    // The three original waypoints plus POPHAM make four.
    QCOMPARE(ReadAll(app.session.root, "Uk").size(), size_t{4});
    // Import results go to the report dialog, not to the message list.
    QVERIFY(app.messages.shown.empty());
  }

  void openAndDeleteThroughTheFileList() {
    struct Case {
      const char* what;
      CommandId command;
      QString file;                       // "" cancels with "X"
      // Replies queued for the yes/no questions, used in order.
      std::deque<bool> answers;
      std::string current;                // the current database afterwards
      // Expected true only after switching to another database.
      bool stale;
      bool alpsKept;
      std::vector<std::string> messages;  // shown, in order
    } cases[] = {
        {"open Alps", cmd::kDbOpen, "Alps.CDB", {}, "Alps", true, true, {}},
        {"open cancelled", cmd::kDbOpen, "", {}, "Uk", false, true, {}},
        {"delete the active one", cmd::kDbDelete, "Uk.CDB", {}, "Uk", false, true,
         {"Cannot delete - active database"}},
        {"delete, No", cmd::kDbDelete, "Alps.CDB", {false}, "Uk", false, true,
         {"Delete database - Are you sure?"}},
        {"delete, Yes", cmd::kDbDelete, "Alps.CDB", {true}, "Uk", false, false,
         {"Delete database - Are you sure?"}},
        {"delete cancelled", cmd::kDbDelete, "", {}, "Uk", false, true, {}},
    };
    // A new App per case restores "Alps", so "delete, Yes" does not affect later rows.
    for (const Case& c : cases) {
      App app;
      app.messages.answers = c.answers;
      QString title;
      WhenModal([&title, c](QWidget* d) {
        title = d->windowTitle();
        PickFile(d, c.file);
      });
      app.Trigger(c.command);
      // Open and delete share the list dialog and differ only by title.
      QCOMPARE(title, QString(c.command == cmd::kDbOpen ? "Open a database" : "Delete a database"));
      QVERIFY2(app.session.settings.navDatabaseName == c.current, c.what);
      QVERIFY2(app.Stale() == c.stale, c.what);
      QVERIFY2(fs::exists(app.File("Alps")) == c.alpsKept, c.what);
      // "Uk" survives every case, including the refused attempt to delete the active database.
      QVERIFY2(fs::exists(app.File("Uk")), c.what);
      QVERIFY2(app.messages.Texts() == c.messages, c.what);
    }
  }

  // Runs New twice: once refused and cancelled, then once successful.
  void newMakesAnEmptyDatabaseCurrent() {
    App app;
    // A refused name keeps the dialog open; "X" then changes nothing.
    WhenModal([](QWidget* d) {
      auto* dialog = qobject_cast<NewNavDbDialog*>(d);
      QVERIFY(dialog != nullptr);
      // A name containing '/' is refused with one message.
      dialog->NameField()->setText("a/b");
      // TryCreate is called directly; on refusal it leaves the dialog showing.
      dialog->TryCreate();
      QVERIFY(dialog->isVisible());
      // Closes the dialog as "X" would, so nothing is created.
      dialog->reject();
    });
    app.Trigger(cmd::kDbNew);
    QCOMPARE(app.messages.shown.size(), size_t{1});
    QCOMPARE(app.session.settings.navDatabaseName, std::string("Uk"));
    QVERIFY(!app.Stale());

    WhenModal([](QWidget* d) {
      auto* dialog = qobject_cast<NewNavDbDialog*>(d);
      QVERIFY(dialog != nullptr);
      dialog->NameField()->setText("Alpine");
      // No reject follows: a successful TryCreate has to close the dialog itself, or Trigger would
      // not return.
      dialog->TryCreate();
    });
    app.Trigger(cmd::kDbNew);
    QCOMPARE(app.session.settings.navDatabaseName, std::string("Alpine"));
    // The new database becomes current and marks the navigation arrays stale.
    QVERIFY(app.Stale());
    QVERIFY(fs::exists(app.File("Alpine")));
    QVERIFY(ReadAll(app.session.root, "Alpine").empty());
  }

  // The waypoints were written as SHOREHAM, BLACKBUSHE, LASHAM, yet the list must show them sorted
  // by name, each as name, two spaces, then ident.
  void listShowsEveryWaypointInNameOrder() {
    App app;
    QStringList lines;
    QString title;
    WhenModal([&](QWidget* d) {
      auto* dialog = qobject_cast<ListDatabaseDialog*>(d);
      QVERIFY(dialog != nullptr);
      title = d->windowTitle();
      for (int i = 0; i < dialog->List()->count(); ++i) lines << dialog->List()->item(i)->text();
      Click(d, "OK");
    });
    app.Trigger(cmd::kDbList);
    QCOMPARE(title, QString("List database"));
    QCOMPARE(lines, (QStringList{"BLACKBUSHE  EGLK", "LASHAM  EGHL", "SHOREHAM  EGKA"}));
    // The wait cursor shown while loading must be restored by the time the dialog has been closed.
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the wait cursor is gone
  }

  // The dialog is built directly rather than through the menu, so its fields can be driven step by
  // step.
  void editShowsTheChosenWaypointAndWritesItBack() {
    App app;
    WaypointDbDialog d(WaypointDbDialog::Mode::kEdit, app.session.root, app.messages, "Uk", app.window.get());
    // The number in brackets is the record count of "Uk".
    QCOMPARE(d.windowTitle(), QString("Edit Db (3)"));
    d.IdentBox()->lineEdit()->setText("e");  // one character searches nothing
    QCOMPARE(d.IdentBox()->count(), 0);
    // Two or more characters search. The typed text is shown uppercased, and "EGK" matches only
    // EGKA.
    d.IdentBox()->lineEdit()->setText("egk");
    QCOMPARE(d.IdentBox()->count(), 1);
    QCOMPARE(d.IdentBox()->currentText(), QString("EGK"));
    // Choosing the first row loads the whole record into the fields.
    emit d.IdentBox()->activated(0);
    QCOMPARE(d.NameBox()->currentText(), QString("SHOREHAM"));
    QCOMPARE(d.IdentBox()->currentText(), QString("EGKA"));
    // 305014 divided by 6000 is 50 remainder 5014, so 50° and 50.140' N. Longitude -1783 becomes
    // 000° 17.830' W, with degrees padded to three digits.
    QCOMPARE(d.LatDegrees()->text(), QString("50"));
    QCOMPARE(d.LatMinutes()->text(), QString("50.140"));
    QCOMPARE(d.LatHemisphere()->text(), QString("N"));
    QCOMPARE(d.LonDegrees()->text(), QString("000"));
    QCOMPARE(d.LonMinutes()->text(), QString("17.830"));
    QCOMPARE(d.LonHemisphere()->text(), QString("W"));
    QCOMPARE(d.TypeList()->currentText(), QString("Airfield"));

    // The hemisphere buttons toggle.
    d.LatHemisphere()->click();
    QCOMPARE(d.LatHemisphere()->text(), QString("S"));
    // Two clicks return latitude to N, and one click turns longitude from W to E.
    d.LatHemisphere()->click();
    d.LonHemisphere()->click();
    QCOMPARE(d.LatHemisphere()->text(), QString("N"));
    QCOMPARE(d.LonHemisphere()->text(), QString("E"));

    // "Freq/Rwy": "X" discards, OK takes the texts cut to 17 and 23 characters.
    WhenModal([](QWidget* f) {
      QCOMPARE(f->windowTitle(), QString("Freq/Rwy"));
      static_cast<FreqRwyDialog*>(f)->Freq(0)->setText("118.000");
      Click(f, "X");
    });
    d.FreqRwyButton()->click();
    QCOMPARE(d.HeldFreqRwy(), FreqRwyTexts{});
    WhenModal([](QWidget* f) {
      auto* dialog = static_cast<FreqRwyDialog*>(f);
      // The limit is raised so the text reaches the dialog's own cut. The 19-character "123.450
      // Tower 12345" keeps 17 characters, and the 26-character runway keeps 23.
      dialog->Freq(0)->setMaxLength(100);  // as if pasted past the field's limit
      dialog->Freq(0)->setText("123.450 Tower 12345");
      dialog->Runway(3)->setMaxLength(100);
      // Runway(3) is stored as runway4, and Freq(0) as freq1.
      dialog->Runway(3)->setText("09/27 800m grass 123456789");
      Click(f, "OK");
    });
    d.FreqRwyButton()->click();
    QCOMPARE(d.HeldFreqRwy().freqs[0], std::string("123.450 Tower 123"));
    QCOMPARE(d.HeldFreqRwy().runways[3], std::string("09/27 800m grass 123456"));

    d.Elevation()->setText("7 ft");
    // OK writes the record back in place, so the count stays at three.
    d.OkButton()->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const std::vector<Waypoint> all = ReadAll(app.session.root, "Uk");
    QCOMPARE(all.size(), size_t{3});
    // SHOREHAM is third by name.
    const Waypoint& saved = all[2];
    QCOMPARE(saved.name, std::string("SHOREHAM"));
    QCOMPARE(saved.lat, 305014);
    // The same 0°17.83', now positive after the hemisphere turned to E.
    QCOMPARE(saved.lon, 1783);  // now east
    QCOMPARE(saved.elevation, std::string("7 ft"));
    QCOMPARE(saved.freq1, std::string("123.450 Tower 123"));
    QCOMPARE(saved.runway4, std::string("09/27 800m grass 123456"));
    QVERIFY(app.messages.shown.empty());
  }

  // "No" must keep the record; "Yes" removes it and clears the fields.
  void editDeletesTheChosenWaypointAfterAsking() {
    App app;
    WaypointDbDialog d(WaypointDbDialog::Mode::kEdit, app.session.root, app.messages, "Uk", app.window.get());
    // The "la" filter leaves LASHAM as row 0.
    d.NameBox()->lineEdit()->setText("la");
    d.ChooseRow(0);
    QCOMPARE(d.NameBox()->currentText(), QString("LASHAM"));
    app.messages.answers = {false};
    d.DelButton()->click();
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Delete this record"});
    // The confirmation is asked with the caption "Warning".
    QCOMPARE(app.messages.shown[0].caption, std::string("Warning"));
    QCOMPARE(d.windowTitle(), QString("Edit Db (3)"));
    QCOMPARE(d.NameBox()->currentText(), QString("LASHAM"));

    app.messages.answers = {true};
    d.DelButton()->click();
    QCOMPARE(d.windowTitle(), QString("Edit Db (2)"));
    const QList<QLabel*> labels = d.findChildren<QLabel*>();
    // The new count appears in a label inside the dialog as well as in the window title.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Edit Db (2)"; }));
    QCOMPARE(d.NameBox()->currentText(), QString());
    // After deletion no record is chosen, so the type list has no selection.
    QCOMPARE(d.TypeList()->currentIndex(), -1);
    QCOMPARE(ReadAll(app.session.root, "Uk").size(), size_t{2});
  }

  void addWritesANewWaypointAndRefusesBadEntries() {
    // Each case starts from the same valid entry and changes one field.
    struct Case {
      const char* what;
      std::function<void(WaypointDbDialog&)> change;
      // A null `named` means the entry must be accepted.
      const char* named;  // a word the refusal must contain; null: accepted
    } cases[] = {
        {"good", [](WaypointDbDialog&) {}, nullptr},
        {"empty name", [](WaypointDbDialog& d) { d.NameBox()->setEditText(""); }, "name"},
        {"empty ident", [](WaypointDbDialog& d) { d.IdentBox()->setEditText(" "); }, "ICAO/ident"},
        {"latitude over 90", [](WaypointDbDialog& d) { d.LatDegrees()->setText("91"); }, "latitude"},
        {"latitude 90 and a bit", [](WaypointDbDialog& d) { d.LatDegrees()->setText("90"); d.LatMinutes()->setText("0.5"); }, "latitude"},
        {"longitude over 180", [](WaypointDbDialog& d) { d.LonDegrees()->setText("181"); }, "longitude"},
        {"latitude minutes of 60", [](WaypointDbDialog& d) { d.LatDegrees()->setText("51"); d.LatMinutes()->setText("60"); }, "latitude"},
        {"longitude minutes of 60", [](WaypointDbDialog& d) { d.LonMinutes()->setText("60.000"); }, "longitude"},
        {"no type", [](WaypointDbDialog& d) { d.TypeList()->setCurrentIndex(-1); }, "type"},
    };
    // A new App per case keeps "Uk" at three waypoints before each attempt.
    for (const Case& c : cases) {
      App app;
      WaypointDbDialog d(WaypointDbDialog::Mode::kAdd, app.session.root, app.messages, "Uk", app.window.get());
      QCOMPARE(d.windowTitle(), QString("Add to Db (3)"));
      // Add mode has no delete button.
      QVERIFY(d.DelButton() == nullptr);
      QCOMPARE(d.LatHemisphere()->text(), QString("N"));
      d.NameBox()->setEditText("Popham");
      // The name and ident are saved uppercased, as POPHAM and EGHP.
      d.IdentBox()->setEditText("egHP");
      d.LatDegrees()->setText("51");
      d.LatMinutes()->setText("11.5");
      // Latitude turns to S. Longitude is never clicked, yet it is saved negative, so add mode
      // starts it at W.
      d.LatHemisphere()->click();  // S
      d.LonDegrees()->setText("1");
      d.LonMinutes()->setText("14.000");
      // Index 0 is saved as type 1.
      d.TypeList()->setCurrentIndex(0);
      c.change(d);
      // A refused entry shows a warning and leaves the dialog open, not accepted.
      d.OkButton()->click();
      const std::vector<Waypoint> all = ReadAll(app.session.root, "Uk");
      if (c.named == nullptr) {
        QVERIFY2(app.messages.shown.empty(), c.what);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(all.size(), size_t{4});
        const auto added = std::find_if(all.begin(), all.end(), [](const Waypoint& w) { return w.name == "POPHAM"; });
        QVERIFY(added != all.end());
        QCOMPARE(added->ident, std::string("EGHP"));
        // 51 × 6000 + 1150 = 307150, negative for south.
        QCOMPARE(added->lat, -(51 * 6000 + 1150));
        // 1 × 6000 + 1400 = 7400, negative for west.
        QCOMPARE(added->lon, -(1 * 6000 + 1400));
        QCOMPARE(added->wptType, int16_t{1});
      } else {
        // Exactly one warning, naming the field at fault. The refusals include an ident of only a
        // space, 90°0.5', and minutes of 60.
        QVERIFY2(app.messages.shown.size() == 1, c.what);
        QCOMPARE(app.messages.shown[0].caption, std::string("Warning"));
        QVERIFY2(app.messages.shown[0].text.find(c.named) != std::string::npos, app.messages.shown[0].text.c_str());
        QVERIFY2(d.result() != QDialog::Accepted, c.what);
        // A refusal writes nothing.
        QVERIFY2(all.size() == 3, c.what);
      }
    }
  }

  // "X" must discard edits in both modes, through the menu path.
  void xChangesNothing() {
    struct Case {
      const char* what;
      CommandId command;
    } cases[] = {{"Add", cmd::kDbAdd}, {"Edit", cmd::kDbEdit}};
    for (const Case& c : cases) {
      App app;
      const std::vector<Waypoint> before = ReadAll(app.session.root, "Uk");
      WhenModal([](QWidget* w) {
        auto* d = qobject_cast<WaypointDbDialog*>(w);
        QVERIFY(d != nullptr);
        // Only edit mode has a delete button. There a record is chosen first, so the edits apply
        // to SHOREHAM.
        if (d->DelButton() != nullptr) {
          d->NameBox()->lineEdit()->setText("sh");
          d->ChooseRow(0);
        }
        d->NameBox()->setEditText("CHANGED");
        d->IdentBox()->setEditText("CHG");
        d->LatDegrees()->setText("10");
        d->LonDegrees()->setText("10");
        d->TypeList()->setCurrentIndex(2);
        Click(d, "X");
      });
      app.Trigger(c.command);
      // The whole record list must be equal, field by field.
      QVERIFY2(ReadAll(app.session.root, "Uk") == before, c.what);
      QVERIFY2(app.messages.shown.empty(), c.what);
      // Cancelling must not mark the navigation arrays stale.
      QVERIFY2(!app.Stale(), c.what);
    }
  }

  // With no current database, Add, Edit and List each refuse to open and show one message.
  void withoutACurrentDatabaseTheWaypointDialogsSaySo() {
    App app;
    app.session.settings.navDatabaseName.clear();
    for (CommandId c : {cmd::kDbAdd, cmd::kDbEdit, cmd::kDbList}) {
      app.messages.Clear();
      // RunDialog returns false when the dialog does not run.
      QVERIFY(!app.window->RunDialog(c));
      QCOMPARE(app.messages.shown.size(), size_t{1});
    }
    // No file named only ".CDB" may be made from the empty name.
    QVERIFY(!fs::exists(app.File("")));
  }

  // Every label and button shows its whole text inside the 240-pixel
  // window, at the scale the test runs with. GLIDEX_SHOT_DIR keeps PNGs.
  void dialogsFitTheWindow() {
    // These texts are at the longest the Freq/Rwy cut allows, so they are the widest case.
    App app;
    FreqRwyTexts held;
    held.freqs[0] = "123.450 Tower 123";
    held.runways[0] = "09/27 800m grass 123456";
    std::vector<std::pair<QString, std::unique_ptr<QDialog>>> dialogs;
    dialogs.emplace_back("edit", std::make_unique<WaypointDbDialog>(WaypointDbDialog::Mode::kEdit, app.session.root,
                                                                    app.messages, "Uk", app.window.get()));
    dialogs.emplace_back("add", std::make_unique<WaypointDbDialog>(WaypointDbDialog::Mode::kAdd, app.session.root,
                                                                   app.messages, "Uk", app.window.get()));
    dialogs.emplace_back("freqrwy", std::make_unique<FreqRwyDialog>(held, app.window.get()));
    dialogs.emplace_back("list", std::make_unique<ListDatabaseDialog>(app.session.root, app.messages, "Uk",
                                                                      app.window.get()));
    dialogs.emplace_back("open", std::make_unique<NavDbFileDialog>(app.session.root, kOpenDbTitle, app.window.get()));
    // dialogs[0] is the edit dialog pushed first.
    auto* edit = static_cast<WaypointDbDialog*>(dialogs[0].second.get());
    edit->NameBox()->lineEdit()->setText("sh");
    // A chosen record fills the edit fields, so their texts are measured too.
    edit->ChooseRow(0);
    for (auto& [name, d] : dialogs) {
      d->show();
      // Sizes are checked only after the window is exposed and laid out.
      QVERIFY(QTest::qWaitForWindowExposed(d.get()));
      QVERIFY2(d->width() <= app.window->width(), qPrintable(name));
      for (QWidget* w : d->findChildren<QWidget*>()) {
        // Hidden widgets, and those belonging to other windows such as popups, are skipped.
        if (!w->isVisible() || w->window() != d.get()) continue;
        // The child's rectangle in dialog coordinates must fit inside the dialog.
        const QRect r(w->mapTo(d.get(), QPoint(0, 0)), w->size());
        QVERIFY2(d->rect().contains(r), qPrintable(name + " " + w->metaObject()->className()));
        // Labels that do not wrap must be at least as wide as their size hint, so no text is cut.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
          QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(name + " " + l->text()));
        // Button widths are compared with the text advance only, ignoring margins.
        if (auto* b = qobject_cast<QPushButton*>(w))
          QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(name + " " + b->text()));
      }
      // With GLIDEX_SHOT_DIR set, the file name is db_<name>_<QT_SCALE_FACTOR>.png. If the scale
      // factor is unset, the name ends in "_".
      if (const QByteArray dir = qgetenv("GLIDEX_SHOT_DIR"); !dir.isEmpty())
        d->grab().save(QString::fromUtf8(dir) + "/db_" + name + "_" + qgetenv("QT_SCALE_FACTOR") + ".png");
      d->hide();
    }
  }
};

// Creates the application object and runs every private slot in order.
QTEST_MAIN(DatabaseDialogsTest)
#include "database_dialogs_test.moc"
