// The graph setup of an aircraft (the scale of its envelope graph), the list
// of its envelope points and the Coordinates dialog that adds and edits one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

inline constexpr const char* kGraphSetupCaption = "Graph construction...";
inline constexpr const char* kGraphSetupTitle = "Graph setup";
inline constexpr const char* kEnvelopeCoordinatesTitle = "Envelope coordinates";
inline constexpr const char* kCoordinatesCaption = "Coordinates";

// Grid intervals on each axis of the graph.
inline constexpr int kGraphIntervals = 5;
// The graph setup and Coordinates fields read at most this many characters.
inline constexpr size_t kGraphFieldChars = 7;

struct GraphSetupEntries {
  std::string weightMin, weightInterval;  // "%0.1f"
  std::string armMin, armInterval;
};

// The values shown: each minimum and its interval, (maximum - minimum) x 0.2.
GraphSetupEntries GraphSetupEntriesOf(const AircraftRecord& aircraft);
// "Y-axis (Weight - Pounds)" for units 1, "Y-axis (Weight - Kilos)" otherwise.
//   wbUnits: 1 Imperial, 2 Metric.
std::string WeightAxisTitle(int16_t wbUnits);
// "X-axis (Arm - Inches)" for units 1, "X-axis (Arm - Metres/cm)" otherwise.
std::string ArmAxisTitle(int16_t wbUnits);
// OK or "Envelope": each field as decimal text (its first kGraphFieldChars
// characters); maximum = minimum + 5 x interval. The caller then saves with
// SaveAircraft under the unchanged registration.
void ApplyGraphSetupEntries(const GraphSetupEntries& entries, AircraftRecord* setup);

// One list line: "  %05d             %0.1f" of the weight and the arm.
std::string EnvelopeListLine(const EnvelopePoint& point);

struct EnvelopeRow {
  Oid oid = 0;       // the point the row stands for
  std::string line;  // EnvelopeListLine
};

// The rows of aircraft `registration`, in point-number order.
std::vector<EnvelopeRow> ReadEnvelopeRows(Volume& store, Messages& messages,
                                          std::string_view registration);

// The Coordinates labels: "Weight (lb)" and "Arm (in)" for units 1,
// "Weight (kg)" and "Arm (M,cm)" otherwise.
std::string CoordinateWeightLabel(int16_t wbUnits);
std::string CoordinateArmLabel(int16_t wbUnits);

struct CoordinateEntries {
  std::string weight;  // signed whole number; "%d" when editing
  std::string arm;     // decimal; "%1.1f" when editing
};

CoordinateEntries CoordinateEntriesOf(const EnvelopePoint& point);

// "New": adds a point for aircraft `registration` numbered one above the
// highest point number in "Envelopes" (all aircraft), so that it follows
// every existing point of the aircraft even after deletions. Refuses with a
// warning, writing nothing, a field without a number, or a database whose
// numbers are used up. Returns whether it was added.
bool AddEnvelopePoint(Volume& store, Messages& messages, std::string_view registration,
                      const CoordinateEntries& entries);
// The same with the weight and arm already read (by ReadCoordinates).
bool AddEnvelopeCoordinates(Volume& store, Messages& messages, std::string_view registration,
                            int32_t weight, double arm);
// "Edit": rewrites point `oid` with the new weight and arm, keeping its
// registration and number; refuses as AddEnvelopePoint does.
bool EditEnvelopePoint(Volume& store, Messages& messages, Oid oid, const CoordinateEntries& entries);
// "Delete": deletes point `oid`.
bool DeleteEnvelopePointRow(Volume& store, Messages& messages, Oid oid);

}  // namespace glidex
