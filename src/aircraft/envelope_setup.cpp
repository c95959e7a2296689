/*
 * Converts between an aircraft's graph scale or envelope points and the dialog's field texts, and
 * adds, edits and deletes envelope point records. The graph setup shows each minimum with one
 * fifth of its range; ApplyGraphSetupEntries reverses this as maximum = minimum + 5 × interval.
 * Every Coordinates entry passes through TakeCoordinates before any record is written. Each add,
 * edit or delete opens the envelope database for itself.
 */
#include "aircraft/envelope_setup.h"

#include <algorithm>
#include <limits>

#include "aircraft/whole_numbers.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {
namespace {

double ReadField(std::string_view text, size_t* used) {
  // Only the first kGraphFieldChars characters are read, so "1234.5678" reads as 1234.56; used
  // receives how much was taken, and nullptr means the caller does not need it.
  return ReadLeadingDouble(Utf8Prefix(text, kGraphFieldChars), used);
}

// Reads both Coordinates fields; false (with a warning) unless each holds a
// number.
bool TakeCoordinates(Messages& messages, const CoordinateEntries& e, EnvelopePoint* point) {
  size_t weightUsed = 0, armUsed = 0;
  const int32_t weight = ReadLeadingInt32(Utf8Prefix(e.weight, kGraphFieldChars), &weightUsed);
  const double arm = ReadField(e.arm, &armUsed);
  // A zero count means the field had no leading number; the point is left unchanged, so a failed
  // edit writes neither value.
  if (weightUsed == 0 || armUsed == 0) {
    messages.Warning("Please enter the weight and the arm");
    return false;
  }
  point->weight = weight;
  point->arm = arm;
  return true;
}

}  // namespace

GraphSetupEntries GraphSetupEntriesOf(const AircraftRecord& a) {
  GraphSetupEntries e;
  e.weightMin = PrintfFinite("%0.1f", a.graphWeightMin);
  // One fifth of the range matches the five grid intervals: a weight range of 300 to 800 shows
  // "300.0" and "100.0".
  e.weightInterval = PrintfFinite("%0.1f", (a.graphWeightMax - a.graphWeightMin) * 0.2);
  e.armMin = PrintfFinite("%0.1f", a.graphArmMin);
  e.armInterval = PrintfFinite("%0.1f", (a.graphArmMax - a.graphArmMin) * 0.2);
  return e;
}

std::string WeightAxisTitle(int16_t wbUnits) {
  return wbUnits == 1 ? "Y-axis (Weight - Pounds)" : "Y-axis (Weight - Kilos)";
}

std::string ArmAxisTitle(int16_t wbUnits) {
  return wbUnits == 1 ? "X-axis (Arm - Inches)" : "X-axis (Arm - Metres/cm)";
}

void ApplyGraphSetupEntries(const GraphSetupEntries& e, AircraftRecord* setup) {
  setup->graphWeightMin = ReadField(e.weightMin, nullptr);
  // Round trip of the shown values: a minimum of 300 with an interval of 100 gives a maximum of
  // 800.
  setup->graphWeightMax = setup->graphWeightMin + kGraphIntervals * ReadField(e.weightInterval, nullptr);
  setup->graphArmMin = ReadField(e.armMin, nullptr);
  setup->graphArmMax = setup->graphArmMin + kGraphIntervals * ReadField(e.armInterval, nullptr);
}

std::string EnvelopeListLine(const EnvelopePoint& point) {
  // The weight is zero-padded to five digits, so 450 shows as 00450.
  return Printf("  %05d             ", point.weight) + PrintfFinite("%0.1f", point.arm);
}

std::vector<EnvelopeRow> ReadEnvelopeRows(Volume& store, Messages& messages,
                                          std::string_view registration) {
  std::vector<EnvelopeRow> rows;
  for (const auto& e : ReadAircraftEnvelope(store, messages, registration))
    rows.push_back({e.oid, EnvelopeListLine(e.point)});
  return rows;
}

std::string CoordinateWeightLabel(int16_t wbUnits) {
  return wbUnits == 1 ? "Weight (lb)" : "Weight (kg)";
}

std::string CoordinateArmLabel(int16_t wbUnits) { return wbUnits == 1 ? "Arm (in)" : "Arm (M,cm)"; }

CoordinateEntries CoordinateEntriesOf(const EnvelopePoint& point) {
  return {Printf("%d", point.weight), PrintfFinite("%1.1f", point.arm)};
}

bool AddEnvelopePoint(Volume& store, Messages& messages, std::string_view registration,
                      const CoordinateEntries& entries) {
  EnvelopePoint point;
  // An unreadable entry is refused before the database is opened.
  if (!TakeCoordinates(messages, entries, &point)) return false;
  return AddEnvelopeCoordinates(store, messages, registration, point.weight, point.arm);
}

bool AddEnvelopeCoordinates(Volume& store, Messages& messages, std::string_view registration,
                            int32_t weight, double arm) {
  EnvelopePoint point;
  point.registration = std::string(registration);
  point.weight = weight;
  point.arm = arm;
  Database db = OpenEnvelopeDatabase(store, messages, nullptr);
  if (!db.Valid()) return false;
  // The database is in number order: its last record holds the highest number.
  EnvelopePoint last;
  // An empty database reads nothing, so highest is 0 and the first point is numbered 1.
  const int16_t highest = ReadEnvelopePoint(db, SeekFrom::kEnd, 0, &last) != 0 ? last.number : 0;
  // At the int16 maximum the +1 would overflow, so the add is refused.
  if (highest >= std::numeric_limits<int16_t>::max()) {
    messages.Warning("No room for another envelope point");
    return false;
  }
  // A negative stored number still leads to 1; a highest number of 7 gives 8.
  point.number = static_cast<int16_t>(std::max<int16_t>(highest, 0) + 1);
  return WriteEnvelopePoint(db, messages, point) != 0;
}

bool EditEnvelopePoint(Volume& store, Messages& messages, Oid oid, const CoordinateEntries& entries) {
  Database db = OpenEnvelopeDatabase(store, messages, nullptr);
  EnvelopePoint point;
  // The stored point is read first, so TakeCoordinates overwrites only the weight and arm, and the
  // registration and number are written back as they were.
  if (!db.Valid() || ReadEnvelopePoint(db, SeekFrom::kOid, oid, &point) == 0) return false;
  if (!TakeCoordinates(messages, entries, &point)) return false;
  return RewriteEnvelopePoint(db, oid, point) != 0;
}

bool DeleteEnvelopePointRow(Volume& store, Messages& messages, Oid oid) {
  Database db = OpenEnvelopeDatabase(store, messages, nullptr);
  return db.Valid() && DeleteEnvelopePoint(db, oid);
}

}  // namespace glidex
