// The window's imports and exports: each report names what was done and
// every skipped line; failures say so and change nothing. A plan import is
// whole or nothing: a failure anywhere leaves no plan behind and the
// current plan as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "airspace/airspace.h"
#include "gps/gps_recorder.h"
#include "navmath/course.h"
#include "planning/navdb_files.h"
#include "planning/plan_edit.h"
#include "platform/registry.h"
#include "platform/sqlite.h"
#include "shell/exchange_files.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder, a device root inside it and a recorder of shown
// messages, and passes the root and the recorder to every import and export.
class ExchangeFilesTest : public ::testing::Test {
 protected:
  // Creates any missing parent folders, so names such as "device/My Documents/GpsData.txt" land
  // inside the device root. Writes in binary so "\r\n" line ends stay as given. Returns the full
  // path for the call under test.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path file = tmp.Path() / name;
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  test::TempDir tmp;
  // The device root is a subfolder, so files written at the top of the temporary folder lie
  // outside the device.
  DeviceRoot root{tmp.Path() / "device"};
  test::RecordingMessages messages;
};

TEST_F(ExchangeFilesTest, WaypointsInAndOut) {
  // The input has a header row, one good row and one row whose latitude has 99 degrees, which is
  // out of range.
  ExchangeReport r = ImportWaypointFile(root, messages, "Uk", Write("in.cup",
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n"
      "\"Lasham\",EGHL,GB,5111.233N,00101.997W,188m,5,,,,\n"
      "\"Bad\",BD,GB,9911.233N,00101.997W,188m,5,,,,\n"));
  EXPECT_TRUE(r.ok);
  // Only the report's first line is compared here; one line for each skipped row follows it.
  EXPECT_EQ(r.text.substr(0, r.text.find('\n')),
            "Imported 1 waypoint into Uk (1 added, 0 updated), skipped 1 row");
  EXPECT_NE(r.text.find("\nline 3: latitude \"9911.233N\""), std::string::npos) << r.text;

  const std::string out = (tmp.Path() / "out.gpx").string();
  r = ExportWaypointFile(root, messages, "Uk", out);
  EXPECT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "Exported 1 waypoint of Uk to " + out + "\n");
  // The exported GPX names the waypoint by its code, not by its quoted name.
  EXPECT_NE(test::ReadFileBytes(out).find("<name>EGHL</name>"), std::string::npos);

  // Pairs a report with the text its message must start with. The three reports are produced in
  // order as the array is built.
  struct Failure {
    ExchangeReport report;
    const char* start;
  };
  // The cases are a file that does not exist, a ".gpx" file whose root element is not GPX, and an
  // export to a ".kml" name.
  const Failure failures[] = {
      {ImportWaypointFile(root, messages, "Uk", (tmp.Path() / "none.csv").string()), "Cannot read"},
      {ImportWaypointFile(root, messages, "Uk", Write("bad.gpx", "<kml/>")), ""},
      {ExportWaypointFile(root, messages, "Uk", (tmp.Path() / "out.kml").string()), "The file name"},
  };
  for (const Failure& f : failures) {
    EXPECT_FALSE(f.report.ok) << f.report.text;
    // rfind(prefix, 0) == 0 tests "starts with". An empty prefix always passes, so the bad-GPX
    // case checks only that ok is false.
    EXPECT_EQ(f.report.text.rfind(f.start, 0), 0u) << f.report.text;
  }
}

