// Registering charts from world files and .map files: picture sizes from
// BMP, PNG and JPEG headers, the calibration each file gives (the centre of
// the top-left pixel), the files refused with their reasons, and the lookup
// that registers a chart from them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "maps/map_georef.h"
#include "maps/map_registry.h"
#include "maps/world_file.h"
#include "platform/text.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// create_directories lets a case write into nested folders such as My Documents/Vyra. The unnamed
// ofstream is destroyed at the end of the statement, so the bytes are flushed and the file is
// closed before anything reads it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Writes four bytes, least significant first. For example, 1000 = 0x3E8 becomes E8 03 00 00, and
// -800 cast to uint32_t gives the two's-complement bytes a top-down BMP stores.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
// Writes two bytes, high byte first, which is how JPEG stores segment lengths and sizes. For
// example, 800 = 0x320 becomes 03 20.
std::string Be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// The first bytes of pictures of 1000 x 800 pixels.
std::string Bmp(int32_t height = 800) {
  // "BM" and 12 header bytes bring the offset to 14, where the info header size (40) sits. The
  // width follows at offset 18 and the height at offset 22.
  return "BM" + std::string(12, '\0') + Le32(40) + Le32(1000) + Le32(static_cast<uint32_t>(height)) +
         std::string(30, '\0');
}
// The 8-byte signature comes first, then the IHDR chunk (length 13). Its width and height are
// big-endian: 0x3E8 = 1000 and 0x320 = 800.
std::string Png() {
  return std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
         std::string("\0\0\x03\xe8\0\0\x03\x20", 8) + std::string(10, '\0');
}
// The APP0 length of 16 counts its own two bytes, the 5 of "JFIF\0" and 9 zeros. In SOF0, after
// the precision byte 8, the height (800) comes before the width (1000).
std::string Jpeg() {
  // SOI, an APP0 segment to skip, then the frame header (SOF0).
  return std::string("\xFF\xD8", 2) + "\xFF\xE0" + Be16(16) + std::string("JFIF\0", 5) +
         std::string(9, '\0') + "\xFF\xC0" + Be16(17) + "\x08" + Be16(800) + Be16(1000) +
         std::string(12, '\0');
}

TEST(ImageSizeTest, BmpPngAndJpegHeaders) {
  test::TempDir tmp;
  struct Case {
    std::string bytes;
    bool ok;
  };
  // The cut at 24 bytes keeps SOI (2), APP0 (2 + 16) and the SOF0 marker and length (4), but no
  // size. Bmp(0) has a zero height.
  const Case cases[] = {{Bmp(), true},
                        {Bmp(-800), true},  // a top-down BMP
                        {Png(), true},
                        {Jpeg(), true},
                        {Jpeg().substr(0, 24), false},  // cut before its frame header
                        {"GIF89a" + std::string(30, '\0'), false},
                        {"", false},
                        {Bmp(0), false}};
  // Because i++ runs when the name is built, the messages below print a 1-based case number.
  int i = 0;
  for (const Case& c : cases) {
    const auto file = tmp.Path() / ("p" + std::to_string(i++));
    WriteBytes(file, c.bytes);
    int w = 0, h = 0;
    std::string why;
    EXPECT_EQ(ReadImageSize(file, &w, &h, &why), c.ok) << i << " " << why;
    if (c.ok) {
      EXPECT_EQ(w, 1000) << i;
      EXPECT_EQ(h, 800) << i;
    } else {
      // Every refusal must come with a reason.
      EXPECT_FALSE(why.empty());
    }
  }
}

// 0.001 degree of longitude and 0.0008 of latitude per pixel; the centre of
// the top-left pixel at 51 N, 1 W.
const char* const kWorld = "0.001\n0.0\n0.0\n-0.0008\n-1.0\n51.0\n";

// Whole coordinates are pixel edges, so a pixel's centre is at x + 0.5. The tolerance is 1e-9
// degrees.
void ExpectPixelAt(const MapGeoref& g, double x, double y, double lat, double lon) {
  double la = 0, lo = 0;
  ASSERT_TRUE(PixelToPosition(g, x, y, &la, &lo));
  EXPECT_NEAR(la, lat, 1e-9) << x << "," << y;
  EXPECT_NEAR(lo, lon, 1e-9) << x << "," << y;
}

