/*
 * Maps WindRow to four properties and reads and writes rows of the wind table. WindAt opens the
 * table sorted on altitude and walks upward from the lowest row until one reaches the requested
 * altitude. It then interpolates between that row and the one before it.
 */
#include "store/wind_table.h"

#include "store/db_access.h"
#include "store/record_fields.h"

namespace glidex {
namespace {

using F = RecordField<WindRow>;
const F kFields[] = {
    {0x01F40003, &WindRow::altitude},
    {0x01F50002, &WindRow::windDir},
    {0x01F60002, &WindRow::windSpeed},
    {0x01F70002, &WindRow::temperature},
};

// Copies everything but the altitude; the int16 values widen into the int and double fields.
void Take(const WindRow& row, WindAtAltitude* wind) {
  wind->windDir = row.windDir;
  wind->windSpeed = row.windSpeed;
  wind->temperature = row.temperature;
}

}  // namespace

Oid ReadWindRow(Database& table, SeekFrom type, int64_t value, WindRow* row) {
  return ReadRecordAt<WindRow>(table, type, value, row, kFields);
}

Oid AddWindRow(Database& table, Messages& messages, const WindRow& row) {
  return WriteRecord(table, messages, 0, RecordToProps<WindRow>(row, kFields));
}

Oid UpdateWindRow(Database& table, Messages& messages, Oid oid, const WindRow& row) {
  // Identifier 0 is refused here, so an update never adds a row.
  if (oid == 0) return 0;
  return WriteRecord(table, messages, oid, RecordToProps<WindRow>(row, kFields));
}

bool WindAt(Volume& store, Messages& messages, int32_t altitude, WindAtAltitude* wind) {
  uint32_t n = 0;
  Database table = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, &n);
  if (n < 3) {
    messages.Warning("Wind table has less than 3 records!");
    wind->windDir = 0;
    wind->windSpeed = 0;
    return false;
  }
  WindRow lower;
  if (ReadWindRow(table, SeekFrom::kStart, 0, &lower) == 0) return false;
  if (altitude <= lower.altitude) {
    Take(lower, wind);
    return true;
  }
  WindRow upper = lower;
  while (true) {
    WindRow next;
    if (ReadWindRow(table, SeekFrom::kCurrent, 0, &next) == 0) {
      Take(upper, wind);  // above the highest row
      return true;
    }
    lower = upper;
    upper = next;
    // The loop ends at the first row at or above `altitude`, and every earlier row was below it.
    // Once an exact match is handled, lower < altitude < upper, so the divisor below is never
    // zero.
    if (upper.altitude >= altitude) break;
  }
  if (upper.altitude == altitude) {
    Take(upper, wind);
    return true;
  }
  // The rows are read in order, so `lower` is the row before `upper`.
  double f = static_cast<double>(altitude - lower.altitude) /
             static_cast<double>(upper.altitude - lower.altitude);
  int d = upper.windDir - lower.windDir;
  // Wrapping the difference into -180 to 180 takes the short way round. Example: lower 350° at
  // 1000 ft, upper 30° at 3000 ft, altitude 2000 gives f 0.5; d -320 becomes 40, and dir 370
  // becomes 10.
  if (d < -180)
    d += 360;
  else if (d > 180)
    d -= 360;
  int dir = static_cast<int>(d * f + lower.windDir);
  if (dir < 0)
    dir += 360;
  else if (dir > 360)
    dir -= 360;
  wind->windDir = dir;
  // The casts truncate toward zero: 10 and 25 knots at f 0.5 give 17, and the temperature comes
  // out in whole degrees.
  wind->windSpeed = static_cast<int>((upper.windSpeed - lower.windSpeed) * f + lower.windSpeed);
  wind->temperature =
      static_cast<int>((upper.temperature - lower.temperature) * f + lower.temperature);
  return true;
}

}  // namespace glidex