TEST_F(ExchangeFilesTest, AirspaceAndFlight) {
  // One record: a class, a name, a centre, a 5 nm circle and a second radius "x" that is not a
  // number.
  ExchangeReport r = ImportAirspaceFile(root, Write("air.txt",
      "AC D\nAN ZONE\nV X=51:00:00 N 001:00:00 W\nDC 5\nDC x\n"));
  EXPECT_TRUE(r.ok);
  // The bad radius skips only its own line, and the message gives the allowed range, above 0 and
  // up to 1000 nm.
  EXPECT_EQ(r.text, "Imported 1 airspace (1 record), skipped 1 line\n"
                    "line 5: radius \"x\" is not a number above 0 and up to 1000 nm\n");
  // The installed file is kept so the failed import below can be shown to leave it byte for byte.
  const std::string installed = test::ReadFileBytes(root.Resolve(kAirspaceFile));
  EXPECT_EQ(installed.substr(0, 7), "CIRCLE\xB8");
  // A file that holds only a comment yields no airspace, so the import fails and keeps the
  // previous installation.
  r = ImportAirspaceFile(root, Write("empty.txt", "* nothing\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(test::ReadFileBytes(root.Resolve(kAirspaceFile)), installed);

  const std::string igc = (tmp.Path() / "f.igc").string();
  // No recording exists on the device yet, so the export fails before it writes anything.
  r = ExportFlightFile(root, igc);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.text.rfind("Cannot read the GPS recording", 0), 0u) << r.text;
  // Two RMC sentences; the second has month 13 in its date, so only the first fix is exported.
  Write("device/My Documents/GpsData.txt",
        "$GPRMC,101500,A,5050.1234,N,00017.8333,W,095.0,270.0,131226,001.0,W\r\n"
        "$GPRMC,101501,A,5050.1234,N,00017.8333,W,095.0,270.0,311326,001.0,W\r\n");
  r = ExportFlightFile(root, igc);
  EXPECT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "Exported 1 fix to " + igc + ", skipped 1 line\n"
                    "line 2: the date \"311326\" is not ddmmyy\n");
  // The B record drops the fourth decimal of the minutes (5050.1234 becomes 5050123) and carries V
  // and zero altitudes.
  EXPECT_NE(test::ReadFileBytes(igc).find("\r\nB1015005050123N00017833WV0000000000\r\n"), std::string::npos);
}

// A device whose current plan "Plan1" flies EGKA - MID - EGLK.
class PlanExchangeTest : public ::testing::Test {
 protected:
  // Loading, naming and saving come before the route is added, so the registry on disk already
  // names "Plan1" as current when each test starts.
  void SetUp() override {
    ASSERT_TRUE(LoadSettingsAndData(session, messages));
    EnsurePlanNamed(session, messages);
    ASSERT_TRUE(SaveSettings(session.registry, session.settings, messages));
    // Kept so tests can tell whether the current plan has moved, and so a trigger can exempt this
    // plan's records.
    planOid = session.settings.currentPlan;
    PlanContext pc = session.PlanCtx(messages);
    // Adds three sectors, one for each point in kRoute; RouteOf later turns them back into those
    // three points.
    ASSERT_TRUE(AppendRouteSectors(pc, kRoute, RouteSectorEntries{}));
    // Clears the set-up messages, so each test sees only the messages of its own calls.
    messages.Clear();
  }
  // Unlike the other fixture's Write, this one creates no folders; it is used only for flat names.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path file = tmp.Path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::vector<RoutePoint> RouteOf(const std::string& plan) {
    std::vector<PlanSector> sectors;
    // A failed read shows as a test failure and returns an empty route, rather than stopping the
    // test.
    EXPECT_TRUE(ReadPlanSectors(session.store, messages, plan, &sectors));
    return RouteOfPlan(sectors);
  }
  // Converts degrees with DegreesToUnits, so SamePoints can compare these points exactly with
  // points read back from the store.
  static RoutePoint Point(const char* ident, const char* name, double lat, double lon) {
    RoutePoint p;
    p.ident = ident, p.name = name;
    p.lat = DegreesToUnits(lat), p.lon = DegreesToUnits(lon);
    return p;
  }
  // A plan that fails to import leaves the store and the current plan,
  // in memory and on disk, as they were.
  void ExpectUnchanged() {
    // Checks the plan list and the in-memory settings, then the settings saved on disk, then that
    // Plan1 still has its three points.
    EXPECT_EQ(ListPlanNames(session.store), std::vector<std::string>{"Plan1"});
    EXPECT_EQ(session.settings.cuPlanName, "Plan1");
    EXPECT_EQ(session.settings.currentPlan, planOid);
    Settings saved;
    EXPECT_TRUE(LoadSettings(session.registry, &saved, messages));
    EXPECT_EQ(saved.cuPlanName, "Plan1");
    EXPECT_EQ(RouteOf("Plan1").size(), 3u);
  }

  const std::vector<RoutePoint> kRoute = {Point("EGKA", "SHOREHAM", 50.835602, -0.297222),
                                          Point("MID", "MIDHURST", 51.05, -0.63),
                                          Point("EGLK", "BLACKBUSHE", 51.323898, -0.8475)};
  test::TempDir tmp;
  DeviceSession session{tmp.Path() / "device"};
  test::RecordingMessages messages;
  uint32_t planOid = 0;
};

