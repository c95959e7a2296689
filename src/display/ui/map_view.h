// The MAP view over calibrated charts, and the chart calibration display
// (load, drag, tap a reference point, type its position).
#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string_view>

#include "maps/current_map.h"
#include "maps/device_calibration.h"
#include "maps/map_files.h"
#include "display/map_frame.h"
#include "display/ui/map_bitmap.h"
#include "display/ui/moving_view.h"
#include "display/ui/view_services.h"

namespace glidex {

class MapView : public MovingView {
 public:
  explicit MapView(ViewServices services);
  ~MapView() override;

  // MAP view: draws the chart window, the data boxes, the aircraft with its
  // track pointer, the latitude/longitude line and the scale bar, as Update
  // placed them. Calibration states: the chart, and in the tap state the
  // marker from the tap until its Calibrate dialog is answered.
  void Paint(QPainter& p) override;
  // MAP view: keeps the chart in use while it contains the snapshot's fix
  // (else chooses another by position and scale request), places the
  // aircraft and turns its blink. Calibration load state: loads the chart
  // chosen with "Load" (looking up its calibration) and moves on to the
  // calibration state.
  void Update() override;
  // Calibration states: a press remembers the point and the chart position;
  // in the tap state it also places the marker and queues the beep and the
  // Calibrate dialog (once per marked point). Client-area pixels.
  void Tap(int x, int y) override;
  // MAP view: holds the home point on the chart at zoom 1.0. Calibration
  // states: moves the chart under the stylus within its edges.
  void Drag(int x, int y) override;
  // MAP view entered: chooses the map afresh (reloading it with the route).
  void Entered() override;
  // "Load" (the bitmap chooser), "Edit" (the calibrated maps), "Calibrate
  // NE" and "Calibrate SW".
  void RegisterDialogs(DialogTable& table) override;

  // Replaces the Calibrate dialog: returns the typed fields, or nothing for
  // Cancel. Tests use it to answer without a modal dialog.
  //   dialog: called on the interface thread from the event loop, once per
  //   marked point.
  void SetCalibrateDialog(std::function<std::optional<CalibrateEntry>()> dialog) {
    calibrateDialog_ = std::move(dialog);
  }

  const CurrentMap& Map() const { return map_; }
  CurrentMap& Map() { return map_; }
  const MapBitmap& Bitmap() const { return bitmap_; }
  MapBitmap& Bitmap() { return bitmap_; }
  const MapPlacement& Placement() const { return placement_; }
  const CalibrationFlags& Flags() const { return flags_; }

 private:
  MapFiles Files() const;
  void PaintMap(QPainter& p);
  void PaintCalibration(QPainter& p);
  void LoadCalibrationChart();
  void DrawChart(QPainter& p, int homeX, int homeY, double zoom);
  void DrawAircraft(QPainter& p);
  void SelectMapForPosition(double lat, double lon);
  // Loads the chart at `path` with its calibration (and, in the MAP view,
  // the route). False when the bitmap cannot be read: the chart is then
  // reported (once, unless `always`) with its name and the reason, and is
  // no candidate of the map selection until its file changes.
  bool LoadMapBitmap(const std::string& path, bool always = false);
  // Builds the tiles the frame at this home point and zoom shows. A chart
  // whose file can no longer be read is reported and released; in the MAP
  // view the world map takes its place.
  void PrepareChart(int homeX, int homeY, double zoom);
  // files: the device's map files as the caller listed them.
  void ReportChartFailure(const MapFiles& files, const std::string& path, const std::string& reason,
                          bool always);
  bool ChartUnusable(const MapFiles& files, std::string_view path) const;
  void RunCalibrateDialog();
  // The openers RegisterDialogs registers; each returns whether it ended
  // with OK.
  bool ChooseChart();
  bool EditMaps();
  // Calibrate NE / SW: waits for the tap on the corner (calibration states
  // only).
  bool StartCorner(CommandId command);

  ViewServices services_;
  CurrentMap map_;
  MapBitmap bitmap_;
  // Charts that failed to load, with their files' stamps then: no candidates
  // of the selection, reported once, until the file changes.
  std::map<std::string, TileSourceStamp, std::less<>> failedCharts_;
  // A chart is being opened (a compressed one decoded behind a progress
  // dialog): events that arrive meanwhile leave the view alone.
  bool loading_ = false;
  MapPlacement placement_;
  QImage area_;
  bool blink_ = false;
  // Calibration states.
  CalibrationFlags flags_;
  std::string flagsPath_;  // the chart the corners entered so far belong to
  CalibrationPress press_;
  int markerX_ = 0;
  int markerY_ = 0;
  // A marker placed by a tap whose Calibrate dialog is still to be answered.
  bool markerPending_ = false;
  bool dialogQueued_ = false;  // its dialog waits in the event queue
  std::function<std::optional<CalibrateEntry>()> calibrateDialog_;
  // Owns the queued Calibrate dialog call, so that it dies with the view.
  std::unique_ptr<QObject> queue_;
};

}  // namespace glidex
