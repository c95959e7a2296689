// The navigation database at full size: rebuilding the navigation arrays
// and one keystroke of the incremental search over 100 000 waypoints.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "generated_waypoints.h"
#include "navigation/nav_arrays.h"
#include "planning/navdb_files.h"
#include "planning/waypoint_search.h"
#include "platform/sqlite.h"
#include "store/waypoint.h"

namespace glidex {
namespace {

constexpr int kWaypoints = 100000;

// A device holding navigation database "Bench": waypoints spread evenly
// over Europe (35° to 70° N, 15° W to 35° E) with five-letter names and
// idents, every tenth with a frequency and a remark. Built once.
struct NavBenchDevice {
  NavBenchDevice() {
    CreateNavDatabase(root, messages, "Bench");
    MountedNavDb nav(root, messages, "Bench", kWaypointNameProp);
    Transaction tx(nav.Vol().Sql());
    bench::MakeWaypoints(kWaypoints, "Generated waypoint for the benchmark, with a remark of some length.",
                         [&](const Waypoint& w) { WriteWaypoint(nav.Db(), messages, 0, w); });
    tx.Commit();
  }
  ~NavBenchDevice() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static std::filesystem::path MakeDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "glidex-bench-XXXXXX").string();
    return mkdtemp(tmpl.data());
  }

  std::filesystem::path dir = MakeDir();
  DeviceRoot root{dir};
  SilentMessages messages;
};

NavBenchDevice& Device() {
  static NavBenchDevice device;
  return device;
}

// Arg 0: a plan over southern England (its box widened by 1.5°, about 2 % of
// the waypoints inside); arg 1: a box holding every waypoint.
void BM_LoadNavArrays100k(benchmark::State& state) {
  NavBenchDevice& dev = Device();
  const PlanBox england{51 * 6000 + 9000, 50 * 6000 + 5000 - 9000, 1 * 6000 + 9000, -2 * 6000 - 9000};
  const PlanBox all{90 * 6000, -90 * 6000, 180 * 6000, -180 * 6000};
  const PlanBox box = state.range(0) == 0 ? england : all;
  NavArrays arrays;
  for (auto _ : state) {
    LoadNavArrays(dev.root, dev.messages, "Bench", box, &arrays);
    benchmark::DoNotOptimize(arrays.entries.data());
  }
  state.counters["kept"] = static_cast<double>(arrays.entries.size());
}
BENCHMARK(BM_LoadNavArrays100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One keystroke as the dialog makes it: mount, open, seek, up to 80 reads,
// close. Two letters match about 150 keys, so every keystroke reads the full
// 80. Arg 0: the Name box; arg 1: the ICAO/ident box.
void BM_SearchKeystroke100k(benchmark::State& state) {
  NavBenchDevice& dev = Device();
  const SearchKey key = state.range(0) == 0 ? SearchKey::kName : SearchKey::kIdent;
  WaypointSearch search(dev.root, dev.messages, "Bench");
  int i = 0;
  size_t rows = 0;
  for (auto _ : state) {
    const char typed[3] = {static_cast<char>('A' + i % 26), static_cast<char>('A' + (i / 26) % 26), 0};
    ++i;
    search.TextChanged(key, typed);
    rows += search.Rows().size();
  }
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchKeystroke100k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glidex