// Two routes match when the lengths agree and each pair has equal ident, name and coordinates in
// the same order; other fields are ignored.
bool SamePoints(const std::vector<RoutePoint>& a, const std::vector<RoutePoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].ident != b[i].ident || a[i].name != b[i].name || a[i].lat != b[i].lat || a[i].lon != b[i].lon)
      return false;
  return true;
}

TEST_F(PlanExchangeTest, ExportedPlanImportsAsTheSameRoute) {
  const std::string gpx = (tmp.Path() / "trip.gpx").string();
  ExchangeReport r = ExportPlanFile(session, messages, gpx);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text, "Exported plan Plan1 (3 points) to " + gpx + "\n");
  const std::string fpl = (tmp.Path() / "trip.FPL").string();
  // The ".FPL" name is accepted in upper case, so the extension is matched without regard to case.
  r = ExportPlanFile(session, messages, fpl);
  EXPECT_TRUE(r.ok) << r.text;
  const std::string fplText = test::ReadFileBytes(fpl);
  for (const char* ident : {"EGKA", "MID", "EGLK"})
    EXPECT_NE(fplText.find("<waypoint-identifier>" + std::string(ident) + "</waypoint-identifier>"),
              std::string::npos) << fplText;

  PlanImport detail;
  // Imports the GPX just written under the name "Back"; detail receives the plan name and the
  // points that were kept.
  r = ImportPlanFile(session, messages, gpx, "Back", &detail);
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text.substr(0, r.text.find('\n')),
            "Imported 3 points (0 matched in the navigation database) as plan Back, skipped 0 points");
  EXPECT_EQ(detail.planName, "Back");
  EXPECT_TRUE(SamePoints(RouteOf("Back"), kRoute));
  EXPECT_TRUE(SamePoints(detail.points, kRoute));
  // A successful import makes the new plan current and saves that choice, so it is on disk as well
  // as in memory.
  EXPECT_NE(session.settings.currentPlan, planOid);
  Settings saved;
  EXPECT_TRUE(LoadSettings(session.registry, &saved, messages));
  EXPECT_EQ(saved.cuPlanName, "Back");
  EXPECT_EQ(saved.currentPlan, session.settings.currentPlan);

  // Without a name the route's own ("Plan1") is taken: a number is added
  // rather than refusing the file, the longest names cut to fit.
  for (const char* expected : {"Plan1 2", "Plan1 3"}) {
    // With no name given, the route's own name "Plan1" is taken, so " 2" is added, and then " 3"
    // on the next import.
    ASSERT_TRUE(ImportPlanFile(session, messages, gpx, "", &detail).ok);
    EXPECT_EQ(detail.planName, expected);
  }
  // Importing under this name makes it current, so the export below writes a route that carries
  // the longest allowed name.
  const std::string longName = std::string(kMaxPlanNameChars, 'L');
  ASSERT_TRUE(ImportPlanFile(session, messages, gpx, longName).ok);
  ASSERT_TRUE(ExportPlanFile(session, messages, gpx).ok);
  ASSERT_TRUE(ImportPlanFile(session, messages, gpx, "", &detail).ok);
  // Adding " 2" would go over the limit, so two letters are cut; for example, with a 20-character
  // limit this gives 18 letters and then " 2".
  EXPECT_EQ(detail.planName, std::string(kMaxPlanNameChars - 2, 'L') + " 2");
  // None of the imports or exports above shows a message.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Bad points are skipped and named by line; the route's own name names the
