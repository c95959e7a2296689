// The airspace outlines: drawing records read from the airspace file, kept
// only where their shapes start inside the plan's bounding box.
//
// File: 8-bit text, one record per line, fields separated by the byte 0xB8:
// type ("GAT" move to, "GLINETO" line to, "CIRCLE", "ARC"; other types are
// kept but never drawn), latitude and longitude in position units (1/6000
// degree, north and east positive), radius in nm, start bearing in degrees
// true, sweep in degrees, direction (0 clockwise, else anticlockwise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "planning/flight_log.h"
#include "platform/device_root.h"
#include "platform/messages.h"

namespace glidex {

inline constexpr std::string_view kAirspaceFile = "\\My Documents\\vyra\\EuroAip.txt";
// The most records kept; the rest of the file is ignored.
inline constexpr size_t kMaxAirspaceRecords = 28029;
// The longest record line read, bytes before the line feed.
inline constexpr size_t kMaxAirspaceLineBytes = 512;
// The most characters of a record's type kept.
inline constexpr size_t kMaxAirspaceTypeChars = 9;

enum class AirspaceKind { kGat, kLineTo, kCircle, kArc, kOther };

struct AirspaceRecord {
  AirspaceKind kind = AirspaceKind::kOther;
  std::string type;         // the type text, at most 9 characters
  int32_t latitude = 0;     // position units, north positive
  int32_t longitude = 0;    // position units, east positive
  double radius = 0;        // nm (CIRCLE, ARC)
  double startBearing = 0;  // degrees true (ARC)
  double sweep = 0;         // degrees (ARC)
  int32_t direction = 0;    // ARC: 0 clockwise, any other value anticlockwise
};

// Reads one record line. The numbers convert as the C library's atol, atof
// and atoi do (0 when a field holds no number; never an infinity or a
// not-a-number). A line is refused when it lacks a field its type uses (the
// position for every type, the radius for CIRCLE, fields 3 to 6 for ARC) or
// when such a field is longer than 51 bytes; fields a type does not use may
// be absent or hold anything, and read as 0 when absent.
//   line: the line without its line feed or carriage return.
//   record: receives the record; left unchanged when the line is refused.
// Returns false when the line is refused.
bool ParseAirspaceLine(std::string_view line, AirspaceRecord* record);

// Whether the record's point lies in the box, all bounds inclusive.
//   record: the record.
//   box: the plan's bounding box, position units (already widened).
bool InPlanBox(const AirspaceRecord& record, const PlanBox& box);

struct AirspaceLoadStats {
  size_t linesRead = 0;     // complete lines read
  size_t linesRefused = 0;  // refused lines, over-long ones included
};

// Rebuilds `records` from the airspace file "\\My Documents\\vyra\\EuroAip.txt"
// of the device. A GLINETO record is kept exactly when the record read before
// it was kept (the first record counts as preceded by a kept one); any other
// record is kept when its point lies in `box`, and that decision carries to
// the GLINETO records that follow it. Refused lines take no part. Reading
// stops after kMaxAirspaceRecords records are kept. When the file cannot be
// opened or read shows "Could not open airspace txt file. Error: " followed
// by the system's reason (no caption); `records` then holds what was kept
// before the failure (nothing when the file could not be opened).
//   root: the device root.
//   messages: where the failure goes.
//   box: the plan's bounding box, position units.
//   records: cleared, then receives the kept records in file order.
//   stats: when given, receives the counts.
// Returns false when the file could not be opened or read.
bool LoadAirspace(const DeviceRoot& root, Messages& messages, const PlanBox& box,
                  std::vector<AirspaceRecord>* records, AirspaceLoadStats* stats = nullptr);

}  // namespace glidex
