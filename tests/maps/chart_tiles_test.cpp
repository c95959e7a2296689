// A chart read a rectangle at a time: BMP rows of every uncompressed depth,
// bottom-up and top-down, the headers refused or left to a decoder, the tile
// file of a compressed chart, and the tile cache's memory bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "maps/chart_pixels.h"
#include "maps/chart_tiles.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// Appends the low byte and then the next byte, so values land little-endian as BMP headers store
// them; bits above 16 are dropped by the char casts.
void Put16(std::string* s, uint32_t v) {
  s->push_back(static_cast<char>(v)), s->push_back(static_cast<char>(v >> 8));
}
// Writes the low half and then the high half, giving a 32-bit little-endian value.
void Put32(std::string* s, uint32_t v) { Put16(s, v), Put16(s, v >> 16); }

// Gives an opaque 0xAARRGGBB colour whose channels all differ by index. For example, i = 100 gives
// red 300 & 0xFF = 44, green 155 and blue 500 & 0xFF = 244, so 0xFF2C9BF4; callers pass indices
// below 256, so 255 - i stays in range.
uint32_t PaletteColour(uint32_t i) {
  return 0xFF000000u | ((i * 3) & 0xFF) << 16 | (255 - i) << 8 | ((i * 5) & 0xFF);
}
// Widens a channel from 0..max to 0..255, rounding to nearest. For example, v = 16 and max = 31
// give (4080 + 15) / 31 = 132.
uint32_t Scale(uint32_t v, uint32_t max) { return (v * 255 + max / 2) / max; }

struct BmpCase {
  const char* name;
  int bpp;
  bool topDown;
  uint32_t compression;  // 0 plain, 3 bit fields (16-bit pixels as 5-6-5)
  int width;
};

// The colour each depth's generated pixel (x, y) has.
uint32_t Expected(const BmpCase& c, int x, int y) {
  // Paletted depths use index (7x + 13y) mod 2^bpp, the same formula MakeBmp writes, so the
  // expected colour is that palette entry. For example, 4-bit at (3, 1) gives 34 mod 16 = 2.
  if (c.bpp <= 8) return PaletteColour(static_cast<uint32_t>(x * 7 + y * 13) % (1u << c.bpp));
  if (c.bpp == 16) {
    // Green has six bits only in the bit-field (5-6-5) case and five otherwise. Every channel is
    // expected scaled up to eight bits, so a reader that only shifts the bits would fail.
    const uint32_t r = (x * 3 + y) % 32, g = (x + 2 * y) % (c.compression ? 64 : 32), b = (x ^ y) % 32;
    return 0xFF000000u | Scale(r, 31) << 16 | Scale(g, c.compression ? 63 : 31) << 8 | Scale(b, 31);
  }
  // For 24 and 32 bits, red is x, green is y and blue is x ^ y, each mod 256, matching the blue,
  // green, red byte order MakeBmp writes.
  return 0xFF000000u | static_cast<uint32_t>(x % 256) << 16 | static_cast<uint32_t>(y % 256) << 8 |
         static_cast<uint32_t>((x ^ y) % 256);
}

