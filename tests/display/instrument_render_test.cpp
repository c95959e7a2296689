// The instrument views on the offscreen platform: pixel probes on a painted
// frame, the view's frame cycle and taps, the loading dialog and the
// waypoint window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "navigation/nav_progress.h"
#include "display/instrument_frame.h"
#include "display/ui/instrument_renderer.h"
#include "display/ui/instrument_view.h"
#include "display/ui/nav_arrays_dialog.h"
#include "display/ui/waypoint_symbols.h"
#include "display/ui/waypoint_window.h"
#include "planning/navdb_files.h"
#include "platform/sqlite.h"
#include "shell/device_session.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "store/waypoint.h"
#include "support/test_support.h"

namespace glidex {
namespace {

constexpr int32_t kLat = 300000;  // 50 degrees north
const QRgb kCardYellow = qRgb(255, 255, 0x46);

NavArrayEntry Entry(const char* ident, int32_t lat, int32_t type) {
  NavArrayEntry e;
  e.name.Assign(ident);
  e.ident.Assign(ident);
  e.lat = lat;
  e.type = type;
  return e;
}

// One HSI frame at track 0 over a route straight ahead, from 5 to 12 nm.
struct FrameFixture {
  FrameFixture() {
    in.fix.latitude = kLat;
    in.fix.groundSpeed = 90;
    in.rose = {120, 140, 100};
    in.range = 7;
    in.plan = &plan;
    in.arrays = &arrays;
    plan.push_back({kLat + 500, 0, kLat + 1200, 0, 0, 0, "NORTH"});
    arrays.entries.push_back(Entry("LEFT", kLat, 1));  // at the aircraft: under the symbol
  }
  QImage Render() {
    InstrumentFrameModel m = ComposeInstrumentFrame(in);
    return RenderInstrumentFrame(m, DefaultInstrumentLook());
  }
  InstrumentFrameInputs in;
  NavPlan plan;
  NavArrays arrays;
};

TEST(InstrumentRenderTest, PaintsTheTicksAircraftRouteAndSymbolsWhereComputed) {
  FrameFixture f;
  f.arrays.entries[0].lat = kLat + 300;  // 3 nm ahead, right of nothing else: top-left (115, 114)
  f.arrays.entries[0].lon = -200;        // ... a little left of the route
  InstrumentFrameModel m = ComposeInstrumentFrame(f.in);
  ASSERT_EQ(m.waypoints.size(), 1u);
  const ScreenPoint wpt = m.waypoints[0].place.topLeft;
  const QImage img = RenderInstrumentFrame(m, DefaultInstrumentLook());
  ASSERT_EQ(img.size(), QSize(240, 280));
  // The long tick of "E" runs from (220, 140) to (200, 140), pale yellow.
  EXPECT_EQ(img.pixel(210, 140) & 0xFFFFFF, kCardYellow & 0xFFFFFF);
  // The aircraft symbol's body, white.
  EXPECT_EQ(img.pixel(120, 145) & 0xFFFFFF, 0xFFFFFFu);
  // The route, magenta, between 5 and 12 nm ahead.
  EXPECT_EQ(img.pixel(120, 90) & 0xFFFFFF, 0xFF00FFu);
  // The type 1 symbol's centre dot, magenta, at its computed corner.
  EXPECT_EQ(img.pixel(wpt.x + 5, wpt.y + 5) & 0xFFFFFF, kSymbolMagenta & 0xFFFFFF);
  // Away from everything the frame is black.
  EXPECT_EQ(img.pixel(60, 200) & 0xFFFFFF, 0u);
}

TEST(InstrumentRenderTest, AScaledWindowGetsTheSamePictureWithMorePixels) {
  FrameFixture f;
  InstrumentFrameModel m = ComposeInstrumentFrame(f.in);
  InstrumentRenderer renderer;
  const QImage one = renderer.Render(m);
  const QImage two = renderer.Render(m, 2.0);
  ASSERT_EQ(two.size(), QSize(480, 560));
  EXPECT_EQ(two.deviceIndependentSize(), QSizeF(240, 280));
  // The card tick, the aircraft, the route and the black background where
  // they were, in logical pixels.
  for (QPoint at : {QPoint(210, 140), QPoint(120, 145), QPoint(120, 90), QPoint(60, 200)})
    EXPECT_EQ(two.pixel(at * 2) & 0xFFFFFF, one.pixel(at) & 0xFFFFFF) << at.x() << "," << at.y();
  // Drawn again, not blown up: the letters and the card's edge have detail
  // within the logical pixels.
  const QImage blownUp = one.scaled(480, 560);
  int finer = 0;
  for (int y = 0; y < 560; ++y)
    for (int x = 0; x < 480; ++x) finer += two.pixel(x, y) != blownUp.pixel(x, y);
  EXPECT_GT(finer, 200);
  // An unusable ratio draws at 1.
  EXPECT_EQ(renderer.Render(m, 0.0).size(), QSize(240, 280));
}

// Airspace circles copied from the renderer's cache must be the very pixels
// drawEllipse paints, at every scale, over lines drawn before them, at the
// frame's edges and clip, frame after frame.
TEST(InstrumentRenderTest, CachedAirspaceCirclesArePaintedPixelForPixel) {
  std::vector<AirspaceShape> shapes;
  for (int i = 0; i < 120; ++i) {
    AirspaceShape line;
    line.points = {{(i * 37) % 260 - 10, (i * 53) % 300 - 10}, {(i * 71) % 260 - 10, (i * 29) % 300 - 10}};
    shapes.push_back(line);
    AirspaceShape circle;
    circle.kind = AirspaceShape::Kind::kEllipse;
    const int x = (i * 41) % 270 - 15, y = (i * 67) % 310 - 15, size = 1 + (i * 7) % 40;
    circle.points = {{x, y}, {x + size, y + size - (i % 3)}};
    shapes.push_back(circle);
  }
  const InstrumentLook look = DefaultInstrumentLook();
  for (double scale : {1.0, 2.0, 3.0, 1.5}) {
    auto paint = [&](EllipseSpriteCache* cache) {
      QImage image(static_cast<int>(240 * scale), static_cast<int>(280 * scale), QImage::Format_RGB32);
      image.setDevicePixelRatio(scale);
      image.fill(Qt::black);
      QPainter p(&image);
      p.setClipRect(QRect(0, 20, 240, 230));
      DrawAirspaceLayer(p, shapes, look, cache);
      return image;
    };
    const QImage direct = paint(nullptr);
    EllipseSpriteCache cache;
    EXPECT_EQ(paint(&cache), direct) << scale;
    EXPECT_EQ(paint(&cache), direct) << scale << ", from the cache";
  }
}

TEST(InstrumentRenderTest, ScaleBarAndBannerOnlyWhenAsked) {
  FrameFixture f;
  QImage plain = f.Render();
  f.in.showScale = true;
  f.in.invalidSignal = true;
  QImage both = f.Render();
  // Range 7: a 140-pixel bar from x = 50 in rows 233 to 244, yellow.
  EXPECT_EQ(plain.pixel(52, 240) & 0xFFFFFF, 0u);
  EXPECT_EQ(both.pixel(52, 240) & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(both.pixel(188, 240) & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(both.pixel(192, 240) & 0xFFFFFF, 0u);
  // The banner's white background lies across the middle of the frame.
  int white = 0;
  for (int x = 0; x < 240; ++x) white += (both.pixel(x, 115) & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(white, 60);
}

TEST(InstrumentRenderTest, NothingOfTheLayersIsDrawnOutsideTheRowsBetweenTheStrips) {
  FrameFixture f;
  // 19 nm behind: a symbol in rows 268 to 278, below the bottom strip.
  f.arrays.entries.push_back(Entry("BELOW", kLat - 1900, 1));
  f.in.range = 7;
  const QImage img = f.Render();
  int inked = 0;
  for (int y = 269; y < 280; ++y)
    for (int x = 0; x < 240; ++x) inked += (img.pixel(x, y) & 0xFFFFFF) != 0;
  EXPECT_EQ(inked, 0);
}

// The widest position line there is, at both window scales: every figure
// lies inside the yellow window, none cut by its edges.
TEST(InstrumentRenderTest, TheWholePositionLineFitsItsWindow) {
  FrameFixture f;
  f.in.showLatLong = true;
  f.in.fix.positionText = "  S88\u00B058.888 W178\u00B058.888 ";
  InstrumentFrameModel m = ComposeInstrumentFrame(f.in);
  InstrumentRenderer renderer;
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage img = renderer.Render(m, ratio);
    const QRect text(m.latLongWindow.left, m.latLongWindow.top, kLatLongTextWidth,
                     kLatLongWindowHeight);
    auto blueInColumn = [&](int x) {
      int n = 0;
      for (int y = text.top(); y <= text.bottom(); ++y)
        n += (img.pixel(int(x * ratio), int(y * ratio)) & 0xFFFFFF) == 0x0000FFu;
      return n;
    };
    int inked = 0;
    for (int x = text.left(); x <= text.right(); ++x) inked += blueInColumn(x) > 0;
    EXPECT_GT(inked, 60);
    EXPECT_EQ(blueInColumn(text.left()), 0);
    EXPECT_EQ(blueInColumn(text.right()), 0);
    const QFont fitted = FontFittingWidth(DefaultInstrumentLook().infoFont,
                                          QString::fromStdString(f.in.fix.positionText).trimmed(),
                                          kLatLongTextWidth - 2, const_cast<QImage*>(&img));
    EXPECT_LE(QFontMetricsF(fitted, const_cast<QImage*>(&img))
                  .horizontalAdvance(QString::fromStdString(f.in.fix.positionText).trimmed()),
              kLatLongTextWidth - 2);
  }
}

TEST(WaypointSymbolsTest, EachSymbolHasItsSizeAndColour) {
  struct Case {
    WaypointSymbol symbol;
    int size;
    QRgb colour;
  };
  const Case cases[] = {{WaypointSymbol::kType1, 11, kSymbolMagenta},
                        {WaypointSymbol::kType4, 10, kSymbolGreen},
                        {WaypointSymbol::kType5, 10, kSymbolBlue},
                        {WaypointSymbol::kType6, 11, kSymbolWhite},
                        {WaypointSymbol::kOther, 11, kSymbolYellow}};
  for (const Case& c : cases) {
    const QImage& img = WaypointSymbolImage(c.symbol);
    EXPECT_EQ(img.size(), QSize(c.size, c.size));
    int coloured = 0, other = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y) & 0xFFFFFF;
        if (p == (c.colour & 0xFFFFFF))
          ++coloured;
        else if (p != 0)
          ++other;
      }
    EXPECT_GT(coloured, 4) << static_cast<int>(c.symbol);
    EXPECT_EQ(other, 0) << static_cast<int>(c.symbol);
  }
}

// ---- the view ----

class InstrumentViewTest : public ::testing::Test {
 protected:
  InstrumentViewTest() : session(tmp.Path()) {
    LoadSettingsAndData(session, messages);
    EnsurePlanNamed(session, messages);
    session.settings.navDatabaseName = "Uk";
    state.view = View::kInstrument;
    state.geometry = kHsiGeometry;
    fix.Update([](GpsFix& g) {
      g.latitude = kLat;
      g.longitude = 0;
      g.groundSpeed = 90;
    });
    view = std::make_unique<InstrumentView>(ViewServices{session, messages, fix, progress, directTo,
                                                         state, nav, [this] { ++repaints; }});
    view->SetFrameReady([this] { ++framesReady; });
    messages.Clear();
  }
  ~InstrumentViewTest() override { view.reset(); }

