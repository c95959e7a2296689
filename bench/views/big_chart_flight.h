// The MAP view flown over one big chart, as the chart benchmark and the
// side-by-side table both fly it: a SIDE x SIDE sparse chart (big_chart.h)
// in a fresh temporary device, its calibration registered, a route across
// it, and the aircraft placed anywhere on its diagonal. The clock is the
// caller's (wall-clock or CPU time), so each program times what it reports.
#pragma once

#include <stdlib.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../big_chart.h"
#include "display/ui/map_view.h"
#include "navigation/nav_progress.h"
#include "shell/device_session.h"
#include "store/map_record.h"

namespace glidex::bench {

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in kB; -1 when absent.
inline long ProcStatusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

// The first frames after a chart switch are taken at these zooms, each at
// these places along the diagonal (0 south-west corner, 1 north-east).
inline constexpr double kSwitchZooms[] = {1.0, 0.25};
inline constexpr double kSwitchPlaces[] = {0.1, 0.5, 0.9};

// The frames of one flight at one zoom, in the caller's clock's seconds:
// those that built no tile (warm) and those that built some.
struct FlightTimes {
  std::vector<double> warm;
  std::vector<double> building;
};

class BigChartFlight {
 public:
  static constexpr const char* kPath = "\\My Documents\\Vyra\\Big.bmp";

  // Writes the chart into a new temporary device and registers it; Ready()
  // says whether all of that worked (failures are told on stderr).
  explicit BigChartFlight(int32_t side)
      : folder_(MakeFolder()), session_(folder_) {
    if (folder_.empty()) return;
    if (!LoadSettingsAndData(session_, messages_)) return;
    const std::filesystem::path vyra = folder_ / "My Documents" / "Vyra";
    std::error_code ec;
    std::filesystem::create_directories(vyra, ec);
    if (ec || !WriteSparseChart(vyra / "Big.bmp", side)) {
      std::fprintf(stderr, "could not write the %d x %d chart in %s\n", side, side, vyra.c_str());
      return;
    }
    if (WriteMapRecord(session_.store, kPath, SparseChartGeoref(side)) == 0) {
      std::fprintf(stderr, "could not register the chart's calibration\n");
      return;
    }
    // A route from corner to corner and back across the middle.
    plan_ = std::make_shared<NavPlan>();
    AddLeg(48.7, -1.8, 52.3, 1.8);
    AddLeg(52.3, 1.8, 50.5, -1.8);
    state_.view = View::kMap;
    view_ = std::make_unique<MapView>(services_);
    view_->Bitmap().SetCacheFolder(folder_ / "cache");
    ready_ = true;
  }
  ~BigChartFlight() {
    view_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  BigChartFlight(const BigChartFlight&) = delete;
  BigChartFlight& operator=(const BigChartFlight&) = delete;

  bool Ready() const { return ready_; }
  MapView& View() { return *view_; }
  ShellState& State() { return state_; }
  // Whether the view shows the big chart (and not a default one).
  bool OnChart() const { return view_->Bitmap().Loaded() && view_->Map().path == kPath; }

  // Puts the aircraft at fraction t of the diagonal, 48.7 N 1.8 W to
  // 52.3 N 1.8 E, heading north-east at 110 knots, and runs the navigation
  // step.
  void Place(double t) {
    const double lat = 48.7 + 3.6 * t, lon = -1.8 + 3.6 * t;
    fix_.Update([&](GpsFix& f) {
      f.latitude = lat * 6000;
      f.longitude = lon * 6000;
      f.groundSpeed = 110;
      f.trueTrack = 45;
    });
    nav_ = RunNavStep(plan_, directTo_.Snapshot(), true, fix_, progress_);
  }

  // One frame as the window makes it: Update, then Paint into `frame`.
  void Frame(QImage& frame) {
    view_->Update();
    QPainter p(&frame);
    view_->Paint(p);
  }

  // The first frame after a chart switch at `zoom`, the aircraft at t:
  // entering the view chooses the chart again and reloads it.
  template <typename Now>
  double FirstFrame(QImage& frame, double zoom, double t, Now now) {
    state_.mapZoom = zoom;
    Place(t);
    const double start = now();
    view_->Entered();
    Frame(frame);
    return now() - start;
  }

  // Flies corner to corner at `zoom` in `frames` frames (at least 2).
  template <typename Now>
  FlightTimes FlyAcross(QImage& frame, double zoom, int frames, Now now) {
    state_.mapZoom = zoom;
    FlightTimes times;
    for (int i = 0; i < frames; ++i) {
      Place(static_cast<double>(i) / (frames - 1));
      const int64_t built = view_->Bitmap().Tiles().TilesBuilt();
      const double start = now();
      Frame(frame);
      const double took = now() - start;
      (view_->Bitmap().Tiles().TilesBuilt() == built ? times.warm : times.building).push_back(took);
    }
    return times;
  }

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glidex-flight-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      return {};
    }
    return pattern;
  }
  void AddLeg(double lat0, double lon0, double lat1, double lon1) {
    NavPlanLeg l;
    l.fromLat = static_cast<int32_t>(lat0 * 6000), l.fromLon = static_cast<int32_t>(lon0 * 6000);
    l.toLat = static_cast<int32_t>(lat1 * 6000), l.toLon = static_cast<int32_t>(lon1 * 6000);
    plan_->push_back(l);
  }

  std::filesystem::path folder_;
  ConsoleMessages messages_;
  DeviceSession session_;
  SharedFix fix_;
  NavProgress progress_;
  DirectToState directTo_;
  ShellState state_;
  NavSnapshot nav_;
  ViewServices services_{session_, messages_, fix_, progress_, directTo_, state_, nav_, [] {}};
  std::shared_ptr<NavPlan> plan_;
  std::unique_ptr<MapView> view_;
  bool ready_ = false;
};

}  // namespace glidex::bench