TEST(WorldFileTest, TheTopLeftPixelCentreIsTheFilesPosition) {
  MapGeoref g;
  std::string why;
  ASSERT_TRUE(GeorefFromWorldFile(kWorld, 1000, 800, &g, &why)) << why;
  EXPECT_EQ(CheckGeoref(g), GeorefFault::kNone);
  ExpectPixelAt(g, 0.5, 0.5, 51.0, -1.0);
  // The last centre is 999 pixels east and 799 south of the first. That gives 50.3608 N and 0.001
  // W.
  ExpectPixelAt(g, 999.5, 799.5, 51.0 - 0.0008 * 799, -1.0 + 0.001 * 999);
  // The corner is half a pixel beyond the first centre: 51 + 0.0008/2 and -1 - 0.001/2.
  ExpectPixelAt(g, 0, 0, 51.0004, -1.0005);  // the chart's outer corner
  // 1 / 0.001 degrees per pixel gives 1000 pixels per degree of longitude.
  EXPECT_NEAR(g.pixelsPerDegLon, 1000, 1e-6);
  // Written with CR LF and an exponent, as some programs do: the same.
  MapGeoref g2;
  // The six numbers are the x step, two rotation terms, the y step and the position of the
  // top-left pixel centre.
  ASSERT_TRUE(GeorefFromWorldFile("1.0E-3\r\n0\r\n0\r\n-8.0E-4\r\n-1\r\n51\r\n", 1000, 800, &g2, &why));
  EXPECT_NEAR(g2.neLon, g.neLon, 1e-12);
  EXPECT_NEAR(g2.swLat, g.swLat, 1e-12);
}

TEST(WorldFileTest, FilesThatCannotPlaceANorthUpChartAreRefused) {
  struct Case {
    const char* text;
    int width;
    const char* reason;
  };
  // Cases: nonzero rotation terms, a positive y step, a negative x step, grid metres, five or
  // seven numbers, unreadable or NaN values, an overflowing 1e400, and a zero width. An empty
  // reason always matches, so that case only checks the refusal.
  const Case cases[] = {
      {"0.001\n0.0001\n0.0001\n-0.0008\n-1\n51\n", 1000, "the world file is rotated"},
      {"0.001\n0\n0\n0.0008\n-1\n51\n", 1000, "not north-up"},         // south-up
      {"-0.001\n0\n0\n-0.0008\n-1\n51\n", 1000, "not north-up"},       // mirrored
      {"2.5\n0\n0\n-2.5\n500000\n5700000\n", 1000, "not degrees"},     // metres of a grid
      {"0.001\n0\n0\n-0.0008\n-1\n", 1000, "six numbers"},
      {"0.001\n0\n0\n-0.0008\n-1\n51\n7\n", 1000, "six numbers"},
      {"0.001\n0\n0\n-0.0008\n-1\nfifty\n", 1000, "six numbers"},
      {"0.001\n0\n0\n-0.0008\n-1\nnan\n", 1000, "six numbers"},
      {"1e400\n0\n0\n-0.0008\n-1\n51\n", 1000, ""},
      {kWorld, 0, "size"},
  };
  for (const Case& c : cases) {
    MapGeoref g;
    // A marker value that every refusal must leave in place.
    g.neX = 7;
    std::string why;
    EXPECT_FALSE(GeorefFromWorldFile(c.text, c.width, 800, &g, &why)) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
    EXPECT_EQ(g.neX, 7) << "left unchanged";
  }
}

// Builds an OziExplorer .map text with CR LF line ends. The datum goes on the fifth line. Points
// are numbered Point01 upward, and passing an empty iwh drops the size line.
std::string MapFile(const std::string& datum, const std::vector<std::string>& points,
                    const std::string& iwh = "IWH,Map Image Width/Height,1000,800\r\n") {
  std::string out =
      "OziExplorer Map Data File Version 2.2\r\nTest chart\r\nC:\\charts\\chart.png\r\n"
      "1 ,Map Code,\r\n" + datum + ",WGS 84,   0.0000,   0.0000,WGS 84\r\n"
      "Reserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
      "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
  int n = 1;
  for (const std::string& p : points)
    out += Printf("Point%02d,xy,", n++) + p + ", grid,   ,           ,           ,N\r\n";
  // An unfilled point line that must not count as a calibration point.
  out += "Point30,xy,     ,     ,in, deg,    ,        ,N,    ,        ,E, grid,   ,           ,           ,N\r\n";
  return out + "Projection Setup,,,,,,,,,,\r\n" + iwh;
}