  void MakePlanAndWaypoints() {
    Database sectors = OpenStoreDatabase(session.store, messages, session.settings.cuPlanName,
                                      kSectorNumberProp, nullptr);
    ASSERT_TRUE(sectors.Valid());
    PlanSector s;
    s.sectorNumber = 1;
    s.fromLat = kLat - 1200;
    s.toLat = kLat + 1200;
    s.toName = "NORTH";
    WritePlanSector(sectors, messages, 0, s);
    ASSERT_TRUE(CreateNavDatabase(session.root, messages, "Uk"));
    MountedNavDb navDb(session.root, messages, "Uk", kWaypointNameProp);
    Transaction tx(navDb.Vol().Sql());
    for (auto [name, lat] : {std::pair{"AHEAD", kLat + 1000}, std::pair{"BEHIND", kLat - 1000},
                             std::pair{"FAR", kLat + 30000}}) {
      Waypoint w;
      w.name = name;
      w.ident = name;
      w.lat = lat;
      w.wptType = 1;
      w.freq1 = "114.00";
      ASSERT_NE(WriteWaypoint(navDb.Db(), messages, 0, w), 0u);
    }
    ASSERT_TRUE(tx.Commit());
  }

  // The window's part: the plan read at the view's entry, the navigation
  // step, then the view's own entry.
  void Enter() {
    plan = std::make_shared<const NavPlan>(
        ReadNavPlan(session.store, messages, session.settings.cuPlanName));
    Step();
    view->Entered();
  }
  // A fix arrived: the window's navigation step.
  void Step() { nav = RunNavStep(plan, directTo.Snapshot(), true, fix, progress); }