std::string MakeBmp(const BmpCase& c, int height) {
  const int w = c.width;
  // Rows are padded to whole 32-bit words. An 8-bit width of 101 gives (808 + 31) / 32 * 4 = 104
  // bytes, and a 1-bit width of 37 gives 8 bytes.
  const uint32_t rowBytes = (static_cast<uint32_t>(w) * c.bpp + 31) / 32 * 4;
  // A full palette of 2^bpp entries is written only for 8 bits or fewer.
  const uint32_t colours = c.bpp <= 8 ? 1u << c.bpp : 0;
  // The pixel data starts after the 14-byte file header, the 40-byte info header, 12 bytes of
  // colour masks when bit fields are used, and 4 bytes per palette entry. For 8-bit that is 14 +
  // 40 + 1024 = 1078.
  const uint32_t offset = 14 + 40 + (c.compression ? 12 : 0) + colours * 4;
  std::string s = "BM";
  Put32(&s, offset + rowBytes * height), Put32(&s, 0), Put32(&s, offset);
  // A negative height marks top-down rows; the cast to uint32_t keeps its two's-complement bits.
  Put32(&s, 40), Put32(&s, w), Put32(&s, static_cast<uint32_t>(c.topDown ? -height : height));
  Put16(&s, 1), Put16(&s, c.bpp), Put32(&s, c.compression), Put32(&s, rowBytes * height);
  // Sets the resolution to 2835 pixels per metre on both axes, the number of palette entries used,
  // and zero important colours.
  Put32(&s, 2835), Put32(&s, 2835), Put32(&s, colours), Put32(&s, 0);
  // The red, green and blue masks for 5-6-5 follow the 40-byte header, which is why offset counts
  // 12 more bytes.
  if (c.compression) Put32(&s, 0xF800), Put32(&s, 0x07E0), Put32(&s, 0x001F);
  for (uint32_t i = 0; i < colours; ++i) {
    const uint32_t col = PaletteColour(i);
    // Each palette entry is stored as blue, green, red and a zero byte.
    s.push_back(static_cast<char>(col)), s.push_back(static_cast<char>(col >> 8));
    s.push_back(static_cast<char>(col >> 16)), s.push_back(0);
  }
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    // y is the picture row; bottom-up files store the last picture row first.
    const int y = c.topDown ? fileRow : height - 1 - fileRow;
    std::string row(rowBytes, '\0');
    for (int x = 0; x < w; ++x) {
      if (c.bpp <= 8) {
        const uint32_t idx = static_cast<uint32_t>(x * 7 + y * 13) % (1u << c.bpp);
        const int bit = x * c.bpp;
        // Packs indices most significant bits first within each byte. For 4-bit, x = 1 gives bit 4
        // and shift 8 - 4 - 4 = 0, so the low nibble; this relies on bpp dividing 8.
        row[bit / 8] = static_cast<char>(row[bit / 8] | idx << (8 - c.bpp - bit % 8));
      } else if (c.bpp == 16) {
        const uint32_t r = (x * 3 + y) % 32, b = (x ^ y) % 32;
        // 5-5-5 puts red at bit 10; 5-6-5 puts red at bit 11 and gives green six bits.
        const uint32_t v = c.compression ? r << 11 | ((x + 2 * y) % 64) << 5 | b
                                         : r << 10 | ((x + 2 * y) % 32) << 5 | b;
        row[2 * x] = static_cast<char>(v), row[2 * x + 1] = static_cast<char>(v >> 8);
      } else {
        // n is 3 or 4; the fourth byte of a 32-bit pixel stays zero, yet Expected wants alpha
        // 0xFF, so the reader must not take alpha from it.
        const int n = c.bpp / 8;
        row[n * x] = static_cast<char>((x ^ y) % 256);
        row[n * x + 1] = static_cast<char>(y % 256);
        row[n * x + 2] = static_cast<char>(x % 256);
      }
    }
    s += row;
  }
  return s;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(BmpRowsTest, EveryUncompressedDepthReadsAsItsPixels) {
  const BmpCase cases[] = {
      {"1-bit", 1, false, 0, 37},   {"4-bit", 4, false, 0, 29},  {"8-bit", 8, false, 0, 301},
      {"8-bit top-down", 8, true, 0, 300}, {"16-bit 5-5-5", 16, false, 0, 45},
      {"16-bit 5-6-5", 16, true, 3, 45},   {"24-bit", 24, false, 0, 299},
      {"32-bit", 32, true, 0, 260},
  };
  test::TempDir tmp;
  for (const BmpCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int height = 270;
    const fs::path file = tmp.Path() / "chart.bmp";
    WriteFile(file, MakeBmp(c, height));
    BmpCheck check;
    std::string reason;
    auto pixels = OpenBmpRows(file, &check, &reason);
    ASSERT_EQ(check, BmpCheck::kRows) << reason;
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), c.width);
    EXPECT_EQ(pixels->Height(), height);
    // Rectangles at odd offsets (bit-packed pixels start mid-byte), and the
    // last row and column.
    struct Rect { int x, y, w, h; };
    for (const Rect r : {Rect{0, 0, c.width, height}, Rect{3, 5, 11, 7},
                         Rect{c.width - 1, height - 1, 1, 1}, Rect{c.width / 2, 100, c.width / 2, 1}}) {
      // The output stride is three wider than the rectangle, so Read must honour the stride
      // instead of packing rows; the extra columns are not checked.
      std::vector<uint32_t> out(static_cast<size_t>(r.w + 3) * r.h, 0);
      ASSERT_TRUE(pixels->Read(r.x, r.y, r.w, r.h, out.data(), r.w + 3, &reason)) << reason;
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          ASSERT_EQ(out[static_cast<size_t>(y) * (r.w + 3) + x], Expected(c, r.x + x, r.y + y))
              << "pixel " << r.x + x << ", " << r.y + y;
    }
  }
}

