// Kills a device's writer with SIGKILL at random moments and checks, after
// each kill, that the device opens as the program opens it and that every
// pass committed before the kill is there whole.
//
//   store_kill ROOT [--kills N] [--seed S] [--max-ms M]
//
// The writer (a forked child) loops over four passes, each one transaction,
// and after each commit appends "KIND GENERATION" to ROOT/committed.log and
// syncs it:
//   wind      every wind table row set to the generation's wind;
//   plan      a 1 000-sector plan recomputed with that table;
//   import    10 000 waypoints imported, each carrying the generation;
//   settings  the settings saved with the generation in two values.
// After a kill, for each kind the store must hold the last logged
// generation or the next one (killed after the commit, before the log), and
// every sector, waypoint and setting must carry one and the same generation.
// Exit status 0 when every check held, 1 otherwise.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "planning/navdb_import.h"
#include "planning/plan_passes.h"
#include "planning/wind_table_edit.h"
#include "platform/messages.h"
#include "shell/device_session.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "store/waypoint.h"

namespace glidex {
namespace {

constexpr int kSectors = 1000;
constexpr int kWaypoints = 10000;
constexpr const char* kPlan = "Long";
constexpr const char* kNavDb = "Many";

// Messages that keep what was said, for the checks.
class KeptMessages : public Messages {
 public:
  // Every question takes its safe answer, no.
  bool Show(MsgKind, std::string_view, std::string_view text) override {
    said.emplace_back(text);
    return false;
  }
  std::vector<std::string> said;
};

// The wind of generation `g`: a direction and speed that no other
// generation below 1 440 shares.
WindRow WindOf(int g, int32_t altitude, int16_t temperature) {
  WindRow row;
  row.altitude = altitude;
  row.windDir = static_cast<int16_t>(10 * (g % 36));
  row.windSpeed = static_cast<int16_t>(5 + (g / 36) % 40);
  row.temperature = temperature;
  return row;
}

int GenerationOfWind(int dir, int speed) { return dir / 10 + 36 * (speed - 5); }

void AppendCommitted(const std::filesystem::path& log, const char* kind, int g) {
  int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) _exit(3);
  std::string line = std::string(kind) + " " + std::to_string(g) + "\n";
  if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
  fsync(fd);
  close(fd);
}

std::map<std::string, int> LastCommitted(const std::filesystem::path& log) {
  std::map<std::string, int> last;
  std::ifstream in(log);
  std::string kind;
  int g = 0;
  while (in >> kind >> g) last[kind] = std::max(last.count(kind) ? last[kind] : -1, g);
  return last;
}

// The plan of kSectors sectors, made whole in one transaction when it is
// not there whole.
bool EnsurePlan(DeviceSession& s, Messages& messages) {
  if (!Database::Open(s.store, kPlan, kSectorNumberProp).Valid())
    if (CreateStoreDatabase(s.store, kPlan, kPlanDbType, kSectorNumberProp) == 0) return false;
  Database plan = Database::Open(s.store, kPlan, kSectorNumberProp);
  if (!plan.Valid()) return false;
  if (plan.RecordCount() == kSectors) return true;
  Transaction tx(s.store.Sql());
  for (Oid oid : plan.Oids()) plan.Delete(oid);
  for (int i = 0; i < kSectors; ++i) {
    PlanSector sector;
    sector.sectorNumber = static_cast<int16_t>(i + 1);
    sector.fromIdent = "P" + std::to_string(i), sector.toIdent = "P" + std::to_string(i + 1);
    sector.fromLat = 306000 + (i % 7) * 600, sector.fromLon = -6000 + (i % 11) * 600;
    sector.toLat = 306000 + ((i + 1) % 7) * 600, sector.toLon = -6000 + ((i + 1) % 11) * 600;
    sector.tas = 114, sector.phase = kCruise, sector.altitudeText = std::to_string(1000 + (i % 9) * 1000);
    sector.windText = kTableWindText;
    if (WritePlanSector(plan, messages, 0, sector) == 0) return false;
  }
  return tx.Commit();
}

// The writer: runs until it is killed.
[[noreturn]] void Writer(const std::filesystem::path& root) {
  KeptMessages messages;
  DeviceSession s(root);
  if (!LoadSettingsAndData(s, messages) || !EnsurePlan(s, messages)) _exit(2);
  const std::filesystem::path log = root / "committed.log";
  int g = 0;
  for (const auto& [kind, last] : LastCommitted(log)) g = std::max(g, last + 1);
  std::vector<CsvWaypoint> waypoints(kWaypoints);
  for (int i = 0; i < kWaypoints; ++i) {
    Waypoint& w = waypoints[i].wpt;
    w.name = "POINT " + std::to_string(i);
    w.ident = "W" + std::to_string(i);
    w.lat = 300000 + (i % 100) * 60, w.lon = -6000 + (i / 100) * 60;
    w.wptType = 6;
    waypoints[i].line = i + 2;
  }
  for (;; ++g) {
    WindTableEdit table;
    if (!table.Load(s.store, messages)) _exit(2);
    for (size_t i = 0; i < table.Count(); ++i) {
      const WindRow old = table.Row(i);
      table.Update(i, WindOf(g, old.altitude, old.temperature));
    }
    if (!table.Save(s.store, messages)) _exit(2);
    AppendCommitted(log, "wind", g);

    PlanContext ctx{s.store, messages, kPlan, s.settings.acReg, s.active};
    if (!RecomputePlan(ctx, false)) _exit(2);
    AppendCommitted(log, "plan", g);

    for (CsvWaypoint& w : waypoints) w.wpt.remarks = "generation " + std::to_string(g);
    ImportCounts counts;
    if (!ImportWaypoints(s.root, messages, kNavDb, waypoints, false, &counts)) _exit(2);
    AppendCommitted(log, "import", g);

    s.settings.baudRate = static_cast<uint32_t>(g);
    s.settings.commPort = "generation " + std::to_string(g);
    if (!SaveSettings(s.registry, s.settings, messages)) _exit(2);
    AppendCommitted(log, "settings", g);
  }
}

std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = "cannot open";
  } else {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        if (!result.empty()) result += "; ";
        result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      }
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// One generation found in a set of values, or the reason there is not one.
struct Found {
  std::set<int> generations;
  std::string problem;
};

