// The MAP view and the calibration display rendered on the offscreen
// platform: pixel probes on a frame (white beyond the chart, the aircraft
// symbol and its blink, the route burnt into the chart), the fallback map,
// and the calibration of a bitmap by two taps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "navigation/nav_progress.h"
#include "maps/map_registry.h"
#include "display/ui/map_view.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kChartColour = 0xFFC0E0F0;  // pale blue
constexpr QRgb kMagenta = 0xFFFF00FF;

// A device with the default data, a plain World1.bmp of the size its default
// calibration was made for, and the MAP view on it.
class MapViewRenderTest : public ::testing::Test {
 protected:
  MapViewRenderTest()
      : session(tmp.Path()),
        services{session, messages, fix, progress, directTo, state, nav, [this] { ++repaints; }} {
    LoadSettingsAndData(session, messages);
    session.settings.showTrkPointer = false;
    fs::create_directories(Folder());
    WriteChart("World1.bmp", 862, 432);
    messages.Clear();
  }
  fs::path Folder() { return tmp.Path() / "My Documents" / "Vyra"; }
  void WriteChart(const char* name, int w, int h) {
    QImage chart(w, h, QImage::Format_RGB32);
    chart.fill(kChartColour);
    ASSERT_TRUE(chart.save(QString::fromStdString((Folder() / name).string()), "BMP"));
  }
  void SetFix(double latDeg, double lonDeg) {
    fix.Update([&](GpsFix& f) {
      f.latitude = latDeg * 6000;
      f.longitude = lonDeg * 6000;
      f.groundSpeed = 0;
    });
    // The fix arrives: the window's navigation step copies it for the view.
    nav = RunNavStep(nullptr, directTo.Snapshot(), true, fix, progress);
  }
  // A repaint as the window makes it: the view made ready, then painted.
  QImage Frame(MapView& view) {
    view.Update();
    QImage img(240, 268, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    view.Paint(p);
    return img;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  DeviceSession session;
  SharedFix fix;
  NavProgress progress;
  DirectToState directTo;
  ShellState state;
  NavSnapshot nav;
  int repaints = 0;
  ViewServices services;
};

TEST_F(MapViewRenderTest, ChartAircraftBlinkAndWhiteBeyondTheChart) {
  // Bitmap pixel (48, 216): 48 pixels from the chart's left edge.
  SetFix(0, -160);
  state.view = View::kMap;
  MapView view(services);
  view.Entered();
  ASSERT_TRUE(view.Bitmap().Loaded());
  EXPECT_EQ(view.Map().path, "\\My Documents\\Vyra\\World1.bmp");

  // Zoom 1.0: held on the chart, the aircraft 48 pixels from the left edge.
  QImage first = Frame(view);
  EXPECT_EQ(view.Placement().aircraftX, 48);
  EXPECT_EQ(first.pixel(2, 150), kChartColour);
  EXPECT_EQ(first.pixel(47, 126), qRgb(0, 255, 255));   // the symbol's cyan outline
  EXPECT_EQ(first.pixel(49, 134), qRgb(255, 255, 255));  // filled white first
  QImage second = Frame(view);
  EXPECT_EQ(second.pixel(49, 134), qRgb(0, 0, 0));        // then black

  // Zoom 2.0: nothing held; the 12 bitmap pixels left of the chart are white.
  state.mapZoom = 2.0;
  QImage zoomed = Frame(view);
  EXPECT_EQ(zoomed.pixel(5, 150), qRgb(255, 255, 255));
  EXPECT_EQ(zoomed.pixel(23, 150), qRgb(255, 255, 255));
  EXPECT_EQ(zoomed.pixel(24, 150), kChartColour);
  EXPECT_EQ(zoomed.pixel(121, 134), qRgb(255, 255, 255));  // the symbol at the home point
  EXPECT_TRUE(messages.shown.empty()) << messages.Texts().front();
}

TEST_F(MapViewRenderTest, RouteIsBurntIntoTheLoadedChart) {
  // A direct-to along latitude 0 from 150 W to 100 W: bitmap row 216, columns 72 to 192.
  DirectToLeg leg;
  leg.active = true;
  leg.directFromLat = 0, leg.directFromLon = -150 * 6000;
  leg.directToLat = 0, leg.directToLon = -100 * 6000;
  directTo.Set(leg);
  SetFix(0, -160);
  state.view = View::kMap;
  MapView view(services);
  view.Entered();
  // Drawn onto the chart's tiles as they are built.
  const QImage around = view.Bitmap().Region(QRect(150, 215, 1, 11));
  EXPECT_EQ(around.pixel(0, 0), kMagenta);
  EXPECT_EQ(around.pixel(0, 2), kMagenta);
  EXPECT_EQ(around.pixel(0, 10), kChartColour);
  // On screen it moves with the chart: centre row 216 shows at window row 134.
  QImage frame = Frame(view);
  EXPECT_EQ(frame.pixel(150, 133), kMagenta);
  EXPECT_EQ(frame.pixel(150, 135), kMagenta);
  // At zoom 2 the chart window starts at bitmap row 156: row 215 is window row
  // 14 + 2 * 59.
  state.mapZoom = 2.0;
  QImage zoomed = Frame(view);
  EXPECT_EQ(zoomed.pixel(200, 14 + 2 * 59), kMagenta);  // column -12 + 100
  // The calibration display loads the chart afresh: no route on it.
  state.view = View::kCalibrationLoad;
  Frame(view);
  EXPECT_EQ(view.Bitmap().Region(QRect(150, 215, 1, 1)).pixel(0, 0), kChartColour);
}

TEST_F(MapViewRenderTest, WorldMapNotFoundWhenNeitherChartLoads) {
  fs::remove(Folder() / "World1.bmp");
  std::ofstream(Folder() / "Europe.bmp") << "not a picture";
  SetFix(50, 10);
  state.view = View::kMap;
  MapView view(services);
  view.Entered();
  EXPECT_FALSE(view.Bitmap().Loaded());
  // The chart chosen is named with the reason, then the missing world map.
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"Could not load map bitmap Europe.bmp: the file is not a picture.",
                                      "World map not found"}));
  QImage frame = Frame(view);  // all white, no crash
  EXPECT_EQ(frame.pixel(120, 100), qRgb(255, 255, 255));
}

