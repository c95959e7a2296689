// The wind table: forecast wind and temperature at a few altitudes, in the
// object-store database "WindTable" (type 19905) sorted on altitude.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "store/database.h"
#include "store/volume.h"

namespace glidex {

inline constexpr const char* kWindTableName = "WindTable";
inline constexpr PropId kWindAltitudeProp = 0x01F40003;

struct WindRow {
  int32_t altitude = 0;     // feet
  int16_t windDir = 0;      // direction the wind blows from, degrees true
  int16_t windSpeed = 0;    // knots
  int16_t temperature = 0;  // degrees Celsius
};

// Seeks and reads one row; returns its object identifier, 0 when none.
Oid ReadWindRow(Database& table, SeekFrom type, int64_t value, WindRow* row);
// Adds a row; "Record write failed" on failure.
Oid AddWindRow(Database& table, Messages& messages, const WindRow& row);
// Overwrites row `oid`.
Oid UpdateWindRow(Database& table, Messages& messages, Oid oid, const WindRow& row);

struct WindAtAltitude {
  int windDir = 0;           // degrees true
  int windSpeed = 0;         // knots
  double temperature = 0;    // degrees Celsius
};

// The wind and temperature at `altitude` feet, interpolated linearly between
// the rows that bracket it (the short way round the compass), or the lowest
// or highest row outside the table. With fewer than 3 rows the table is not
// used: "Wind table has less than 3 records!" is shown, the result is calm
// wind with `temperature` as passed in, and the function returns false.
bool WindAt(Volume& store, Messages& messages, int32_t altitude, WindAtAltitude* wind);

}  // namespace glidex
