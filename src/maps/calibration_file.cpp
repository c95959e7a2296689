/*
 * Converts between a MapGeoref and its one-line calibration text, and finds the calibration file
 * beside a bitmap. Parsing and formatting both take the thirteen values from Fields, so they share
 * one order. ReadCalibrationFile parses every line into a copy and writes it back only when at
 * least one line was a calibration.
 */
#include "maps/calibration_file.h"

#include <array>

#include "maps/field_lines.h"
#include "platform/text.h"

namespace glidex {
namespace {

constexpr int kValueFields = 13;

// The thirteen values in record (and file) order.
std::array<double*, kValueFields> Fields(MapGeoref& g) {
  // This order is the file's field order; changing it changes how every file reads.
  return {&g.pixelsPerDegLon, &g.neX,       &g.swX,      &g.neY,   &g.swY,
          &g.neLon,           &g.swLon,     &g.neLat,    &g.swLat, &g.southLimit,
          &g.northLimit,      &g.westLimit, &g.eastLimit};
}

}  // namespace

std::string CalibrationFilePath(std::string_view bitmapPath) {
  // Characters, not bytes: step back over three code points.
  size_t cut = bitmapPath.size();
  // Each step backs over UTF-8 continuation bytes to the lead byte: "chart.BMP" (9 bytes) gives
  // cut 6, so "chart.ndx"; a two-byte "é" counts once.
  for (int i = 0; i < 3; ++i) {
    if (cut == 0) return "";
    --cut;
    while (cut > 0 && (static_cast<unsigned char>(bitmapPath[cut]) & 0xC0) == 0x80) --cut;
  }
  return std::string(bitmapPath.substr(0, cut)) + "ndx";
}

bool ParseCalibrationLine(std::string_view line, MapGeoref* georef) {
  std::string_view fields[kValueFields + 1];
  // Field 0 is the name and is not read; values sit in fields 1 to 13.
  if (SplitFields(line, fields, kValueFields + 1) < kValueFields + 1) return false;
  for (int i = 1; i <= kValueFields; ++i)
    if (fields[i].size() > kMaxFieldBytes) return false;
  MapGeoref g = *georef;
  auto targets = Fields(g);
  for (int i = 0; i < kValueFields; ++i) *targets[i] = ReadLeadingDouble(fields[i + 1]);
  *georef = g;
  return true;
}

std::string CalibrationOpenErrorText(std::string_view reason) {
  return "Could not open Chartpin txt file. Error: " + std::string(reason);
}

CalibrationRead ReadCalibrationFile(Messages& messages, const std::filesystem::path& file,
                                    MapGeoref* georef) {
  MapGeoref g = *georef;
  bool any = false;
  std::string error;
  bool ok = ReadByteLines(
      file, kMaxCalibrationLineBytes,
      [&](std::string_view line) {
        if (ParseCalibrationLine(line, &g)) any = true;
        return true;
      },
      &error);
  if (!ok) {
    messages.Error(CalibrationOpenErrorText(error));
    return CalibrationRead::kCannotOpen;
  }
  // No calibration line: georef keeps its old values.
  if (!any) return CalibrationRead::kNoLine;
  *georef = g;
  return CalibrationRead::kRead;
}

std::string FormatCalibrationLine(std::string_view name, const MapGeoref& georef) {
  // A copy, because Fields needs a non-const MapGeoref.
  MapGeoref g = georef;
  std::string line(name);
  for (double* v : Fields(g)) {
    line.push_back(kFieldSeparator);
    // "%f" prints six decimals: 1.5 becomes "1.500000".
    line += Printf("%f", *v);
  }
  line.push_back('\n');
  return line;
}

}  // namespace glidex
