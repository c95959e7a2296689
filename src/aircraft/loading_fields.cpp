/*
 * Reads the dialogs' typed texts strictly, turning a refusal into one message naming the field,
 * then writes accepted values into records or the envelope store, and words the notes the results
 * and envelope graph show. Trimmed and IsPlainDecimal gate every number before ReadLeadingInt32 or
 * ReadLeadingDouble reads it. Keep lets a field still showing its stored value keep that value
 * rather than its rounded text. ReadTankBurns passes checked texts on to ApplyTankBurns, and the
 * note functions build on ShapeOf, ScaleOf, CheckWeightLimits and CheckInsideEnvelope. Each reader
 * writes its results only after every field it reads has passed.
 */
#include "aircraft/loading_fields.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "aircraft/weight_entry.h"
#include "aircraft/whole_numbers.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {
namespace {

// Strips only spaces and tabs from both ends, so any other blank such as a newline stays in the
// text and then fails IsPlainDecimal.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, then digits with at most one point among or after them; nothing else.
bool IsPlainDecimal(std::string_view s, bool allowPoint) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == '.' && allowPoint && points == 0) {
      ++points;
    } else {
      return false;
    }
  }
  // A sign alone or a lone point has no digit and is refused; "+12", "1." and ".5" pass, while
  // "1.2.3" fails at the second point and "1e3" at the e.
  return digits > 0;
}

// The stored value when the field still shows it and it passes the check;
// otherwise the typed text, read by `read`.
template <class Read, class Check>
bool Keep(const std::string& shown, const std::string& typed, double stored, Check check, Read read,
          double* value) {
  // The typed text must equal the shown one exactly. A stored value that is not finite or fails
  // `check` is not kept even then, so its shown text is read by `read` and accepted or refused
  // like any typed entry.
  if (typed == shown && std::isfinite(stored) && check(stored)) {
    *value = stored;
    return true;
  }
  return read(typed, value);
}

}  // namespace

// Example: " 042" with limits 0 to 99999 trims to "042" and gives 42, while "4 2" and "" give the
// message.
bool ReadWholeField(std::string_view text, std::string_view label, int32_t min, int32_t max,
                    int32_t* value, std::string* problem) {
  const std::string_view t = Trimmed(text);
  int32_t v = 0;
  // The number is read only after the trimmed text passes IsPlainDecimal, so `v` stays 0 for other
  // text.
  if (IsPlainDecimal(t, false)) v = ReadLeadingInt32(t);
  // The plain-number test is repeated so that text left at 0 is refused whatever the limits are.
  // The label is printed through %.*s with its size because a string_view need not end in a null.
  if (!IsPlainDecimal(t, false) || v < min || v > max) {
    *problem = Printf("%.*s must be a whole number from %d to %d.", static_cast<int>(label.size()),
                      label.data(), min, max);
    return false;
  }
  *value = v;
  return true;
}

bool ReadDecimalField(std::string_view text, std::string_view label, double min, double max,
                      double* value, std::string* problem) {
  const std::string_view t = Trimmed(text);
  size_t used = 0;
  // For text that IsPlainDecimal refuses, `used` stays 0, which differs from the size of any
  // non-empty text; empty text also gives 0, so it is tested separately. For "12.5" all four
  // characters are used.
  const double v = IsPlainDecimal(t, true) ? ReadLeadingDouble(t, &used) : 0.0;
  if (used != t.size() || t.empty() || !std::isfinite(v) || v < min || v > max) {
    *problem = Printf("%.*s must be a number from %g to %g.", static_cast<int>(label.size()),
                      label.data(), min, max);
    return false;
  }
  *value = v;
  return true;
}

