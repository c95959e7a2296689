// The moving views' frames as the window paints them, Qt's painting included,
// on the offscreen platform, against the frame budget (no peer):
//   glidex_compare_views instruments
//       HSI and VYRA in a crowded sky (2 000 airspace records, 500 waypoints
//       on the frame) at 1, 2 and 3 device pixels per logical pixel;
//   glidex_compare_views map LABEL DEVICE_DIR LAT LON
//       the MAP view of a prepared device at every zoom, the aircraft at
//       LAT, LON (degrees). scripts/compare runs it once per chart set; a
//       further set of charts is one more line there;
//   glidex_compare_views bigmap SIDE [FRAMES]
//       the MAP view over one SIDE x SIDE 8-bit chart in a temporary device,
//       flown corner to corner in FRAMES frames (400) at every zoom and
//       scale: the slowest and median frame that built no tile against the
//       frame budget, the worst first frame after a chart switch (three
//       places at two zooms) against 150 ms, and the process's peak resident
//       memory (VmHWM) against 150 MB. scripts/compare runs it once per size,
//       each in its own process, so the peak is that chart's alone.
// Each case paints 40 frames after two unmeasured ones, the aircraft turning
// a little between frames; the slowest frame (CPU time) is compared with the
// budget: 5 ms at scale 1, 8 ms at scale 3 (and at 2, between them, 8 ms).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../bench/busy_sky.h"
#include "../bench/views/big_chart_flight.h"
#include "compare.h"
#include "display/ui/instrument_renderer.h"
#include "display/ui/map_view.h"
#include "navigation/nav_progress.h"
#include "shell/device_session.h"

