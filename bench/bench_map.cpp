// The MAP view: one frame's computation on a 4 000 x 4 000 chart (the
// aircraft placed, the chart window copied nearest-pixel into the 240 x 240
// map area, the symbol, the track pointer and the scale bar), at each zoom.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

}  // namespace
}  // namespace glidex