bool ReadGraphSetup(const GraphSetupEntries& shown, const GraphSetupEntries& typed,
                    AircraftRecord* setup, std::string* problem) {
  // Each reader cuts the text to kGraphFieldChars characters with Utf8Prefix before reading it,
  // and every refusal writes into the same `problem`.
  auto field = [problem](const char* label, double min, double max) {
    return [=](const std::string& text, double* v) {
      return ReadDecimalField(Utf8Prefix(text, kGraphFieldChars), label, min, max, v, problem);
    };
  };
  // An interval is read within 0 to kMaxArm and then refused at 0 itself, since five intervals of
  // 0 would give the graph no range.
  auto interval = [problem](const char* label) {
    return [=](const std::string& text, double* v) {
      if (!ReadDecimalField(Utf8Prefix(text, kGraphFieldChars), label, 0, kMaxArm, v, problem)) return false;
      if (*v > 0) return true;
      *problem = Printf("%s must be more than 0.", label);
      return false;
    };
  };
  auto within = [](double min, double max) { return [=](double v) { return v >= min && v <= max; }; };
  // The check for a stored interval matches the range `interval` applies to typed text, with 0
  // excluded.
  auto positive = [](double v) { return v > 0 && v <= kMaxArm; };

  // `a` aliases `*setup`, so every stored value the ranges need is read before the four
  // assignments at the end change it.
  const AircraftRecord& a = *setup;
  double weightMin = 0, weightInterval = 0, armMin = 0, armInterval = 0;
  // Fields are read in the order weight min, weight interval, arm min, arm interval. The first
  // refusal stops the rest, names only that field and returns before `setup` is touched. The
  // stored intervals are a fifth of each stored range.
  if (!Keep(shown.weightMin, typed.weightMin, a.graphWeightMin, within(0, kMaxLoadWeight),
            field("Weight min value", 0, kMaxLoadWeight), &weightMin) ||
      !Keep(shown.weightInterval, typed.weightInterval, (a.graphWeightMax - a.graphWeightMin) * 0.2,
            positive, interval("Weight grid interval"), &weightInterval) ||
      !Keep(shown.armMin, typed.armMin, a.graphArmMin, within(-kMaxArm, kMaxArm),
            field("Arm min value", -kMaxArm, kMaxArm), &armMin) ||
      !Keep(shown.armInterval, typed.armInterval, (a.graphArmMax - a.graphArmMin) * 0.2, positive,
            interval("Arm grid interval"), &armInterval))
    return false;
  // An unchanged interval keeps the stored range itself, not five times its
  // fifth.
  const bool sameWeightRange = typed.weightInterval == shown.weightInterval &&
                               weightInterval == (a.graphWeightMax - a.graphWeightMin) * 0.2;
  const bool sameArmRange =
      typed.armInterval == shown.armInterval && armInterval == (a.graphArmMax - a.graphArmMin) * 0.2;
  // Example: stored weights 1000 to 3000 show an interval of 400. If the interval is left alone,
  // the range stays 2000 even when the minimum becomes 1200, giving a maximum of 3200. If 500 is
  // typed, the range becomes kGraphIntervals x 500.
  const double weightRange =
      sameWeightRange ? a.graphWeightMax - a.graphWeightMin : kGraphIntervals * weightInterval;
  const double armRange = sameArmRange ? a.graphArmMax - a.graphArmMin : kGraphIntervals * armInterval;
  setup->graphWeightMin = weightMin;
  setup->graphWeightMax = weightMin + weightRange;
  setup->graphArmMin = armMin;
  setup->graphArmMax = armMin + armRange;
  return true;
}

bool ReadCoordinates(const CoordinateEntries& typed, int16_t wbUnits, const std::string* shownArm,
                     double storedArm, int32_t* weight, double* arm, std::string* problem) {
  // The values are read into locals and copied to the outputs only when both fields pass, so a
  // refusal leaves `weight` and `arm` as they were. The weight is read first, so when both are
  // wrong only the weight is named.
  int32_t w = 0;
  double a = 0;
  if (!ReadWholeField(typed.weight, CoordinateWeightLabel(wbUnits), 0, kMaxLoadWeight, &w, problem))
    return false;
  // `shownArm` is null when adding, so a new arm is always read from its text. When editing, an
  // unchanged text keeps `storedArm` only if it is finite and within ±kMaxArm; otherwise the text
  // is read and checked.
  const bool keep = shownArm && typed.arm == *shownArm && std::isfinite(storedArm) &&
                    std::fabs(storedArm) <= kMaxArm;
  if (keep) {
    a = storedArm;
  } else if (!ReadDecimalField(typed.arm, CoordinateArmLabel(wbUnits), -kMaxArm, kMaxArm, &a, problem)) {
    return false;
  }
  *weight = w;
  *arm = a;
  return true;
}