TEST(BmpRowsTest, HeadersRefusedOrLeftToADecoder) {
  const BmpCase plain{"8-bit", 8, false, 0, 100};
  const std::string good = MakeBmp(plain, 80);
  std::string rle = good;
  // Byte 30 is the low byte of the compression field (14 + 16), and 1 is run-length 8-bit.
  rle[30] = 1;  // run-length compressed rows cannot be read by rows
  const std::string padded = MakeBmp(BmpCase{"8-bit", 8, false, 0, 101}, 80);  // rows of 104 bytes
  std::string noWidth = good;
  // Width sits at offset 18, and 100 fits in its low byte, so zeroing bytes 18 and 19 makes the
  // width 0.
  noWidth[18] = noWidth[19] = 0;
  struct Case {
    const char* name;
    std::string bytes;
    BmpCheck check;
    std::string reason;
  };
  // Each row of the 100-wide 8-bit picture is 100 bytes, so cutting 300 bytes removes three whole
  // rows. The 101-wide rows carry 3 padding bytes, so cutting 3 keeps every pixel and cutting 4
  // loses one.
  const Case cases[] = {
      {"cut short by rows", good.substr(0, good.size() - 3 * 100), BmpCheck::kBroken,
       "the file is cut short (" + std::to_string(good.size() - 300) + " of " +
           std::to_string(good.size()) + " bytes)"},
      // The last row's padding alone may be missing.
      {"last row unpadded", padded.substr(0, padded.size() - 3), BmpCheck::kRows, ""},
      {"last row short of a pixel", padded.substr(0, padded.size() - 4), BmpCheck::kBroken,
       "the file is cut short (" + std::to_string(padded.size() - 4) + " of " +
           std::to_string(padded.size()) + " bytes)"},
      {"cut short in the header", good.substr(0, 20), BmpCheck::kBroken,
       "the file is cut short in its header"},
      {"no width", noWidth, BmpCheck::kBroken,
       "its header gives an impossible size (0 x 80 pixels)"},
      {"run-length rows", rle, BmpCheck::kNotRows, ""},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'), BmpCheck::kNotRows, ""},
      {"empty", "", BmpCheck::kNotRows, ""},
  };
  test::TempDir tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = tmp.Path() / "x.bmp";
    WriteFile(file, c.bytes);
    BmpCheck check;
    std::string reason;
    auto pixels = OpenBmpRows(file, &check, &reason);
    EXPECT_EQ(check, c.check);
    // A pixel source comes back exactly when the check is kRows.
    EXPECT_EQ(pixels != nullptr, c.check == BmpCheck::kRows);
    if (c.check == BmpCheck::kBroken) {
      EXPECT_EQ(reason, c.reason);
    }
  }
  BmpCheck check;
  std::string reason;
  EXPECT_FALSE(OpenBmpRows(tmp.Path() / "absent.bmp", &check, &reason));
  EXPECT_EQ(check, BmpCheck::kBroken);
  // rfind at position 0 tests for a prefix, since the system's reason that follows may vary.
  EXPECT_EQ(reason.rfind("the file cannot be opened", 0), 0u) << reason;
}

