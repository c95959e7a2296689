// Pictures and tours without a screen: on any device root, the program ends
// within a bounded time, with the picture and status 0 or with the reason on
// standard error and status 1, and never writes over a file it cannot read.
#include <sqlite3.h>

#include <QTest>
#include <fstream>
#include <map>

#include "support/test_support.h"

namespace fs = std::filesystem;
using glidex::test::CommandResult;
using glidex::test::ReadFileBytes;
using glidex::test::RunCommand;

namespace {

// A hang shows as status 124 instead of a test stopped by its time limit.
constexpr const char* kSecondsAllowed = "60";

// The five views given to --screenshot; each root is shot in every one of them, and after the tour
// a picture named after each is looked for.
const char* const kViews[] = {"plan", "map", "hsi", "vyra", "gpsdata"};

// Replaces the file with `bytes` pseudo-random bytes from a xorshift generator started from a
// fixed seed, so every run spoils a file with the same content and a failure repeats. The trunc
// mode also creates the file when it is missing.
void WriteGarbage(const fs::path& file, size_t bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  uint32_t x = 2463534242u;
  for (size_t i = 0; i < bytes; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out.put(static_cast<char>(x & 0xff));
  }
}

// rfind with position 0 can only match at the start, so this is true just when the file begins
// with the PNG signature bytes.
bool IsPng(const fs::path& file) { return ReadFileBytes(file).rfind("\x89PNG", 0) == 0; }

// The bytes of every file under `root`, by path.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Keys are paths relative to `root`, so a snapshot taken before the runs and one taken after
  // line up file by file.
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadFileBytes(e.path());
  return files;
}

}  // namespace

// Runs the built program as a child process for each case. `demo_` is made once in initTestCase
// and shared by the rows; every spoiled root is a copy of it under `tmp_`.
class HeadlessTest : public QObject {
  Q_OBJECT

  glidex::test::TempDir tmp_;
  fs::path demo_;

  // A copy of the demo device to spoil.
  fs::path DemoCopy(const std::string& name) {
    // The caller checks that the copy does not exist yet, so each spoiled root is copied once.
    fs::path root = tmp_.Path() / name;
    fs::copy(demo_, root, fs::copy_options::recursive);
    return root;
  }

  static CommandResult Run(const fs::path& root, const std::vector<std::string>& mode) {
    // timeout sends its signal after kSecondsAllowed seconds and a kill 5 seconds later. A
    // timed-out run exits with 124, which fails the check for status 0 or 1 instead of hanging the
    // test.
    std::vector<std::string> args{"/usr/bin/timeout", "-k", "5", kSecondsAllowed, GLIDEX_PATH, "--root", root.string()};
    args.insert(args.end(), mode.begin(), mode.end());
    return RunCommand(args);
  }

 private slots:
  // Every row of everyViewEndsOnEveryRoot but "fresh" starts from this device, so a failed script
  // stops the test at once and shows the script's standard error.
  void initTestCase() {
    demo_ = tmp_.Path() / "demo";
    CommandResult made = RunCommand({"/usr/bin/env", std::string("GLIDEXCTL=") + GLIDEXCTL_PATH, "GLIDEX=/nonexistent",
                                     "bash", std::string(GLIDEX_SOURCE_DIR) + "/scripts/demo-device", demo_.string()});
    QVERIFY2(made.status == 0, made.err.c_str());
  }

  // A row names the root, whether each view must leave a picture (status 0) or none (status 1),
  // and a text that must appear in standard error; an empty reason skips that check.
  void everyViewEndsOnEveryRoot_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("pictureExpected");
    QTest::addColumn<QString>("reason");  // a text standard error must hold

