/*
 * Draws the MAP view and the calibration display from a MapBitmap, and picks, loads and falls back
 * between charts. Update runs after a navigation step. It picks the chart for the fix, places the
 * aircraft and builds the tiles; Paint then composes those tiles and draws the overlays. A chart
 * that fails is remembered with its file stamp, so it is skipped and reported once until the file
 * changes. Calibration goes through these states: kCalibrationLoad loads the chart and moves to
 * kCalibration; a corner command moves to kCalibrationPoint; a tap there marks a point and queues
 * one Calibrate dialog. Update, Entered and Drag do nothing while loading_ is set during a load.
 */
#include "display/ui/map_view.h"

#include <QApplication>
#include <QTimer>

#include "display/instrument_frame.h"
#include "display/screen_layout.h"
#include "maps/map_georef.h"
#include "maps/map_registry.h"
#include "navigation/nav_solution.h"
#include "display/ui/calibrate_dialog.h"
#include "display/ui/full_screen_dialog.h"
#include "display/ui/data_boxes.h"
#include "display/ui/bitmap_chooser_dialog.h"
#include "display/ui/maps_list_dialog.h"
#include "shell/commands.h"

namespace glidex {

namespace {

const QColor kCyan(0, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

// ScreenRect's right and bottom edges are exclusive, while QRect's point form is inclusive. So
// left 10 and right 20 give columns 10..19.
QRect ToQRect(const ScreenRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
QPoint ToQPoint(const ScreenPoint& p) { return QPoint(p.x, p.y); }

QFont PlainFont() {
  QFont f = QApplication::font();
  f.setPixelSize(11);
  // Text is drawn unsmoothed, like the rest of the view.
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// `text` centred in `box`, on `background` behind the whole box.
void BoxText(QPainter& p, const QRect& box, const QString& text, const QColor& colour,
             const QColor& background) {
  // The background covers the whole box, not just the text.
  p.fillRect(box, background);
  p.setPen(colour);
  p.setFont(PlainFont());
  p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

MapView::MapView(ViewServices services)
    : services_(std::move(services)), queue_(std::make_unique<QObject>()) {}
MapView::~MapView() = default;

MapFiles MapView::Files() const {
  return DeviceMapFiles(services_.session.root);
}

void MapView::Paint(QPainter& p) {
  // The painter's state is saved and restored, so the render hints set here do not outlast the
  // paint.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.fillRect(QRect(0, 0, kClientWidth, kClientHeight), Qt::white);
  switch (services_.state.view) {
    case View::kCalibrationLoad:
    case View::kCalibration:
    case View::kCalibrationPoint:
      PaintCalibration(p);
      break;
    default:
      PaintMap(p);
      break;
  }
  p.restore();
}

void MapView::Entered() {
  // Entering the view while a chart loads leaves that load alone.
  if (loading_) return;
  const GpsFix& fix = services_.nav.fix;
  SelectMapForPosition(fix.latitude / 6000.0, fix.longitude / 6000.0);
}

void MapView::SelectMapForPosition(double lat, double lon) {
  ShellState& st = services_.state;
  MapFiles files = Files();
  // The current chart's pixels per degree and any scale request go into the choice, and charts
  // that ChartUnusable rejects are passed over.
  std::optional<std::string> chosen = SelectMapPath(
      services_.session.store, services_.messages, files, map_.georef.pixelsPerDegLon,
      st.scaleRequest, lat, lon, [this, &files](std::string_view path) { return ChartUnusable(files, path); });
  if (!chosen) return;  // the map in use stays; a scale request stays pending
  st.scaleRequest = 0;
  map_.path = *chosen;
  // If the chosen chart fails, the world map is tried; an error is shown only if that fails too.
  if (LoadMapBitmap(map_.path)) return;
  map_.path = std::string(kFallbackMapPath);
  if (!LoadMapBitmap(map_.path)) services_.messages.Error("World map not found");
}

bool MapView::ChartUnusable(const MapFiles& files, std::string_view path) const {
  auto it = failedCharts_.find(path);
  if (it == failedCharts_.end()) return false;
  TileSourceStamp now;
  // Only a chart that failed before and whose file stamp is unchanged is skipped. A file that
  // cannot be stamped now counts as usable again.
  return StampOf(files.Resolve(path), &now) && now == it->second;
}

void MapView::ReportChartFailure(const MapFiles& files, const std::string& path,
                                 const std::string& reason, bool always) {
  TileSourceStamp stamp;
  // If the file cannot be stamped, a default stamp is recorded.
  StampOf(files.Resolve(path), &stamp);
  auto it = failedCharts_.find(path);
  const bool known = it != failedCharts_.end() && it->second == stamp;
  failedCharts_[path] = stamp;
  // The same failure of the same file version is reported once, unless always is set.
  if (known && !always) return;
  // A missing world map is said by "World map not found".
  if (path == kFallbackMapPath && !files.FileExists(path)) return;
  // The message names only the part after the last slash or backslash.
  const size_t cut = path.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  services_.messages.Error("Could not load map bitmap " + name + ": " + reason + ".");
}

bool MapView::LoadMapBitmap(const std::string& path, bool always) {
  // An empty path counts as success and loads nothing.
  if (path.empty()) return true;
  MapFiles files = Files();
  std::string reason;
  // loading_ covers the load, which can show a modal progress dialog while decoding.
  loading_ = true;
  const bool loaded = bitmap_.Load(files.Resolve(path), &reason);
  loading_ = false;
  if (!loaded) {
    ReportChartFailure(files, path, reason, always);
    return false;
  }
  failedCharts_.erase(path);
  placement_ = PlacementAtHome(services_.state.homeX, services_.state.homeY);
  LookupMapGeoref(MapContext{services_.session.store, files, services_.messages}, path, &map_);
  // The route is burnt in only in the MAP view; calibration shows the bare chart.
  if (services_.state.view == View::kMap)
    bitmap_.BurnRoute(ComputeRouteOnChart(*services_.nav.plan, services_.nav.direct, map_.georef));
  return true;
}

void MapView::PrepareChart(int homeX, int homeY, double zoom) {
  if (!bitmap_.Loaded()) return;
  const ChartWindow window = ComputeChartWindow(placement_.centreX, placement_.centreY, homeX, homeY,
                                                zoom, bitmap_.Width(), bitmap_.Height());
  std::string reason;
  // The window is computed as DrawChart computes it, so the tiles built here are the ones it
  // reads.
  if (bitmap_.Prepare(window, &reason)) return;
  // The file changed or went away under the chart in use.
  ReportChartFailure(Files(), map_.path, reason, false);
  bitmap_.Release();
  // Outside the MAP view, or when the world map itself failed, the chart stays released and
  // composes as white.
  if (services_.state.view != View::kMap || map_.path == kFallbackMapPath) return;
  map_.path = std::string(kFallbackMapPath);
  if (!LoadMapBitmap(map_.path)) {
    services_.messages.Error("World map not found");
    return;
  }
  const GpsFix& fix = services_.nav.fix;
  placement_ = PlaceAircraft(map_.georef, fix.latitude / 6000.0, fix.longitude / 6000.0, homeX,
                             homeY, zoom, bitmap_.Width(), bitmap_.Height());
  // The recursion ends: map_.path is now the world map, so another failure returns at the check
  // above.
  PrepareChart(homeX, homeY, zoom);
}

void MapView::DrawChart(QPainter& p, int homeX, int homeY, double zoom) {
  const ChartWindow window = ComputeChartWindow(placement_.centreX, placement_.centreY, homeX, homeY,
                                                zoom, bitmap_.Width(), bitmap_.Height());
  bitmap_.ComposeWindow(window, &area_);
  // area_ is reused between paints and drawn below the top strip.
  p.drawImage(QPoint(0, kMapAreaTop), area_);
}

void MapView::Update() {
  ShellState& st = services_.state;
  if (loading_) return;
  if (st.view == View::kCalibrationLoad) {
    // Loads the chart chosen with Load, then moves to kCalibration so that the load is not
    // repeated.
    LoadCalibrationChart();
    return;
  }
  if (st.view != View::kMap) return;
  const GpsFix& fix = services_.nav.fix;
  const double lat = fix.latitude / 6000.0, lon = fix.longitude / 6000.0;
  // A new chart is picked when a scale is asked for or when the fix is off the current chart.
  if (st.scaleRequest != 0 || !IsOnMap(map_.georef, lat, lon)) SelectMapForPosition(lat, lon);
  placement_ = PlaceAircraft(map_.georef, lat, lon, st.homeX, st.homeY, st.mapZoom,
                             bitmap_.Width(), bitmap_.Height());
  PrepareChart(st.homeX, st.homeY, st.mapZoom);
  // blink_ flips on each update, so the aircraft's fill alternates between white and black.
  blink_ = !blink_;
}

void MapView::PaintMap(QPainter& p) {
  const ShellState& st = services_.state;
  const Settings& settings = services_.session.settings;
  const NavSnapshot& nav = services_.nav;
  const GpsFix& fix = nav.fix;
  DrawChart(p, st.homeX, st.homeY, st.mapZoom);

  // Without a valid signal, only the chart and the red notice are drawn. The white patch is just
  // as large as the text.
  if (nav.invalidSignal) {
    const QString text(kInvalidGpsSignalText);
    p.setFont(PlainFont());
    const PixelRect& b = kInvalidGpsSignalBox;
    const QRect box(b.left, b.top, b.right - b.left, b.bottom - b.top);
    const QRect used = p.fontMetrics().boundingRect(box, Qt::AlignCenter, text);
    p.fillRect(used, Qt::white);
    p.setPen(kRed);
    p.drawText(box, Qt::AlignCenter, text);
    return;
  }

  DrawDataBoxes(p, BuildDataBoxTexts(nav.nav.target, fix, st.dataBoxToggle), true);
  DrawAircraft(p);
  if (settings.showLatLongInMap) {
    // BoxText with empty text fills the yellow box and sets the blue pen and the font that the
    // next drawText uses.
    BoxText(p, ToQRect(kLatLongWindow), QString(), kBlue, kYellow);
    p.drawText(ToQRect(kLatLongTextBox), Qt::AlignCenter, QString::fromStdString(fix.positionText));
  }
  if (settings.showScaleInMap) {
    const MapScaleBar bar = ComputeMapScaleBar(map_.georef, st.mapZoom);
    if (bar.shown) {
      BoxText(p, ToQRect(bar.rect), QString(), kBlue, kYellow);
      // The scale text box starts 2 pixels above the bar and is 14 pixels high.
      p.drawText(QRect(bar.rect.left, bar.rect.top - 2, bar.rect.right - bar.rect.left, 14),
                 Qt::AlignCenter, QString::fromStdString(bar.text));
    }
  }
}

void MapView::DrawAircraft(QPainter& p) {
  // Nothing is drawn until the aircraft's place on the chart is known.
  if (!placement_.aircraftKnown) return;
  p.setPen(QPen(kCyan, 1));
  p.setBrush(blink_ ? Qt::white : Qt::black);
  QPolygon symbol;
  for (const ScreenPoint& pt : AircraftSymbolPoints(placement_.aircraftX, placement_.aircraftY))
    symbol << ToQPoint(pt);
  p.drawPolygon(symbol);
  if (services_.session.settings.showTrkPointer) {
    const GpsFix& fix = services_.nav.fix;
    const TrackPointer t = ComputeTrackPointer(placement_.aircraftX, placement_.aircraftY,
                                               fix.groundSpeed, fix.trueTrack);
    if (t.shown) {
      p.drawLine(ToQPoint(t.base), ToQPoint(t.tip));
      p.drawPolygon(QPolygon({ToQPoint(t.tip), ToQPoint(t.left), ToQPoint(t.right)}));
    }
  }
  // The brush is cleared so later drawing does not fill shapes.
  p.setBrush(Qt::NoBrush);
}

void MapView::LoadCalibrationChart() {
  ShellState& st = services_.state;
  // The chart chosen with "Load": its calibration is looked up (and a
  // bitmap with a calibration file beside it registered) on the way.
  st.mapZoom = 1.0;
  // A corner entered on another chart must not complete this one's
  // calibration: its pixel belongs to a different bitmap.
  if (map_.path != flagsPath_) CancelCalibration(&flags_);
  flagsPath_ = map_.path;
  // The user chose this chart: a failure is said every time.
  LoadMapBitmap(map_.path, true);
  placement_ = PlacementAtHome(kMapHome, kMapHome);
  PrepareChart(kMapHome, kMapHome, 1.0);
  st.view = View::kCalibration;
}

// Draws the chart at the same fixed home and zoom that LoadCalibrationChart and Drag prepare.
void MapView::PaintCalibration(QPainter& p) {
  const ShellState& st = services_.state;
  DrawChart(p, kMapHome, kMapHome, 1.0);
  // The marker stays drawn until its Calibrate dialog has been answered.
  if (st.view != View::kCalibrationPoint || !markerPending_) return;
  p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // A small filled dot in a 3-pixel red pen, then the ring around it.
  p.drawEllipse(QRect(QPoint(markerX_ - 1, markerY_ - 1), QPoint(markerX_ + 1, markerY_ + 1)));
  QPolygon ring;
  for (const ScreenPoint& pt : MarkerRingPoints(markerX_, markerY_)) ring << ToQPoint(pt);
  p.drawPolyline(ring);
}

void MapView::RunCalibrateDialog() {
  ShellState& st = services_.state;
  // The flag is cleared first, so a tap after this point can queue a new dialog.
  dialogQueued_ = false;
  // "Calibrate NE" or "SW" chosen again, or another view entered, since
  // the tap: that marker asks for nothing.
  if (st.view != View::kCalibrationPoint || !markerPending_) return;
  QApplication::beep();
  std::optional<CalibrateEntry> entry;
  // A calibrateDialog_ hook, when set, takes the place of the modal dialog.
  if (calibrateDialog_) {
    entry = calibrateDialog_();
  } else {
    CalibrateDialog dialog(QApplication::activeWindow());
    // The dialog gets the marker in global coordinates so that it can stay clear of it.
    dialog.KeepMarkClear(ViewAreaToGlobal(QPoint(markerX_, markerY_)));
    if (dialog.exec() == QDialog::Accepted) entry = dialog.Entry();
  }
  markerPending_ = false;
  if (entry) {
    double lat = 0, lon = 0;
    CalibrateEntryPosition(*entry, &lat, &lon);
    int32_t x = 0, y = 0;
    // The marker's view position becomes a bitmap pixel through the chart centre at the fixed
    // home.
    TappedBitmapPixel(placement_.centreX, placement_.centreY, kMapHome, kMapHome, markerX_,
                      markerY_, &x, &y);
    AcceptCalibrationPoint(services_.session.store, services_.messages, &flags_, &map_, x, y, lat,
                           lon, bitmap_.Width(), bitmap_.Height());
  } else {
    // A rejected dialog cancels the calibration.
    CancelCalibration(&flags_);
  }
  st.view = View::kCalibration;
  // The repaint removes the marker, which is no longer pending.
  if (services_.requestRepaint) services_.requestRepaint();
}

void MapView::Tap(int x, int y) {
  const View v = services_.state.view;
  if (v != View::kCalibration && v != View::kCalibrationPoint) return;
  // The tap and the chart centre are recorded, so a drag moves relative to where it began.
  press_ = CalibrationPress{x, y, placement_.centreX, placement_.centreY};
  if (v == View::kCalibrationPoint) {
    markerX_ = x;
    markerY_ = y;
    markerPending_ = true;
    // One Calibrate dialog per marked point, opened once the repaint that
    // shows the marker has been asked for; a second tap before it opens
    // only moves the marker.
    if (!dialogQueued_) {
      dialogQueued_ = true;
      // The dialog is run from the event loop, not within the tap handler. The queue_ context
      // drops the call if the view is gone.
      QTimer::singleShot(0, queue_.get(), [this] { RunCalibrateDialog(); });
    }
    if (services_.requestRepaint) services_.requestRepaint();
  }
}

void MapView::Drag(int x, int y) {
  ShellState& st = services_.state;
  if (!bitmap_.Loaded() || loading_) return;
  if (st.view == View::kMap) {
    // At zoom 1, HoldHomeOnChart sets the home point from the chart centre and the chart's size.
    if (st.mapZoom == 1.0)
      HoldHomeOnChart(placement_.centreX, placement_.centreY, bitmap_.Width(), bitmap_.Height(),
                      &st.homeX, &st.homeY);
    PrepareChart(st.homeX, st.homeY, st.mapZoom);
    return;
  }
  if (st.view != View::kCalibration && st.view != View::kCalibrationPoint) return;
  // The drag moves the chart centre and the marker together from press_.
  CalibrationDragMove(press_, x, y, bitmap_.Width(), bitmap_.Height(), &placement_.centreX,
                      &placement_.centreY, &markerX_, &markerY_);
  PrepareChart(kMapHome, kMapHome, 1.0);
  if (services_.requestRepaint) services_.requestRepaint();
}

void MapView::RegisterDialogs(DialogTable& table) {
  table.Register(cmd::kMapsLoad, [this] { return ChooseChart(); });
  table.Register(cmd::kMapsEdit, [this] { return EditMaps(); });
  table.Register(cmd::kCalibrateNe, [this] { return StartCorner(cmd::kCalibrateNe); });
  table.Register(cmd::kCalibrateSw, [this] { return StartCorner(cmd::kCalibrateSw); });
}

// Records the chart and zoom only. LoadCalibrationChart loads map_.path when Update runs in
// kCalibrationLoad.
bool MapView::ChooseChart() {
  MapFiles files = Files();
  BitmapChooserDialog dialog(files, services_.messages, QApplication::activeWindow());
  // Cancelling, or accepting with no path, returns false and leaves the chart as it is.
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().empty()) return false;
  map_.path = dialog.ChosenPath();
  services_.state.mapZoom = 1.0;
  return true;
}

bool MapView::EditMaps() {
  MapsListDialog dialog(services_.session.store, services_.messages, QApplication::activeWindow());
  dialog.exec();
  // Returns true whatever the dialog's outcome.
  return true;
}

bool MapView::StartCorner(CommandId command) {
  ShellState& st = services_.state;
  // Corner commands act only in the calibration views.
  if (st.view != View::kCalibration && st.view != View::kCalibrationPoint) return false;
  flags_.next = command == cmd::kCalibrateNe ? CalibrationCorner::kNorthEast
                                             : CalibrationCorner::kSouthWest;
  // Dropping the pending marker makes a queued dialog do nothing.
  markerPending_ = false;
  st.view = View::kCalibrationPoint;
  if (services_.requestRepaint) services_.requestRepaint();
  return true;
}

}  // namespace glidex