// Checks the device after a kill; returns the problems (none: empty).
std::vector<std::string> Check(const std::filesystem::path& root) {
  std::vector<std::string> problems;
  auto fail = [&problems](const std::string& p) { problems.push_back(p); };

  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".gdb" || ext == ".db" || ext == ".CDB")) {
      const std::string ok = IntegrityOf(e.path());
      if (ok != "ok") fail(e.path().filename().string() + ": integrity_check says " + ok);
    }
  }

  KeptMessages messages;
  DeviceSession s(root);
  if (!LoadSettingsAndData(s, messages)) fail("the device does not open");
  for (const std::string& said : messages.said) fail("opening said: " + said);
  if (!problems.empty()) return problems;

  const std::map<std::string, int> last = LastCommitted(root / "committed.log");
  auto expect = [&](const char* kind, const Found& found) {
    if (!found.problem.empty()) return fail(std::string(kind) + ": " + found.problem);
    const int logged = last.count(kind) ? last.at(kind) : -1;
    if (found.generations.empty()) {
      if (logged >= 0) fail(std::string(kind) + ": generation " + std::to_string(logged) + " was committed and is lost");
      return;
    }
    if (found.generations.size() > 1)
      return fail(std::string(kind) + ": half a pass: " + std::to_string(found.generations.size()) + " generations mixed");
    const int g = *found.generations.begin();
    if (g < logged) fail(std::string(kind) + ": generation " + std::to_string(logged) + " was committed, the store holds " + std::to_string(g));
    if (g > logged + 1) fail(std::string(kind) + ": generation " + std::to_string(g) + " was never written");
  };

  // The wind table: every row one generation.
  Found wind;
  {
    WindTableEdit table;
    if (!table.Load(s.store, messages)) wind.problem = "cannot be read";
    for (size_t i = 0; i < table.Count(); ++i)
      wind.generations.insert(GenerationOfWind(table.Row(i).windDir, table.Row(i).windSpeed));
    // The defaults (before the first pass) are no generation.
    if (last.count("wind") == 0 && wind.generations.size() > 1) wind.generations.clear();
  }
  expect("wind", wind);

  // The plan: all kSectors sectors, every one with the wind of one generation.
  Found plan;
  {
    Database db = Database::Open(s.store, kPlan, kSectorNumberProp);
    if (db.Valid()) {
      const uint32_t n = db.RecordCount();
      if (n != 0 && n != kSectors) plan.problem = std::to_string(n) + " sectors";
      db.Seek(SeekFrom::kStart, 0);
      PlanSector sector;
      bool anyTable = false;
      for (Oid oid; (oid = ReadPlanSector(db, SeekFrom::kCurrent, 0, &sector)) != 0;) {
        int dir = 0, speed = 0;
        if (sector.windText == kTableWindText)
          anyTable = true;
        else if (ReadWindText(sector.windText, &dir, &speed))
          plan.generations.insert(GenerationOfWind(dir, speed));
        else
          plan.problem = "sector wind \"" + sector.windText + "\"";
      }
      if (anyTable && !plan.generations.empty()) plan.problem = "some sectors never recomputed";
    }
  }
  expect("plan", plan);

  // The import: none or all kWaypoints, every one of one generation.
  Found import;
  {
    Volume nav;
    KeptMessages quiet;
    if (std::filesystem::exists(s.root.Resolve(NavVolumePath(kNavDb))) && MountNavVolume(s.root, quiet, kNavDb, &nav)) {
      Database db = OpenNavDatabase(nav, quiet, kWaypointNameProp, kNavDb, nullptr);
      if (!db.Valid()) import.problem = "the database does not open";
      if (!quiet.said.empty()) import.problem += " (" + quiet.said.front() + ")";
      if (db.Valid()) {
        const uint32_t n = db.RecordCount();
        if (n != 0 && n != kWaypoints) import.problem = std::to_string(n) + " waypoints";
        db.Seek(SeekFrom::kStart, 0);
        Waypoint w;
        while (ReadNextWaypoint(db, &w) != 0) {
          int g = -1;
          if (std::sscanf(w.remarks.c_str(), "generation %d", &g) != 1) import.problem = "remarks \"" + w.remarks + "\"";
          import.generations.insert(g);
        }
      }
    }
  }
  expect("import", import);

  // The settings: both values of one generation.
  Found settings;
  if (last.count("settings") || s.settings.commPort.rfind("generation ", 0) == 0) {
    settings.generations.insert(static_cast<int>(s.settings.baudRate));
    int g = -1;
    if (std::sscanf(s.settings.commPort.c_str(), "generation %d", &g) != 1) g = -2;
    settings.generations.insert(g);
  }
  expect("settings", settings);
  return problems;
}

