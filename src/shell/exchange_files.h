// The window's imports and exports of exchange files (Tools > Database >
// Import.../Export..., Utils > Import airspace.../Export flight...): each
// reads or writes the file and returns the report the window shows, every
// skipped line named with its number and reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/device_root.h"
#include "platform/messages.h"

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

// Replaces the device's airspace file with the outlines of an OpenAir file;
// a file without any outline leaves it as it was.
ExchangeReport ImportAirspaceFile(const DeviceRoot& root, const std::string& file);

// Writes the device's GPS recording as a GPX track or an IGC file, told by
// the file's extension (.gpx, .igc).
ExchangeReport ExportFlightFile(const DeviceRoot& root, const std::string& file);

}  // namespace glidex
