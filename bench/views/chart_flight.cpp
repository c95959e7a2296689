// Flies the MAP view over one big chart and prints what a pilot would feel:
//   glidex_chart_flight SIDE [FRAMES]
// writes a SIDE x SIDE 8-bit chart (sparse, in a temporary folder),
// registers its calibration, enters MAP over it with a route across it, and
// flies corner to corner at every zoom. Prints the first frame after the
// chart is taken (Update and paint), the frame times once the tiles are warm
// (a frame that builds no tile) and with tiles being built, and the process's
// peak and current resident memory (VmHWM, VmRSS).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../big_chart.h"
#include "display/ui/map_view.h"
#include "navigation/nav_progress.h"
#include "shell/device_session.h"
#include "store/map_record.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Status(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return line.substr(line.find_first_not_of(" \t", std::string(key).size()));
  return "?";
}

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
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
  std::string pattern = (fs::temp_directory_path() / "glidex-flight-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  int status = 0;
  {
    ConsoleMessages messages;
    DeviceSession session(folder);
    LoadSettingsAndData(session, messages);
    const fs::path vyra = folder / "My Documents" / "Vyra";
    fs::create_directories(vyra);
    if (!bench::WriteSparseChart(vyra / "Big.bmp", side)) {
      std::fprintf(stderr, "could not write the chart\n");
      fs::remove_all(folder);
      return 1;
    }
    const MapGeoref g = bench::SparseChartGeoref(side);
    WriteMapRecord(session.store, "\\My Documents\\Vyra\\Big.bmp", g);
    SharedFix fix;
    NavProgress progress;
    DirectToState directTo;
    ShellState state;
    NavSnapshot nav;
    ViewServices services{session, messages, fix, progress, directTo, state, nav, [] {}};
    // A route from corner to corner and back across the middle.
    auto plan = std::make_shared<NavPlan>();
    auto leg = [&](double lat0, double lon0, double lat1, double lon1) {
      NavPlanLeg l;
      l.fromLat = static_cast<int32_t>(lat0 * 6000), l.fromLon = static_cast<int32_t>(lon0 * 6000);
      l.toLat = static_cast<int32_t>(lat1 * 6000), l.toLon = static_cast<int32_t>(lon1 * 6000);
      plan->push_back(l);
    };
    leg(48.7, -1.8, 52.3, 1.8);
    leg(52.3, 1.8, 50.5, -1.8);
    const double lat0 = 48.7, lon0 = -1.8, lat1 = 52.3, lon1 = 1.8;
    auto place = [&](double t) {
      fix.Update([&](GpsFix& f) {
        f.latitude = (lat0 + (lat1 - lat0) * t) * 6000;
        f.longitude = (lon0 + (lon1 - lon0) * t) * 6000;
        f.groundSpeed = 110;
        f.trueTrack = 45;
      });
      nav = RunNavStep(plan, directTo.Snapshot(), true, fix, progress);
    };
    state.view = View::kMap;
    MapView view(services);
    view.Bitmap().SetCacheFolder(folder / "cache");
    QImage frame(240, 268, QImage::Format_RGB32);
    auto paint = [&] {
      view.Update();
      QPainter p(&frame);
      view.Paint(p);
    };
    std::printf("chart %d x %d, %d frames per zoom\n", side, side, frames);
    // First frame after the chart is taken, at three places and two zooms.
    double firstWorst = 0;
    for (double zoom : {1.0, 0.25}) {
      for (double t : {0.1, 0.5, 0.9}) {
        state.mapZoom = zoom;
        place(t);
        const auto a = Clock::now();
        view.Entered();  // chooses the chart again and reloads it: a chart switch
        paint();
        const double ms = Ms(a, Clock::now());
        firstWorst = std::max(firstWorst, ms);
        std::printf("  first frame after switch, zoom %.2f at %.1f: %.2f ms\n", zoom, t, ms);
      }
    }
    if (!view.Bitmap().Loaded() || view.Map().path != "\\My Documents\\Vyra\\Big.bmp") {
      std::fprintf(stderr, "the chart did not load\n");
      status = 1;
    }
    for (double zoom : {1.0, 0.25, 0.5, 2.0, 4.0}) {
      state.mapZoom = zoom;
      std::vector<double> warm, building;
      for (int i = 0; i < frames; ++i) {
        place(static_cast<double>(i) / (frames - 1));
        const int64_t built = view.Bitmap().Tiles().TilesBuilt();
        const auto a = Clock::now();
        paint();
        const double ms = Ms(a, Clock::now());
        (view.Bitmap().Tiles().TilesBuilt() == built ? warm : building).push_back(ms);
      }
      auto stats = [](std::vector<double>& v, const char* what) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        double sum = 0;
        for (double x : v) sum += x;
        std::printf("    %-9s %4zu frames: mean %.3f ms, median %.3f, max %.3f\n", what, v.size(),
                    sum / v.size(), v[v.size() / 2], v.back());
      };
      std::printf("  zoom %.2f, corner to corner (tiles held %zu KB of %zu KB)\n", zoom,
                  view.Bitmap().Tiles().BytesHeld() / 1024, view.Bitmap().Tiles().MaxBytes() / 1024);
      stats(warm, "warm");
      stats(building, "building");
    }
    std::printf("  worst first frame %.2f ms\n", firstWorst);
    std::printf("VmHWM %s\nVmRSS %s\n", Status("VmHWM:").c_str(), Status("VmRSS:").c_str());
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return status;
}
