/*
 * Reads the airspace text file line by line and keeps the records that start inside the plan box.
 * ParseAirspaceLine splits a line into fields, refuses it when a field its type needs is missing
 * or too long, and converts the fields. LoadAirspace runs ReadByteLines with a callback that
 * parses, filters and stops at the record cap. A GLINETO record follows the keep decision of the
 * record before it.
 */
#include "airspace/airspace.h"

#include "maps/field_lines.h"
#include "platform/text.h"

namespace glidex {
namespace {

constexpr size_t kAirspaceFields = 7;

AirspaceKind KindOf(std::string_view type) {
  if (type == "GAT") return AirspaceKind::kGat;
  if (type == "GLINETO") return AirspaceKind::kLineTo;
  if (type == "CIRCLE") return AirspaceKind::kCircle;
  if (type == "ARC") return AirspaceKind::kArc;
  return AirspaceKind::kOther;
}

// The number of leading fields the type needs: point, radius, arc values.
size_t FieldsUsed(AirspaceKind kind) {
  switch (kind) {
    case AirspaceKind::kCircle:
      return 4;
    case AirspaceKind::kArc:
      return 7;
    default:
      return 3;
  }
}

}  // namespace

bool ParseAirspaceLine(std::string_view line, AirspaceRecord* record) {
  std::string_view f[kAirspaceFields];
  size_t count = SplitFields(line, f, kAirspaceFields);
  // The type compares in full; only the kept text is cut.
  AirspaceKind kind = KindOf(f[0]);
  size_t used = FieldsUsed(kind);
  // A "GAT" line carrying only a latitude gives count 2, below the 3 it needs, and is refused.
  if (count < used) return false;
  // Field 0 is not length-checked: the type is compared whole and only shortened when stored.
  for (size_t i = 1; i < used; ++i)
    if (f[i].size() > kMaxFieldBytes) return false;
  // A field past `count` reads as empty, which the readers below turn into 0.
  auto field = [&](size_t i) { return i < count ? f[i] : std::string_view(); };
  AirspaceRecord r;
  r.kind = kind;
  r.type = Latin1ToUtf8(f[0].substr(0, kMaxAirspaceTypeChars));
  r.latitude = ReadLeadingInt32(field(1));
  r.longitude = ReadLeadingInt32(field(2));
  // Fields the type does not use are cut to kMaxFieldBytes here rather than refused.
  r.radius = ReadLeadingDouble(field(3).substr(0, kMaxFieldBytes));
  r.startBearing = ReadLeadingDouble(field(4).substr(0, kMaxFieldBytes));
  r.sweep = ReadLeadingDouble(field(5).substr(0, kMaxFieldBytes));
  r.direction = ReadLeadingInt32(field(6).substr(0, kMaxFieldBytes));
  *record = std::move(r);
  return true;
}

bool InPlanBox(const AirspaceRecord& record, const PlanBox& box) {
  return record.latitude >= box.minLat && record.latitude <= box.maxLat &&
         record.longitude >= box.minLon && record.longitude <= box.maxLon;
}

bool LoadAirspace(const DeviceRoot& root, Messages& messages, const PlanBox& box,
                  std::vector<AirspaceRecord>* records, AirspaceLoadStats* stats) {
  records->clear();
  // Releases the previous load's storage before reading again.
  records->shrink_to_fit();
  AirspaceLoadStats counts;
  // Starting true keeps a GLINETO that opens the file.
  bool previousKept = true;
  AirspaceRecord record;
  std::string error;
  ByteLineStats lineStats;
  bool ok = ReadByteLines(
      root.Resolve(kAirspaceFile), kMaxAirspaceLineBytes,
      [&](std::string_view line) {
        if (!ParseAirspaceLine(line, &record)) {
          ++counts.linesRefused;
          // Returning true continues reading; a refused line leaves `previousKept` as it was.
          return true;
        }
        bool keep = record.kind == AirspaceKind::kLineTo ? previousKept : InPlanBox(record, box);
        previousKept = keep;
        if (keep) records->push_back(record);
        // Returning false stops ReadByteLines once the cap of kept records is reached.
        return records->size() < kMaxAirspaceRecords;
      },
      &error, &lineStats);
  // Dropped lines are over-long ones; they count both as read and as refused.
  counts.linesRead = lineStats.lines + lineStats.dropped;
  counts.linesRefused += lineStats.dropped;
  records->shrink_to_fit();
  // The counts are written even when the read fails.
  if (stats) *stats = counts;
  if (!ok) {
    messages.Error("Could not open airspace txt file. Error: " + error);
    return false;
  }
  return true;
}

}  // namespace glidex