// A picture of w x h written band by band as colours or palette indices,
// read back through rectangles that cross tile edges.
TEST(TileFileTest, WrittenBandsReadBackAndAStaleOrHalfFileIsNotTaken) {
  test::TempDir tmp;
  const int w = 600, h = 530;  // edge tiles partly outside the picture
  // Opaque colours whose low 24 bits are (131x + 17y) mod 0xFFFFFF.
  auto colour = [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 131 + y * 17) % 0xFFFFFF; };
  std::array<uint32_t, 256> palette;
  for (uint32_t i = 0; i < 256; ++i) palette[i] = PaletteColour(i);
  const TileSourceStamp stamp{12345, 678};
  for (bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "indexed" : "colour");
    // Distinct source paths give the colour and indexed runs separate files in the cache folder.
    const fs::path file = TileFilePath(tmp.Path() / "cache", tmp.Path() / (indexed ? "a.png" : "b.png"));
    {
      TileFileWriter writer(file, w, h, stamp, indexed, palette);
      for (int band = 0; band < writer.Bands(); ++band) {
        // The last band may be shorter than kTileFileSide rows.
        const int rows = std::min(kTileFileSide, h - band * kTileFileSide);
        std::vector<uint32_t> colours(static_cast<size_t>(w) * rows);
        std::vector<uint8_t> indices(colours.size());
        for (int y = 0; y < rows; ++y)
          for (int x = 0; x < w; ++x) {
            const int gy = band * kTileFileSide + y;
            colours[static_cast<size_t>(y) * w + x] = colour(x, gy);
            // The uint8_t cast wraps indices mod 256, which the check below repeats when it looks
            // up the palette.
            indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(x + gy);
          }
        ASSERT_TRUE(indexed ? writer.WriteIndexBand(indices.data(), w, rows)
                            : writer.WriteColourBand(colours.data(), w, rows));
      }
      std::string error;
      // Finish succeeds only after every band from 0 to Bands() - 1 has been written.
      ASSERT_TRUE(writer.Finish(&error)) << error;
    }
    auto pixels = OpenTileFile(file, stamp);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), w);
    EXPECT_EQ(pixels->Height(), h);
    std::vector<uint32_t> out(300 * 300);
    std::string error;
    // The 300 x 290 rectangle at (200, 240) reaches the picture's bottom edge at row 530 and
    // crosses tile edges.
    ASSERT_TRUE(pixels->Read(200, 240, 300, 290, out.data(), 300, &error)) << error;
    for (int y = 0; y < 290; ++y)
      for (int x = 0; x < 300; ++x)
        ASSERT_EQ(out[static_cast<size_t>(y) * 300 + x],
                  indexed ? palette[static_cast<uint8_t>(200 + x + 240 + y)] : colour(200 + x, 240 + y));
    // Made for another version of the source: decoded again.
    EXPECT_FALSE(OpenTileFile(file, TileSourceStamp{12345, 679}));
    EXPECT_FALSE(OpenTileFile(file, TileSourceStamp{12346, 678}));
  }
  // A writer that does not get every band leaves no file behind.
  const fs::path half = tmp.Path() / "cache" / "half.tiles";
  {
    // This writer gets only the first band, so Finish fails and the file is gone once the writer
    // goes out of scope.
    TileFileWriter writer(half, w, h, stamp, false, palette);
    std::vector<uint32_t> band(static_cast<size_t>(w) * kTileFileSide, 0xFF102030u);
    ASSERT_TRUE(writer.WriteColourBand(band.data(), w, kTileFileSide));
    std::string error;
    EXPECT_FALSE(writer.Finish(&error));
  }
  EXPECT_FALSE(fs::exists(half));
  EXPECT_FALSE(OpenTileFile(half, stamp));
  EXPECT_FALSE(fs::is_empty(tmp.Path() / "cache"));  // the two whole files stay
}

// A chart whose pixel (x, y) is x + 65536 * y, counting its reads.
class CountingChart final : public ChartPixels {
 public:
  // width_ and height_ belong to ChartPixels; Read fills any requested rectangle without bounds
  // checks.
  CountingChart(int32_t w, int32_t h) { width_ = w, height_ = h; }
  bool Read(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t stride,
            std::string*) override {
    ++reads;
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c)
        out[static_cast<ptrdiff_t>(r) * stride + c] = static_cast<uint32_t>(x + c) + 65536u * (y + r);
    return true;
  }
  int reads = 0;
};