// Points of the world file's chart: pixel (x, y) is at the centre of the pixel.
const std::string kP1 = "    0,    0,in, deg,  51,  0.0000,N,   1,  0.0000,W";
// 21.648 minutes is 0.3608 degrees and 0.06 minutes is 0.001 degrees, so this is exactly the world
// file's last pixel centre.
const std::string kP2 = "  999,  799,in, deg,  50, 21.6480,N,   0,  0.0600,W";  // 50.3608 N, 0.001 W
// 100 pixels south gives 51 - 0.08 = 50.92, and 500 pixels east gives -1 + 0.5 = -0.5.
const std::string kP3 = "  500,  100,in, deg,  50, 55.2000,N,   0, 30.0000,W";  // 50.92 N, 0.5 W

TEST(MapFileTest, PointsGiveTheSameCalibrationAsTheWorldFile) {
  MapGeoref world, fromMap;
  std::string why;
  ASSERT_TRUE(GeorefFromWorldFile(kWorld, 1000, 800, &world, &why)) << why;
  // Two points, and three points that agree exactly, must give the same edges.
  for (const auto& points : {std::vector<std::string>{kP1, kP2}, std::vector<std::string>{kP1, kP2, kP3}}) {
    // A size of 0 x 0 makes the IWH line the only source of the picture size.
    ASSERT_TRUE(GeorefFromMapFile(MapFile("WGS 84", points), 0, 0, &fromMap, &why)) << why;
    EXPECT_NEAR(fromMap.neLat, world.neLat, 1e-9);
    EXPECT_NEAR(fromMap.neLon, world.neLon, 1e-9);
    EXPECT_NEAR(fromMap.swLat, world.swLat, 1e-9);
    EXPECT_NEAR(fromMap.swLon, world.swLon, 1e-9);
    EXPECT_EQ(fromMap.swY, 800);
  }
  // Without an IWH line the picture's size is given.
  ASSERT_TRUE(GeorefFromMapFile(MapFile("WGS 84", {kP1, kP2}, ""), 1000, 800, &fromMap, &why)) << why;
  // With neither an IWH line nor a given size, the file is refused.
  EXPECT_FALSE(GeorefFromMapFile(MapFile("WGS 84", {kP1, kP2}, ""), 0, 0, &fromMap, &why));
}

