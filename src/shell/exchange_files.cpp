#include "shell/exchange_files.h"

#include <filesystem>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/openair.h"
#include "gps/flight_export.h"
#include "gps/gps_recorder.h"
#include "planning/navdb_import.h"
#include "planning/waypoint_files.h"
#include "platform/file_bytes.h"
#include "platform/text.h"

namespace glidex {
namespace {

constexpr size_t kMaxReportedLines = 200;

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void AddProblems(const std::vector<LineProblem>& problems, ExchangeReport* r) {
  size_t shown = 0;
  for (const LineProblem& p : problems) {
    if (shown++ == kMaxReportedLines) {
      r->text += Printf("... and %zu more\n", problems.size() - kMaxReportedLines);
      break;
    }
    r->text += Printf("line %d: %s\n", p.line, p.reason.c_str());
  }
}

std::string Extension(const std::string& file) {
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
  if (kind != WaypointFileKind::kCsv && kind != WaypointFileKind::kGpx) {
    r.text = "The file name must end in .csv or .gpx\n";
    return r;
  }
  std::vector<Waypoint> waypoints;
  if (!ReadNavDatabase(root, messages, dbName, &waypoints)) {
    r.text = "Cannot read the database " + std::string(dbName) + "\n";
    return r;
  }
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

ExchangeReport ImportAirspaceFile(const DeviceRoot& root, const std::string& file) {
  ExchangeReport r;
  std::string text, error;
  if (!ReadBoundedFile(file, kMaxImportFileBytes, &text, &error)) {
    r.text = "Cannot read " + file + ": " + error + "\n";
    return r;
  }
  OpenAirImport result;
  ParseOpenAir(text, &result);
  size_t made = 0;
  for (const OpenAirArea& a : result.areas) made += a.records > 0;
  if (result.records.empty()) {
    r.text = file + " holds no outline; the airspace file is left as it was\n";
  } else if (!WriteAirspaceFile(root.Resolve(kAirspaceFile), result.records, &error)) {
    r.text = "Cannot write the airspace file: " + error + "\n";
  } else {
    r.ok = true;
    r.text = "Imported " + Plural(made, "airspace", "airspaces") + " (" +
             Plural(result.records.size(), "record", "records") + "), skipped " +
             Plural(result.problems.size(), "line", "lines") + "\n";
    if (result.records.size() > kMaxAirspaceRecords)
      r.text += Printf("The views keep the first %zu records\n", kMaxAirspaceRecords);
  }
  AddProblems(result.problems, &r);
  return r;
}

ExchangeReport ExportFlightFile(const DeviceRoot& root, const std::string& file) {
  ExchangeReport r;
  const std::string ext = Extension(file);
  if (ext != ".GPX" && ext != ".IGC") {
    r.text = "The file name must end in .gpx or .igc\n";
    return r;
  }
  std::string bytes, error;
  if (!ReadBoundedFile(root.Resolve(kGpsDataPath), kMaxImportFileBytes, &bytes, &error)) {
    r.text = "Cannot read the GPS recording: " + error + "\n";
    return r;
  }
  RecordedTrack track;
  ReadRecordedTrack(bytes, &track);
  std::vector<LineProblem> problems;
  for (const TrackProblem& p : track.problems) problems.push_back({static_cast<int>(p.line), p.reason});
  if (track.fixes.empty()) {
    r.text = "The GPS recording holds no fix; nothing written\n";
  } else if (!ReplaceFileBytes(file,
                               ext == ".GPX"
                                   ? TrackToGpx(std::filesystem::path(file).stem().string(), track.fixes)
                                   : TrackToIgc(track.fixes),
                               &error)) {
    r.text = "Cannot write " + file + ": " + error + "\n";
  } else {
    r.ok = true;
    r.text = "Exported " + Plural(track.fixes.size(), "fix", "fixes") + " to " + file + ", skipped " +
             Plural(problems.size(), "line", "lines") + "\n";
  }
  AddProblems(problems, &r);
  return r;
}

}  // namespace glidex
