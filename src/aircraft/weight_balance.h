// Weight and balance of the active aircraft: the conversion of fuel to
// weight, the tanks with their burns and the taxi tank, and the weight,
// moment and centre of gravity at zero fuel, ramp, take-off and landing,
// with the texts of the Multi fuel tanks and results dialogs.
//
// Weights are in the aircraft's weight-and-balance units (pounds or
// kilograms), arms in its length unit, moments weight x arm.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/envelope_graph.h"
#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

inline constexpr double kLbPerKg = 2.2046;
inline constexpr double kKgPerLb = 0.4535970244035199;  // 1 / 2.2046

inline constexpr const char* kWeightBalanceTitle = "Weight & balance";  // caption too
inline constexpr const char* kMultiTanksCaption = "Multi fuel tanks";
inline constexpr const char* kMultiTanksInstruction =
    "please enter fuel burn from each tank, and show which tank is used for taxi";

// A fuel quantity in the aircraft's fuel units as a weight in its
// weight-and-balance units: a volume becomes pounds by `fuelLbPerUnit`;
// pounds become kilograms for metric weights and kilograms become pounds for
// Imperial weights; fuel already in the weight unit stays as it is.
//   quantity: fuel units, any finite value.
//   active: fuelUnits (1 lb, 2 kg, 3 litre, 4 Imperial gallon, 5 US
//     gallon), wbUnits (1 pounds, 2 kilograms), fuelLbPerUnit (lb per unit).
double ToWeightUnits(double quantity, const ActiveAircraft& active);
// The same, rounded half up after each multiplication: 40 US gallons of
// Avgas are trunc(40 x 6.03 + 0.5) = 241 lb.
int32_t ToWeightUnitsRounded(double quantity, const ActiveAircraft& active);

inline constexpr size_t kMaxTanks = 3;
inline constexpr size_t kMaxTankNameChars = 19;

struct FuelTank {
  std::string name;   // the station's name, at most kMaxTankNameChars characters
  double arm = 0;
  int32_t weight = 0;  // the station's weight
  int32_t burn = 0;    // weight burnt from this tank between take-off and landing
};

// What the computation works on once the tanks are known.
struct LoadingSheet {
  std::vector<FuelTank> tanks;  // the first kMaxTanks fuel stations, in station order
  int64_t zfwWeight = 0;        // every other station (a fourth fuel station too)
  int64_t zfwMoment = 0;        // sum of trunc(weight x arm) per station
  int32_t totalBurn = 0;        // the trip fuel in weight units, rounded
  double taxi = 0;              // the start/taxi fuel in weight units, not rounded
  size_t taxiTank = 1;          // 1 to 3: the tank the taxi fuel comes from
};

// Steps before the tank question: tanks, zero-fuel sums, the trip burn
// (trip fuel rounded half up in fuel units, then converted and rounded) and
// the taxi fuel. With one tank its burn is the whole trip burn; with two or
// three the burns come from the Multi fuel tanks dialog.
//   stations: the active aircraft's stations in station-type order.
//   tripFuel: the fuel plan's published trip fuel, fuel units.
LoadingSheet PrepareLoadingSheet(const std::vector<StationRecord>& stations,
                                 const ActiveAircraft& active, double tripFuel);

// PrepareLoadingSheet over the stations of aircraft `acReg` as stored.
//   acReg: the active registration.
LoadingSheet LoadLoadingSheet(Volume& store, Messages& messages, std::string_view acReg,
                              const ActiveAircraft& active, double tripFuel);

// Whether the Multi fuel tanks dialog must ask for the burns (2 or 3 tanks).
bool NeedsTankBurns(const LoadingSheet& sheet);
// "Total fuel burn:" value: "%d" of the trip burn then " Lbs" (units 1) or
// " Kgs" (otherwise).
//   wbUnits: 1 Imperial, 2 Metric.
std::string TotalBurnText(const LoadingSheet& sheet, int16_t wbUnits);

struct TankBurnEntries {
  std::array<std::string, kMaxTanks> burns;  // burn edit texts, signed whole numbers
  std::array<bool, kMaxTanks> taxi{};        // taxi check boxes
};

// OK in Multi fuel tanks: each tank's burn from its field (rows without a
// tank are ignored) and the taxi tank from the boxes (the highest checked
// wins; none checked keeps tank 1).
void ApplyTankBurns(const TankBurnEntries& entries, LoadingSheet* sheet);
// Cancel in Multi fuel tanks: the whole trip burn and the taxi fuel are
// taken from tank 1, as for an aircraft with one tank.
void CancelTankBurns(LoadingSheet* sheet);

struct LoadedPoint {
  int64_t weight = 0;
  int64_t moment = 0;
  bool hasCg = false;  // false when the weight is 0: no centre of gravity
  double cg = 0;       // moment / weight
};

struct WeightBalance {
  LoadedPoint ramp, takeOff, landing, zeroFuel;
};

// The four points: ramp = zero fuel + tanks; take-off = ramp - taxi fuel
// (its moment at the taxi tank's arm, 0 without a tank); landing = take-off
// - each tank's burn at its arm.
WeightBalance ComputeWeightBalance(const LoadingSheet& sheet);

// One results row: weight and moment as whole numbers (a minus sign when
// negative), the centre of gravity "%0.2f" or "" without one.
struct ResultRowTexts {
  std::string weight, moment, cg;
};

struct WeightBalanceTexts {
  ResultRowTexts ramp, takeOff, landing, zeroFuel;
  std::string mtow;  // "MTOW  %d", red, centred in (30, 245)-(120, 260)
  std::string mlw;   // "MLW  %d", green, centred in (120, 245)-(210, 260)
};

WeightBalanceTexts WeightBalanceTextsOf(const WeightBalance& wb, const AircraftRecord& aircraft);

// The crosses on the results graph: take-off in red, landing in green, on
// the aircraft's graph scale; each empty without a centre of gravity or a
// usable scale.
struct WeightBalanceMarks {
  std::optional<GraphMark> takeOff, landing;
};
WeightBalanceMarks MarksOf(const WeightBalance& wb, const AircraftRecord& aircraft);

// Beyond what the dialog shows: each point against the aircraft's limits,
// for a display that wants to point them out. A limit of 0 is not checked
// (0 maximum zero-fuel weight means "not limited").
struct WeightLimits {
  bool rampOver = false;      // ramp weight > maximum ramp weight
  bool takeOffOver = false;   // take-off weight > maximum take-off weight
  bool landingOver = false;   // landing weight > maximum landing weight
  bool zeroFuelOver = false;  // zero-fuel weight > maximum zero-fuel weight
};
WeightLimits CheckWeightLimits(const WeightBalance& wb, const AircraftRecord& aircraft);

}  // namespace glidex
