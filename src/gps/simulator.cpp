#include "gps/simulator.h"

#include <algorithm>
#include <cmath>

#include "gps/gps_fix.h"
#include "navmath/angles.h"
#include "navmath/course.h"

namespace glidex {
namespace {

constexpr double kRadPerUnit = 2.9088820866572157e-6;
constexpr double kUnitsPerRad = 343774.6770784939;
constexpr double kNmPerRad = 3437.7467707849396;
constexpr double kQuarterPi = 0.7853981633974483;
// Latitudes are kept just short of the poles, where the rhumb line has no end.
constexpr double kMaxLat = kPi / 2 - 1e-9;

}  // namespace

bool SimulatorLeg::SimulateStep(int32_t startLat, int32_t startLon, double course, int32_t speed,
                                bool restart, Clock& clock, std::stop_token stop, double* outLat,
                                double* outLon) {
  if (restart) travelled_ = 0;
  double lat1 = std::clamp(startLat * kRadPerUnit, -kPi / 2, kPi / 2);
  double lon1 = startLon * kRadPerUnit;
  if (!clock.Sleep(kSimulatorStep, stop)) return false;
  travelled_ += speed * (1.0 / 1800) * (1.0 / kNmPerRad);
  double theta = course * kRadiansPerDegree;
  polesCrossed_ = 0;
  const double reached = lat1 + travelled_ * std::cos(theta);
  if (reached > kPi / 2 || reached < -kPi / 2) {
    // The leg has reached a pole (a rhumb line meets it after a finite
    // distance, winding round it ever faster). From there the aircraft flies
    // on over the pole as a great circle does: down the opposite meridian,
    // and over the other pole should it fly that far.
    const double side = reached > 0 ? 1.0 : -1.0;
    const double toPole = (side * kPi / 2 - lat1) / std::cos(theta);
    const double windings = std::log(std::tan(side * kMaxLat / 2 + kQuarterPi) /
                                     std::tan(lat1 / 2 + kQuarterPi));
    const double lonAtPole = lon1 + std::tan(theta) * windings;
    const double beyond = std::fmod(std::max(0.0, travelled_ - toPole), kTwoPi);
    double lat2, lon2;
    if (beyond <= kPi) {
      polesCrossed_ = 1;
      lat2 = side * (kPi / 2 - beyond);
      lon2 = lonAtPole + kPi;
    } else {
      polesCrossed_ = 2;
      lat2 = side * (beyond - 3 * kPi / 2);
      lon2 = lonAtPole;
    }
    lon2 = AngleModTwoPi(lon2 + kPi, kTwoPi) - kPi;
    if (!std::isfinite(lat2) || !std::isfinite(lon2)) {
      lat2 = lat1;
      lon2 = lon1;
    }
    *outLat = lat2 * kUnitsPerRad;
    *outLon = lon2 * kUnitsPerRad;
    return true;
  }
  double lat2 = std::clamp(reached, -kMaxLat, kMaxLat);
  double dPhi = std::log(std::tan(lat2 / 2 + kQuarterPi) / std::tan(lat1 / 2 + kQuarterPi));
  double q = std::fabs(lat2 - lat1) < std::sqrt(1e-15) ? std::cos(lat1) : (lat2 - lat1) / dPhi;
  double lon2 = AngleModTwoPi(lon1 + travelled_ * std::sin(theta) / q + kPi, kTwoPi) - kPi;
  if (!std::isfinite(lat2) || !std::isfinite(lon2)) {
    lat2 = lat1;
    lon2 = lon1;
  }
  *outLat = lat2 * kUnitsPerRad;
  *outLon = lon2 * kUnitsPerRad;
  return true;
}

void RunSimulator(SimulatorContext& ctx, std::stop_token stop) {
  ctx.fix.BeginSource();
  ctx.progress.RestartAtFirstSector();
  SimulatorLeg leg;
  int index = 0, count = 0;
  int32_t speed = 0;
  double magVar = 0;
  while (!stop.stop_requested()) {
    int32_t startLat, startLon;
    double course;
    std::optional<SimDirectLeg> direct = ctx.directLeg ? ctx.directLeg() : std::nullopt;
    if (direct) {
      startLat = direct->startLat, startLon = direct->startLon;
      course = direct->course;
    } else {
      SimSector s;
      if (!ctx.readSector || !ctx.readSector(index, &s, &count)) break;
      startLat = s.fromLat, startLon = s.fromLon;
      course = s.trueTrack;
      speed = s.tas;
      magVar = s.magVar;
      ctx.fix.Update([&](GpsFix& f) { f.groundSpeed = s.tas; });
    }
    const double magTrack = TrueToMagnetic(course, magVar);
    ctx.fix.Update([&](GpsFix& f) {
      f.trueTrack = course;
      f.magTrack = magTrack;
    });
    double lat, lon;
    ctx.events.KeepAwake();
    if (!leg.SimulateStep(startLat, startLon, 0, 0, true, ctx.clock, stop, &lat, &lon)) break;
    ctx.fix.Update([&](GpsFix& f) {
      f.latitude = lat;
      f.longitude = lon;
    });
    bool stopped = false;
    int turnShown = 0;  // 1 while the fix shows the track turned over a pole
    while (!ctx.progress.SectorAdvanced()) {
      double track = ctx.fix.Snapshot().trueTrack;
      if (turnShown) track -= 180;  // the leg's own course
      ctx.events.KeepAwake();
      if (!leg.SimulateStep(startLat, startLon, track, speed, false, ctx.clock, stop, &lat, &lon)) {
        stopped = true;
        break;
      }
      const int turn = leg.PolesCrossed() % 2;
      ctx.fix.Update([&](GpsFix& f) {
        f.latitude = lat;
        f.longitude = lon;
        FormatFixPosition(f);
        if (turn != turnShown) {
          // Over a pole the track turns by 180 degrees.
          f.trueTrack = Normalize360(track + 180.0 * turn);
          f.magTrack = TrueToMagnetic(f.trueTrack, magVar);
        }
        f.awaitingSource = false;  // the simulator's own fix
      });
      turnShown = turn;
      ctx.events.Repaint();
    }
    if (stopped) break;
    if (index < count - 1) ++index;
    ctx.progress.AcknowledgeAdvance();
  }
  ctx.progress.RestartAtFirstSector();
}

}  // namespace glidex
