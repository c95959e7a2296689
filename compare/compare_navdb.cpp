// The navigation database at full size: rebuilding the navigation arrays
// against a plain SQLite scan of the same rows in the same process (through
// the table in storage order, each row's properties touched), and one
// keystroke of the incremental search. Also writes the waypoint file that the
// start-up comparison imports.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../bench/generated_waypoints.h"
#include "compare.h"
#include "navigation/nav_arrays.h"
#include "planning/navdb_files.h"
#include "planning/waypoint_search.h"
#include "platform/sqlite.h"
#include "store/waypoint.h"

namespace glidex::compare {
namespace {

constexpr int kWaypoints = 100000;
constexpr const char* kRemark = "Generated waypoint for the comparison, with a remark of some length.";

}  // namespace

int CompareNavDb(int argc, char** argv) {
  if (argc != 1) return 2;
  const std::filesystem::path dir = argv[0];
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  DeviceRoot root(dir);
  SilentMessages messages;
  std::filesystem::path volumeFile;
  Oid dbOid = 0;
  {
    CreateNavDatabase(root, messages, "Compare");
    MountedNavDb nav(root, messages, "Compare", kWaypointNameProp);
    Transaction tx(nav.Vol().Sql());
    bench::MakeWaypoints(kWaypoints, kRemark,
                         [&](const Waypoint& w) { WriteWaypoint(nav.Db(), messages, 0, w); });
    tx.Commit();
    volumeFile = nav.Vol().File();
    dbOid = nav.Vol().FindByName("Compare")->oid;
  }

  const PlanBox all{90 * 6000, -90 * 6000, 180 * 6000, -180 * 6000};
  NavArrays arrays;
  const double oursPerLoad = SecondsPerCall(
      [&](int64_t n) {
        // Fresh arrays each time, as the window rebuilds them.
        for (int64_t i = 0; i < n; ++i) {
          arrays = NavArrays{};
          LoadNavArrays(root, messages, "Compare", all, &arrays);
        }
      },
      0.5, 3);
  size_t bytes = 0;
  int64_t rows = 0;
  // The same rows through SQLite alone: `sql` selects the properties.
  auto scan = [&](const char* sql) {
    return SecondsPerCall(
        [&](int64_t n) {
          for (int64_t i = 0; i < n; ++i) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(volumeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(dbOid));
            rows = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
              const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(st, 0));
              const int size = sqlite3_column_bytes(st, 0);
              bytes += size > 0 ? blob[size - 1] : 0u;
              ++rows;
            }
            sqlite3_finalize(st);
            sqlite3_close(db);
          }
        },
        0.5, 3);
  };
  const double plainScan = scan("SELECT props FROM recs NOT INDEXED WHERE db = ?");
  const double orderedScan = scan("SELECT props FROM recs WHERE db = ? ORDER BY k1, oid");
  const std::string note = Format("%.0f", static_cast<double>(arrays.entries.size())) + " entries, " +
                           Format("%.0f", static_cast<double>(rows)) + " rows";
  Row("Loading: `LoadNavArrays`, 100 000 waypoints, all kept, vs plain SQLite scan in storage order",
      Format("%.3g loads/s", 1 / oursPerLoad), Format("%.3g scans/s", 1 / plainScan), oursPerLoad / plainScan,
      "≤ 2× the scan's time", oursPerLoad / plainScan <= 2, note);
  Row("Loading: the same vs a SQLite scan in name order (as the arrays are kept)",
      Format("%.3g loads/s", 1 / oursPerLoad), Format("%.3g scans/s", 1 / orderedScan),
      oursPerLoad / orderedScan, "≤ 2× the scan's time", oursPerLoad / orderedScan <= 2, note);

  // One keystroke as the dialog makes it: mount, open, seek, up to 80 reads,
  // close; two letters match about 150 keys, so every keystroke reads 80.
  for (SearchKey key : {SearchKey::kName, SearchKey::kIdent}) {
    WaypointSearch search(root, messages, "Compare");
    int typed = 0;
    size_t found = 0;
    const double perKey = SecondsPerCall([&](int64_t n) {
      for (int64_t i = 0; i < n; ++i, ++typed) {
        const char text[3] = {static_cast<char>('A' + typed % 26), static_cast<char>('A' + (typed / 26) % 26), 0};
        search.TextChanged(key, text);
        found += search.Rows().size();
      }
    });
    Row(std::string("Waypoint search keystroke, 100 000 waypoints, ") + (key == SearchKey::kName ? "Name" : "ICAO"),
        Format("%.3g keys/s", 1 / perKey), "—", perKey / 1e-3, "< 1 ms (ratio to 1 ms)", perKey < 1e-3);
  }
  if (bytes == 1) std::puts("");
  std::filesystem::remove_all(dir);
  return 0;
}

int WriteWaypointCsv(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ofstream out(argv[0]);
  out << "name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks\n";
  bench::MakeWaypoints(std::stoi(argv[1]), kRemark, [&](const Waypoint& w) {
    char line[256];
    std::snprintf(line, sizeof line, "%s,%s,%.6f,%.6f,%d,%s,%s,,\"%s\"\n", w.name.c_str(), w.ident.c_str(),
                  w.lat / 6000.0, w.lon / 6000.0, w.wptType, w.elevation.c_str(), w.freq1.c_str(),
                  w.remarks.c_str());
    out << line;
  });
  return out ? 0 : 1;
}

}  // namespace glidex::compare
