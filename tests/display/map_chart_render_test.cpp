// The MAP view's chart built tile by tile, on the offscreen platform: the
// frame at every zoom equals the copy from a whole-picture decode for every
// kind of file, the route drawn onto the tiles equals the route drawn onto the
// whole picture, and a chart that cannot be loaded is named once with the
// reason before the world map takes over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "display/ui/map_bitmap.h"
#include "display/ui/map_view.h"
#include "navigation/nav_progress.h"
#include "shell/device_session.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kChartColour = 0xFFC0E0F0;

// A picture whose neighbouring pixels all differ, so that any pixel taken
// from the wrong place shows.
QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t v = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u);
      row[x] = 0xFF000000u | (v & 0xFFFFFF);
    }
  }
  return img;
}

QImage ExpectedFrame(const QImage& whole, const ChartWindow& window) {
  QImage area(240, 240, QImage::Format_RGB32);
  StretchChartWindow(reinterpret_cast<const uint32_t*>(whole.constBits()), whole.width(),
                     whole.height(), static_cast<int32_t>(whole.bytesPerLine() / 4), window,
                     reinterpret_cast<uint32_t*>(area.bits()),
                     static_cast<int32_t>(area.bytesPerLine() / 4));
  return area;
}

TEST(MapChartTilesTest, TheFrameFromTilesEqualsAWholeDecodeAtEveryZoom) {
  test::TempDir tmp;
  const QImage noise = Noise(700, 530);
  struct Case {
    const char* name;
    QImage picture;
    const char* format;
    bool tileFile;  // decoded once into a tile file
  };
  const Case cases[] = {
      {"24-bit BMP", noise, "BMP", false},
      {"8-bit BMP", noise.convertToFormat(QImage::Format_Indexed8), "BMP", false},
      {"1-bit BMP", noise.convertToFormat(QImage::Format_Mono), "BMP", false},
      {"colour PNG", noise, "PNG", true},
      {"palette PNG", noise.convertToFormat(QImage::Format_Indexed8), "PNG", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = tmp.Path() / (std::string(c.name) + ".bmp");
    ASSERT_TRUE(c.picture.save(QString::fromStdString(file.string()), c.format));
    const QImage whole =
        QImageReader(QString::fromStdString(file.string())).read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(whole.isNull());
    MapBitmap bitmap(0);  // the smallest bound: tiles come and go while the view moves
    bitmap.SetCacheFolder(tmp.Path() / "cache");
    std::string reason;
    ASSERT_TRUE(bitmap.Load(file, &reason)) << reason;
    ASSERT_EQ(bitmap.Width(), 700);
    ASSERT_EQ(bitmap.Height(), 530);
    const fs::path tiles = TileFilePath(tmp.Path() / "cache", file);
    EXPECT_EQ(fs::exists(tiles), c.tileFile);
    struct Centre { int x, y; };
    for (double zoom : {0.25, 0.5, 1.0, 2.0, 4.0}) {
      for (const Centre centre : {Centre{0, 0}, Centre{350, 265}, Centre{699, 529}, Centre{-100, 600},
                                  Centre{257, 511}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom << " centre " << centre.x << ", " << centre.y);
        const ChartWindow window = ComputeChartWindow(centre.x, centre.y, 120, 120, zoom, 700, 530);
        ASSERT_TRUE(bitmap.Prepare(window, &reason)) << reason;
        QImage area;
        bitmap.ComposeWindow(window, &area);
        ASSERT_EQ(area, ExpectedFrame(whole, window));
        EXPECT_LE(bitmap.Tiles().BytesHeld(), bitmap.Tiles().MaxBytes());
      }
    }
    if (c.tileFile) {
      // The next load reads the tile file made the first time.
      const auto made = fs::last_write_time(tiles);
      MapBitmap again;
      again.SetCacheFolder(tmp.Path() / "cache");
      ASSERT_TRUE(again.Load(file, &reason)) << reason;
      EXPECT_EQ(fs::last_write_time(tiles), made);
      EXPECT_EQ(again.Region(QRect(0, 0, 700, 530)), whole);
    }
  }
}

TEST(MapChartTilesTest, TheRouteIsDrawnAcrossTileEdgesWithoutSeams) {
  test::TempDir tmp;
  const fs::path file = tmp.Path() / "chart.bmp";
  QImage chart(900, 700, QImage::Format_RGB32);
  chart.fill(kChartColour);
  ASSERT_TRUE(chart.save(QString::fromStdString(file.string()), "BMP"));
  // Along the tile edge row 256 and column 512, diagonally through tile
  // corners, and a direct-to leg that crosses three tiles.
  RouteOnChart route;
  route.route = {{40, 256}, {600, 256}, {512, 20}, {512, 690}, {100, 100}, {868, 652}};
  route.directLeg = std::make_pair(ScreenPoint{30, 600}, ScreenPoint{800, 30});
  route.directRoute = route.route;
  route.directRoute[0] = route.directLeg->first;
  route.directRoute[1] = route.directLeg->second;
  QImage expected = chart;
  DrawRouteOnChart(&expected, 0, 0, route);
  MapBitmap bitmap;
  std::string reason;
  ASSERT_TRUE(bitmap.Load(file, &reason)) << reason;
  bitmap.BurnRoute(route);
  const QImage drawn = bitmap.Region(QRect(0, 0, 900, 700));
  EXPECT_EQ(drawn.pixel(300, 258), qRgb(255, 0, 255));
  EXPECT_EQ(drawn.pixel(514, 400), qRgb(255, 0, 255));
  int differing = 0;
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 900; ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// Default data and a plain world map, the aircraft over the Everglades.
class MapChartFailureTest : public ::testing::Test {
 protected:
  MapChartFailureTest()
      : session(tmp.Path()),
        services{session, messages, fix, progress, directTo, state, nav, [] {}} {
    LoadSettingsAndData(session, messages);
    session.settings.showTrkPointer = false;
    fs::create_directories(Folder());
    WriteChart("World1.bmp", 862, 432);
    messages.Clear();
    // Over the Everglades: on the world map, the USA and Miami.
    fix.Update([](GpsFix& f) {
      f.latitude = 25.8 * 6000;
      f.longitude = -80.5 * 6000;
    });
    nav = RunNavStep(nullptr, directTo.Snapshot(), true, fix, progress);
    state.view = View::kMap;
  }
  fs::path Folder() { return tmp.Path() / "My Documents" / "Vyra"; }
  void WriteChart(const char* name, int w, int h) {
    QImage chart(w, h, QImage::Format_RGB32);
    chart.fill(kChartColour);
    ASSERT_TRUE(chart.save(QString::fromStdString((Folder() / name).string()), "BMP"));
  }
  QImage Frame(MapView& view) {
    view.Update();
    QImage img(240, 268, QImage::Format_RGB32);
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
  ViewServices services;
};

// A PNG whose header claims `w` x `h` pixels and whose data is cut off.
std::string PngHeader(uint32_t w, uint32_t h) {
  auto be32 = [](std::string* s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s->push_back(static_cast<char>(v >> (8 * i)));
  };
  std::string chunk = "IHDR";
  be32(&chunk, w), be32(&chunk, h);
  chunk += std::string("\x08\x02\x00\x00\x00", 5);
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : chunk) {
    crc ^= ch;
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  be32(&png, 13);
  png += chunk;
  be32(&png, ~crc);
  // The image data starts and is cut off.
  return png + std::string("\0\0\0\x0aIDAT", 8) + std::string(8, '\0');
}

TEST_F(MapChartFailureTest, AChartThatCannotBeLoadedIsNamedOnceAndTheWorldMapTakesOver) {
  QImage good(860, 395, QImage::Format_RGB32);
  good.fill(kChartColour);
  const fs::path usa = Folder() / "Usa.bmp";
  ASSERT_TRUE(good.save(QString::fromStdString(usa.string()), "BMP"));
  const std::string whole = test::ReadFileBytes(usa);
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2),
       "the file is cut short (" + std::to_string(whole.size() / 2) + " of " +
           std::to_string(whole.size()) + " bytes)"},
      {"not a picture", "this is a chart, honest", "the file is not a picture"},
      {"a PNG too large to decode", PngHeader(40000, 40000),
       "the picture is too large to decode (40000 x 40000 pixels)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(usa, std::ios::binary | std::ios::trunc) << c.bytes;
    messages.Clear();
    state = ShellState{};
    state.view = View::kMap;
    MapView view(services);
    view.Bitmap().SetCacheFolder(tmp.Path() / "cache");
    // First entry takes the first map in path order that holds the aircraft:
    // the USA, which fails, so the world map is shown.
    view.Entered();
    EXPECT_EQ(view.Map().path, "\\My Documents\\Vyra\\World1.bmp");
    EXPECT_EQ(Frame(view).pixel(120, 100), kChartColour);
    const std::vector<std::string> once{"Could not load map bitmap Usa.bmp: " + c.reason + "."};
    EXPECT_EQ(messages.Texts(), once);
    // Re-entering the view says nothing more; "Scale in" passes the broken
    // chart by and reaches Miami.
    view.Entered();
    WriteChart("Miami.bmp", 1024, 768);
    for (int i = 0; i < 3; ++i) Frame(view);
    state.scaleRequest = 1;
    Frame(view);
    EXPECT_EQ(view.Map().path, "\\My Documents\\Vyra\\Miami.bmp");
    EXPECT_EQ(state.scaleRequest, 0);
    EXPECT_EQ(messages.Texts(), once);
    // Mended, the chart is a candidate again: "Scale out" from Miami takes it.
    ASSERT_TRUE(good.save(QString::fromStdString(usa.string()), "BMP"));
    state.scaleRequest = -1;
    Frame(view);
    EXPECT_EQ(view.Map().path, "\\My Documents\\Vyra\\Usa.bmp");
    EXPECT_TRUE(view.Bitmap().Loaded());
    EXPECT_EQ(messages.Texts(), once);
    fs::remove(Folder() / "Miami.bmp");
  }
  EXPECT_FALSE(fs::exists(tmp.Path() / "cache") && !fs::is_empty(tmp.Path() / "cache"));
}

TEST_F(MapChartFailureTest, AChartCutShortAfterLoadingIsNamedAndReplaced) {
  WriteChart("Usa.bmp", 860, 395);
  MapView view(services);
  view.Entered();
  ASSERT_EQ(view.Map().path, "\\My Documents\\Vyra\\Usa.bmp");
  Frame(view);
  // The file is cut while the chart is in use; a zoom needs tiles not built yet.
  fs::resize_file(Folder() / "Usa.bmp", 2000);
  state.mapZoom = 0.25;
  const QImage frame = Frame(view);
  EXPECT_EQ(view.Map().path, "\\My Documents\\Vyra\\World1.bmp");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("Could not load map bitmap Usa.bmp: the file", 0), 0u)
      << messages.shown[0].text;
  EXPECT_EQ(frame.pixel(120, 100), kChartColour);
}

}  // namespace
}  // namespace glidex

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
