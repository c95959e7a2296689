// glidexctl navdb: fills a navigation database from a CSV, CUP or GPX
// waypoint list, writes one out as CSV or GPX, lists its waypoints, and
// runs the incremental search as the dialogs do.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "planning/navdb_files.h"
#include "planning/navdb_import.h"
#include "planning/waypoint_files.h"
#include "planning/waypoint_search.h"
#include "platform/device_root.h"
#include "platform/file_bytes.h"
#include "platform/messages.h"
#include "shell/ctl/ctl.h"
#include "shell/device_session.h"
#include "store/db_access.h"

namespace fs = std::filesystem;

namespace glidex::ctl {
namespace {

// The string leaves out the leading "glidexctl" because Usage prints "usage: glidexctl " before
// it, while the continuation lines spell out "glidexctl" themselves.
constexpr const char* kNavdbUsage =
    "[--root DIR] navdb import NAME FILE.csv|FILE.cup|FILE.gpx [--replace]\n"
    "       glidexctl [--root DIR] navdb export NAME FILE.csv|FILE.gpx\n"
    "       glidexctl [--root DIR] navdb list NAME\n"
    "       glidexctl [--root DIR] navdb search NAME TEXT [--ident]\n"
    "       glidexctl [--root DIR] navdb use NAME\n"
    "       (FILE.csv: header name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks;\n"
    "        FILE.cup: a CUP waypoint list; FILE.gpx: the file's <wpt> points;\n"
    "        a waypoint already there under the same name and ident is updated, --replace\n"
    "        empties the database first)";

// A database that list and search may read: a valid name whose volume
// file exists (so that a mistyped name creates no empty file).
bool CheckExisting(const DeviceRoot& root, const std::string& name) {
  // The name is checked before it is turned into a volume path, so an invalid name never reaches
  // root.Resolve.
  if (std::string problem = NavDatabaseNameProblem(name); !problem.empty()) {
    std::fprintf(stderr, "glidexctl: %s\n", problem.c_str());
    return false;
  }
  std::error_code ec;
  // The error_code overload of exists returns false instead of throwing, so a root that cannot be
  // examined also gives the "there is no navigation database" message.
  if (!fs::exists(root.Resolve(NavVolumePath(name)), ec)) {
    std::fprintf(stderr, "glidexctl: there is no navigation database %s in %s\n", name.c_str(),
                 root.Root().string().c_str());
    return false;
  }
  return true;
}

// The steps run in this order: check the name, read the file within kMaxImportFileBytes, parse it,
// report rejected rows, then import. A parse failure imports nothing, while a rejected row only
// drops that row.
int Import(const DeviceRoot& root, Messages& messages, const std::string& name,
           const std::string& file, bool replace) {
  if (std::string problem = NavDatabaseNameProblem(name); !problem.empty()) {
    std::fprintf(stderr, "glidexctl: %s\n", problem.c_str());
    return kFailed;
  }
  std::string text, error;
  if (!ReadBoundedFile(file, kMaxImportFileBytes, &text, &error)) {
    std::fprintf(stderr, "glidexctl: cannot read %s: %s\n", file.c_str(), error.c_str());
    return kFailed;
  }
  WaypointCsv csv;
  if (!ParseWaypointFile(WaypointFileKindOf(file), text, &csv, &error)) {
    std::fprintf(stderr, "%s: %s; nothing imported\n", file.c_str(), error.c_str());
    return kFailed;
  }
  // Row problems are printed before ImportWaypoints runs, so they appear even when the import
  // itself fails.
  for (const CsvRowProblem& p : csv.problems)
    std::fprintf(stderr, "%s:%d: %s; row skipped\n", file.c_str(), p.line, p.reason.c_str());
  ImportCounts counts;
  if (!ImportWaypoints(root, messages, name, csv.waypoints, replace, &counts)) {
    std::fprintf(stderr, "glidexctl: nothing imported into %s\n", name.c_str());
    return kFailed;
  }
  if (replace)
    std::printf("Removed %zu waypoint%s from %s\n", counts.removed, counts.removed == 1 ? "" : "s",
                name.c_str());
  // written counts both new and updated waypoints, and skipped adds the rows the parser rejected
  // to those ImportWaypoints counted as failed. For example, 2 rejected rows, 1 failed, 5 added
  // and 2 updated print "Imported 7 waypoints … (5 added, 2 updated), skipped 3 rows".
  const size_t written = counts.added + counts.updated;
  const size_t skipped = csv.problems.size() + counts.failed;
  std::printf("Imported %zu waypoint%s into %s (%zu added, %zu updated), skipped %zu row%s\n",
              written, written == 1 ? "" : "s", name.c_str(), counts.added, counts.updated, skipped,
              skipped == 1 ? "" : "s");
  return kOk;
}

int Export(const DeviceRoot& root, Messages& messages, const std::string& name,
           const std::string& file) {
  // The extension is checked before the database is touched, so a bad output name opens nothing.
  const WaypointFileKind kind = WaypointFileKindOf(file);
  if (kind != WaypointFileKind::kCsv && kind != WaypointFileKind::kGpx) {
    std::fprintf(stderr, "glidexctl: %s: the file name must end in .csv or .gpx\n", file.c_str());
    return kFailed;
  }
  if (!CheckExisting(root, name)) return kFailed;
  std::vector<Waypoint> waypoints;
  if (!ReadNavDatabase(root, messages, name, &waypoints)) return kFailed;
  // flattened stays 0 on the GPX path; only the CSV writer reports how many remarks had their line
  // breaks turned into spaces.
  size_t flattened = 0;
  const std::string bytes =
      kind == WaypointFileKind::kCsv ? WaypointsToCsv(waypoints, &flattened) : WaypointsToGpx(waypoints);
  std::string error;
  if (!ReplaceFileBytes(file, bytes, &error)) {
    std::fprintf(stderr, "glidexctl: cannot write %s: %s\n", file.c_str(), error.c_str());
    return kFailed;
  }
  // This note goes to stderr and only after the write has succeeded, so stdout carries just the
  // summary line.
  if (flattened > 0)
    std::fprintf(stderr, "glidexctl: the line breaks of %zu remarks became spaces\n", flattened);
  std::printf("Exported %zu waypoint%s of %s to %s\n", waypoints.size(),
              waypoints.size() == 1 ? "" : "s", name.c_str(), file.c_str());
  return kOk;
}

int List(const DeviceRoot& root, Messages& messages, const std::string& name) {
  if (!CheckExisting(root, name)) return kFailed;
  // The database is mounted sorted by waypoint name, and ListLineOfWaypoint fills one line per
  // call until it returns false.
  MountedNavDb nav(root, messages, name, kWaypointNameProp);
  if (!nav.Valid()) return kFailed;
  std::string line;
  while (ListLineOfWaypoint(nav.Db(), &line)) std::printf("%s\n", line.c_str());
  return kOk;
}

int Search(const DeviceRoot& root, Messages& messages, const std::string& name,
           const std::string& text, SearchKey key) {
  if (!CheckExisting(root, name)) return kFailed;
  {
    // The scoped mount, sorted by the property matching the key, only proves that the file holds a
    // navigation database; it ends before WaypointSearch opens the database by name.
    MountedNavDb nav(root, messages, name, SortPropOf(key));
    if (!nav.Valid()) return kFailed;
  }
  WaypointSearch search(root, messages, name);
  // A false result is reported as the minimum text length and still returns kOk, so a text that is
  // too short is not counted as a failure.
  if (!search.TextChanged(key, text)) {
    std::fprintf(stderr, "glidexctl: the search starts at %zu characters\n",
                 WaypointSearch::kMinTextChars);
    return kOk;
  }
  for (const std::string& row : search.Rows()) std::printf("%s\n", row.c_str());
  return kOk;
}

// Makes NAME the current navigation database, as "Open a database" does.
int Use(const fs::path& rootFolder, const std::string& name) {
  // Use is given the raw folder because DeviceSession below also needs it to build its own root
  // and registry.
  DeviceRoot root(rootFolder);
  if (!CheckExisting(root, name)) return kFailed;
  ConsoleMessages messages;
  {
    // Only a file that holds a navigation database can become the current one.
    MountedNavDb nav(root, messages, name, kWaypointNameProp);
    if (!nav.Valid()) return kFailed;
  }
  // Settings are loaded only after the mount check, so a name that is not a navigation database
  // leaves the settings untouched.
  DeviceSession session(rootFolder);
  if (!LoadSettingsAndData(session, messages)) return kFailed;
  bool stale = false;
  // The name that OpenNavDatabaseFile writes into session.settings.navDatabaseName is what
  // SaveSettings stores next.
  OpenNavDatabaseFile(NavVolumePath(name), &session.settings.navDatabaseName, &stale);
  return SaveSettings(session.registry, session.settings, messages) ? kOk : kFailed;
}

}  // namespace

// Each verb accepts only an exact argument count, and every other shape, including an empty list,
// prints the navdb usage and returns kUsage.
int CmdNavdb(Context& ctx, const Args& args) {
  if (args.empty()) return Usage(kNavdbUsage);
  const std::string& verb = args[0];
  DeviceRoot root(ctx.root);
  ConsoleMessages messages;
  // --replace is recognised only as the fourth argument, after NAME and FILE.
  if (verb == "import" && (args.size() == 3 || (args.size() == 4 && args[3] == "--replace")))
    return Import(root, messages, args[1], args[2], args.size() == 4);
  if (verb == "export" && args.size() == 3) return Export(root, messages, args[1], args[2]);
  if (verb == "use" && args.size() == 2) return Use(ctx.root, args[1]);
  if (verb == "list" && args.size() == 2) return List(root, messages, args[1]);
  // --ident is recognised only as the fourth argument and switches the search from names to
  // idents.
  if (verb == "search" && (args.size() == 3 || (args.size() == 4 && args[3] == "--ident")))
    return Search(root, messages, args[1], args[2],
                  args.size() == 4 ? SearchKey::kIdent : SearchKey::kName);
  return Usage(kNavdbUsage);
}

}  // namespace glidex::ctl