  // Runs the event loop until the render thread's notice of a finished frame
  // has been taken, as the window's loop does.
  void AwaitFrameReady(int before) {
    for (int i = 0; i < 1000 && framesReady == before; ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(framesReady, before + 1);
  }

  // Paints the client area as the window does.
  QImage PaintOnce() {
    QImage client(240, 268, QImage::Format_RGB32);
    client.fill(Qt::red);
    QPainter p(&client);
    view->Paint(p);
    return client;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  DeviceSession session;
  SharedFix fix;
  NavProgress progress;
  DirectToState directTo;
  ShellState state;
  std::shared_ptr<const NavPlan> plan;
  NavSnapshot nav;
  std::atomic<int> repaints{0};
  int framesReady = 0;
  std::unique_ptr<InstrumentView> view;
};

TEST_F(InstrumentViewTest, LoadsTheArraysForThePlanBoxAndClearsTheStaleFlag) {
  MakePlanAndWaypoints();
  view->LoadArrays();
  EXPECT_FALSE(state.navArraysStale);
  ASSERT_EQ(view->Arrays().entries.size(), 2u);  // FAR lies outside the box
  EXPECT_EQ(view->Arrays().entries[0].name.View(), "AHEAD");
  // A missing airspace file is reported; the arrays are still in use.
  EXPECT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("Could not open airspace txt file"), std::string::npos);
}

TEST_F(InstrumentViewTest, AFrameIsComposedOffThreadAndShownByTheNextPaint) {
  MakePlanAndWaypoints();
  view->LoadArrays();
  Enter();
  // A paint only draws: nothing finished yet, black, and no frame started.
  EXPECT_EQ(PaintOnce().pixel(10, 10) & 0xFFFFFF, 0u);
  view->WaitForFrame();
  EXPECT_TRUE(view->ShownFrame().isNull());

  view->Update();  // the window's step before its repaint starts a frame
  EXPECT_EQ(PaintOnce().pixel(10, 10) & 0xFFFFFF, 0u);
  // Before the frame is taken, taps find nothing.
  EXPECT_EQ(HitTestNavArrays(view->Arrays(), 115, 65), -1);
  AwaitFrameReady(0);  // the notice takes the frame and asks for a repaint
  EXPECT_EQ(repaints, 0);

  const QImage second = PaintOnce();
  ASSERT_FALSE(view->ShownFrame().isNull());
  EXPECT_EQ(second.pixel(120, 145) & 0xFFFFFF, 0xFFFFFFu);  // the aircraft
  // AHEAD, 10 nm dead ahead at range 7: its symbol's corner at (115, 65).
  EXPECT_EQ(HitTestNavArrays(view->Arrays(), 115, 65), 0);
  EXPECT_EQ(view->Arrays().entries[1].screenY, 135 + 70);  // BEHIND
  // Painting again draws the same and starts nothing more.
  EXPECT_EQ(PaintOnce(), second);
  view->WaitForFrame();
  QCoreApplication::processEvents();
  EXPECT_EQ(framesReady, 1);
}

// A change made while a frame is composed (a zoom, say) is drawn by the
// frame that follows, whether or not the first was still being composed.
TEST_F(InstrumentViewTest, AChangeMadeWhileAFrameIsComposedIsDrawnNext) {
  MakePlanAndWaypoints();
  view->LoadArrays();
  Enter();
  state.range = 13;
  view->Update();
  view->WaitForFrame();
  const QImage atThirteen = PaintOnce();
  state.range = 1;
  view->Update();
  view->WaitForFrame();
  ASSERT_NE(PaintOnce(), atThirteen);

  view->Update();
  state.range = 13;
  view->Update();  // while the range-1 frame is composed: remembered
  view->WaitForFrame();
  EXPECT_EQ(PaintOnce(), atThirteen);
}

TEST_F(InstrumentViewTest, ATapOnADrawnWaypointOffersTheDirectToAndItsButtonStartsOne) {
  MakePlanAndWaypoints();
  view->LoadArrays();
  Enter();
  view->SetSourceRunning([] { return true; });
  view->Update();
  view->WaitForFrame();
  PaintOnce();
  // A tap beside nothing opens nothing.
  view->Tap(200, 200);
  QString title, track;
  bool buttonShown = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<WaypointWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    title = w->windowTitle();
    track = w->TrackText();
    buttonShown = !w->Button()->isHidden();
    w->Button()->click();
    w->accept();
  });
  view->Tap(115 + 4, 65 - 4);  // within 9 pixels of AHEAD's corner
  EXPECT_EQ(title, "AHEAD AHEAD");
  EXPECT_TRUE(track.endsWith("°M"));
  EXPECT_TRUE(buttonShown);
  const DirectToLeg leg = directTo.Snapshot();
  EXPECT_TRUE(leg.active);
  EXPECT_EQ(leg.directToLat, kLat + 1000);
  EXPECT_EQ(leg.directFromLat, kLat);
  EXPECT_TRUE(progress.sectorAdvanced.load());
}

TEST_F(InstrumentViewTest, AFrameOfAnEarlierVisitIsDropped) {
  Enter();
  view->Update();   // starts a frame
  view->Entered();  // the view was left and entered again meanwhile
  view->WaitForFrame();
  EXPECT_TRUE(view->ShownFrame().isNull());  // the old frame is not shown
  view->Update();
  view->WaitForFrame();
  EXPECT_FALSE(view->ShownFrame().isNull());
}

TEST_F(InstrumentViewTest, TheNoFixWarningIsShownInOneFrameOnly) {
  Enter();
  fix.SetNoFix();
  Step();  // the reader's repaint request: the step takes the warning
  view->Update();
  view->WaitForFrame();
  QImage withBanner = PaintOnce();
  EXPECT_FALSE(fix.TakeNoFix());  // the step took it
  Step();                         // the next fix
  view->Update();
  view->WaitForFrame();
  QImage without = PaintOnce();
  int whiteBefore = 0, whiteAfter = 0;
  for (int x = 0; x < 240; ++x) {
    whiteBefore += (withBanner.pixel(x, 115) & 0xFFFFFF) == 0xFFFFFF;
    whiteAfter += (without.pixel(x, 115) & 0xFFFFFF) == 0xFFFFFF;
  }
  EXPECT_GT(whiteBefore, 60);
  EXPECT_LT(whiteAfter, 10);
}

// ---- dialogs ----

TEST(NavArraysDialogTest, ShowsItsTextThenLoadsOnceAndClosesItself) {
  int loads = 0;
  NavArraysDialog dialog([&] { ++loads; });
  QLabel* text = dialog.findChild<QLabel*>("loadingText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Initialising VYRA arrays - please wait");
  EXPECT_EQ(loads, 0);  // not before the dialog is up
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(loads, 1);
}

TEST(WaypointWindowTest, ShowsTheInformationAndTogglesTheDirectToButton) {
  WaypointInfo info;
  info.title = "BIGGIN BIG";
  info.trackText = "360°M";
  info.distanceText = "12.3nm";
  info.frequency = "115.10";
  info.type = "VOR";
  info.buttonVisible = true;
  info.buttonText = "Goto waypoint";
  bool active = false;
  int presses = 0;
  WaypointWindow window(info, [&] {
    ++presses;
    active = !active;
    return active;
  });
  EXPECT_EQ(window.windowTitle(), "BIGGIN BIG");
  EXPECT_EQ(window.TrackText(), "360°M");
  EXPECT_EQ(window.DistanceText(), "12.3nm");
  EXPECT_EQ(window.FrequencyText(), "115.10");
  EXPECT_EQ(window.TypeText(), "VOR");
  EXPECT_FALSE(window.Button()->isHidden());
  window.Button()->click();
  EXPECT_EQ(window.Button()->text(), "Resume plan");
  window.Button()->click();
  EXPECT_EQ(window.Button()->text(), "Goto waypoint");
  EXPECT_EQ(presses, 2);
  // It closes by itself 5 s after opening, presses or not.
  EXPECT_TRUE(window.CloseTimer().isActive());
  EXPECT_TRUE(window.CloseTimer().isSingleShot());
  EXPECT_EQ(window.CloseTimer().interval(), 5000);

  info.buttonVisible = false;
  WaypointWindow noSource(info, nullptr);
  EXPECT_TRUE(noSource.Button()->isHidden());
}

}  // namespace
}  // namespace glidex

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
