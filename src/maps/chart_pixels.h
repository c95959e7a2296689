// A chart's pixels read a rectangle at a time, never the whole picture at
// once: straight from the rows of an uncompressed BMP file, or from a tile
// file that a compressed picture was decoded into once. Pixels are 32-bit
// 0xFFRRGGBB values, row by row, origin at the top-left pixel.
//
// A tile file ("GLXTILES") holds the picture as square tiles of kTileFileSide
// pixels in row-major order, edge tiles padded to full size, each pixel one
// palette index (pictures of at most 256 colours) or three bytes B, G, R. Its
// header names the source file's size and modification time, so a chart that
// changes is decoded again.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace glidex {

inline constexpr uint32_t kChartWhite = 0xFFFFFFFFu;
// Widest and highest chart taken, pixels.
inline constexpr int32_t kMaxChartSide = 1 << 20;
inline constexpr int32_t kTileFileSide = 256;

class ChartPixels {
 public:
  virtual ~ChartPixels() = default;
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Reads the w x h rectangle whose top-left pixel is (x, y); the rectangle
  // lies inside the chart (w, h >= 1).
  //   out: h rows of `stride` pixels (stride >= w).
  //   error: receives why the file could not be read.
  virtual bool Read(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t stride,
                    std::string* error) = 0;

 protected:
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// What a BMP header says about reading the picture by rows.
struct BmpLayout {
  int32_t width = 0;
  int32_t height = 0;     // rows, > 0
  bool topDown = false;   // the first row in the file is the top one
  uint16_t bitsPerPixel = 0;  // 1, 4, 8, 16, 24 or 32
  uint64_t pixelOffset = 0;   // where the first row starts
  uint64_t rowBytes = 0;      // one row, padded to 4 bytes
  std::array<uint32_t, 256> palette{};  // 0xFFRRGGBB; indices beyond it are black
  std::array<uint32_t, 3> masks{};      // red, green, blue of 16- and 32-bit pixels
};

enum class BmpCheck {
  kRows,       // an uncompressed BMP, readable row by row
  kNotRows,    // not a BMP, or a compressed one: a picture decoder must try
  kBroken,     // a BMP that cannot be used (cut short, impossible header)
};

// Reads a BMP's headers.
//   head: the first bytes of the file (the headers and palette: 1 078 bytes
//     or the whole file if shorter are enough).
//   fileSize: the file's whole size, bytes.
//   layout: filled for kRows.
//   reason: for kBroken, why, e.g. "the file is cut short (1 200 of 4 000
//     bytes)".
BmpCheck ParseBmpHeader(const std::vector<uint8_t>& head, uint64_t fileSize, BmpLayout* layout,
                        std::string* reason);

// Bytes of the head ParseBmpHeader needs at most.
inline constexpr size_t kBmpHeadBytes = 14 + 124 + 16 + 256 * 4;

// Opens an uncompressed BMP for reading by rows.
//   file: the picture on disk.
//   check: receives kRows (the result is the reader), kNotRows or kBroken
//     (the result is null).
//   reason: why, for kBroken or a file that cannot be opened (then kBroken).
std::unique_ptr<ChartPixels> OpenBmpRows(const std::filesystem::path& file, BmpCheck* check,
                                         std::string* reason);

// The source file's identity a tile file is made for.
struct TileSourceStamp {
  uint64_t size = 0;
  int64_t modified = 0;  // nanoseconds since the file clock's epoch
  bool operator==(const TileSourceStamp&) const = default;
};

// The stamp of `file`; false when it does not exist.
bool StampOf(const std::filesystem::path& file, TileSourceStamp* stamp);

// The tile file for `chart` in `cacheFolder`: "chart-" followed by a hash of
// the chart's absolute path, ".tiles".
std::filesystem::path TileFilePath(const std::filesystem::path& cacheFolder,
                                   const std::filesystem::path& chart);

// Opens a tile file made for a source with `stamp`. Null when it is missing,
// damaged or made for another version of the source.
std::unique_ptr<ChartPixels> OpenTileFile(const std::filesystem::path& file,
                                          const TileSourceStamp& stamp);

// Writes a tile file band by band (kTileFileSide rows at a time, the last
// band shorter) into a temporary file that Finish renames into place, so a
// half-written file is never taken for a whole one.
class TileFileWriter {
 public:
  // indexed: the pixels are palette indices (palette given), else colours.
  TileFileWriter(std::filesystem::path file, int32_t width, int32_t height,
                 const TileSourceStamp& stamp, bool indexed,
                 const std::array<uint32_t, 256>& palette);
  ~TileFileWriter();
  TileFileWriter(const TileFileWriter&) = delete;
  TileFileWriter& operator=(const TileFileWriter&) = delete;

  // The next band of colour rows (0xFFRRGGBB), `stride` pixels apart; rows:
  // kTileFileSide except for the last band.
  bool WriteColourBand(const uint32_t* rows, int32_t stride, int32_t rowCount);
  // The next band of index rows, `stride` bytes apart.
  bool WriteIndexBand(const uint8_t* rows, int32_t stride, int32_t rowCount);
  int32_t Bands() const { return (height_ + kTileFileSide - 1) / kTileFileSide; }
  // Renames the finished file into place; false (and nothing left behind)
  // when a write failed or a band is missing.
  bool Finish(std::string* error);

 private:
  bool WriteBand(const void* rows, int32_t stride, int32_t rowCount, bool indexed);

  std::filesystem::path file_;
  std::filesystem::path temp_;
  int32_t width_;
  int32_t height_;
  bool indexed_;
  int fd_ = -1;
  int32_t bandsWritten_ = 0;
  bool failed_ = false;
};

}  // namespace glidex
