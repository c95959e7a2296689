// The moving views as the window paints them, Qt's painting included, on the
// offscreen platform at scale 1:
//   - one HSI frame composed and painted in the busy sky (2 000 airspace
//     records, 500 waypoints on the frame);
//   - one MAP frame over a 4 000 x 4 000 chart at each zoom.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "navigation/nav_progress.h"
#include "../busy_sky.h"
#include "display/ui/instrument_renderer.h"
#include "display/ui/map_view.h"
#include "shell/device_session.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

void BM_InstrumentFrameComposedAndPainted(benchmark::State& state) {
  bench::BusySky sky;
  InstrumentRenderer renderer;
  for (auto _ : state) {
    QImage frame = renderer.Render(ComposeInstrumentFrame(sky.in));
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_InstrumentFrameComposedAndPainted)->Unit(benchmark::kMillisecond);

// A device whose world chart is a 4 000 x 4 000 bitmap, with the MAP view on
// it and the aircraft over the Atlantic.
class BigChartDevice {
 public:
  BigChartDevice()
      : folder_(MakeFolder()),
        session_(folder_),
        services_{session_, messages_, fix_, progress_, directTo_, state_, nav_, [] {}} {
    LoadSettingsAndData(session_, messages_);
    const fs::path vyra = folder_ / "My Documents" / "Vyra";
    fs::create_directories(vyra);
    QImage chart(4000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < chart.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(chart.scanLine(y));
      for (int x = 0; x < chart.width(); ++x) row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    chart.save(QString::fromStdString((vyra / "World1.bmp").string()), "BMP");
    fix_.Update([](GpsFix& f) {
      f.latitude = 40 * 6000;
      f.longitude = -30 * 6000;
      f.groundSpeed = 110;
      f.trueTrack = 73;
      f.magTrack = 80;
    });
    state_.view = View::kMap;
    nav_ = RunNavStep(nullptr, {}, true, fix_, progress_);
    view_ = std::make_unique<MapView>(services_);
    view_->Entered();
  }
  ~BigChartDevice() {
    view_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  MapView& View() { return *view_; }
  ShellState& State() { return state_; }
  bool Loaded() const { return view_->Bitmap().Loaded(); }

 private:
  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "glidex-bench-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }
  fs::path folder_;
  SilentMessages messages_;
  DeviceSession session_;
  SharedFix fix_;
  NavProgress progress_;
  DirectToState directTo_;
  ShellState state_;
  NavSnapshot nav_;
  ViewServices services_;
  std::unique_ptr<MapView> view_;
};

void BM_MapFramePainted(benchmark::State& state) {
  static BigChartDevice device;
  if (!device.Loaded()) {
    state.SkipWithError("the chart did not load");
    return;
  }
  device.State().mapZoom = state.range(0) / 100.0;
  QImage area(240, 268, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&area);
    device.View().Paint(p);
    p.end();
    benchmark::DoNotOptimize(area.constBits());
  }
}
BENCHMARK(BM_MapFramePainted)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glidex

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
