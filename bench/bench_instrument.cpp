// The instrument views: composing one HSI frame (airspace, waypoints, the
// navigation pass and the compass card) in the busy sky. The painting of the
// same frame is measured with the views (glidex_views_bench).
#include <benchmark/benchmark.h>

#include "busy_sky.h"

namespace glidex {
namespace {

using bench::BusySky;

void BM_ComposeInstrumentFrame(benchmark::State& state) {
  BusySky sky;
  size_t waypoints = 0, shapes = 0;
  for (auto _ : state) {
    InstrumentFrameModel m = ComposeInstrumentFrame(sky.in);
    waypoints = m.waypoints.size();
    shapes = m.airspace.size();
    benchmark::DoNotOptimize(m);
  }
  state.counters["waypoints"] = static_cast<double>(waypoints);
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_ComposeInstrumentFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glidex
