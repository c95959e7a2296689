// The plan passes and the wind table lookup over a device in a temporary
// folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "planning/plan_passes.h"
#include "store/db_access.h"
#include "store/default_data.h"
#include "store/plan_sector.h"
#include "store/wind_table.h"

namespace glidex {
namespace {

// Builds a device in a fresh temporary folder: it mounts the object store and ensures default data
// for aircraft "G-CESS". The destructor unmounts the store before it deletes the folder.
struct BenchDevice {
  BenchDevice() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "glidex-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    MountObjectStore(DeviceRoot(dir), messages, &store);
    EnsureDefaultData(store, messages, "G-CESS", &active);
  }
  ~BenchDevice() {
    store.Unmount();
    std::error_code ec;
    // This overload of remove_all reports failure through the error_code and does not throw from
    // the destructor.
    std::filesystem::remove_all(dir, ec);
  }
  // A plan of `n` sectors zig-zagging over southern England.
  void MakePlan(int n) {
    CreateStoreDatabase(store, "Long", kPlanDbType, kSectorNumberProp);
    Database plan = Database::Open(store, "Long", kSectorNumberProp);
    // One transaction covers every sector write, so all n sectors are committed together after the
    // loop.
    Transaction tx(store.Sql());
    for (int i = 0; i < n; ++i) {
      PlanSector s;
      s.sectorNumber = static_cast<int16_t>(i + 1);
      s.fromIdent = "P" + std::to_string(i), s.toIdent = "P" + std::to_string(i + 1);
      // Points cycle through 7 latitudes and 11 longitudes 600 units apart, so the legs zig-zag;
      // for example, i = 7 gives a leg from (306000, -1800) to (306600, -1200).
      s.fromLat = 306000 + (i % 7) * 600, s.fromLon = -6000 + (i % 11) * 600;
      s.toLat = 306000 + ((i + 1) % 7) * 600, s.toLon = -6000 + ((i + 1) % 11) * 600;
      // The altitude text cycles from 1000 to 9000 in steps of 1000.
      s.tas = 114, s.phase = kCruise, s.altitudeText = std::to_string(1000 + (i % 9) * 1000);
      s.windText = "270/15";
      WritePlanSector(plan, messages, 0, s);
    }
    tx.Commit();
  }

  std::filesystem::path dir;
  SilentMessages messages;
  Volume store;
  ActiveAircraft active;
};

void BM_WindAtDefaultTable(benchmark::State& state) {
  BenchDevice dev;
  int32_t alt = 0;
  for (auto _ : state) {
    WindAtAltitude w;
    WindAt(dev.store, dev.messages, alt, &w);
    benchmark::DoNotOptimize(w);
    // The altitude steps by 777 modulo 12000 (for example 11655 then 432), so each lookup asks for
    // a different altitude.
    alt = (alt + 777) % 12000;
  }
}
BENCHMARK(BM_WindAtDefaultTable);

void BM_RecomputePlan1000(benchmark::State& state) {
  BenchDevice dev;
  dev.MakePlan(1000);
  // The context names the "Long" database that MakePlan built and the aircraft used for the
  // default data.
  PlanContext ctx{dev.store, dev.messages, "Long", "G-CESS", dev.active};
  for (auto _ : state) benchmark::DoNotOptimize(RecomputePlan(ctx, true));
  // Items are iterations times the 1000 sectors, so the reported rate is in sectors per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RecomputePlan1000)->Unit(benchmark::kMillisecond);

void BM_RecomputePlanWinds1000(benchmark::State& state) {
  BenchDevice dev;
  dev.MakePlan(1000);
  PlanContext ctx{dev.store, dev.messages, "Long", "G-CESS", dev.active};
  for (auto _ : state) benchmark::DoNotOptimize(RecomputePlanWinds(ctx, false));
}
BENCHMARK(BM_RecomputePlanWinds1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glidex