TEST_F(MapViewRenderTest, APlanWhoseDatabaseHasGoneIsReportedOncePerEntry) {
  session.settings.cuPlanName = "Vanished";
  SetFix(0, -160);
  state.view = View::kMap;
  MapView view(services);
  // The window reads the plan once at the view's entry; paints read no store.
  nav.plan = std::make_shared<const NavPlan>(ReadNavPlan(session.store, messages, "Vanished"));
  view.Entered();
  for (int i = 0; i < 3; ++i) Frame(view);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open database"});
  EXPECT_EQ(Frame(view).pixel(2, 150), kChartColour);  // the chart is still shown
}

TEST_F(MapViewRenderTest, CalibratingABitmapByTwoTaps) {
  WriteChart("Solent.bmp", 900, 700);
  state.view = View::kCalibrationLoad;
  MapView view(services);
  view.Map().path = "\\My Documents\\Vyra\\Solent.bmp";
  std::vector<CalibrateEntry> answers;
  view.SetCalibrateDialog([&]() -> std::optional<CalibrateEntry> {
    if (answers.empty()) return std::nullopt;
    CalibrateEntry e = answers.front();
    answers.erase(answers.begin());
    return e;
  });

  Frame(view);  // loads the chart: it has no calibration yet
  EXPECT_EQ(state.view, View::kCalibration);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Map not calibrated"});
  messages.Clear();

  // North-east corner: tap at window (60, 74) = bitmap pixel (60, 60).
  DialogTable dialogs;
  view.RegisterDialogs(dialogs);
  EXPECT_TRUE(dialogs.Run(cmd::kCalibrateNe));
  EXPECT_EQ(state.view, View::kCalibrationPoint);
  Frame(view);  // no tap yet: no marker, no dialog
  view.Tap(60, 74);
  CalibrateEntry ne;
  ne.latDegrees = "50", ne.latMinutes = "48", ne.lonHemisphere = "W", ne.lonDegrees = "1";
  answers.push_back(ne);
  QImage marked = Frame(view);
  EXPECT_EQ(marked.pixel(60, 74), qRgb(255, 0, 0));  // the marker's centre
  QCoreApplication::processEvents();               // the dialog runs after the paint
  EXPECT_EQ(state.view, View::kCalibration);
  EXPECT_TRUE(view.Flags().northEastDone);

  // Drag the chart by (-100, -50), then the south-west corner at window
  // (200, 214): bitmap pixel (220 - 120 + 200, 170 - 120 + 214 - 14).
  view.Tap(200, 200);
  view.Drag(100, 150);
  EXPECT_EQ(view.Placement().centreX, 220);
  EXPECT_EQ(view.Placement().centreY, 170);
  EXPECT_TRUE(dialogs.Run(cmd::kCalibrateSw));
  view.Tap(200, 214);
  CalibrateEntry sw;
  sw.latDegrees = "50", sw.latMinutes = "36", sw.lonHemisphere = "W", sw.lonDegrees = "1",
  sw.lonMinutes = "30";
  answers.push_back(sw);
  Frame(view);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.Map().georef.neX, 60);
  EXPECT_EQ(view.Map().georef.neY, 60);
  EXPECT_EQ(view.Map().georef.swX, 300);
  EXPECT_EQ(view.Map().georef.swY, 250);
  EXPECT_DOUBLE_EQ(view.Map().georef.swLon, -1.5);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Map is now calibrated and will be loaded/unloaded into 'MAP' view when appropiate");
  EXPECT_FALSE(view.Flags().northEastDone);

  // The map is registered: loading it again finds its record silently.
  messages.Clear();
  state.view = View::kCalibrationLoad;
  Frame(view);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(view.Map().georef.swX, 300);
}

