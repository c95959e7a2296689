// The desktop calibration program's core: from the north-east and
// south-west reference points and the bitmap's size, the derived values and
// the exact bytes of the calibration file the device reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "chartpin/calibration_point.h"
#include "store/map_record.h"

namespace glidex {

enum class CalibrationStatus {
  kOk,
  kSamePixelRowOrColumn,  // the points share a pixel row or column
  kSameLatitudeOrLongitude,  // the points share a latitude or a longitude (within 0.000001)
  kNotNorthEast,          // the north-east point is not north-east of the south-west one
  kValueOutOfRange,       // a value is not finite or too long for the device to read
};

struct Calibration {
  MapGeoref georef;       // the thirteen values
  std::string fileBytes;  // the calibration file's content
};

// The name as the calibration file carries it: every character whose UTF-8
// bytes include 0xB8 (the field separator, as in "ø") or a control byte
// (a line feed would end the line) replaced by "_", then cut to the first
// 51 bytes on a character boundary, so the device can read the line.
//   mapName: the bitmap's file name with extension, UTF-8.
std::string CalibrationFileName(std::string_view mapName);

// Computes the calibration: the two points as given, the latitudes of pixel
// rows 35 and (height - 35), the longitudes of pixel columns 35 and
// (width - 35), and the scale |dX / dLon|; and the file:
// CalibrationFileName(mapName), thirteen "%f" fields each introduced by the
// byte 0xB8, one line feed, nothing after.
//   ne, sw: the north-east and south-west points; pixel values whole numbers.
//   width, height: the bitmap's size, pixels.
//   mapName: the bitmap's file name with extension, e.g. "chart.bmp".
//   out: receives the calibration when the status is kOk; untouched otherwise.
// Refuses every calibration the device would refuse (CheckGeoref: points on
// one pixel row or column, sharing a latitude or a longitude, or not in
// north-east / south-west order), values that are not finite and lines the
// device cannot read (a value longer than 51 bytes, a line longer
// than 512 bytes with its line feed).
CalibrationStatus BuildCalibration(const CalibrationPoint& ne, const CalibrationPoint& sw,
                                   int32_t width, int32_t height, std::string_view mapName,
                                   Calibration* out);

// The message for a refusal ("" for kOk).
//   status: the outcome of BuildCalibration.
std::string CalibrationStatusText(CalibrationStatus status);

// Writes `fileBytes` to the calibration file of the bitmap at `mapPath` (its
// last three characters replaced by "ndx"), created or emptied, in one write.
//   mapPath: the bitmap's path on disk.
//   fileBytes: the content (Calibration::fileBytes).
//   error: receives the reason on failure, e.g. "chart.ndx: Permission denied".
// Returns false when the file cannot be created or fully written.
bool WriteCalibrationFile(const std::filesystem::path& mapPath, std::string_view fileBytes,
                          std::string* error);

inline constexpr std::string_view kCalibratedMessage = "Map is now calibrated";
inline constexpr std::string_view kCalibratedCaption = "Information...";

}  // namespace glidex