TEST(ChartTileCacheTest, FlyingAcrossAChartKeepsTheMemoryBound) {
  struct Case {
    const char* name;
    size_t maxBytes;
    int32_t window;  // pixels across the chart window (240 / zoom)
  };
  for (const Case c : {Case{"zoom 1", 30 * kChartTileBytes, 240}, Case{"zoom 0.25", 30 * kChartTileBytes, 960},
                       Case{"zoom 4", 40 * kChartTileBytes, 60},
                       Case{"bound below one frame", kChartTileBytes, 960}}) {
    SCOPED_TRACE(c.name);
    ChartTileCache cache(c.maxBytes);
    EXPECT_GE(cache.MaxBytes(), 25 * kChartTileBytes);  // never below one frame's tiles
    // The cache owns the chart after Reset; the raw pointer is kept only to read the read counter
    // while the cache holds it.
    auto chart = std::make_unique<CountingChart>(20000, 20000);
    CountingChart* counting = chart.get();
    cache.Reset(std::move(chart));
    std::string error;
    // Starting at x = -300 makes the first frames hang off the chart's left edge. After 350 steps
    // of (53, 41), the last window still fits inside 20000 x 20000 even at 960 pixels.
    int64_t x = -300, y = 100;
    for (int frame = 0; frame < 350; ++frame, x += 53, y += 41) {
      ASSERT_TRUE(cache.Prepare(x, y, c.window, c.window, &error));
      ASSERT_LE(cache.BytesHeld(), cache.MaxBytes()) << "frame " << frame;
      // Every tile of the window is there and holds its pixels.
      for (int64_t py : {y, y + c.window - 1})
        for (int64_t px : {x, x + c.window - 1}) {
          // Only the four window corners are checked, and corners outside the chart are skipped.
          if (px < 0 || py < 0) continue;
          const uint32_t* tile = cache.Tile(static_cast<int32_t>(px / kChartTileSide),
                                            static_cast<int32_t>(py / kChartTileSide));
          ASSERT_NE(tile, nullptr);
          EXPECT_EQ(tile[(py % kChartTileSide) * kChartTileSide + px % kChartTileSide],
                    static_cast<uint32_t>(px + 65536 * py));
        }
    }
    // A window already built reads nothing again.
    const int reads = counting->reads;
    // The loop stepped once past the last frame, so subtracting (53, 41) asks again for the last
    // frame's window.
    ASSERT_TRUE(cache.Prepare(x - 53, y - 41, c.window, c.window, &error));
    EXPECT_EQ(counting->reads, reads);
    // Each built tile costs exactly one Read of the chart.
    EXPECT_EQ(cache.TilesBuilt(), reads);
  }
}

TEST(ChartTileCacheTest, WindowsOutsideTheChartBuildNothing) {
  ChartTileCache cache;
  auto chart = std::make_unique<CountingChart>(500, 300);
  CountingChart* counting = chart.get();
  cache.Reset(std::move(chart));
  std::string error;
  // The first window ends just above and left of the chart, and the second starts at its right
  // edge x = 500, so neither overlaps it.
  EXPECT_TRUE(cache.Prepare(-960, -960, 960, 960, &error));
  EXPECT_TRUE(cache.Prepare(500, 0, 960, 960, &error));
  EXPECT_EQ(counting->reads, 0);
  EXPECT_TRUE(cache.Prepare(-100, 260, 960, 960, &error));  // meets the bottom row of tiles
  // Rows 260 to 299 fall within the window, and building those edge tiles takes two reads; Tile
  // returns null for a tile that was not built.
  EXPECT_EQ(counting->reads, 2);
  EXPECT_EQ(cache.Tile(2, 0), nullptr);
  ASSERT_NE(cache.Tile(1, 1), nullptr);
}

}  // namespace
}  // namespace glidex
