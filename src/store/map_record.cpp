/*
 * Converts map records to and from property lists, and reads, looks up and writes them in the Maps
 * database. A record becomes one text property for the path followed by thirteen double properties
 * whose ids run from 301 in the order of the georeference fields. FromProps walks the same order
 * back. Writing by path seeks the existing record first, so a path keeps one record.
 */
#include "store/map_record.h"

#include "store/db_access.h"
#include "store/record_fields.h"

namespace glidex {
namespace {

PropList ToProps(const MapRecord& r) {
  const MapGeoref& g = r.georef;
  // This order and the pointer order in FromProps must stay identical, because index i decides
  // which field the id 301 + i carries.
  const double values[] = {g.pixelsPerDegLon, g.neX,      g.swX,        g.neY,        g.swY,
                           g.neLon,           g.swLon,    g.neLat,      g.swLat,      g.southLimit,
                           g.northLimit,      g.westLimit, g.eastLimit};
  PropList props{Prop::Text(kMapPathProp, r.mapPath)};
  for (int i = 0; i < 13; ++i)
    props.push_back(Prop::R8(MakePropId(301 + i, PropType::kDouble), values[i]));
  return props;
}

void FromProps(const PropList& props, MapRecord* r) {
  MapGeoref& g = r->georef;
  double* fields[] = {&g.pixelsPerDegLon, &g.neX,   &g.swX,        &g.neY,        &g.swY,
                      &g.neLon,           &g.swLon, &g.neLat,      &g.swLat,      &g.southLimit,
                      &g.northLimit,      &g.westLimit, &g.eastLimit};
  GetProp(props, kMapPathProp, &r->mapPath);
  for (int i = 0; i < 13; ++i) GetProp(props, MakePropId(301 + i, PropType::kDouble), fields[i]);
}

struct DefaultMap {
  const char* path;
  MapGeoref g;
};

// pixelsPerDegLon follows from the reference points: for the first map, (719 - 144) / (120 -
// (-120)) = 575 / 240 = 2.3958333.
const DefaultMap kDefaultMaps[] = {
    {"\\My Documents\\Vyra\\World1.bmp",
     {2.3958333, 719, 144, 72, 360, 120, -120, 60, -60, -75.416, 75.416, -165.495, 165.078}},
    {"\\My Documents\\Vyra\\Europe.bmp",
     {16.966, 695, 186, 170, 508, 30, 0, 60, 40, 31.89, 67.98, -8.89, 30.015}},
    {"\\My Documents\\Vyra\\Usa.bmp",
     {14.4, 719, 71, 72, 288, -75, -120, 45, 30, 25, 47.57, -122.5, -67.638}},
    {"\\My Documents\\Vyra\\Miami.bmp",
     {1264.4, 929, 43, 63, 388, -80.239066666667, -80.939766666667, 26, 25.764, 25.513476923077,
      26.020332307692, -80.946093528969, -80.191615199398}},
};

}  // namespace

Oid ReadMapRecord(Database& maps, SeekFrom type, int64_t value, MapRecord* record) {
  if (maps.Seek(type, value) == 0) return 0;
  PropList props;
  Oid oid = maps.Read(&props);
  if (oid != 0) FromProps(props, record);
  return oid;
}

Oid FindMapGeoref(Database& maps, std::string_view path, MapGeoref* georef) {
  if (maps.SeekValue(SeekFrom::kFirstEqualKey, std::string(path)) == 0) return 0;
  PropList props;
  Oid oid = maps.Read(&props);
  if (oid == 0) return 0;
  MapRecord r;
  // Seeding with the caller's georeference lets any property missing from the record keep the
  // value passed in.
  r.georef = *georef;
  FromProps(props, &r);
  *georef = r.georef;
  return oid;
}

Oid WriteMapRecord(Volume& store, std::string_view path, const MapGeoref& georef) {
  Database maps = Database::Open(store, kMapsName, kMapPathProp);
  if (!maps.Valid()) return 0;
  // SeekValue yields 0 when the path is absent, and Write with 0 adds a new record.
  Oid oid = maps.SeekValue(SeekFrom::kFirstEqualKey, std::string(path));
  return maps.Write(oid, ToProps(MapRecord{std::string(path), georef}));
}

void SeedDefaultMaps(Volume& store, Messages& messages) {
  Database maps = Database::Open(store, kMapsName, kMapPathProp);
  if (!maps.Valid()) {
    messages.Error("invalid handle");
    return;
  }
  // Each write passes oid 0 and so adds a record rather than replacing one with the same path.
  for (const auto& m : kDefaultMaps) WriteRecord(maps, messages, 0, ToProps(MapRecord{m.path, m.g}));
}

}  // namespace glidex
