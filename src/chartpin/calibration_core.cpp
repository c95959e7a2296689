/*
 * Turns two reference points and a bitmap's size into a calibration the device accepts, and writes
 * it beside the bitmap. BuildCalibration fills a MapGeoref and lets ComputeDerivedValues and
 * CheckGeoref judge it. It then formats the line under the name CalibrationFileName gives and
 * checks the whole line and each value against the device's limits. CalibrationStatusText words
 * each refusal, and WriteCalibrationFile puts the accepted fileBytes on disk.
 */
#include "chartpin/calibration_core.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "maps/calibration_file.h"
#include "maps/field_lines.h"
#include "maps/map_georef.h"
#include "platform/text.h"

namespace glidex {
namespace {

// The longest line the device reads, its line feed included.
constexpr size_t kMaxLineWithFeed = kMaxCalibrationLineBytes + 1;

// A byte the device line cannot carry: the 0xB8 field separator, a control byte below 0x20, or
// DEL.
bool IsUnsafeByte(unsigned char c) { return c == 0xB8 || c < 0x20 || c == 0x7F; }

// Every value field of `line` (all but field 0) fits the device's field.
bool ValueFieldsFit(std::string_view line) {
  // Fourteen slots hold the name and the thirteen values; slot 0, the name, is skipped because
  // CalibrationFileName has already cut it to the field size.
  std::string_view fields[14];
  size_t n = SplitFields(line, fields, 14);
  for (size_t i = 1; i < n && i < 14; ++i)
    if (fields[i].size() > kMaxFieldBytes) return false;
  return true;
}

}  // namespace

std::string CalibrationFileName(std::string_view mapName) {
  std::string out;
  size_t i = 0;
  while (i < mapName.size()) {
    size_t n = 1;
    // Takes the continuation bytes (10xxxxxx) after the lead byte, so a whole UTF-8 character is
    // judged at once: "ø" (C3 B8) becomes one "_" rather than leaving a stray lead byte.
    while (i + n < mapName.size() && (static_cast<unsigned char>(mapName[i + n]) & 0xC0) == 0x80)
      ++n;
    std::string_view ch = mapName.substr(i, n);
    bool unsafe = false;
    for (char c : ch) unsafe = unsafe || IsUnsafeByte(static_cast<unsigned char>(c));
    if (unsafe)
      out.push_back('_');
    else
      out.append(ch);
    i += n;
  }
  return std::string(Utf8PrefixBytes(out, kMaxFieldBytes));
}

CalibrationStatus BuildCalibration(const CalibrationPoint& ne, const CalibrationPoint& sw,
                                   int32_t width, int32_t height, std::string_view mapName,
                                   Calibration* out) {
  // Checked before anything else, so equal pixels report kSamePixelRowOrColumn even when other
  // values are also bad.
  if (ne.x == sw.x || ne.y == sw.y) return CalibrationStatus::kSamePixelRowOrColumn;
  MapGeoref g;
  g.neX = ne.x, g.neY = ne.y, g.neLat = ne.latitude, g.neLon = ne.longitude;
  g.swX = sw.x, g.swY = sw.y, g.swLat = sw.latitude, g.swLon = sw.longitude;
  for (double v : {g.neX, g.neY, g.neLat, g.neLon, g.swX, g.swY, g.swLat, g.swLon})
    if (!std::isfinite(v)) return CalibrationStatus::kValueOutOfRange;
  if (!ComputeDerivedValues(&g, width, height)) return CalibrationStatus::kValueOutOfRange;
  // The device refuses what it could not place; no file is written for it.
  switch (CheckGeoref(g)) {
    case GeorefFault::kNone:
      break;
    case GeorefFault::kSamePixelColumn:
    case GeorefFault::kSamePixelRow:
      return CalibrationStatus::kSamePixelRowOrColumn;
    case GeorefFault::kSameLongitude:
    case GeorefFault::kSameLatitude:
      return CalibrationStatus::kSameLatitudeOrLongitude;
    case GeorefFault::kNotNorthEast:
      return CalibrationStatus::kNotNorthEast;
    case GeorefFault::kNotFinite:
    case GeorefFault::kScaleNotPositive:
      return CalibrationStatus::kValueOutOfRange;
  }
  std::string bytes = FormatCalibrationLine(CalibrationFileName(mapName), g);
  // The length limit counts the line feed, hence the +1; the feed is cut off before the per-field
  // check so it does not count against the last value.
  if (bytes.size() > kMaxLineWithFeed ||
      !ValueFieldsFit(std::string_view(bytes).substr(0, bytes.size() - 1)))
    return CalibrationStatus::kValueOutOfRange;
  // Reached only on kOk, so out stays untouched on every refusal.
  out->georef = g;
  out->fileBytes = std::move(bytes);
  return CalibrationStatus::kOk;
}

std::string CalibrationStatusText(CalibrationStatus status) {
  switch (status) {
    case CalibrationStatus::kOk:
      return "";
    case CalibrationStatus::kSamePixelRowOrColumn:
      return "The two points lie on the same pixel row or column. Choose two points that differ "
             "in both x and y; no calibration file was written.";
    case CalibrationStatus::kSameLatitudeOrLongitude:
      return "The two points share a latitude or a longitude. Choose two points that differ in "
             "both; no calibration file was written.";
    case CalibrationStatus::kNotNorthEast:
      return "The north-east point must lie north and east of the south-west point. Check the "
             "latitudes, longitudes and hemispheres; no calibration file was written.";
    case CalibrationStatus::kValueOutOfRange:
      return "The calibration values are out of range. Check the latitudes and longitudes; no "
             "calibration file was written.";
  }
  return "";
}

bool WriteCalibrationFile(const std::filesystem::path& mapPath, std::string_view fileBytes,
                          std::string* error) {
  const std::string target = CalibrationFilePath(mapPath.string());
  if (target.empty()) {
    *error = mapPath.string() + ": not a bitmap path";
    return false;
  }
  // O_TRUNC empties an existing calibration file, so no old bytes remain after a shorter new
  // content.
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = target + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < fileBytes.size()) {
    // write may store fewer bytes than asked, so the loop goes on from done; an EINTR is retried,
    // and a zero return is reported as EIO so the loop cannot spin.
    ssize_t n = ::write(fd, fileBytes.data() + done, fileBytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = target + ": " + std::strerror(n < 0 ? errno : EIO);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // A failure reported by close also makes the call return false.
  if (::close(fd) != 0) {
    *error = target + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace glidex