bool ReadTankBurns(const TankBurnEntries& entries, LoadingSheet* sheet, std::string* problem) {
  // Works on a copy so that `sheet` changes only after every burn passes. Each accepted burn is
  // written back as plain "%d" text, so ApplyTankBurns reads the trimmed, checked value rather
  // than the raw entry.
  TankBurnEntries checked = entries;
  // Rows beyond the sheet's tanks are not checked, and ApplyTankBurns ignores their texts.
  for (size_t i = 0; i < sheet->tanks.size() && i < kMaxTanks; ++i) {
    int32_t burn = 0;
    if (!ReadWholeField(entries.burns[i], "Burn from " + sheet->tanks[i].name, 0, kMaxLoadWeight,
                        &burn, problem))
      return false;
    checked.burns[i] = Printf("%d", burn);
  }
  ApplyTankBurns(checked, sheet);
  return true;
}

bool SetEnvelopeCoordinates(Volume& store, Messages& messages, Oid oid, int32_t weight, double arm) {
  Database db = OpenEnvelopeDatabase(store, messages, nullptr);
  EnvelopePoint point;
  // A failure to open or read returns false before anything is written. Only weight and arm are
  // replaced in the point read back, so its other fields are rewritten as they were.
  if (!db.Valid() || ReadEnvelopePoint(db, SeekFrom::kOid, oid, &point) == 0) return false;
  point.weight = weight;
  point.arm = arm;
  return RewriteEnvelopePoint(db, oid, point) != 0;
}