// Painting only draws: whether no paint, one or several come between the tap
// and the event loop, the picture and the state stay as the tap left them,
// the marker stays drawn, and the Calibrate dialog opens once.
TEST_F(MapViewRenderTest, TheCalibrateDialogOpensOncePerMarkedPointWhateverThePaints) {
  WriteChart("Solent.bmp", 900, 700);
  auto paintOnly = [](MapView& view) {
    QImage img(240, 268, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    view.Paint(p);
    return img;
  };
  struct Case {
    int paints;
    bool secondTap;  // a second tap before the dialog opens only moves the marker
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{4, false}, Case{3, true}}) {
    SCOPED_TRACE(testing::Message() << c.paints << " paints, second tap " << c.secondTap);
    state = ShellState{};
    state.view = View::kCalibrationLoad;
    MapView view(services);
    view.Map().path = "\\My Documents\\Vyra\\Solent.bmp";
    int dialogs = 0;
    QPoint markerAtDialog;
    view.SetCalibrateDialog([&]() -> std::optional<CalibrateEntry> {
      ++dialogs;
      // The marker is still drawn while the dialog is open.
      const QImage shown = paintOnly(view);
      markerAtDialog = shown.pixel(60, 74) == qRgb(255, 0, 0) ? QPoint(60, 74)
                       : shown.pixel(90, 100) == qRgb(255, 0, 0) ? QPoint(90, 100)
                                                                 : QPoint();
      return std::nullopt;
    });
    Frame(view);  // loads the chart
    DialogTable table;
    view.RegisterDialogs(table);
    ASSERT_TRUE(table.Run(cmd::kCalibrateNe));
    view.Tap(60, 74);
    if (c.secondTap) view.Tap(90, 100);
    const QPoint marker = c.secondTap ? QPoint(90, 100) : QPoint(60, 74);
    const int repaintsAfterTaps = repaints;
    const size_t messagesAfterTaps = messages.shown.size();
    const MapPlacement placed = view.Placement();

    QImage first;
    for (int i = 0; i < c.paints; ++i) {
      const QImage frame = paintOnly(view);
      if (i == 0) first = frame;
      EXPECT_EQ(frame, first) << "paint " << i;
      EXPECT_EQ(frame.pixel(marker), qRgb(255, 0, 0)) << "paint " << i;
      EXPECT_EQ(state.view, View::kCalibrationPoint);
      EXPECT_EQ(view.Placement().centreX, placed.centreX);
      EXPECT_EQ(view.Placement().centreY, placed.centreY);
      EXPECT_FALSE(view.Flags().northEastDone);
      EXPECT_EQ(repaints, repaintsAfterTaps);
      EXPECT_EQ(messages.shown.size(), messagesAfterTaps);
      EXPECT_EQ(dialogs, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(markerAtDialog, marker);
    EXPECT_EQ(state.view, View::kCalibration);
    EXPECT_NE(paintOnly(view).pixel(marker), qRgb(255, 0, 0));  // answered: the marker goes

    // Nothing more opens, however often the window paints afterwards.
    for (int i = 0; i < c.paints; ++i) paintOnly(view);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
  }
}

// "Calibrate NE" chosen again before the dialog of a tap opens: that tap's
// marker is dropped and asks for nothing; the next tap opens one dialog.
TEST_F(MapViewRenderTest, ACornerChosenAgainDropsTheUnansweredMarker) {
  WriteChart("Solent.bmp", 900, 700);
  state.view = View::kCalibrationLoad;
  MapView view(services);
  view.Map().path = "\\My Documents\\Vyra\\Solent.bmp";
  int dialogs = 0;
  view.SetCalibrateDialog([&] {
    ++dialogs;
    return std::optional<CalibrateEntry>();
  });
  Frame(view);
  DialogTable table;
  view.RegisterDialogs(table);
  table.Run(cmd::kCalibrateNe);
  view.Tap(60, 74);
  table.Run(cmd::kCalibrateSw);
  Frame(view);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(state.view, View::kCalibrationPoint);
  view.Tap(80, 90);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(state.view, View::kCalibration);
}

TEST_F(MapViewRenderTest, ACornerEnteredOnAnotherChartDoesNotCount) {
  WriteChart("A.bmp", 600, 600);
  WriteChart("B.bmp", 600, 600);
  MapView view(services);
  view.SetCalibrateDialog([] { return std::optional<CalibrateEntry>(CalibrateEntry{}); });
  DialogTable dialogs;
  view.RegisterDialogs(dialogs);
  auto tapCorner = [&](CommandId command, int x, int y) {
    dialogs.Run(command);
    view.Tap(x, y);
    Frame(view);
    QCoreApplication::processEvents();
  };
  view.Map().path = "\\My Documents\\Vyra\\A.bmp";
  state.view = View::kCalibrationLoad;
  Frame(view);
  tapCorner(cmd::kCalibrateNe, 200, 50);
  EXPECT_TRUE(view.Flags().northEastDone);

  view.Map().path = "\\My Documents\\Vyra\\B.bmp";
  state.view = View::kCalibrationLoad;
  Frame(view);
  EXPECT_FALSE(view.Flags().northEastDone);
  messages.Clear();
  tapCorner(cmd::kCalibrateSw, 50, 200);
  EXPECT_TRUE(view.Flags().southWestDone);
  EXPECT_TRUE(messages.shown.empty());  // nothing completed, nothing registered
}

TEST_F(MapViewRenderTest, ABitmapWithACalibrationFileIsRegisteredOnLoad) {
  const fs::path demo = fs::path(GLIDEX_SOURCE_DIR) / "demo" / "maps";
  fs::copy_file(demo / "Miami.bmp", Folder() / "chart.bmp");
  fs::copy_file(demo / "Miami.ndx", Folder() / "chart.ndx");
  MapView view(services);
  view.Map().path = "\\My Documents\\Vyra\\chart.bmp";
  state.view = View::kCalibrationLoad;
  Frame(view);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Map auto-calibrated"});
  EXPECT_EQ(view.Bitmap().Width(), 1024);
  EXPECT_NEAR(view.Map().georef.pixelsPerDegLon, 1264.4, 0.1);
  messages.Clear();
  state.view = View::kCalibrationLoad;
  Frame(view);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
