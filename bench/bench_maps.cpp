// Maps and airspace: loading a full airspace file, placing it in a frame,
// reading a calibration file and looking a map up, over a device in a
// temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "airspace/airspace.h"
#include "airspace/airspace_geometry.h"
#include "maps/calibration_file.h"
#include "maps/map_registry.h"
#include "store/db_access.h"
#include "store/default_data.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

const std::string S = "\xB8";
const PlanBox kBox{316000, 296000, 7000, -15000};

struct MapsDevice {
  MapsDevice() {
    std::string tmpl = (fs::temp_directory_path() / "glidex-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    MountObjectStore(DeviceRoot(dir), messages, &store);
    EnsureDefaultData(store, messages, "G-CESS", &active);
    fs::create_directories(dir / "My Documents" / "Vyra");
    fs::create_directories(dir / "Storage Card");
    std::ofstream(dir / "Storage Card" / ".storagecard");
    std::ofstream(dir / "Storage Card" / "chart.bmp") << "BM";
    std::ofstream(dir / "Storage Card" / "chart.ndx", std::ios::binary)
        << "chart.bmp" << S << "800.000000" << S << "900.000000" << S << "100.000000" << S
        << "40.000000" << S << "700.000000" << S << "-0.500000" << S << "-1.500000" << S
        << "51.500000" << S << "51.000000" << S << "50.950758" << S << "51.503788" << S
        << "-1.581250" << S << "-0.418750\n";
  }
  ~MapsDevice() {
    store.Unmount();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // An airspace file of `records` lines inside the box, outlines of six
  // points with a circle, as a real file of that size would be.
  void WriteAirspace(int records) {
    std::ofstream out(dir / "My Documents" / "Vyra" / "EuroAip.txt", std::ios::binary);
    for (int i = 0; i < records; ++i) {
      const int lat = 300000 + (i * 37) % 12000, lon = -12000 + (i * 53) % 18000;
      const char* type = i % 7 == 0 ? "GAT" : i % 7 == 6 ? "CIRCLE" : "GLINETO";
      out << type << S << lat << S << lon << S << (i % 7 == 6 ? "2.5" : "0") << S << "0" << S << "0"
          << S << "0\n";
    }
  }

  fs::path dir;
  SilentMessages messages;
  Volume store;
  ActiveAircraft active;
};

void BM_LoadAirspaceFull(benchmark::State& state) {
  MapsDevice device;
  device.WriteAirspace(static_cast<int>(kMaxAirspaceRecords));
  std::vector<AirspaceRecord> records;
  for (auto _ : state) {
    LoadAirspace(DeviceRoot(device.dir), device.messages, kBox, &records);
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(BM_LoadAirspaceFull)->Unit(benchmark::kMillisecond);

// One frame's airspace layer over the full array, aircraft in the middle.
void BM_PlaceAirspaceFull(benchmark::State& state) {
  MapsDevice device;
  device.WriteAirspace(static_cast<int>(kMaxAirspaceRecords));
  std::vector<AirspaceRecord> records;
  LoadAirspace(DeviceRoot(device.dir), device.messages, kBox, &records);
  for (auto _ : state) {
    auto shapes = PlaceAirspace(records, 306000, -3000, PolarFrame{120, 140, 7, 45});
    benchmark::DoNotOptimize(shapes.data());
  }
}
BENCHMARK(BM_PlaceAirspaceFull)->Unit(benchmark::kMillisecond);

void BM_ReadCalibrationFile(benchmark::State& state) {
  MapsDevice device;
  const fs::path file = device.dir / "Storage Card" / "chart.ndx";
  MapGeoref georef;
  for (auto _ : state) {
    ReadCalibrationFile(device.messages, file, &georef);
    benchmark::DoNotOptimize(georef.eastLimit);
  }
}
BENCHMARK(BM_ReadCalibrationFile)->Unit(benchmark::kMicrosecond);

// A registered map: the seek in "Maps" and the record read.
void BM_LookupRegisteredMap(benchmark::State& state) {
  MapsDevice device;
  MapFiles files(DeviceRoot(device.dir), ListStorageCards({device.dir, {}}));
  CurrentMap map;
  for (auto _ : state) {
    LookupMapGeoref({device.store, files, device.messages}, "\\My Documents\\Vyra\\Miami.bmp",
                    &map);
    benchmark::DoNotOptimize(map.georef.eastLimit);
  }
}
BENCHMARK(BM_LookupRegisteredMap)->Unit(benchmark::kMicrosecond);

// A card map registered from its calibration file each time: lookup, file
// read and record write (the record is removed again outside the timing).
void BM_LookupAutoCalibrated(benchmark::State& state) {
  MapsDevice device;
  MapFiles files(DeviceRoot(device.dir), ListStorageCards({device.dir, {}}));
  CurrentMap map;
  for (auto _ : state) {
    LookupMapGeoref({device.store, files, device.messages}, "\\Storage Card\\chart.bmp", &map);
    state.PauseTiming();
    Database maps = Database::Open(device.store, kMapsName, kMapPathProp);
    maps.Delete(
        maps.SeekValue(SeekFrom::kFirstEqualKey, std::string("\\Storage Card\\chart.bmp")));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LookupAutoCalibrated)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glidex