EnvelopeShape ShapeOf(const std::vector<EnvelopePoint>& points) {
  std::vector<std::pair<double, double>> corners;
  // Exact duplicates are dropped, so the closing point that repeats the first counts once: a
  // triangle stored as four points has three corners. Each corner is (arm, weight).
  for (const EnvelopePoint& p : points) {
    std::pair<double, double> c{p.arm, static_cast<double>(p.weight)};
    if (std::find(corners.begin(), corners.end(), c) == corners.end()) corners.push_back(c);
  }
  if (corners.size() < 3) return EnvelopeShape::kTooFewCorners;
  // Against the corner farthest from the first: any other corner off that
  // line gives the polygon an area.
  const auto& o = corners[0];
  auto distance = [&](const std::pair<double, double>& c) {
    return std::hypot(c.first - o.first, c.second - o.second);
  };
  const auto& far = *std::max_element(corners.begin(), corners.end(),
                                      [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  for (const auto& c : corners) {
    const double cross = (far.first - o.first) * (c.second - o.second) -
                         (far.second - o.second) * (c.first - o.first);
    // The cross product divided by both distances is the sine of the angle between the two
    // directions, so a corner counts as off the line only when it turns away by more than about
    // 1e-9 radians, whatever the scale. Example: for (0,0), (2,0), (1,1), far is (2,0) and (1,1)
    // gives a cross of 2, so the shape is a polygon.
    if (std::fabs(cross) > 1e-9 * distance(far) * distance(c)) return EnvelopeShape::kPolygon;
  }
  return EnvelopeShape::kOnOneLine;
}

std::string EnvelopeNote(const AircraftRecord& aircraft, const std::vector<EnvelopePoint>& points) {
  // The scale is checked first, so an unusable scale is reported even when the envelope is also
  // not a polygon.
  if (!ScaleUsable(ScaleOf(aircraft)))
    return "No graph scale: set it in Graph construction.";
  switch (ShapeOf(points)) {
    case EnvelopeShape::kPolygon:
      return "";
    case EnvelopeShape::kTooFewCorners:
      return "Fewer than three corners: the CG cannot be judged against it.";
    case EnvelopeShape::kOnOneLine:
      return "Corners all on one line: the CG cannot be judged against it.";
  }
  // Reached only for a value outside the three the switch names.
  return "";
}

std::vector<std::string> ResultNotes(const LoadingSheet& sheet, const WeightBalance& wb,
                                     const AircraftRecord& aircraft, GraphBox area) {
  std::vector<std::string> notes;
  const GraphScale scale = ScaleOf(aircraft);
  // A point without a centre of gravity gets the weight-0 note instead of a mark. Otherwise the
  // mark's centre takes x from the vertical stroke and y from the horizontal one, and is tested
  // against `area` with its right and bottom edges excluded.
  auto markNote = [&](const char* name, const LoadedPoint& p) {
    if (!p.hasCg) {
      notes.push_back(Printf("%s weight is 0: no centre of gravity.", name));
      return;
    }
    auto mark = LoadedPointMark(scale, p.cg, static_cast<double>(p.weight), kTakeOffColour);
    if (!mark) return;  // no scale: the envelope note says so
    const GraphPoint c{mark->vertical.from.x, mark->horizontal.from.y};
    if (c.x < area.left || c.x >= area.right || c.y < area.top || c.y >= area.bottom)
      notes.push_back(Printf("%s mark is off the graph.", name));
  };
  markNote("Take off", wb.takeOff);
  markNote("Landing", wb.landing);
  for (size_t i = 0; i < sheet.tanks.size(); ++i) {
    const FuelTank& t = sheet.tanks[i];
    // taxiTank counts from 1, so tank i is the taxi tank when i + 1 equals it. The sum is taken in
    // 64 bits. Example: a taxi tank holding 100 with burn 90 and taxi 15 takes 105, giving
    // "<name>: taxi fuel and burn (105) exceed the 100 it holds."
    const bool taxiTank = i + 1 == sheet.taxiTank;
    const int64_t taken = int64_t{t.burn} + (taxiTank ? TruncToInt32Held(sheet.taxi) : 0);
    if (taken > t.weight)
      notes.push_back(Printf("%s: %s (%lld) %s the %d it holds.", t.name.c_str(),
                             taxiTank ? "taxi fuel and burn" : "burn", static_cast<long long>(taken),
                             taxiTank ? "exceed" : "exceeds", t.weight));
  }
  return notes;
}

std::vector<std::string> LimitNotes(const WeightBalance& wb, const AircraftRecord& aircraft,
                                    const std::vector<EnvelopePoint>& points) {
  // Short enough for the narrow results: at most one line of weights and
  // one of centres of gravity.
  std::vector<std::string> notes;
  // Every weight over its limit joins one line after "Over max: ", with commas between them and a
  // full stop at the end; nothing is added when none is over.
  const WeightLimits over = CheckWeightLimits(wb, aircraft);
  std::string weights;
  auto weightNote = [&](bool isOver, const char* name, const LoadedPoint& p, int32_t limit) {
    if (!isOver) return;
    weights += (weights.empty() ? "Over max: " : ", ") +
               Printf("%s %lld > %d", name, static_cast<long long>(p.weight), limit);
  };
  weightNote(over.rampOver, "ramp", wb.ramp, aircraft.maxRampWeight);
  weightNote(over.takeOffOver, "take-off", wb.takeOff, aircraft.maxTakeoffWeight);
  weightNote(over.landingOver, "landing", wb.landing, aircraft.maxLandingWeight);
  weightNote(over.zeroFuelOver, "zero fuel", wb.zeroFuel, aircraft.maxZeroFuelWeight);
  if (!weights.empty()) notes.push_back(weights + ".");
  std::string cgs;
  auto cgNote = [&](const char* name, const LoadedPoint& p) {
    // Only a result of kOutside adds a centre of gravity, printed with two decimals such as
    // "take-off 85.43". A point without one, or any other result of CheckInsideEnvelope, adds
    // nothing.
    if (!p.hasCg || CheckInsideEnvelope(points, p.cg, static_cast<double>(p.weight)) != EnvelopeCheck::kOutside)
      return;
    cgs += (cgs.empty() ? "CG outside the envelope: " : ", ") + Printf("%s %0.2f", name, p.cg);
  };
  cgNote("take-off", wb.takeOff);
  cgNote("landing", wb.landing);
  if (!cgs.empty()) notes.push_back(cgs + ".");
  return notes;
}

}  // namespace glidex
