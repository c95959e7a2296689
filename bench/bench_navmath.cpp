// Navigation mathematics: the rhumb-line solution runs for every plan point on
// every frame; the magnetic model only on user actions.
#include <benchmark/benchmark.h>

#include "navmath/course.h"
#include "navmath/magvar.h"

namespace {

void BM_CourseDistance(benchmark::State& state) {
  double lat2 = 309000;  // 51°30'N
  for (auto _ : state) {
    const glidex::CourseAndDistance leg = glidex::CourseDistance(300000, -6000, lat2, 12000);
    benchmark::DoNotOptimize(leg.course);
    benchmark::DoNotOptimize(leg.distance);
    lat2 += 0.5;  // a different leg every time
  }
}
BENCHMARK(BM_CourseDistance);

void BM_WindTriangle(benchmark::State& state) {
  double course = 0;
  double heading = 0;
  double groundSpeed = 0;
  for (auto _ : state) {
    glidex::WindTriangle(95, course, 250, 18, &heading, &groundSpeed);
    benchmark::DoNotOptimize(heading);
    benchmark::DoNotOptimize(groundSpeed);
    course = course < 359 ? course + 1 : 0;
  }
}
BENCHMARK(BM_WindTriangle);

void BM_MagVar(benchmark::State& state) {
  const int32_t day = glidex::JulianDay(4, 11, 30);
  double lon = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(glidex::MagVar(0.9, lon, 0, day));
    lon = lon < 3 ? lon + 0.001 : -3;
  }
}
BENCHMARK(BM_MagVar);

void BM_MagVarDegreesWest(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(glidex::MagVarDegreesWest(309000, -3000, 2004, 11, 30));
}
BENCHMARK(BM_MagVarDegreesWest);

}  // namespace
