// Flies the MAP view over one big chart and prints what a pilot would feel:
//   glidex_chart_flight SIDE [FRAMES]
// writes a SIDE x SIDE 8-bit chart (sparse, in a temporary folder),
// registers its calibration, enters MAP over it with a route across it, and
// flies corner to corner at every zoom. Prints the first frame after the
// chart is taken (Update and paint), the frame times once the tiles are warm
// (a frame that builds no tile) and with tiles being built, and the process's
// peak and current resident memory (VmHWM, VmRSS). Wall-clock times.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "big_chart_flight.h"

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Stats(std::vector<double>& v, const char* what) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  std::printf("    %-9s %4zu frames: mean %.3f ms, median %.3f, max %.3f\n", what, v.size(),
              sum / v.size(), v[v.size() / 2], v.back());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace glidex;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  const int32_t side = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 400;
  if (side < 1000 || frames < 2) {
    std::fprintf(stderr, "usage: glidex_chart_flight SIDE(>=1000) [FRAMES]\n");
    return 2;
  }
  bench::BigChartFlight flight(side);
  if (!flight.Ready()) return 1;
  int status = 0;
  QImage frame(240, 268, QImage::Format_RGB32);
  std::printf("chart %d x %d, %d frames per zoom\n", side, side, frames);
  // First frame after the chart is taken, at three places and two zooms.
  double firstWorst = 0;
  for (double zoom : bench::kSwitchZooms) {
    for (double t : bench::kSwitchPlaces) {
      const double ms = flight.FirstFrame(frame, zoom, t, NowMs);
      firstWorst = std::max(firstWorst, ms);
      std::printf("  first frame after switch, zoom %.2f at %.1f: %.2f ms\n", zoom, t, ms);
    }
  }
  if (!flight.OnChart()) {
    std::fprintf(stderr, "the chart did not load\n");
    status = 1;
  }
  for (double zoom : {1.0, 0.25, 0.5, 2.0, 4.0}) {
    bench::FlightTimes t = flight.FlyAcross(frame, zoom, frames, NowMs);
    const ChartTileCache& tiles = flight.View().Bitmap().Tiles();
    std::printf("  zoom %.2f, corner to corner (tiles held %zu KB of %zu KB)\n", zoom,
                tiles.BytesHeld() / 1024, tiles.MaxBytes() / 1024);
    Stats(t.warm, "warm");
    Stats(t.building, "building");
  }
  std::printf("  worst first frame %.2f ms\n", firstWorst);
  std::printf("VmHWM %ld kB\nVmRSS %ld kB\n", bench::ProcStatusKb("VmHWM:"),
              bench::ProcStatusKb("VmRSS:"));
  return status;
}
