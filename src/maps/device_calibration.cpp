/*
 * Converts the Calibrate dialog's fields into a signed position and a tap into a bitmap pixel, and
 * gathers two corners into the current map's georef. AcceptCalibrationPoint stores one corner per
 * call. Once both flags are set, it checks and derives a copy, commits it, clears the flags and
 * writes the record. CancelCalibration forgets corners still pending.
 */
#include "maps/device_calibration.h"

#include "maps/map_georef.h"
#include "platform/text.h"
#include "store/map_record.h"

namespace glidex {

void ToggleLatitudeHemisphere(CalibrateEntry* entry) {
  entry->latHemisphere = entry->latHemisphere == "N" ? "S" : "N";
}

void ToggleLongitudeHemisphere(CalibrateEntry* entry) {
  entry->lonHemisphere = entry->lonHemisphere == "E" ? "W" : "E";
}

double ReadCoordinateField(std::string_view text) {
  return ReadLeadingDouble(Utf8Prefix(text, kCoordinateFieldChars));
}

void CalibrateEntryPosition(const CalibrateEntry& entry, double* lat, double* lon) {
  // For example "N", "51", "30" gives 51 + 30/60 = 51.5, and "S" makes it -51.5, so the sign
  // covers degrees and minutes together.
  double la =
      ReadCoordinateField(entry.latDegrees) + ReadCoordinateField(entry.latMinutes) * (1.0 / 60.0);
  double lo =
      ReadCoordinateField(entry.lonDegrees) + ReadCoordinateField(entry.lonMinutes) * (1.0 / 60.0);
  *lat = entry.latHemisphere == "S" ? -la : la;
  *lon = entry.lonHemisphere == "W" ? -lo : lo;
}

void TappedBitmapPixel(int32_t centreX, int32_t centreY, int32_t homeX, int32_t homeY,
                       int32_t markerX, int32_t markerY, int32_t* x, int32_t* y) {
  // In 64 bits, then clamped: the inputs are screen-sized, but a corrupt
  // state must not overflow.
  *x = TruncToInt32(static_cast<double>(int64_t{centreX} - homeX + markerX));
  *y = TruncToInt32(static_cast<double>(int64_t{centreY} - homeY + markerY - 14));
}

CalibrationStep AcceptCalibrationPoint(Volume& store, Messages& messages, CalibrationFlags* flags,
                                       CurrentMap* map, int32_t x, int32_t y, double lat,
                                       double lon, int32_t width, int32_t height) {
  MapGeoref& g = map->georef;
  if (flags->next == CalibrationCorner::kNorthEast) {
    g.neX = x, g.neY = y, g.neLat = lat, g.neLon = lon;
    flags->northEastDone = true;
  } else {
    g.swX = x, g.swY = y, g.swLat = lat, g.swLon = lon;
    flags->southWestDone = true;
  }
  if (!flags->northEastDone || !flags->southWestDone) return CalibrationStep::kPointStored;
  // The points entered stay: a better corner may still complete the map.
  MapGeoref candidate = g;
  GeorefFault fault = CheckGeoref(candidate);
  // Pixel faults are tested first because ComputeDerivedValues also fails on them and would report
  // them as out of range.
  if (fault == GeorefFault::kSamePixelColumn || fault == GeorefFault::kSamePixelRow) {
    messages.Warning(NotCalibratedText(fault));
    return CalibrationStep::kSamePixelRowOrColumn;
  }
  if (!ComputeDerivedValues(&candidate, width, height)) {
    messages.Warning("Coordinates out of range, map not calibrated");
    return CalibrationStep::kOutOfRange;
  }
  fault = CheckGeoref(candidate);
  if (fault != GeorefFault::kNone) {
    messages.Warning(NotCalibratedText(fault));
    return CalibrationStep::kImpossible;
  }
  g = candidate;
  // The flags are cleared before the write, so a failed save still ends this calibration; the
  // georef in memory keeps the new values.
  flags->northEastDone = false;
  flags->southWestDone = false;
  if (WriteMapRecord(store, map->path, g) == 0) {
    messages.Error("Record write failed");
    return CalibrationStep::kNotSaved;
  }
  messages.Info("Map is now calibrated and will be loaded/unloaded into 'MAP' view when appropiate",
                "Information...");
  return CalibrationStep::kCalibrated;
}

void CancelCalibration(CalibrationFlags* flags) {
  flags->northEastDone = false;
  flags->southWestDone = false;
}

}  // namespace glidex