    // "fresh" stands for a device path two levels below folders that do not exist yet.
    QTest::newRow("a folder that does not exist yet") << "fresh" << true << "";
    QTest::newRow("the demo device") << "demo" << true << "";
    QTest::newRow("a store that is garbage") << "garbage-store" << false << "is damaged or is not a Glidex database";
    QTest::newRow("an empty store and settings file") << "empty-files" << true << "";
    QTest::newRow("settings that are garbage") << "garbage-settings" << true << "is not readable";
    QTest::newRow("a navigation database that is garbage") << "garbage-navdb" << true
                                                           << "is damaged or is not a Glidex database";
    QTest::newRow("a store of another program") << "foreign-store" << false << "not a Glidex database";
    QTest::newRow("a chart and calibration that are garbage") << "garbage-charts" << true << "";
  }

  void everyViewEndsOnEveryRoot() {
    QFETCH(QString, root);
    QFETCH(bool, pictureExpected);
    QFETCH(QString, reason);
    const std::string name = root.toStdString();
    fs::path device;
    if (name == "fresh") {
      device = tmp_.Path() / "fresh" / "device";
    } else if (name == "demo") {
      device = demo_;
    } else {
      device = tmp_.Path() / name;
      // A root that already exists is used as it is, so a row never copies the demo over a root it
      // has already spoiled.
      if (!fs::exists(device)) {
        device = DemoCopy(name);
        const fs::path vyra = device / "My Documents" / "Vyra";
        if (name == "garbage-store") WriteGarbage(device / "ObjectStore.gdb", 20000);
        if (name == "empty-files") {
          // Each stream is a temporary, truncated to zero length and closed at the end of its
          // statement.
          std::ofstream(device / "ObjectStore.gdb", std::ios::trunc);
          std::ofstream(device / "Registry.db", std::ios::trunc);
        }
        if (name == "garbage-settings") WriteGarbage(device / "Registry.db", 5000);
        if (name == "garbage-navdb") WriteGarbage(vyra / "Demo.CDB", 20000);
        if (name == "foreign-store") {
          // Removing the copy first makes sqlite create a new, valid database that holds only an
          // unrelated table.
          fs::remove(device / "ObjectStore.gdb");
          sqlite3* db = nullptr;
          QCOMPARE(sqlite3_open((device / "ObjectStore.gdb").c_str(), &db), SQLITE_OK);
          QCOMPARE(sqlite3_exec(db, "CREATE TABLE accounts(id INTEGER, owner TEXT); INSERT INTO accounts VALUES(1,'x');",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
          sqlite3_close(db);
        }
        if (name == "garbage-charts") {
          for (const char* chart : {"World1", "Europe", "SouthEngland", "Solent"}) {
            WriteGarbage(vyra / (std::string(chart) + ".bmp"), 3000);
            WriteGarbage(vyra / (std::string(chart) + ".ndx"), 700);
          }
        }
      }
    }
    // These rows had a file replaced, so the files the program could not read are compared byte
    // for byte. "empty-files" is left out because the program may write into the empty files.
    const bool spoiled = name != "fresh" && name != "demo" && name != "empty-files";
    // Taken before the first run, so a write made by any view or by the tour shows up.
    const auto before = spoiled ? Snapshot(device) : std::map<std::string, std::string>{};

    std::string said;  // standard error of every run
    for (const char* view : kViews) {
      const fs::path picture = tmp_.Path() / (name + "-" + view + ".png");
      CommandResult run = Run(device, {"--screenshot", view, picture.string()});
      const std::string what = name + " " + view + ": status " + std::to_string(run.status) + "\n" + run.err;
      // A crash or a timeout (124) fails here, before the picture checks.
      QVERIFY2(run.status == 0 || run.status == 1, what.c_str());
      if (pictureExpected) {
        QVERIFY2(run.status == 0 && IsPng(picture), what.c_str());
      } else {
        QVERIFY2(run.status == 1 && !fs::exists(picture), what.c_str());
      }
      // Standard error is gathered across all views, because only the views that read the spoiled
      // file report it.
      said += run.err;
    }
    // The views that read the spoiled file say so.
    if (!reason.isEmpty()) QVERIFY2(said.find(reason.toStdString()) != std::string::npos, said.c_str());
    // A tour ends too, with every picture or none.
    const fs::path tour = tmp_.Path() / (name + "-tour");
    CommandResult run = Run(device, {"--tour", tour.string(), "--tour-seconds", "1"});
    const std::string what = name + " tour: status " + std::to_string(run.status) + "\n" + run.err;
    // The tour must agree with the screenshots: status 0 with all five pictures, or status 1.
    QVERIFY2(run.status == (pictureExpected ? 0 : 1), what.c_str());
    if (pictureExpected)
      for (const char* view : kViews) QVERIFY2(IsPng(tour / (std::string(view) + ".png")), view);

    // A file the program could not read is left byte for byte as it was.
    if (spoiled) {
      const auto after = Snapshot(device);
      for (const auto& [file, bytes] : before) {
        // Files the program could read may be rewritten, so the settings are compared only when
        // they were the spoiled file and the store only when it was. For example, in
        // "garbage-navdb" Registry.db may change but Demo.CDB may not.
        if (file.find("Registry") != std::string::npos && name != "garbage-settings") continue;
        if (file.find("ObjectStore") != std::string::npos && name != "garbage-store" && name != "foreign-store")
          continue;
        // A file that was removed fails as well as one that changed.
        QVERIFY2(after.count(file) && after.at(file) == bytes, (name + ": " + file + " changed").c_str());
      }
    }
  }

  // A store another process holds locked: the program waits a bounded time,
  // then says so and ends without a picture.
  void aLockedStoreEndsWithTheReason() {
    fs::path device = DemoCopy("locked");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open((device / "ObjectStore.gdb").c_str(), &db), SQLITE_OK);
    // The exclusive transaction is held by this process for the whole run of the program.
    QCOMPARE(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const fs::path picture = tmp_.Path() / "locked.png";
    CommandResult run = Run(device, {"--screenshot", "plan", picture.string()});
    // The lock is released only after Run returns, so the program must give up on its own within
    // the timeout.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string what = "status " + std::to_string(run.status) + "\n" + run.err;
    QVERIFY2(run.status == 1 && !fs::exists(picture), what.c_str());
    QVERIFY2(run.err.find("is in use by another program") != std::string::npos, what.c_str());
  }
};

QTEST_MAIN(HeadlessTest)
#include "headless_test.moc"
