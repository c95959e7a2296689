// The register of calibrated maps: the object-store database "Maps" (type
// 19900, sorted on the bitmap path), one record per map with its
// georeference.
#pragma once

#include <string>
#include <string_view>

#include "platform/messages.h"
#include "store/database.h"
#include "store/volume.h"

namespace glidex {

inline constexpr const char* kMapsName = "Maps";
inline constexpr PropId kMapPathProp = 0x012C001F;

// Ties a bitmap's pixels to latitudes and longitudes (decimal degrees, north
// and east positive) through two reference points. Pixel coordinates have
// their origin at the top-left pixel, y downwards.
struct MapGeoref {
  double pixelsPerDegLon = 1.0;  // |dX / dLon|; 9999999999.0 when |dLon| <= 1e-6
  double neX = 0;                // north-east reference pixel
  double swX = 0;                // south-west reference pixel
  double neY = 0;
  double swY = 0;
  double neLon = 0;
  double swLon = 0;
  double neLat = 0;
  double swLat = 0;
  double southLimit = 0;         // latitude of pixel row (height - 35)
  double northLimit = 0;         // latitude of pixel row 35
  double westLimit = 0;          // longitude of pixel column 35
  double eastLimit = 0;          // longitude of pixel column (width - 35)
};

struct MapRecord {
  std::string mapPath;  // device path of the bitmap, the key
  MapGeoref georef;
};

// Reads the map at the seek; returns its identifier, 0 when none. Absent
// properties leave their fields unchanged.
Oid ReadMapRecord(Database& maps, SeekFrom type, int64_t value, MapRecord* record);
// Finds `path` (exact comparison) and copies its georeference into `georef`.
Oid FindMapGeoref(Database& maps, std::string_view path, MapGeoref* georef);

// Writes `georef` for `path`: overwrites the record of that path, or adds
// one. Silent on failure (returns 0).
Oid WriteMapRecord(Volume& store, std::string_view path, const MapGeoref& georef);

// Writes the four default maps as new records. Shows "invalid handle" when
// "Maps" cannot be opened, "Record write failed" per failed write.
void SeedDefaultMaps(Volume& store, Messages& messages);

}  // namespace glidex