int Usage() {
  std::fprintf(stderr, "usage: store_kill ROOT [--kills N] [--seed S] [--max-ms M]\n");
  return 2;
}

}  // namespace
}  // namespace glidex

int main(int argc, char** argv) {
  using namespace glidex;
  if (argc < 2) return Usage();
  const std::filesystem::path root = argv[1];
  int kills = 200, maxMs = 1500;
  unsigned seed = static_cast<unsigned>(std::random_device{}());
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--kills") == 0)
      kills = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (std::strcmp(argv[i], "--max-ms") == 0)
      maxMs = std::atoi(argv[i + 1]);
    else
      return Usage();
  }
  if (kills < 1 || maxMs < 10) return Usage();
  std::filesystem::create_directories(root);
  std::printf("store_kill: %d kills, seed %u, kill within %d ms of the start\n", kills, seed, maxMs);
  std::fflush(stdout);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(5, maxMs);
  int failures = 0;
  for (int k = 1; k <= kills; ++k) {
    pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) Writer(root);
    const int ms = delay(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::printf("kill %d: the writer ended on its own (status %d)\n", k, status);
      return 1;
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    std::vector<std::string> problems = Check(root);
    const auto last = LastCommitted(root / "committed.log");
    std::printf("kill %d after %d ms: %s (last committed: wind %d, plan %d, import %d, settings %d)\n", k, ms,
                problems.empty() ? "whole" : "BROKEN", last.count("wind") ? last.at("wind") : -1,
                last.count("plan") ? last.at("plan") : -1, last.count("import") ? last.at("import") : -1,
                last.count("settings") ? last.at("settings") : -1);
    for (const std::string& p : problems) std::printf("  %s\n", p.c_str());
    std::fflush(stdout);
    if (!problems.empty()) ++failures;
  }
  std::printf("store_kill: %d kills, %d broken\n", kills, failures);
  return failures == 0 ? 0 : 1;
}
