// The window's imports and exports of exchange files (Tools > Database >
// Import.../Export..., Utils > Import airspace.../Export flight..., File >
// Import plan.../Export plan..., the plan ones shared with glidexctl): each
// reads or writes the file and returns the report the window shows, every
// skipped line named with its number and reason. An export replaces a file
// of that name (the window's file chooser asks first). The airspace import
// and the flight export do their work in InstallAirspaceFile and
// WriteFlightFile, which glidexctl reports in its own words.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "airspace/openair.h"
#include "gps/flight_export.h"
#include "planning/route_files.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "shell/device_session.h"

namespace glidex {

struct ExchangeReport {
  bool ok = false;     // something was imported or written
  std::string text;    // the summary, then one line per skipped line
};

// Imports a CSV, CUP or GPX waypoint list into navigation database `dbName`
// (as glidexctl navdb import does, without --replace).
ExchangeReport ImportWaypointFile(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                                  const std::string& file);

// Writes navigation database `dbName` as a CSV list or GPX waypoints, told
// by the file's extension (.csv, .gpx).
ExchangeReport ExportWaypointFile(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                                  const std::string& file);

// What InstallAirspaceFile read, and the step it stopped at.
struct AirspaceImportResult {
  enum class Failure { kNone, kRead, kNoOutline, kWrite };
  Failure failure = Failure::kNone;
  std::string error;      // why the file could not be read or written
  OpenAirImport parsed;   // the airspaces, their records, the lines skipped
  size_t made = 0;        // airspaces that gave at least one record
};

// Replaces the device's airspace file with the outlines of an OpenAir file;
// a file without any outline leaves it as it was.
AirspaceImportResult InstallAirspaceFile(const DeviceRoot& root, const std::string& file);

// InstallAirspaceFile with the window's report.
ExchangeReport ImportAirspaceFile(const DeviceRoot& root, const std::string& file);

// What WriteFlightFile read, and the step it stopped at.
struct FlightExportResult {
  enum class Failure { kNone, kFileName, kRead, kNoFix, kWrite };
  Failure failure = Failure::kNone;
  std::string error;    // why the recording could not be read or the file written
  RecordedTrack track;  // the fixes written and the lines skipped
};

// Writes the GPS recording `recording` as a GPX track or an IGC file, told
// by the extension of `file` (.gpx, .igc); a recording without a fix writes
// nothing.
FlightExportResult WriteFlightFile(const std::filesystem::path& recording, const std::string& file);

// WriteFlightFile of the device's GPS recording, with the window's report.
ExchangeReport ExportFlightFile(const DeviceRoot& root, const std::string& file);

// Writes the current plan (session.settings.cuPlanName) as a GPX route or a
// flight plan XML file, told by the file's extension (.gpx, .fpl). A plan
// without sectors is refused and nothing is written.
ExchangeReport ExportPlanFile(DeviceSession& session, Messages& messages, const std::string& file);

// What ImportPlanFile read and made, for a caller that lists it its own way.
struct PlanImport {
  std::vector<RoutePoint> points;    // the new plan's points, in order
  std::vector<LineProblem> skipped;  // the file's points left out, by line
  size_t matched = 0;                // points taken from the navigation database
  std::string planName;              // the plan made ("" when none was)
};

// Makes the first route of a GPX file a new plan and the current one: its
// points matched by ident to the current navigation database, its sectors
// flown at the aircraft's cruise values, 2000 ft, the wind table's wind.
// The plan is named `name` (refused when a plan has that name), else the
// route's name, else the file's stem, with " 2", " 3", ... added when a
// plan has that name.
// Whole or nothing: the plan and all its sectors are written in one store
// transaction and the settings name it current only once that committed. A
// failure (fewer than two good points, a name taken, no aircraft, a failed
// write, settings that cannot be saved) leaves the store and the current
// plan as they were.
ExchangeReport ImportPlanFile(DeviceSession& session, Messages& messages, const std::string& file,
                              std::string_view name = {}, PlanImport* detail = nullptr);

}  // namespace glidex