// plan, points matched by ident take the database's waypoint.
TEST_F(PlanExchangeTest, SkippedPointsAreNamedByLine) {
  // The waypoint is written inside this block, so the database is unmounted before the import
  // opens it.
  ASSERT_TRUE(CreateNavDatabase(session.root, messages, "Uk"));
  {
    MountedNavDb nav(session.root, messages, "Uk", kWaypointNameProp);
    Waypoint w;
    w.name = "MIDHURST VOR/DME", w.ident = "MID", w.lat = DegreesToUnits(51.05), w.lon = DegreesToUnits(-0.63);
    w.wptType = 2;
    // A zero result from WriteWaypoint counts as a failed write here.
    ASSERT_NE(WriteWaypoint(nav.Db(), messages, 0, w), 0u);
  }
  // Setting the name only in memory is enough to make the import look points up in "Uk".
  session.settings.navDatabaseName = "Uk";
  const std::string file = Write("trip.gpx",
      "<?xml version=\"1.0\"?>\n"
      "<gpx><rte><name>Trip</name>\n"
      "<rtept lat=\"50.835602\" lon=\"-0.297222\"><name>EGKA</name><desc>SHOREHAM</desc></rtept>\n"
      "<rtept lat=\"95\" lon=\"0\"><name>BAD</name></rtept>\n"
      "<rtept lat=\"51.05\" lon=\"-0.63\"><name>MID</name></rtept>\n"
      "<rtept lat=\"51\" lon=\"-1\"></rtept>\n"
      "</rte></gpx>\n");
  const ExchangeReport r = ImportPlanFile(session, messages, file);
  ASSERT_TRUE(r.ok) << r.text;
  // Skipped points are listed first, then each kept point with its source. EGKA has no match, so
  // it keeps the file's description as its name; MID takes the database's name.
  EXPECT_EQ(r.text,
            "Imported 2 points (1 matched in the navigation database) as plan Trip, skipped 2 points\n"
            "line 4: lat \"95\" is not a latitude; point skipped\n"
            "line 6: the point has no <name>; point skipped\n"
            "line 3: EGKA SHOREHAM (as in the file)\n"
            "line 5: MID MIDHURST VOR/DME (from the navigation database)\n");
  EXPECT_EQ(session.settings.cuPlanName, "Trip");
  EXPECT_EQ(RouteOf("Trip").size(), 2u);
}

// Neither refused case may leave a file behind, not even an empty or partly written one.
TEST_F(PlanExchangeTest, RefusedExportsWriteNothing) {
  struct Case {
    const char* what;
    const char* file;
    bool emptyPlan;
    std::string text;
  } cases[] = {
      {"another kind of file", "trip.kml", false, "The file name must end in .gpx or .fpl\n"},
      {"an empty plan", "trip.gpx", true, "The plan Empty has no sectors; nothing written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected text names the plan "Empty", so creating it here makes it the plan the export
    // works on.
    if (c.emptyPlan) {
      ASSERT_EQ(CreatePlan(session.store, messages, "Empty",
                           CurrentPlan{session.settings.cuPlanName, session.settings.currentPlan}),
                NewPlanResult::Created);
    }
    const fs::path file = tmp.Path() / c.file;
    const ExchangeReport r = ExportPlanFile(session, messages, file.string());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, c.text);
    EXPECT_FALSE(fs::exists(file));
  }
}

