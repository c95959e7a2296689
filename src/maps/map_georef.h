// The arithmetic of a map's calibration: pixel <-> latitude/longitude, linear
// in each axis (no projection), the derived inner limits 35 pixels in from
// each edge with the scale, and the test whether a position lies on a map.
//
// Pixels: origin at the top-left pixel, x to the right, y downwards. Positions:
// decimal degrees, north and east positive. No function here returns an
// infinity or a not-a-number: a calibration that cannot answer says so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/map_record.h"

namespace glidex {

// How far in from each edge the inner limits lie, pixels.
inline constexpr double kMapLimitInset = 35.0;
// The scale of a map whose reference points share a longitude.
inline constexpr double kUnboundedPixelsPerDegLon = 9999999999.0;

// Why a calibration cannot be used, checked in this order.
enum class GeorefFault {
  kNone,
  kNotFinite,        // one of the thirteen values is an infinity or not a number
  kSamePixelColumn,  // neX == swX
  kSamePixelRow,     // neY == swY
  kSameLongitude,    // |swLon - neLon| <= 0.000001
  kSameLatitude,     // |swLat - neLat| <= 0.000001
  kNotNorthEast,     // the north-east point is south or west of the south-west one
  kScaleNotPositive, // pixelsPerDegLon <= 0
};

// The one check every calibration passes before it is stored, registered,
// written to a calibration file or used: both reference points must differ
// in pixel column, pixel row, latitude and longitude (longitudes and
// latitudes closer than 0.000001 degree count as shared, as they do for the
// scale), the north-east point must lie north and east of the south-west
// point, all thirteen values must be finite and the scale positive. An
// all-zero calibration fails on its pixel column.
//   georef: the calibration, its derived values included.
GeorefFault CheckGeoref(const MapGeoref& georef);

// The reason in words, e.g. "its two reference points share a longitude"
// ("" for kNone).
std::string_view GeorefFaultText(GeorefFault fault);

// The refusal shown for an unusable calibration: "Map not calibrated: "
// followed by the reason.
std::string NotCalibratedText(GeorefFault fault);

// Fills the four limits and the scale of `georef` from its two reference
// points (neX, neY, neLat, neLon, swX, swY, swLat, swLon) and the bitmap size:
//   westLimit  = neLon + (35 - neX) * dLon / dX
//   southLimit = neLat + (h - 35 - neY) * dLat / dY
//   eastLimit  = neLon + (w - 35 - neX) * dLon / dX
//   northLimit = neLat + (35 - neY) * dLat / dY
//   pixelsPerDegLon = |dX / dLon| when |dLon| > 0.000001, else 9999999999.0
// with dX = swX - neX, dY = swY - neY, dLon = swLon - neLon,
// dLat = swLat - neLat.
//   georef: the calibration; its reference points are read, the five derived
//     values written. Left unchanged when the function returns false.
//   width, height: bitmap size in pixels, any value (normally > 70).
// Returns false when the points share a pixel column or row (dX or dY is 0)
// or a result would not be finite.
bool ComputeDerivedValues(MapGeoref* georef, double width, double height);

// Latitude and longitude of a pixel point, continuous coordinates.
//   georef: the calibration.
//   x, y: pixel coordinates, any finite value (outside the bitmap
//     extrapolates).
//   lat, lon: receive decimal degrees; untouched when the function fails.
// Returns false when the reference points share a pixel column or row or
// the result is not finite.
bool PixelToPosition(const MapGeoref& georef, double x, double y, double* lat, double* lon);

// Continuous pixel coordinates of a position:
//   x = (swX - neX) * (lon - neLon) / (swLon - neLon) + neX
//   y = (swY - neY) * (lat - neLat) / (swLat - neLat) + neY
//   georef: the calibration.
//   lat, lon: decimal degrees, any finite value.
//   x, y: receive pixels; untouched when the function fails.
// Returns false when the reference points share a latitude or a longitude
// or the result is not finite.
bool PositionToPixel(const MapGeoref& georef, double lat, double lon, double* x, double* y);

// The pixel the moving map places the aircraft on: PositionToPixel truncated
// towards zero, clamped into the 32-bit range.
//   georef, lat, lon: as for PositionToPixel.
//   px, py: receive whole pixels; untouched when the function fails.
bool PositionToPixelTrunc(const MapGeoref& georef, double lat, double lon, int32_t* px,
                          int32_t* py);

// A finite double truncated towards zero into the 32-bit range (0 for a value
// that is not finite).
//   v: any value.
int32_t TruncToInt32(double v);

// True when the position lies in the map's inner rectangle: westLimit <= lon
// <= eastLimit and southLimit <= lat <= northLimit, all inclusive.
//   georef: the calibration.
//   lat, lon: decimal degrees.
bool IsOnMap(const MapGeoref& georef, double lat, double lon);

}  // namespace glidex
