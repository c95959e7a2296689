/*
 * Implements a linear mapping between pixels and positions taken from a map's two reference
 * points. It also derives the inner limits and the scale, and holds the single validity check.
 * CheckGeoref also reads the four limits and the scale that ComputeDerivedValues fills. The
 * conversions refuse an input rather than return a value that is not finite.
 */
#include "maps/map_georef.h"

#include <cmath>
#include <limits>

namespace glidex {

GeorefFault CheckGeoref(const MapGeoref& g) {
  // Finiteness is tested first so that the comparisons below never see a NaN, which would make
  // every equality and ordering test false.
  for (double v : {g.pixelsPerDegLon, g.neX, g.swX, g.neY, g.swY, g.neLon, g.swLon, g.neLat,
                   g.swLat, g.southLimit, g.northLimit, g.westLimit, g.eastLimit})
    if (!std::isfinite(v)) return GeorefFault::kNotFinite;
  if (g.neX == g.swX) return GeorefFault::kSamePixelColumn;
  if (g.neY == g.swY) return GeorefFault::kSamePixelRow;
  // The same tolerance as the scale's: closer longitudes give no scale.
  constexpr double kSameDegrees = 0.000001;
  if (std::fabs(g.swLon - g.neLon) <= kSameDegrees) return GeorefFault::kSameLongitude;
  if (std::fabs(g.swLat - g.neLat) <= kSameDegrees) return GeorefFault::kSameLatitude;
  if (g.neLat < g.swLat || g.neLon < g.swLon) return GeorefFault::kNotNorthEast;
  if (!(g.pixelsPerDegLon > 0)) return GeorefFault::kScaleNotPositive;
  return GeorefFault::kNone;
}

std::string_view GeorefFaultText(GeorefFault fault) {
  switch (fault) {
    case GeorefFault::kNone:
      return "";
    case GeorefFault::kNotFinite:
      return "a calibration value is not a finite number";
    case GeorefFault::kSamePixelColumn:
      return "its two reference points lie on one pixel column";
    case GeorefFault::kSamePixelRow:
      return "its two reference points lie on one pixel row";
    case GeorefFault::kSameLongitude:
      return "its two reference points share a longitude";
    case GeorefFault::kSameLatitude:
      return "its two reference points share a latitude";
    case GeorefFault::kNotNorthEast:
      return "the north-east point is not north-east of the south-west point";
    case GeorefFault::kScaleNotPositive:
      return "its scale is not a positive number";
  }
  return "";
}

std::string NotCalibratedText(GeorefFault fault) {
  return "Map not calibrated: " + std::string(GeorefFaultText(fault));
}

bool ComputeDerivedValues(MapGeoref* georef, double width, double height) {
  const MapGeoref& g = *georef;
  const double dX = g.swX - g.neX;
  const double dY = g.swY - g.neY;
  const double dLon = g.swLon - g.neLon;
  const double dLat = g.swLat - g.neLat;
  // Without distinct pixel columns and rows the divisions below are undefined, so georef is left
  // unchanged.
  if (dX == 0 || dY == 0) return false;
  // The same order of operations as the calibration files were made with, so
  // that a file computed elsewhere prints to the same six decimals.
  const double west = g.neLon + (kMapLimitInset - g.neX) * dLon / dX;
  const double south = g.neLat + (height - kMapLimitInset - g.neY) * dLat / dY;
  const double east = g.neLon + (width - kMapLimitInset - g.neX) * dLon / dX;
  const double north = g.neLat + (kMapLimitInset - g.neY) * dLat / dY;
  const double scale =
      std::fabs(dLon) > 0.000001 ? std::fabs(dX / dLon) : kUnboundedPixelsPerDegLon;
  // All five results are checked before any is stored, so a failure leaves georef unchanged.
  for (double v : {west, south, east, north, scale})
    if (!std::isfinite(v)) return false;
  georef->westLimit = west;
  georef->southLimit = south;
  georef->eastLimit = east;
  georef->northLimit = north;
  georef->pixelsPerDegLon = scale;
  return true;
}

bool PixelToPosition(const MapGeoref& g, double x, double y, double* lat, double* lon) {
  const double dX = g.swX - g.neX;
  const double dY = g.swY - g.neY;
  if (dX == 0 || dY == 0) return false;
  const double la = g.neLat + (y - g.neY) * (g.swLat - g.neLat) / dY;
  const double lo = g.neLon + (x - g.neX) * (g.swLon - g.neLon) / dX;
  if (!std::isfinite(la) || !std::isfinite(lo)) return false;
  *lat = la;
  *lon = lo;
  return true;
}

bool PositionToPixel(const MapGeoref& g, double lat, double lon, double* x, double* y) {
  const double dLon = g.swLon - g.neLon;
  const double dLat = g.swLat - g.neLat;
  if (dLon == 0 || dLat == 0) return false;
  // With the example calibration above, 9E 49N gives x = 200 and y = 150.
  const double px = (g.swX - g.neX) * (lon - g.neLon) / dLon + g.neX;
  const double py = (g.swY - g.neY) * (lat - g.neLat) / dLat + g.neY;
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  *x = px;
  *y = py;
  return true;
}

int32_t TruncToInt32(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  // Comparing as doubles before the cast avoids converting an out-of-range value; for example 3e9
  // gives 2147483647 and -2.7 gives -2.
  if (v >= kMax) return std::numeric_limits<int32_t>::max();
  if (v <= kMin) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(v));
}

bool PositionToPixelTrunc(const MapGeoref& georef, double lat, double lon, int32_t* px,
                          int32_t* py) {
  double x = 0, y = 0;
  if (!PositionToPixel(georef, lat, lon, &x, &y)) return false;
  *px = TruncToInt32(x);
  *py = TruncToInt32(y);
  return true;
}

bool IsOnMap(const MapGeoref& g, double lat, double lon) {
  // A NaN position is never on the map, because every comparison with it is false.
  return g.westLimit <= lon && lon <= g.eastLimit && g.southLimit <= lat && lat <= g.northLimit;
}

}  // namespace glidex