namespace glidex::compare {
namespace {

constexpr int kFrames = 40;

struct FrameTimes {
  double median = 0;
  double slowest = 0;
};

template <typename PaintOne>
FrameTimes TimeFrames(PaintOne&& paintOne) {
  paintOne(0);
  paintOne(1);
  std::vector<double> times;
  for (int i = 0; i < kFrames; ++i) {
    const double start = CpuSeconds();
    paintOne(i + 2);
    times.push_back(CpuSeconds() - start);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

double Budget(int scale) { return scale == 1 ? 5e-3 : 8e-3; }

void FrameRow(const std::string& what, int scale, const FrameTimes& t, const std::string& note = "") {
  const double budget = Budget(scale);
  Row(what + ", scale " + std::to_string(scale), Format("median %.2f ms", t.median * 1e3),
      Format("slowest %.2f ms", t.slowest * 1e3), t.slowest / budget,
      Format("every frame < %.0f ms (slowest / budget)", budget * 1e3), t.slowest < budget, note);
}

int Instruments() {
  for (const bool vyra : {false, true}) {
    for (int scale = 1; scale <= 3; ++scale) {
      bench::BusySky sky;
      // The two views' roses: HSI centred, VYRA larger and low on the screen.
      sky.in.rose = vyra ? RoseGeometry{120, 215, 193} : RoseGeometry{120, 140, 100};
      InstrumentRenderer renderer;
      sky.in.measureLabel = renderer.Measure();
      const FrameTimes t = TimeFrames([&](int frame) {
        sky.in.fix.trueTrack = 37 + 3 * frame;
        sky.in.fix.magTrack = 39 + 3 * frame;
        QImage image = renderer.Render(ComposeInstrumentFrame(sky.in), scale);
        if (image.isNull()) std::fputs("no frame\n", stderr);
      });
      FrameRow(std::string("Frame: ") + (vyra ? "VYRA" : "HSI") + ", 2 000 airspace records, 500 waypoints", scale, t);
    }
  }
  return 0;
}

int Map(const std::string& label, const std::string& folder, double latDeg, double lonDeg) {
  SilentMessages messages;
  DeviceSession session(folder);
  if (!LoadSettingsAndData(session, messages)) {
    std::fprintf(stderr, "glidex_compare_views: cannot load the device in %s\n", folder.c_str());
    return 1;
  }
  SharedFix fix;
  NavProgress progress;
  DirectToState directTo;
  ShellState state;
  NavSnapshot nav;
  ViewServices services{session, messages, fix, progress, directTo, state, nav, [] {}};
  fix.Update([&](GpsFix& f) {
    f.latitude = latDeg * 6000;
    f.longitude = lonDeg * 6000;
    f.groundSpeed = 110;
    f.trueTrack = 334;
    f.magTrack = 336;
    FormatFixPosition(f);
  });
  state.view = View::kMap;
  nav = RunNavStep(nullptr, {}, true, fix, progress);
  auto view = std::make_unique<MapView>(services);
  view->Entered();
  view->Update();
  if (!view->Bitmap().Loaded()) {
    std::fprintf(stderr, "glidex_compare_views: no chart loaded for %s\n", label.c_str());
    return 1;
  }
  for (double zoom = 0.25; zoom <= 4; zoom *= 2) {
    for (int scale : {1, 3}) {
      state.mapZoom = zoom;
      QImage area(240 * scale, 268 * scale, QImage::Format_RGB32);
      area.setDevicePixelRatio(scale);
      const FrameTimes t = TimeFrames([&](int) {
        QPainter p(&area);
        view->Paint(p);
      });
      FrameRow("Frame: MAP, " + label + Format(", zoom %g", zoom), scale, t);
    }
  }
  return 0;
}

// 20000 as "20 000".
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(' ');
    out.push_back(digits[i]);
  }
  return out;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr double kFirstFrameBudget = 0.150;      // seconds
constexpr double kPeakMemoryBudget = 150 * 1e6;  // bytes

int BigMap(int32_t side, int frames) {
  bench::BigChartFlight flight(side);
  if (!flight.Ready()) return 1;
  const std::string chart = Grouped(side) + "² 8-bit chart";
  QImage small(240, 268, QImage::Format_RGB32);
  // The first frame after a chart switch, at three places and two zooms.
  double worst = 0, worstWall = 0;
  int taken = 0;
  for (double zoom : bench::kSwitchZooms) {
    for (double t : bench::kSwitchPlaces) {
      const double wallStart = WallSeconds();
      worst = std::max(worst, flight.FirstFrame(small, zoom, t, CpuSeconds));
      worstWall = std::max(worstWall, WallSeconds() - wallStart);
      ++taken;
    }
  }
  if (!flight.OnChart()) {
    std::fprintf(stderr, "glidex_compare_views: the %d x %d chart did not load\n", side, side);
    return 1;
  }
  Row("MAP: first frame after a chart switch, " + chart +
          Format(", worst of %.0f", taken) +
          Format(" (%.0f places", static_cast<double>(std::size(bench::kSwitchPlaces))) +
          Format(", %.0f zooms)", static_cast<double>(std::size(bench::kSwitchZooms))),
      Format("%.1f ms", worst * 1e3), "—", worst / kFirstFrameBudget,
      Format("< %.0f ms (ratio to the budget)", kFirstFrameBudget * 1e3), worst < kFirstFrameBudget,
      "chooses and opens the chart, builds its first tiles, paints; wall-clock " +
          Format("%.1f ms", worstWall * 1e3));
  // Corner to corner at every zoom and scale; a frame is warm when it built
  // no tile.
  for (double zoom = 0.25; zoom <= 4; zoom *= 2) {
    for (int scale : {1, 3}) {
      QImage area(240 * scale, 268 * scale, QImage::Format_RGB32);
      area.setDevicePixelRatio(scale);
      bench::FlightTimes times = flight.FlyAcross(area, zoom, frames, CpuSeconds);
      const std::string what = "Frame: MAP, " + chart + Format(", zoom %g, warm", zoom);
      std::sort(times.building.begin(), times.building.end());
      const std::string building =
          times.building.empty()
              ? std::string("no frame built tiles")
              : Format("%.0f frames built tiles", static_cast<double>(times.building.size())) +
                    Format(", slowest of them %.1f ms", times.building.back() * 1e3);
      if (times.warm.empty()) {
        Row(what + ", scale " + std::to_string(scale), "—", "no warm frame", 0,
            Format("every frame < %.0f ms (slowest / budget)", Budget(scale) * 1e3), false, building);
        continue;
      }
      std::sort(times.warm.begin(), times.warm.end());
      FrameRow(what, scale, {times.warm[times.warm.size() / 2], times.warm.back()},
               Format("%.0f warm frames; ", static_cast<double>(times.warm.size())) + building);
    }
  }
  const long peakKb = bench::ProcStatusKb("VmHWM:");
  const double peak = static_cast<double>(peakKb) * 1024;
  Row("Memory: whole-program peak resident (VmHWM), " + chart + ", after all of the above",
      peakKb < 0 ? std::string("?") : Format("%.1f MB", peak / 1e6), "—", peak / kPeakMemoryBudget,
      Format("< %.0f MB (ratio to the budget)", kPeakMemoryBudget / 1e6),
      peakKb >= 0 && peak < kPeakMemoryBudget,
      "resident at the end " +
          Format("%.1f MB", static_cast<double>(bench::ProcStatusKb("VmRSS:")) * 1024 / 1e6));
  return 0;
}

}  // namespace
}  // namespace glidex::compare

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "instruments") == 0) return glidex::compare::Instruments();
  if (argc == 6 && std::strcmp(argv[1], "map") == 0)
    return glidex::compare::Map(argv[2], argv[3], std::atof(argv[4]), std::atof(argv[5]));
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "bigmap") == 0) {
    const int side = std::atoi(argv[2]);
    const int frames = argc == 4 ? std::atoi(argv[3]) : 400;
    if (side >= 1000 && side <= 65535 && frames >= 2)
      return glidex::compare::BigMap(side, frames);
  }
  std::fprintf(stderr,
               "usage: glidex_compare_views instruments\n"
               "       glidex_compare_views map LABEL DEVICE_DIR LAT LON\n"
               "       glidex_compare_views bigmap SIDE(1000..65535) [FRAMES(>=2)]\n");
  return 2;
}
