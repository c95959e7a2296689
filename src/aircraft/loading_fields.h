// The entries a pilot types into the weight-and-balance and envelope
// dialogs, read strictly: a whole field that is a number within its limits,
// or a refusal naming the field. Also what the results and the envelope
// graph tell the pilot when a figure cannot be judged: an envelope that is
// not a polygon, a mark off the graph, a tank emptied below nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/aircraft_entry_checks.h"  // kMaxArm
#include "aircraft/envelope_graph.h"
#include "aircraft/envelope_setup.h"
#include "aircraft/weight_balance.h"
#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

// The heaviest weight a station, a burn or an envelope point takes: five
// digits, as the lists print them.
inline constexpr int32_t kMaxLoadWeight = 99999;

// `text` (surrounding spaces ignored) as a whole number from `min` to `max`.
// False, with `problem` "<label> must be a whole number from <min> to
// <max>.", for an empty text, one that is not wholly a number (a sign and
// digits only) or a value outside the limits.
bool ReadWholeField(std::string_view text, std::string_view label, int32_t min, int32_t max,
                    int32_t* value, std::string* problem);

// `text` (surrounding spaces ignored) as a decimal number (sign, digits, one
// point; no exponent) from `min` to `max`. False, with `problem` "<label>
// must be a number from <min> to <max>.", otherwise.
bool ReadDecimalField(std::string_view text, std::string_view label, double min, double max,
                      double* value, std::string* problem);

// OK or "Envelope" in "Graph construction...": the four fields into the
// scale of `setup` (maximum = minimum + 5 x interval). A field whose text is
// still the one shown (`shown`, GraphSetupEntriesOf) keeps the stored value
// exactly, since the one-decimal text would round it. Minimums from 0 (weight)
// or -99999 (arm) to 99999, intervals above 0 up to 99999. False, with
// `problem` naming the field ("Weight min value", "Arm grid interval", ...)
// and `setup` unchanged, when one is refused.
bool ReadGraphSetup(const GraphSetupEntries& shown, const GraphSetupEntries& typed,
                    AircraftRecord* setup, std::string* problem);

// OK in "Coordinates": the weight (0 to 99999) and the arm (-99999 to
// 99999). When editing, an arm whose text is still the one shown
// (`shownArm`, "%1.1f") keeps `storedArm` exactly. False, with `problem`
// naming the field, when one is refused.
//   wbUnits: names the fields as the dialog's labels do.
bool ReadCoordinates(const CoordinateEntries& typed, int16_t wbUnits, const std::string* shownArm,
                     double storedArm, int32_t* weight, double* arm, std::string* problem);

// OK in "Multi fuel tanks": each tank's burn, a whole number from 0 to
// 99999, named "Burn from <tank>"; the taxi tank from the boxes as
// ApplyTankBurns takes it. False, with `problem` and `sheet` unchanged, when
// a burn is refused.
bool ReadTankBurns(const TankBurnEntries& entries, LoadingSheet* sheet, std::string* problem);

// "Edit" in "Envelope coordinates": point `oid` takes `weight` and `arm`
// (read by ReadCoordinates), keeping its registration and number. False
// when it no longer exists or cannot be rewritten.
bool SetEnvelopeCoordinates(Volume& store, Messages& messages, Oid oid, int32_t weight, double arm);

enum class EnvelopeShape { kPolygon, kTooFewCorners, kOnOneLine };

// Whether the points (the last repeating the first) enclose an area: fewer
// than three distinct corners, or all of them on one line, do not.
EnvelopeShape ShapeOf(const std::vector<EnvelopePoint>& points);

// Why the centre of gravity cannot be judged against the graph of `aircraft`
// with `points`, or "" when it can: an unusable scale or an envelope that is
// not a polygon. Short enough for two lines beside the dialogs' "X".
std::string EnvelopeNote(const AircraftRecord& aircraft, const std::vector<EnvelopePoint>& points);

// What the results add below their figures: a point without a centre of
// gravity or whose mark falls off the graph area (`area`, the drawing's
// size), and each tank from which the burn (with the taxi fuel for the taxi
// tank) takes more than it holds. Empty when every figure stands.
std::vector<std::string> ResultNotes(const LoadingSheet& sheet, const WeightBalance& wb,
                                     const AircraftRecord& aircraft, GraphBox area);

// What a pilot must not miss in the results: each weight over its maximum
// (ramp, take-off, landing, zero fuel; a maximum of 0 is no limit), and the
// take-off or landing centre of gravity outside the envelope `points` (not
// judged when the envelope has fewer than three corners: EnvelopeNote says
// why): at most one note of weights and one of centres of gravity, e.g.
// "Over max: take-off 2417 > 2400." Empty when the load is within every
// limit.
std::vector<std::string> LimitNotes(const WeightBalance& wb, const AircraftRecord& aircraft,
                                    const std::vector<EnvelopePoint>& points);

}  // namespace glidex
