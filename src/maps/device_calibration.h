// Calibrating a bitmap on the device: the Calibrate dialog's entries turned
// into a position, the tapped bitmap pixel, and storing each corner until
// both are known, when the calibration is completed and registered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maps/current_map.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

enum class CalibrationCorner { kNorthEast, kSouthWest };

// The calibration flags. A corner entered earlier still counts towards the
// next calibration until the dialog is cancelled or a calibration completes.
struct CalibrationFlags {
  CalibrationCorner next = CalibrationCorner::kNorthEast;  // set by "Calibrate NE" / "Calibrate SW"
  bool northEastDone = false;
  bool southWestDone = false;
};

// The Calibrate dialog's fields as typed.
struct CalibrateEntry {
  std::string latHemisphere = "N";  // "N" or "S"
  std::string latDegrees;           // whole degrees
  std::string latMinutes;           // decimal minutes
  std::string lonHemisphere = "E";  // "E" or "W"
  std::string lonDegrees;
  std::string lonMinutes;
};

inline constexpr std::string_view kCalibrateCaption = "Calibrate";
inline constexpr std::string_view kCalibrateLabel = "dd mm.m";
// The longest text read from one numeric field, characters.
inline constexpr size_t kCoordinateFieldChars = 14;

// A press of the hemisphere button: "N" <-> "S", "E" <-> "W".
//   entry: the dialog's fields.
void ToggleLatitudeHemisphere(CalibrateEntry* entry);
void ToggleLongitudeHemisphere(CalibrateEntry* entry);

// A numeric field's value: its first 14 characters read as the C library's
// decimal conversion does; an empty or non-numeric field gives 0, and the
// value is never an infinity or a not-a-number.
//   text: the field's text, UTF-8.
double ReadCoordinateField(std::string_view text);

// The typed position: degrees + minutes * (1/60), negated for "S" or "W". No
// range check is made.
//   entry: the dialog's fields.
//   lat, lon: receive decimal degrees, north and east positive.
void CalibrateEntryPosition(const CalibrateEntry& entry, double* lat, double* lon);

// The bitmap pixel under a tap in the calibration display: (centre - home +
// marker) in each axis, less the map view's top offset of 14 in y.
//   centreX, centreY: the bitmap pixel drawn at the home point.
//   homeX, homeY: the view's home point, view pixels (normally 120, 120).
//   markerX, markerY: the tap, window pixels.
//   x, y: receive the bitmap pixel.
void TappedBitmapPixel(int32_t centreX, int32_t centreY, int32_t homeX, int32_t homeY,
                       int32_t markerX, int32_t markerY, int32_t* x, int32_t* y);

enum class CalibrationStep {
  kPointStored,           // the corner is stored; the other one is awaited
  kCalibrated,            // both corners known: calibration complete and registered
  kSamePixelRowOrColumn,  // both corners known but on one pixel row or column; nothing written
  kOutOfRange,            // the derived values would not be finite; nothing written
  kImpossible,            // the calibration fails CheckGeoref otherwise; nothing written
  kNotSaved,              // complete and current, but its record could not be written
};

// The Calibrate dialog's OK: stores the tapped pixel and the typed position
// as the corner flags->next into map->georef and marks that corner done.
// When both corners are done and the calibration passes CheckGeoref,
// computes the derived values for the bitmap's size, writes the map's record under
// map->path, clears both flags and shows "Map is now calibrated and will be
// loaded/unloaded into 'MAP' view when appropiate" (caption
// "Information..."). A failed write shows "Record write failed" instead.
// Values that would not be finite show "Coordinates out of range, map not
// calibrated" (caption "Warning"); any other failure of CheckGeoref shows
// "Map not calibrated: " and the reason (caption "Warning"). A refused
// calibration writes nothing and keeps the points entered, so that the
// corner entered again completes it.
//   store: the object store holding "Maps".
//   messages: where the outcome is shown.
//   flags: the calibration flags.
//   map: the map in use; its georef receives the corner and derived values.
//   x, y: the tapped bitmap pixel.
//   lat, lon: the typed position, decimal degrees, any finite value.
//   width, height: the bitmap's size, pixels.
CalibrationStep AcceptCalibrationPoint(Volume& store, Messages& messages, CalibrationFlags* flags,
                                       CurrentMap* map, int32_t x, int32_t y, double lat,
                                       double lon, int32_t width, int32_t height);

// The Calibrate dialog's Cancel: both corners are forgotten.
//   flags: the calibration flags.
void CancelCalibration(CalibrationFlags* flags);

}  // namespace glidex
