/*
 * Reads and writes the exchange files of the window: waypoint lists, OpenAir airspace, flight
 * recordings and GPX or FPL plans. Each entry point goes through the same stages (check the name,
 * read within kMaxImportFileBytes, parse, write) and stops at the first failure with ok false and
 * a one-line reason. On success and on some late failures the summary is followed by the skipped
 * lines, written by AddProblems. InstallAirspaceFile and WriteFlightFile return structured
 * results, and the Import and Export wrappers turn them into text. ImportPlanFile writes the plan
 * in one store transaction, and only then changes and saves the settings, deleting the new plan
 * when saving fails.
 */
#include "shell/exchange_files.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/openair.h"
#include "gps/flight_export.h"
#include "gps/gps_recorder.h"
#include "planning/navdb_import.h"
#include "planning/plan_edit.h"
#include "planning/waypoint_files.h"
#include "platform/file_bytes.h"
#include "platform/text.h"
#include "store/db_access.h"
#include "store/plan_sector.h"

namespace glidex {
namespace {

// The cap on listed problem lines, so a badly broken file still gives a report of bounded length.
constexpr size_t kMaxReportedLines = 200;

std::string Plural(size_t n, const char* one, const char* many) {
  // Plural(1, "fix", "fixes") gives "1 fix", and 0 or 2 give "0 fixes" and "2 fixes".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void AddProblems(const std::vector<LineProblem>& problems, ExchangeReport* r, const char* suffix = "") {
  size_t shown = 0;
  for (const LineProblem& p : problems) {
    // The check is made before a line is printed, so 250 problems give 200 lines and then "... and
    // 50 more", while exactly 200 give no trailer.
    if (shown++ == kMaxReportedLines) {
      r->text += Printf("... and %zu more\n", problems.size() - kMaxReportedLines);
      break;
    }
    r->text += Printf("line %d: %s%s\n", p.line, p.reason.c_str(), suffix);
  }
}

std::string Extension(const std::string& file) {
  // The extension keeps its dot and is upper-cased, so "a.igc" and "a.IGC" both give ".IGC"; a
  // name without an extension gives "".
  return ToUpperAscii(std::filesystem::path(file).extension().string());
}

}  // namespace

ExchangeReport ImportWaypointFile(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                                  const std::string& file) {
  ExchangeReport r;
  std::string text, error;
  if (!ReadBoundedFile(file, kMaxImportFileBytes, &text, &error)) {
    r.text = "Cannot read " + file + ": " + error + "\n";
    return r;
  }
  WaypointCsv list;
  if (!ParseWaypointFile(WaypointFileKindOf(file), text, &list, &error)) {
    r.text = file + ": " + error + "; nothing imported\n";
    return r;
  }
  ImportCounts counts;
  if (!ImportWaypoints(root, messages, dbName, list.waypoints, false, &counts)) {
    r.text = "Nothing imported into " + std::string(dbName) + "\n";
    return r;
  }
  r.ok = true;
  // Both rows refused by the parser and waypoints the database import failed on are counted, but
  // only the parser's problems are listed line by line.
  const size_t skipped = list.problems.size() + counts.failed;
  r.text = "Imported " + Plural(counts.added + counts.updated, "waypoint", "waypoints") + " into " +
           std::string(dbName) + Printf(" (%zu added, %zu updated), skipped ", counts.added, counts.updated) +
           Plural(skipped, "row", "rows") + "\n";
  AddProblems(list.problems, &r);
  return r;
}

ExchangeReport ExportWaypointFile(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                                  const std::string& file) {
  ExchangeReport r;
  const WaypointFileKind kind = WaypointFileKindOf(file);
  // Every kind other than CSV and GPX is refused before the database is read.
  if (kind != WaypointFileKind::kCsv && kind != WaypointFileKind::kGpx) {
    r.text = "The file name must end in .csv or .gpx\n";
    return r;
  }
  std::vector<Waypoint> waypoints;
  if (!ReadNavDatabase(root, messages, dbName, &waypoints)) {
    r.text = "Cannot read the database " + std::string(dbName) + "\n";
    return r;
  }
  // Only the CSV writer counts remarks whose line breaks were flattened; for GPX it stays 0.
  size_t flattened = 0;
  std::string error;
  if (!ReplaceFileBytes(file,
                        kind == WaypointFileKind::kCsv ? WaypointsToCsv(waypoints, &flattened)
                                                       : WaypointsToGpx(waypoints),
                        &error)) {
    r.text = "Cannot write " + file + ": " + error + "\n";
    return r;
  }
  r.ok = true;
  r.text = "Exported " + Plural(waypoints.size(), "waypoint", "waypoints") + " of " +
           std::string(dbName) + " to " + file + "\n";
  if (flattened > 0)
    r.text += "The line breaks of " + Plural(flattened, "remarks text", "remarks texts") + " became spaces\n";
  return r;
}

AirspaceImportResult InstallAirspaceFile(const DeviceRoot& root, const std::string& file) {
  using Failure = AirspaceImportResult::Failure;
  AirspaceImportResult result;
  std::string text;
  if (!ReadBoundedFile(file, kMaxImportFileBytes, &text, &result.error)) {
    result.failure = Failure::kRead;
    return result;
  }
  ParseOpenAir(text, &result.parsed);
  // The bool adds 1 for each area that gave at least one record, so areas that gave none are not
  // counted in made.
  for (const OpenAirArea& a : result.parsed.areas) result.made += a.records > 0;
  // Without records nothing is written, so the device's airspace file stays as it was.
  if (result.parsed.records.empty())
    result.failure = Failure::kNoOutline;
  else if (!WriteAirspaceFile(root.Resolve(kAirspaceFile), result.parsed.records, &result.error))
    result.failure = Failure::kWrite;
  return result;
}

ExchangeReport ImportAirspaceFile(const DeviceRoot& root, const std::string& file) {
  using Failure = AirspaceImportResult::Failure;
  ExchangeReport r;
  const AirspaceImportResult result = InstallAirspaceFile(root, file);
  const OpenAirImport& parsed = result.parsed;
  // kRead returns at once because nothing was parsed; the other failures break so that the
  // parser's skipped lines are still listed.
  switch (result.failure) {
    case Failure::kRead:
      r.text = "Cannot read " + file + ": " + result.error + "\n";
      return r;
    case Failure::kNoOutline:
      r.text = file + " holds no outline; the airspace file is left as it was\n";
      break;
    case Failure::kWrite:
      r.text = "Cannot write the airspace file: " + result.error + "\n";
      break;
    case Failure::kNone:
      r.ok = true;
      r.text = "Imported " + Plural(result.made, "airspace", "airspaces") + " (" +
               Plural(parsed.records.size(), "record", "records") + "), skipped " +
               Plural(parsed.problems.size(), "line", "lines") + "\n";
      // Every record is written; the note says only that the views use the first
      // kMaxAirspaceRecords.
      if (parsed.records.size() > kMaxAirspaceRecords)
        r.text += Printf("The views keep the first %zu records\n", kMaxAirspaceRecords);
      break;
  }
  AddProblems(parsed.problems, &r);
  return r;
}

FlightExportResult WriteFlightFile(const std::filesystem::path& recording, const std::string& file) {
  using Failure = FlightExportResult::Failure;
  FlightExportResult result;
  const std::string ext = Extension(file);
  // The name is checked before the recording is read, so a bad name never opens the recording.
  if (ext != ".GPX" && ext != ".IGC") {
    result.failure = Failure::kFileName;
    return result;
  }
  std::string bytes;
  if (!ReadBoundedFile(recording, kMaxImportFileBytes, &bytes, &result.error)) {
    result.failure = Failure::kRead;
    return result;
  }
  ReadRecordedTrack(bytes, &result.track);
  if (result.track.fixes.empty()) {
    result.failure = Failure::kNoFix;
    return result;
  }
  const std::string out = ext == ".GPX"
                              ? TrackToGpx(std::filesystem::path(file).stem().string(), result.track.fixes)
                              : TrackToIgc(result.track.fixes);
  if (!ReplaceFileBytes(file, out, &result.error)) result.failure = Failure::kWrite;
  return result;
}

ExchangeReport ExportFlightFile(const DeviceRoot& root, const std::string& file) {
  using Failure = FlightExportResult::Failure;
  ExchangeReport r;
  const FlightExportResult result = WriteFlightFile(root.Resolve(kGpsDataPath), file);
  std::vector<LineProblem> problems;
  // Track problems are copied into LineProblem form so that AddProblems can list them; this is
  // done before the switch, so kNoFix and kWrite still list them.
  for (const TrackProblem& p : result.track.problems) problems.push_back({static_cast<int>(p.line), p.reason});
  switch (result.failure) {
    case Failure::kFileName:
      r.text = "The file name must end in .gpx or .igc\n";
      return r;
    case Failure::kRead:
      r.text = "Cannot read the GPS recording: " + result.error + "\n";
      return r;
    case Failure::kNoFix:
      r.text = "The GPS recording holds no fix; nothing written\n";
      break;
    case Failure::kWrite:
      r.text = "Cannot write " + file + ": " + result.error + "\n";
      break;
    case Failure::kNone:
      r.ok = true;
      r.text = "Exported " + Plural(result.track.fixes.size(), "fix", "fixes") + " to " + file + ", skipped " +
               Plural(problems.size(), "line", "lines") + "\n";
      break;
  }
  AddProblems(problems, &r);
  return r;
}

namespace {

constexpr const char* kPointSkipped = "; point skipped";

std::string UtcNowText() {
  const std::time_t now = std::time(nullptr);
  // gmtime_r is the POSIX reentrant form; tm_year counts from 1900 and tm_mon from 0, which is why
  // 1900 and 1 are added.
  std::tm utc{};
  gmtime_r(&now, &utc);
  return Printf("%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// `base` as a plan name, or when a plan has that name (as the store compares
// names) the first of "base 2", "base 3", ... that none has, cut to fit.
std::string FreePlanName(Volume& store, const std::string& base) {
  // The taken names are read once, and names are compared ignoring ASCII case.
  const std::vector<std::string> taken = ListPlanNames(store);
  auto isTaken = [&taken](const std::string& name) {
    for (const std::string& t : taken)
      if (EqualsIgnoreCaseAscii(t, name)) return true;
    return false;
  };
  std::string name = PlanNameFromText(base);
  for (int n = 2; isTaken(name) && n < 1000; ++n) {
    const std::string suffix = " " + std::to_string(n);
    // The base is cut so that the name and its suffix fit kMaxPlanNameChars: a suffix " 12" takes
    // 3 characters, so the base keeps at most 3 fewer.
    name = PlanNameFromText(Utf8Prefix(PlanNameFromText(base), kMaxPlanNameChars - suffix.size()) + suffix);
  }
  return name;
}

}  // namespace

ExchangeReport ExportPlanFile(DeviceSession& session, Messages& messages, const std::string& file) {
  ExchangeReport r;
  const std::string ext = Extension(file);
  if (ext != ".GPX" && ext != ".FPL") {
    r.text = "The file name must end in .gpx or .fpl\n";
    return r;
  }
  const std::string& planName = session.settings.cuPlanName;
  std::vector<PlanSector> sectors;
  // The plan named in the settings is exported; nothing is written when its sectors cannot be read
  // or there are none.
  if (!ReadPlanSectors(session.store, messages, planName, &sectors)) {
    r.text = "Cannot read the plan " + planName + "\n";
    return r;
  }
  if (sectors.empty()) {
    r.text = "The plan " + planName + " has no sectors; nothing written\n";
    return r;
  }
  const std::vector<RoutePoint> route = RouteOfPlan(sectors);
  const std::string bytes =
      ext == ".GPX" ? RouteToGpx(planName, route) : RouteToFpl(planName, route, UtcNowText());
  std::string error;
  if (!ReplaceFileBytes(file, bytes, &error)) {
    r.text = "Cannot write " + file + ": " + error + "\n";
    return r;
  }
  r.ok = true;
  r.text = "Exported plan " + planName + " (" + Plural(route.size(), "point", "points") + ") to " + file + "\n";
  return r;
}

ExchangeReport ImportPlanFile(DeviceSession& session, Messages& messages, const std::string& file,
                              std::string_view name, PlanImport* detail) {
  PlanImport local;
  // detail may be null, and a local then takes the result; resetting it stops a reused detail from
  // keeping a previous import's values.
  PlanImport& d = detail ? *detail : local;
  d = PlanImport{};
  ExchangeReport r;
  std::string text, error;
  if (!ReadBoundedFile(file, kMaxImportFileBytes, &text, &error)) {
    r.text = "Cannot read " + file + ": " + error + "\n";
    return r;
  }
  GpxRoute gpx;
  if (!ParseGpxRoute(text, &gpx, &error)) {
    r.text = file + ": " + error + "; nothing imported\n";
    return r;
  }
  d.skipped = gpx.problems;
  // Fewer than two good points are refused before any name is chosen, and the points the parser
  // skipped are still listed.
  if (gpx.points.size() < 2) {
    r.text = file + ": the route has fewer than two good points; nothing imported\n";
    AddProblems(d.skipped, &r, kPointSkipped);
    return r;
  }
  // A name given is taken as it is (refused when a plan has it); a name
  // taken from the file gets a number when a plan has it already, so that a
  // route exported here imports again beside its plan.
  std::string planText(name);
  // Only a name made from the route or the file goes through FreePlanName; a name the caller gives
  // goes to CreatePlan as it is, so a taken name is refused there.
  if (PlanNameFromText(planText).empty()) {
    planText = gpx.name;
    if (PlanNameFromText(planText).empty()) planText = std::filesystem::path(file).stem().string();
    planText = FreePlanName(session.store, planText);
  }
  Settings& settings = session.settings;
  // The points are matched before the transaction, and the matching edits gpx.points in place, so
  // d.points holds the matched values.
  d.matched = MatchRouteToDatabase(session.root, messages, settings.navDatabaseName, &gpx.points);
  d.points = gpx.points;

  std::string newName;
  uint32_t newOid = 0;
  bool written = false;
  {
    // The plan and its sectors commit together or not at all.
    Transaction tx(session.store.Sql());
    if (tx.Active() &&
        CreatePlan(session.store, messages, planText, CurrentPlan{newName, newOid}) == NewPlanResult::Created) {
      PlanContext pc{session.store, messages, newName, settings.acReg, session.active};
      RouteSectorEntries entries;
      entries.magModel = settings.magModel;
      // && stops early, so Commit is not called when appending the sectors fails, and written
      // stays false.
      written = AppendRouteSectors(pc, d.points, entries) && tx.Commit();
    } else {
      // Clearing newName marks that no plan was created, apart from a plan that was created but
      // whose write failed.
      newName.clear();
    }
  }
  if (newName.empty()) {
    r.text = "No plan named \"" + PlanNameFromText(planText) + "\" could be made; nothing imported\n";
    AddProblems(d.skipped, &r, kPointSkipped);
    return r;
  }
  if (!written) {
    r.text = "The plan " + newName + " could not be written; nothing imported\n";
    AddProblems(d.skipped, &r, kPointSkipped);
    return r;
  }
  // Only now do the settings name the new plan. Settings that cannot be
  // saved would leave a plan nobody asked for: it goes again.
  const std::string oldName = settings.cuPlanName;
  const uint32_t oldOid = settings.currentPlan;
  settings.cuPlanName = newName;
  settings.currentPlan = newOid;
  if (!SaveSettings(session.registry, settings, messages)) {
    settings.cuPlanName = oldName;
    settings.currentPlan = oldOid;
    // The new plan is deleted by its oid so that a failed save leaves the store as it was before
    // the import.
    DeleteStoreDatabase(session.store, newOid);
    r.text = "The settings could not be saved; nothing imported\n";
    AddProblems(d.skipped, &r, kPointSkipped);
    return r;
  }
  d.planName = newName;
  r.ok = true;
  r.text = "Imported " + Plural(d.points.size(), "point", "points") +
           Printf(" (%zu matched in the navigation database) as plan ", d.matched) + newName + ", skipped " +
           Plural(d.skipped.size(), "point", "points") + "\n";
  AddProblems(d.skipped, &r, kPointSkipped);
  // After the skipped lines, each imported point is listed with its file line and with whether it
  // came from the navigation database.
  for (const RoutePoint& p : d.points)
    r.text += Printf("line %d: %s %s %s\n", p.line, p.ident.empty() ? "-" : p.ident.c_str(), p.name.c_str(),
                     p.matched ? "(from the navigation database)" : "(as in the file)");
  return r;
}

}  // namespace glidex