TEST(MapFileTest, UnusableMapFilesAreRefused) {
  // 50°40' is 0.2533 degrees south of the fitted 50.92, which is about 316 pixels at 0.0008
  // degrees per pixel.
  const std::string rotated = "  500,  100,in, deg,  50, 40.0000,N,   0, 30.0000,W";  // 316 px off
  struct Case {
    std::string text;
    const char* reason;
  };
  // "share" is a second point on the same pixel column, which leaves no x step. "not a usable" is
  // a minutes value of 61.
  const Case cases[] = {
      {MapFile("WGS 84", {kP1}), "two or more"},
      {MapFile("European 1950", {kP1, kP2}), "datum is European 1950"},
      {MapFile("WGS 84", {kP1, kP2, rotated}), "pixels from a north-up fit"},
      {MapFile("WGS 84", {kP1, "    0,  500,in, deg,  50, 0.0000,N,   1,  0.0000,W"}), "share"},
      {MapFile("WGS 84", {kP1, "  999,  799,in, deg,  95, 0.0000,N,   0,  0.0600,E"}), "off the globe"},
      {MapFile("WGS 84", {kP1, "  999,  799,in, deg,  50, 61.0000,N,   0,  0.0600,E"}), "not a usable"},
      {"Some other file\r\n", "not a .map file"},
  };
  for (const Case& c : cases) {
    MapGeoref g;
    std::string why;
    // The size is given, so each refusal must come from the file's own content.
    EXPECT_FALSE(GeorefFromMapFile(c.text, 1000, 800, &g, &why)) << c.reason;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(GeorefFileCandidatesTest, TheWorldFileOfEachKindThenTheMapFile) {
  using V = std::vector<std::string>;
  // The extension's first and last letters plus "w" form the world file extension. The .PNG case
  // shows the case is folded.
  EXPECT_EQ(GeorefFileCandidates("\\a\\chart.bmp"), (V{"\\a\\chart.bpw", "\\a\\chart.map"}));
  EXPECT_EQ(GeorefFileCandidates("\\a\\chart.PNG"), (V{"\\a\\chart.pgw", "\\a\\chart.map"}));
  EXPECT_EQ(GeorefFileCandidates("\\a\\chart.jpeg"), (V{"\\a\\chart.jgw", "\\a\\chart.map"}));
  EXPECT_EQ(GeorefFileCandidates("\\a\\chart.tif"), (V{"\\a\\chart.tfw", "\\a\\chart.map"}));
  // The dot here belongs to the folder name, so the file has no extension and there are no
  // candidates.
  EXPECT_EQ(GeorefFileCandidates("\\a.b\\chart"), V{});
}

class WorldFileLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A zero from CreateStoreDatabase means it failed.
    ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
    ASSERT_NE(CreateStoreDatabase(store, kMapsName, kMapsDbType, kMapPathProp), 0u);
  }
  MapLookup Lookup(const std::string& path, CurrentMap* map) {
    // A fresh MapFiles for each call, so a second lookup can only succeed through what the store
    // kept.
    MapFiles files(DeviceRoot(tmp.Path()), {});
    return LookupMapGeoref({store, files, messages}, path, map);
  }
  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
};

TEST_F(WorldFileLookupTest, ChartsRegisterFromWorldAndMapFiles) {
  const auto vyra = tmp.Path() / "My Documents" / "Vyra";
  WriteBytes(vyra / "a.png", Png());
  WriteBytes(vyra / "a.pgw", kWorld);
  WriteBytes(vyra / "b.jpg", Jpeg());
  WriteBytes(vyra / "b.map", MapFile("WGS 84", {kP1, kP2, kP3}));
  WriteBytes(vyra / "c.bmp", Bmp());
  WriteBytes(vyra / "c.bpw", "0.001\n0.0001\n0.0001\n-0.0008\n-1\n51\n");
  // a.png is calibrated from its world file and b.jpg from its .map file.
  for (const char* name : {"a.png", "b.jpg"}) {
    CurrentMap map;
    // Cleared so that each lookup's single message is checked on its own.
    messages.Clear();
    EXPECT_EQ(Lookup(std::string("\\My Documents\\Vyra\\") + name, &map), MapLookup::kAutoCalibrated)
        << testing::PrintToString(messages.Texts());
    ExpectPixelAt(map.georef, 0.5, 0.5, 51.0, -1.0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Map auto-calibrated"});
    CurrentMap again;
    // The calibration was stored, so the second lookup finds it instead of calibrating again.
    EXPECT_EQ(Lookup(std::string("\\My Documents\\Vyra\\") + name, &again), MapLookup::kFound);
  }
  messages.Clear();
  CurrentMap map;
  EXPECT_EQ(Lookup("\\My Documents\\Vyra\\c.bmp", &map), MapLookup::kRefused);
  ASSERT_EQ(messages.shown.size(), 1u);
  // rfind(..., 0) == 0 tests for a prefix, and the prefix names the refused world file.
  EXPECT_EQ(messages.shown[0].text.rfind("Map not calibrated: \\My Documents\\Vyra\\c.bpw: the world file is rotated", 0),
            0u) << messages.shown[0].text;
  // These are the defaults of a fresh CurrentMap, which a refused lookup must not overwrite.
  EXPECT_EQ(map.georef.neX, 0) << "the current calibration is unchanged";
  EXPECT_EQ(map.georef.pixelsPerDegLon, 1.0);
}

}  // namespace
}  // namespace glidex