// Each import failure, at each step, leaves no plan record behind and the
// current plan as it was.
TEST_F(PlanExchangeTest, AFailedImportChangesNothing) {
  // A good three-point route named "Back", used by the fault cases so that only the injected fault
  // can make the import fail.
  const std::string good = Write("good.gpx",
      "<gpx><rte><name>Back</name>\n"
      "<rtept lat=\"51.3\" lon=\"-0.8\"><name>EGLK</name></rtept>\n"
      "<rtept lat=\"51.05\" lon=\"-0.63\"><name>MID</name></rtept>\n"
      "<rtept lat=\"50.8\" lon=\"-0.3\"><name>EGKA</name></rtept>\n"
      "</rte></gpx>\n");
  // The second point has latitude 91, so only one good point is left, and the route has no name.
  const std::string oneGood = Write("one.gpx",
      "<gpx><rte>\n<rtept lat=\"51.3\" lon=\"-0.8\"><name>EGLK</name></rtept>\n"
      "<rtept lat=\"91\" lon=\"-0.63\"><name>MID</name></rtept>\n</rte></gpx>\n");
  // Adds a trigger to the plan store's own database.
  auto refuseStore = [this](const std::string& trigger) {
    ASSERT_TRUE(session.store.Sql().Exec(trigger));
  };
  // Opens the registry file on a second connection and makes every insert into reg_values abort,
  // so saving the settings fails.
  auto refuseSettings = [this] {
    SqliteDb db;
    ASSERT_EQ(db.Open(session.registry.File(), SqliteDb::OpenMode::ExistingOnly, Registry::kApplicationId, ""),
              SqliteDb::OpenResult::Ok);
    ASSERT_TRUE(db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON reg_values "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  };
  struct Case {
    const char* what;
    std::function<void()> fault;
    std::string file;
    const char* name;
    std::string text;  // the report's first line
  } cases[] = {
      {"the second sector's write fails",
       [&] {
         // Lets the first record of a new plan through and aborts the second one. Plan1's records
         // (db equal to planOid) are exempt, so the import fails after it has already written part
         // of the plan.
         refuseStore("CREATE TRIGGER refuse BEFORE INSERT ON recs WHEN (SELECT count(*) FROM recs "
                     "WHERE db = NEW.db) >= 1 AND NEW.db <> " + std::to_string(planOid) +
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END");
       },
       good, "", "The plan Back could not be written; nothing imported"},
      {"the aircraft is unknown", [&] { session.settings.acReg = "G-NONE"; }, good, "",
       "The plan Back could not be written; nothing imported"},
      {"the settings cannot be saved", refuseSettings, good, "",
       "The settings could not be saved; nothing imported"},
      {"the name is taken", [] {}, good, "plan1", "No plan named \"plan1\" could be made; nothing imported"},
      {"one good point", [] {}, oneGood, "", oneGood + ": the route has fewer than two good points; nothing imported"},
      {"not a route", [] {}, Write("wpt.gpx", "<gpx><wpt lat=\"1\" lon=\"1\"/></gpx>"), "",
       (tmp.Path() / "wpt.gpx").string() + ": the file holds no route (<rte>); nothing imported"},
      {"no file", [] {}, (tmp.Path() / "none.gpx").string(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each fault is set up just before its import, so the cases do not depend on one another's
    // faults.
    c.fault();
    const ExchangeReport r = ImportPlanFile(session, messages, c.file, c.name);
    EXPECT_FALSE(r.ok);
    // A non-empty expected line is compared with the report's first line. An empty one means the
    // file is missing, so only the "Cannot read" start is checked.
    if (*c.text.c_str()) EXPECT_EQ(r.text.substr(0, r.text.find('\n')), c.text);
    else EXPECT_EQ(r.text.rfind("Cannot read " + c.file, 0), 0u) << r.text;
    // The faults are undone for the next case once the state is checked.
    session.settings.acReg = "G-CESS";
    session.store.Sql().Exec("DROP TRIGGER IF EXISTS refuse");
    {
      // The second connection to the registry is closed before ExpectUnchanged loads the settings
      // from the file.
      SqliteDb db;
      db.Open(session.registry.File(), SqliteDb::OpenMode::ExistingOnly, Registry::kApplicationId, "");
      db.Exec("DROP TRIGGER IF EXISTS refuse");
    }
    ExpectUnchanged();
  }
}

}  // namespace
}  // namespace glidex
