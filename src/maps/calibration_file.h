// The calibration file that the desktop calibration program writes beside a
// bitmap, and from which the device registers the map by itself.
//
// One line of 8-bit text: the bitmap's file name (informational, never
// read), then the thirteen MapGeoref values in record order, each introduced
// by the byte 0xB8 and printed with "%f", then one line feed. Readers accept
// a carriage return before the line feed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "store/map_record.h"

namespace glidex {

// The longest calibration line read, bytes, its line feed not counted (the
// format allows 512 bytes with the line feed).
inline constexpr size_t kMaxCalibrationLineBytes = 511;

// The calibration file of a bitmap: its path with the last three characters
// replaced by "ndx", whatever they were ("chart.BMP" gives "chart.ndx").
//   bitmapPath: a device or disk path, UTF-8.
// Returns "" for a path of fewer than three characters (it has none).
std::string CalibrationFilePath(std::string_view bitmapPath);

// Reads one calibration line: fields 1 to 13 converted as the C library's
// atof does (leading white space skipped, the longest leading number, 0 when
// there is none; never an infinity or a not-a-number).
//   line: the line without its line feed or carriage return.
//   georef: receives the thirteen values in record order; left unchanged
//     when the function returns false.
// Returns false, reading nothing, for a line that is not a calibration: one
// with fewer than fourteen fields, or with a value field longer than 51
// bytes (which cannot be read without changing its number). Field 0 may have
// any length.
bool ParseCalibrationLine(std::string_view line, MapGeoref* georef);

enum class CalibrationRead {
  kRead,        // at least one calibration line was read; the last one is in force
  kNoLine,      // the file was read but holds no complete calibration line
  kCannotOpen,  // the file could not be opened or read; the message has been shown
};

// Reads the calibration file at `file`: every complete calibration line, in
// order, replaces `georef`, so the last one wins. Bytes after the last line
// feed are ignored; lines that are not calibrations (see
// ParseCalibrationLine) and lines over kMaxCalibrationLineBytes are skipped.
// When the file cannot be opened shows "Could not open Chartpin txt file.
// Error: " followed by the system's reason (no caption, OK only) and leaves
// `georef` unchanged.
//   messages: where the failure is shown.
//   file: the calibration file on disk.
//   georef: the current calibration, replaced by what the file holds.
CalibrationRead ReadCalibrationFile(Messages& messages, const std::filesystem::path& file,
                                    MapGeoref* georef);

// The text of the failure message for a file that cannot be opened.
//   reason: the system's reason, e.g. "No such file or directory".
std::string CalibrationOpenErrorText(std::string_view reason);

// The exact bytes of a calibration file for `name` and `georef`: the name,
// thirteen "%f" fields each introduced by 0xB8, one line feed.
//   name: the bitmap's file name, written as given (bytes).
//   georef: the thirteen values; finite values print as "%f" does.
std::string FormatCalibrationLine(std::string_view name, const MapGeoref& georef);

}  // namespace glidex
