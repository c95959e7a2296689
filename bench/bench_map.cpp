// The MAP view: one frame's computation on a 4 000 x 4 000 chart (the
// aircraft placed, the chart window copied nearest-pixel into the 240 x 240
// map area, the symbol, the track pointer and the scale bar), at each zoom;
// and the same frame from the tiles of 4 000, 12 000 and 20 000 pixel square
// charts read from their files, warm and as the first frame after the chart
// is taken.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "big_chart.h"
#include "maps/chart_pixels.h"
#include "maps/chart_tiles.h"

#include "display/map_frame.h"
#include "maps/map_georef.h"

namespace glidex {
namespace {

constexpr int32_t kChartSide = 4000;

// A 4 000 x 4 000 chart of southern England, 1 000 pixels per degree.
MapGeoref BigChart() {
  MapGeoref g;
  g.neX = 3900, g.neY = 100, g.swX = 100, g.swY = 3900;
  g.neLon = 2.0, g.swLon = -1.8, g.neLat = 52.5, g.swLat = 48.7;
  ComputeDerivedValues(&g, kChartSide, kChartSide);
  return g;
}

void BM_MapFrame(benchmark::State& state) {
  const double zoom = state.range(0) / 100.0;
  const MapGeoref g = BigChart();
  std::vector<uint32_t> chart(static_cast<size_t>(kChartSide) * kChartSide);
  for (size_t i = 0; i < chart.size(); ++i) chart[i] = static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint32_t> area(240 * 240);
  double lon = -1.0;
  for (auto _ : state) {
    lon += 0.0001;  // the aircraft moves a little each frame
    if (lon > 1.5) lon = -1.0;
    MapPlacement p = PlaceAircraft(g, 50.8, lon, 120, 120, zoom, kChartSide, kChartSide);
    ChartWindow w = ComputeChartWindow(p.centreX, p.centreY, 120, 120, zoom, kChartSide, kChartSide);
    StretchChartWindow(chart.data(), kChartSide, kChartSide, kChartSide, w, area.data(), 240);
    auto symbol = AircraftSymbolPoints(p.aircraftX, p.aircraftY);
    TrackPointer t = ComputeTrackPointer(p.aircraftX, p.aircraftY, 110, 73);
    MapScaleBar bar = ComputeMapScaleBar(g, zoom);
    benchmark::DoNotOptimize(area.data());
    benchmark::DoNotOptimize(symbol);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(bar);
  }
}
BENCHMARK(BM_MapFrame)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The big charts, written once per run into a temporary folder removed at
// exit.
class BigCharts {
 public:
  ~BigCharts() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  std::filesystem::path Chart(int32_t side) {
    if (folder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "glidex-bench-XXXXXX").string();
      folder_ = mkdtemp(pattern.data());
    }
    const auto file = folder_ / ("chart" + std::to_string(side) + ".bmp");
    if (!std::filesystem::exists(file) && !bench::WriteSparseChart(file, side)) return {};
    return file;
  }

 private:
  std::filesystem::path folder_;
};

BigCharts& Charts() {
  static BigCharts charts;
  return charts;
}

std::unique_ptr<ChartPixels> OpenChart(int32_t side) {
  const auto file = Charts().Chart(side);
  BmpCheck check;
  std::string reason;
  return file.empty() ? nullptr : OpenBmpRows(file, &check, &reason);
}

// One frame from the tiles while the aircraft flies corner to corner, a few
// pixels a frame as at cruise on a detailed chart: the tiles are warm but
// for the frames that move onto new ones.
void BM_ChartTilesFrameWarm(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  const double zoom = state.range(1) / 100.0;
  ChartTileCache tiles;
  tiles.Reset(OpenChart(side));
  if (!tiles.Loaded()) return state.SkipWithError("the chart could not be written");
  const MapGeoref g = bench::SparseChartGeoref(side);
  std::vector<uint32_t> area(240 * 240);
  std::string error;
  double t = 0;
  for (auto _ : state) {
    t += 0.0002;
    if (t > 1) t = 0;
    const MapPlacement p =
        PlaceAircraft(g, 48.7 + 3.6 * t, -1.8 + 3.6 * t, 120, 120, zoom, side, side);
    const ChartWindow w = ComputeChartWindow(p.centreX, p.centreY, 120, 120, zoom, side, side);
    PrepareChartWindow(&tiles, w, &error);
    StretchChartTiles(tiles, w, area.data(), 240);
    benchmark::DoNotOptimize(area.data());
  }
  state.counters["tiles_built"] = static_cast<double>(tiles.TilesBuilt());
}
BENCHMARK(BM_ChartTilesFrameWarm)
    ->ArgsProduct({{4000, 12000, 20000}, {25, 100, 400}})
    ->Unit(benchmark::kMicrosecond);

// The first frame after the chart is taken: the file opened, every tile of
// the window read, the frame copied.
void BM_ChartTilesFirstFrame(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  const double zoom = state.range(1) / 100.0;
  if (!OpenChart(side)) return state.SkipWithError("the chart could not be written");
  std::vector<uint32_t> area(240 * 240);
  std::string error;
  ChartTileCache tiles;
  for (auto _ : state) {
    tiles.Reset(OpenChart(side));
    const ChartWindow w = ComputeChartWindow(side / 2, side / 3, 120, 120, zoom, side, side);
    PrepareChartWindow(&tiles, w, &error);
    StretchChartTiles(tiles, w, area.data(), 240);
    benchmark::DoNotOptimize(area.data());
  }
}
BENCHMARK(BM_ChartTilesFirstFrame)
    ->ArgsProduct({{4000, 12000, 20000}, {25, 100}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glidex
