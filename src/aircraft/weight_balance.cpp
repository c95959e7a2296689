/*
 * Turns the active aircraft's stations and fuel plan into a loading sheet, then into weights,
 * moments and centres of gravity at four points, and formats them for the results dialog and
 * graph. PrepareLoadingSheet, or LoadLoadingSheet after reading the stations, separates fuel tanks
 * from the zero-fuel sums and sets the trip and taxi fuel. With two or three tanks, ApplyTankBurns
 * or CancelTankBurns then sets the burns and taxi tank before ComputeWeightBalance runs. Its
 * WeightBalance feeds WeightBalanceTextsOf, MarksOf and CheckWeightLimits.
 */
#include "aircraft/weight_balance.h"

#include <cmath>
#include <utility>

#include "aircraft/whole_numbers.h"
#include "platform/text.h"

namespace glidex {
namespace {

bool IsVolume(int16_t fuelUnits) { return fuelUnits >= 3 && fuelUnits <= 5; }

// The three steps of the conversion, with `round` applied after each
// multiplication.
template <class Round>
double Convert(double q, const ActiveAircraft& a, Round round) {
  // Examples with rounding: 100 kg of fuel for pound weights gives 220.46, rounded to 220. 100 lb
  // of fuel for kilogram weights gives 45.36, rounded to 45. Kilograms for kilogram weights pass
  // unchanged.
  if (IsVolume(a.fuelUnits)) q = round(q * a.fuelLbPerUnit);
  if (a.fuelUnits == 2 && a.wbUnits == 1) {
    q = round(q * kLbPerKg);
  } else if (a.wbUnits == 2 && a.fuelUnits != 2) {
    // The fuel is in pounds by now; kilograms of fuel are already metric.
    q = round(q * kKgPerLb);
  }
  return q;
}

// x truncated towards zero, held within -limit to limit.
int64_t TruncWithin(double x, double limit) {
  // Clamping before truncating keeps the conversion to 64 bits in range for very large or infinite
  // values.
  return TruncToInt64(x > limit ? limit : x < -limit ? -limit : x);
}

// A sum of 32-bit terms is far inside 2^62, so holding a difference there
// keeps every later subtraction of a 32-bit term from overflowing.
int64_t TruncHeld(double x) { return TruncWithin(x, 4611686018427387904.0); }  // 2^62

// One station's or tank's moment, truncated: whole, beyond the 32-bit range
// too (a heavy load far from the datum), and held within 2^50 so that
// thousands of them still sum far inside 2^62.
int64_t MomentOf(double weight, double arm) { return TruncWithin(weight * arm, 1125899906842624.0); }  // 2^50

LoadedPoint Point(int64_t weight, int64_t moment) {
  LoadedPoint p;
  p.weight = weight;
  p.moment = moment;
  // A weight of 0 has no centre of gravity, which also keeps the division from dividing by zero.
  p.hasCg = weight != 0;
  p.cg = p.hasCg ? static_cast<double>(moment) / static_cast<double>(weight) : 0.0;
  return p;
}

ResultRowTexts RowTexts(const LoadedPoint& p) {
  ResultRowTexts t;
  t.weight = Printf("%lld", static_cast<long long>(p.weight));
  t.moment = Printf("%lld", static_cast<long long>(p.moment));
  if (p.hasCg) t.cg = PrintfFinite("%0.2f", p.cg);
  return t;
}

}  // namespace

double ToWeightUnits(double quantity, const ActiveAircraft& active) {
  double w = Convert(quantity, active, [](double x) { return x; });
  // A non-finite result becomes 0.
  return std::isfinite(w) ? w : 0.0;
}

int32_t ToWeightUnitsRounded(double quantity, const ActiveAircraft& active) {
  // When no conversion applies, the value is still rounded half up once, at the end.
  return RoundHalfUpInt32(
      Convert(quantity, active, [](double x) { return static_cast<double>(RoundHalfUpInt32(x)); }));
}

LoadingSheet PrepareLoadingSheet(const std::vector<StationRecord>& stations,
                                 const ActiveAircraft& active, double tripFuel) {
  LoadingSheet sheet;
  for (const StationRecord& s : stations) {
    // Type 2 is a fuel station; fuel stations after the third go into the zero-fuel sums with the
    // other stations.
    if (s.type == 2 && sheet.tanks.size() < kMaxTanks) {
      sheet.tanks.push_back({Utf8Prefix(s.name, kMaxTankNameChars), s.arm, s.weight, 0});
    } else {
      sheet.zfwWeight += s.weight;
      sheet.zfwMoment += MomentOf(s.weight, s.arm);
    }
  }
  // Trip fuel is rounded in fuel units before it is converted. With two or three tanks every burn
  // stays 0 until ApplyTankBurns or CancelTankBurns sets it.
  const int32_t burn = RoundHalfUpInt32(tripFuel);
  sheet.totalBurn = ToWeightUnitsRounded(burn, active);
  sheet.taxi = ToWeightUnits(active.taxiFuel, active);
  if (sheet.tanks.size() == 1) sheet.tanks[0].burn = sheet.totalBurn;
  return sheet;
}

LoadingSheet LoadLoadingSheet(Volume& store, Messages& messages, std::string_view acReg,
                              const ActiveAircraft& active, double tripFuel) {
  std::vector<StationRecord> stations;
  for (auto& e : ReadAircraftStations(store, messages, acReg)) stations.push_back(std::move(e.station));
  return PrepareLoadingSheet(stations, active, tripFuel);
}

bool NeedsTankBurns(const LoadingSheet& sheet) { return sheet.tanks.size() >= 2; }

std::string TotalBurnText(const LoadingSheet& sheet, int16_t wbUnits) {
  return Printf("%d", sheet.totalBurn) + (wbUnits == 1 ? " Lbs" : " Kgs");
}

void ApplyTankBurns(const TankBurnEntries& entries, LoadingSheet* sheet) {
  // The reset means an earlier choice of taxi tank does not carry over into this one.
  sheet->taxiTank = 1;
  for (size_t i = 0; i < sheet->tanks.size(); ++i) {
    sheet->tanks[i].burn = ReadLeadingInt32(entries.burns[i]);
    if (entries.taxi[i]) sheet->taxiTank = i + 1;
  }
}

void CancelTankBurns(LoadingSheet* sheet) {
  sheet->taxiTank = 1;
  // Tank 1 takes the whole trip burn and every other tank none.
  for (size_t i = 0; i < sheet->tanks.size(); ++i) sheet->tanks[i].burn = i == 0 ? sheet->totalBurn : 0;
}

WeightBalance ComputeWeightBalance(const LoadingSheet& sheet) {
  WeightBalance wb;
  wb.zeroFuel = Point(sheet.zfwWeight, sheet.zfwMoment);

  int64_t weight = sheet.zfwWeight;
  int64_t moment = sheet.zfwMoment;
  for (const FuelTank& t : sheet.tanks) {
    weight += t.weight;
    moment += MomentOf(t.weight, t.arm);
  }
  wb.ramp = Point(weight, moment);

  // Without a fuel station the taxi fuel has no arm of its own: 0.
  const size_t taxiIndex = sheet.taxiTank - 1;
  const double taxiArm = taxiIndex < sheet.tanks.size() ? sheet.tanks[taxiIndex].arm : 0.0;
  // The taxi weight is truncated to a whole number, while its moment subtracts the unrounded taxi
  // x arm and only the total is truncated. Example: taxi 12.7 at arm 40 takes 12 from the weight
  // and 508 from the moment.
  weight -= TruncToInt32Held(sheet.taxi);
  moment = TruncHeld(static_cast<double>(moment) - taxiArm * sheet.taxi);
  wb.takeOff = Point(weight, moment);

  for (const FuelTank& t : sheet.tanks) {
    // Each burn's moment is truncated per tank, as each tank's weight moment was when added.
    weight -= t.burn;
    moment -= MomentOf(t.burn, t.arm);
  }
  wb.landing = Point(weight, moment);
  return wb;
}

WeightBalanceTexts WeightBalanceTextsOf(const WeightBalance& wb, const AircraftRecord& aircraft) {
  WeightBalanceTexts t;
  t.ramp = RowTexts(wb.ramp);
  t.takeOff = RowTexts(wb.takeOff);
  t.landing = RowTexts(wb.landing);
  t.zeroFuel = RowTexts(wb.zeroFuel);
  t.mtow = Printf("MTOW  %d", aircraft.maxTakeoffWeight);
  t.mlw = Printf("MLW  %d", aircraft.maxLandingWeight);
  return t;
}

WeightBalanceMarks MarksOf(const WeightBalance& wb, const AircraftRecord& aircraft) {
  const GraphScale scale = ScaleOf(aircraft);
  auto mark = [&](const LoadedPoint& p, Rgb colour) -> std::optional<GraphMark> {
    // No mark is made without a centre of gravity.
    if (!p.hasCg) return std::nullopt;
    return LoadedPointMark(scale, p.cg, static_cast<double>(p.weight), colour);
  };
  return {mark(wb.takeOff, kTakeOffColour), mark(wb.landing, kLandingColour)};
}

WeightLimits CheckWeightLimits(const WeightBalance& wb, const AircraftRecord& a) {
  // A limit of 0 or below is never exceeded.
  auto over = [](int64_t weight, int32_t limit) { return limit > 0 && weight > limit; };
  WeightLimits l;
  l.rampOver = over(wb.ramp.weight, a.maxRampWeight);
  l.takeOffOver = over(wb.takeOff.weight, a.maxTakeoffWeight);
  l.landingOver = over(wb.landing.weight, a.maxLandingWeight);
  l.zeroFuelOver = over(wb.zeroFuel.weight, a.maxZeroFuelWeight);
  return l;
}

}  // namespace glidex
