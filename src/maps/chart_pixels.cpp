/*
 * Reads chart pixels a rectangle at a time from two kinds of file, and writes the second kind.
 * ParseBmpHeader checks an uncompressed BMP's header and returns a BmpLayout. OpenBmpRows hands
 * that layout to BmpRows, which reads only the bytes of the requested rows with pread and turns
 * them into 0xFFRRGGBB. TileFileWriter stores a decoded picture band by band in a temporary tile
 * file and renames it into place in Finish. OpenTileFile accepts that file only when its header
 * matches the source's TileSourceStamp, and TileFile then reads only the tiles that a rectangle
 * meets. All integers in a tile file are little-endian.
 */
#include "maps/chart_pixels.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace glidex {
namespace {

// Compression codes of a BMP info header: plain rows, and the two kinds that give colour masks.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
// The first eight bytes of every tile file; OpenTileFile refuses any file whose header does not
// start with them.
constexpr char kTileMagic[8] = {'G', 'L', 'X', 'T', 'I', 'L', 'E', 'S'};
// TileFileWriter writes this version, and OpenTileFile requires exactly this value.
constexpr uint32_t kTileVersion = 1;
// magic, version, width, height, side, bytes per pixel, size, modified.
constexpr size_t kTileHeaderBytes = 8 + 4 * 5 + 8 + 8;

// Little-endian reads from the BMP head; ParseBmpHeader checks head.size() before each read at
// `at`.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Little-endian writes and reads for the tile file's header and palette; Get64 joins two 32-bit
// halves, low half first.
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Get64(const uint8_t* p) {
  return static_cast<uint64_t>(Get32(p)) | static_cast<uint64_t>(Get32(p + 4)) << 32;
}

// Turns an errno value into text for the messages handed back to callers.
std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Reads exactly `n` bytes at `offset`; false on an error or the end of file.
bool ReadAt(int fd, void* buf, size_t n, uint64_t offset, std::string* error) {
  // pread may return fewer bytes than asked for, so the loop moves the buffer and offset on until
  // all n bytes arrive. An EINTR interruption is retried, and a zero return means the end of file.
  // pread leaves the descriptor's file position alone.
  auto* p = static_cast<uint8_t*>(buf);
  while (n > 0) {
    const ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      *error = got < 0 ? "the file cannot be read (" + ErrnoText(errno) + ")"
                       : std::string("the file is cut short");
      return false;
    }
    p += got, n -= static_cast<size_t>(got), offset += static_cast<uint64_t>(got);
  }
  return true;
}

// Writes at the current file position and loops over partial writes; EINTR is retried and any
// other failure returns false.
bool WriteAll(int fd, const void* buf, size_t n) {
  const auto* p = static_cast<const uint8_t*>(buf);
  while (n > 0) {
    const ssize_t put = write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put, n -= static_cast<size_t>(put);
  }
  return true;
}

// A 16- or 32-bit pixel's channel through its mask, scaled to 0 .. 255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  // A zero mask gives channel 0.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t max = mask >> shift;
  const uint32_t v = (pixel & mask) >> shift;
  // Shifting the mask down to bit 0 gives its largest value, and the channel is scaled with
  // rounding. For mask 0x7C00 (shift 10, max 31), a raw 16 gives (16*255+15)/31 = 132 and 31 gives
  // 255. An 8-bit mask needs no scaling.
  return max == 255 ? v : static_cast<uint32_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
}

// Owns a POSIX descriptor and closes it when destroyed; it cannot be copied, so each descriptor
// has one owner.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

// Reads the rows of an uncompressed BMP straight from the file. Each Read fetches, for every row,
// only the bytes that cover the requested columns, then converts them.
class BmpRows final : public ChartPixels {
 public:
  BmpRows(int fd, const BmpLayout& layout) : fd_(fd), layout_(layout) {
    width_ = layout.width;
    height_ = layout.height;
  }

  bool Read(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t stride,
            std::string* error) override {
    const uint32_t bpp = layout_.bitsPerPixel;
    // The span runs from the byte holding the first pixel's first bit to the byte holding the last
    // pixel's last bit. At 4 bits, x = 3 and w = 2 cover bits 12 to 20, so row bytes 1 and 2, and
    // the first pixel starts 4 bits into row_.
    const uint64_t firstBit = static_cast<uint64_t>(x) * bpp;
    const uint64_t endBit = static_cast<uint64_t>(x + w) * bpp;
    const uint64_t firstByte = firstBit / 8;
    const size_t bytes = static_cast<size_t>((endBit + 7) / 8 - firstByte);
    row_.resize(bytes);
    for (int32_t r = 0; r < h; ++r) {
      // Bottom-up files store the lowest row first, so chart row y + r is file row height - 1 - (y
      // + r); with 100 rows, chart row 0 is file row 99.
      const int64_t fileRow = layout_.topDown ? y + r : layout_.height - 1 - (y + r);
      const uint64_t at = layout_.pixelOffset + static_cast<uint64_t>(fileRow) * layout_.rowBytes +
                          firstByte;
      if (!ReadAt(fd_.Get(), row_.data(), bytes, at, error)) return false;
      // Each converted row lands `stride` pixels after the one before it in out.
      Convert(static_cast<uint32_t>(firstBit % 8), w, out + static_cast<ptrdiff_t>(r) * stride);
    }
    return true;
  }

 private:
  // One row segment of `w` pixels starting `bit` bits into row_.
  void Convert(uint32_t bit, int32_t w, uint32_t* out) const {
    const uint8_t* b = row_.data();
    const auto& pal = layout_.palette;
    switch (layout_.bitsPerPixel) {
      case 1:
      case 4: {
        const uint32_t bpp = layout_.bitsPerPixel, mask = (1u << bpp) - 1;
        for (int32_t i = 0; i < w; ++i, bit += bpp) {
          // Pixels narrower than a byte fill each byte from its high bits. At 4 bits, offset 4
          // shifts by 8 - 4 - 4 = 0 and takes the low nibble; offset 0 shifts by 4 and takes the
          // high nibble.
          const uint32_t idx = (b[bit / 8] >> (8 - bpp - bit % 8)) & mask;
          // Indices beyond the colours the header gives read the opaque black that ParseBmpHeader
          // filled in.
          out[i] = pal[idx];
        }
        break;
      }
      case 8:
        // 8-bit pixels start on a byte boundary, so bit is 0 here.
        for (int32_t i = 0; i < w; ++i) out[i] = pal[b[i]];
        break;
      case 16:
        for (int32_t i = 0; i < w; ++i) {
          // 16-bit pixels are little-endian words; no alpha is taken, so every pixel comes out
          // opaque.
          const uint32_t v = static_cast<uint32_t>(b[2 * i] | (b[2 * i + 1] << 8));
          out[i] = 0xFF000000u | Channel(v, layout_.masks[0]) << 16 |
                   Channel(v, layout_.masks[1]) << 8 | Channel(v, layout_.masks[2]);
        }
        break;
      case 24:
        for (int32_t i = 0; i < w; ++i)
          out[i] = 0xFF000000u | static_cast<uint32_t>(b[3 * i + 2]) << 16 |
                   static_cast<uint32_t>(b[3 * i + 1]) << 8 | b[3 * i];
        break;
      // ParseBmpHeader admits only 1, 4, 8, 16, 24 and 32 bits, so the case left here is 32.
      default:  // 32
        for (int32_t i = 0; i < w; ++i) {
          const uint32_t v = Get32(b + 4 * i);
          out[i] = 0xFF000000u | Channel(v, layout_.masks[0]) << 16 |
                   Channel(v, layout_.masks[1]) << 8 | Channel(v, layout_.masks[2]);
        }
        break;
    }
  }

  FileHandle fd_;
  BmpLayout layout_;
  // Reused between Read calls and resized to each request's byte span.
  std::vector<uint8_t> row_;
};

// Tile (tx, ty) starts at dataOffset_ + (ty * tilesAcross_ + tx) * tile bytes, because tiles are
// stored row-major after the header and palette.
class TileFile final : public ChartPixels {
 public:
  TileFile(int fd, int32_t width, int32_t height, uint32_t bytesPerPixel,
           const std::array<uint32_t, 256>& palette, uint64_t dataOffset)
      : fd_(fd), bpp_(bytesPerPixel), palette_(palette), dataOffset_(dataOffset) {
    width_ = width;
    height_ = height;
    // Edge tiles are stored at full size, so a width of 300 still needs 2 tiles across.
    tilesAcross_ = (width + kTileFileSide - 1) / kTileFileSide;
  }

  bool Read(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t stride,
            std::string* error) override {
    const size_t tileBytes = static_cast<size_t>(kTileFileSide) * kTileFileSide * bpp_;
    tile_.resize(tileBytes);
    // Each tile the rectangle meets is read whole, and only its overlap with the rectangle is
    // copied.
    for (int32_t ty = y / kTileFileSide; ty <= (y + h - 1) / kTileFileSide; ++ty) {
      for (int32_t tx = x / kTileFileSide; tx <= (x + w - 1) / kTileFileSide; ++tx) {
        const uint64_t index = static_cast<uint64_t>(ty) * tilesAcross_ + tx;
        if (!ReadAt(fd_.Get(), tile_.data(), tileBytes, dataOffset_ + index * tileBytes, error))
          return false;
        // For x = 300 and w = 100, the rectangle lies in tile column 1 (pixels 256 to 511). That
        // gives x0 = 300 and x1 = 400, and the copy starts 44 pixels into each tile row.
        const int32_t x0 = std::max(x, tx * kTileFileSide);
        const int32_t x1 = std::min(x + w, (tx + 1) * kTileFileSide);
        const int32_t y0 = std::max(y, ty * kTileFileSide);
        const int32_t y1 = std::min(y + h, (ty + 1) * kTileFileSide);
        for (int32_t yy = y0; yy < y1; ++yy) {
          uint32_t* o = out + static_cast<ptrdiff_t>(yy - y) * stride + (x0 - x);
          const size_t rowStart =
              (static_cast<size_t>(yy - ty * kTileFileSide) * kTileFileSide + (x0 - tx * kTileFileSide)) * bpp_;
          const uint8_t* in = tile_.data() + rowStart;
          // An indexed pixel is one byte looked up in the palette; otherwise a pixel is three
          // bytes B, G, R.
          if (bpp_ == 1) {
            for (int32_t i = 0; i < x1 - x0; ++i) o[i] = palette_[in[i]];
          } else {
            for (int32_t i = 0; i < x1 - x0; ++i)
              o[i] = 0xFF000000u | static_cast<uint32_t>(in[3 * i + 2]) << 16 |
                     static_cast<uint32_t>(in[3 * i + 1]) << 8 | in[3 * i];
          }
        }
      }
    }
    return true;
  }

 private:
  FileHandle fd_;
  uint32_t bpp_;
  std::array<uint32_t, 256> palette_;
  uint64_t dataOffset_;
  int32_t tilesAcross_ = 0;
  // Holds one tile's bytes and is reused across tiles and calls.
  std::vector<uint8_t> tile_;
};

// Counts the data bytes after the header and palette, edge tiles padded. 300 x 10 pixels at 3
// bytes is 2 x 1 tiles, so 2 * 256 * 256 * 3 = 393 216 bytes.
uint64_t TileDataBytes(int32_t width, int32_t height, uint32_t bpp) {
  const uint64_t across = (static_cast<uint64_t>(width) + kTileFileSide - 1) / kTileFileSide;
  const uint64_t down = (static_cast<uint64_t>(height) + kTileFileSide - 1) / kTileFileSide;
  return across * down * kTileFileSide * kTileFileSide * bpp;
}

}  // namespace

// Returns kRows only for layouts BmpRows can read. It returns kNotRows for a file that is not a
// BMP or that needs a decoder, and kBroken, with a reason, for a BMP whose size or length cannot
// be right.
BmpCheck ParseBmpHeader(const std::vector<uint8_t>& head, uint64_t fileSize, BmpLayout* layout,
                        std::string* reason) {
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') return BmpCheck::kNotRows;
  auto broken = [reason](std::string why) {
    *reason = std::move(why);
    return BmpCheck::kBroken;
  };
  if (head.size() < 26) return broken("the file is cut short in its header");
  // The size of the header after the 14-byte file header; the palette normally follows it.
  const uint32_t headerSize = U32(head, 14);
  BmpLayout l;
  uint32_t compression = kBiRgb;
  uint32_t colours = 0;
  size_t paletteAt = 14 + static_cast<size_t>(headerSize);
  size_t paletteEntry = 4;
  l.pixelOffset = U32(head, 10);
  // A 12-byte header has 16-bit width, height and bit count, has no sign for top-down rows, and
  // uses 3-byte palette entries.
  if (headerSize == 12) {
    l.width = U16(head, 18);
    l.height = U16(head, 20);
    l.bitsPerPixel = U16(head, 24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && headerSize <= 124) {
    if (head.size() < 14 + 40) return broken("the file is cut short in its header");
    l.width = static_cast<int32_t>(U32(head, 18));
    const int32_t h = static_cast<int32_t>(U32(head, 22));
    // Negating INT32_MIN would overflow, so that value is refused before the sign is taken.
    if (h == INT32_MIN) return broken("its header gives an impossible size");
    l.topDown = h < 0;
    l.height = h < 0 ? -h : h;
    l.bitsPerPixel = U16(head, 28);
    compression = U32(head, 30);
    // The palette length the header gives; 0 means the full 2^bpp.
    colours = U32(head, 46);
    if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
      const size_t masksAt = 14 + 40;  // after a 40-byte header, or inside a larger one
      if (head.size() < masksAt + 12) return broken("the file is cut short in its header");
      l.masks = {U32(head, masksAt), U32(head, masksAt + 4), U32(head, masksAt + 8)};
      // After a 40-byte header the masks come before the palette: 12 bytes for three masks, 16
      // bytes when alpha is included. In larger headers the masks are part of the header.
      if (headerSize == 40) paletteAt += compression == kBiAlphaBitfields ? 16 : 12;
    }
  } else {
    return BmpCheck::kNotRows;  // an unknown header: let a decoder try
  }
  const bool masked = compression == kBiBitfields || compression == kBiAlphaBitfields;
  const uint16_t bpp = l.bitsPerPixel;
  // Compressed pixels are sent to a decoder; this covers any other code, and masks with 1 to 8 or
  // 24 bits.
  if (compression != kBiRgb && !(masked && (bpp == 16 || bpp == 32))) return BmpCheck::kNotRows;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return BmpCheck::kNotRows;
  if (l.width <= 0 || l.height <= 0 || l.width > kMaxChartSide || l.height > kMaxChartSide)
    return broken("its header gives an impossible size (" + std::to_string(l.width) + " x " +
                  std::to_string(l.height) + " pixels)");
  // Without masks, 16-bit pixels are 5-5-5 and 32-bit pixels are B, G, R bytes with the top byte
  // unused.
  if (!masked) {
    if (bpp == 16) l.masks = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) l.masks = {0xFF0000, 0xFF00, 0xFF};
  }
  if (bpp <= 8) {
    const uint32_t most = 1u << bpp;
    // With bpp 8, colours = 16 reads 16 entries, while 0 or 300 reads 256.
    const uint32_t n = colours == 0 || colours > most ? most : colours;
    l.palette.fill(0xFF000000u);
    for (uint32_t i = 0; i < n; ++i) {
      const size_t at = paletteAt + i * paletteEntry;
      // Entries stop where the head ends or the pixels begin; the rest stay opaque black.
      if (at + 3 > head.size() || at + 3 > l.pixelOffset) break;
      l.palette[i] = 0xFF000000u | static_cast<uint32_t>(head[at + 2]) << 16 |
                     static_cast<uint32_t>(head[at + 1]) << 8 | head[at];
    }
  }
  // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits is 9 bytes, padded to 12.
  l.rowBytes = (static_cast<uint64_t>(l.width) * bpp + 31) / 32 * 4;
  const uint64_t needed = l.pixelOffset + l.rowBytes * static_cast<uint64_t>(l.height);
  // The last row's padding may be missing without losing a pixel.
  const uint64_t pixelsEnd = needed - l.rowBytes + (static_cast<uint64_t>(l.width) * bpp + 7) / 8;
  if (fileSize < pixelsEnd)
    return broken("the file is cut short (" + std::to_string(fileSize) + " of " +
                  std::to_string(needed) + " bytes)");
  *layout = l;
  return BmpCheck::kRows;
}

// Reads the head (kBmpHeadBytes, or the whole file when shorter), then lets ParseBmpHeader decide.
std::unique_ptr<ChartPixels> OpenBmpRows(const fs::path& file, BmpCheck* check,
                                         std::string* reason) {
  *check = BmpCheck::kBroken;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *reason = "the file cannot be opened (" + ErrnoText(errno) + ")";
    return nullptr;
  }
  FileHandle handle(fd);
  // Seeking to the end gives the size; later reads use pread at explicit offsets, so the position
  // left here does not matter.
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size < 0) {
    *reason = "the file cannot be read (" + ErrnoText(errno) + ")";
    return nullptr;
  }
  std::vector<uint8_t> head(std::min<uint64_t>(kBmpHeadBytes, static_cast<uint64_t>(size)));
  // An empty file skips the read, and ParseBmpHeader returns kNotRows for it.
  if (!head.empty() && !ReadAt(fd, head.data(), head.size(), 0, reason)) return nullptr;
  BmpLayout layout;
  *check = ParseBmpHeader(head, static_cast<uint64_t>(size), &layout, reason);
  if (*check != BmpCheck::kRows) return nullptr;
  // handle closes fd on return, so the reader is given its own duplicate descriptor.
  return std::make_unique<BmpRows>(dup(fd), layout);
}

// Takes the size and last write time; any filesystem error returns false and leaves stamp
// unchanged.
bool StampOf(const fs::path& file, TileSourceStamp* stamp) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return false;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return false;
  stamp->size = size;
  stamp->modified =
      std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  return true;
}

fs::path TileFilePath(const fs::path& cacheFolder, const fs::path& chart) {
  std::error_code ec;
  // The absolute, lexically normalised path is the key, so "a/../b.bmp" and "b.bmp" in the same
  // folder hash alike.
  const std::string key = fs::absolute(chart, ec).lexically_normal().string();
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  // "chart-", 16 hex digits and ".tiles" make 28 characters, well inside 40.
  char name[40];
  std::snprintf(name, sizeof name, "chart-%016llx.tiles", static_cast<unsigned long long>(h));
  return cacheFolder / name;
}

// Every failed check returns null with no reason, and the caller then decodes the source again.
std::unique_ptr<ChartPixels> OpenTileFile(const fs::path& file, const TileSourceStamp& stamp) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  FileHandle handle(fd);
  uint8_t h[kTileHeaderBytes];
  std::string error;
  if (!ReadAt(fd, h, sizeof h, 0, &error) || std::memcmp(h, kTileMagic, 8) != 0) return nullptr;
  const uint32_t version = Get32(h + 8), width = Get32(h + 12), height = Get32(h + 16),
                 side = Get32(h + 20), bpp = Get32(h + 24);
  // Besides the format checks, the stored source size and modification time must equal stamp, so a
  // changed source makes its tile file stale.
  if (version != kTileVersion || side != kTileFileSide || (bpp != 1 && bpp != 3) || width == 0 ||
      height == 0 || width > kMaxChartSide || height > kMaxChartSide ||
      Get64(h + 28) != stamp.size || static_cast<int64_t>(Get64(h + 36)) != stamp.modified)
    return nullptr;
  std::array<uint32_t, 256> palette{};
  uint64_t dataOffset = kTileHeaderBytes;
  // Indexed files carry 256 four-byte palette entries after the header, and the tiles start after
  // them.
  if (bpp == 1) {
    uint8_t p[256 * 4];
    if (!ReadAt(fd, p, sizeof p, dataOffset, &error)) return nullptr;
    for (int i = 0; i < 256; ++i) palette[i] = Get32(p + 4 * i);
    dataOffset += sizeof p;
  }
  const off_t size = lseek(fd, 0, SEEK_END);
  const int32_t w = static_cast<int32_t>(width), hh = static_cast<int32_t>(height);
  // The file must be exactly header, palette and padded tiles long, so a cut or lengthened file is
  // refused.
  if (size < 0 || static_cast<uint64_t>(size) != dataOffset + TileDataBytes(w, hh, bpp))
    return nullptr;
  return std::make_unique<TileFile>(dup(fd), w, hh, bpp, palette, dataOffset);
}

// Writes the header, and for indexed pixels the palette, into file_ with ".part" appended. Any
// failure sets failed_, after which every band write and Finish fail.
TileFileWriter::TileFileWriter(fs::path file, int32_t width, int32_t height,
                               const TileSourceStamp& stamp, bool indexed,
                               const std::array<uint32_t, 256>& palette)
    : file_(std::move(file)), width_(width), height_(height), indexed_(indexed) {
  std::error_code ec;
  // An error here is left to show up when open fails.
  fs::create_directories(file_.parent_path(), ec);
  temp_ = file_;
  temp_ += ".part";
  fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    failed_ = true;
    return;
  }
  uint8_t h[kTileHeaderBytes];
  std::memcpy(h, kTileMagic, 8);
  Put32(h + 8, kTileVersion);
  Put32(h + 12, static_cast<uint32_t>(width));
  Put32(h + 16, static_cast<uint32_t>(height));
  Put32(h + 20, kTileFileSide);
  // Bytes per pixel: 1 for palette indices, 3 for B, G, R.
  Put32(h + 24, indexed ? 1 : 3);
  Put64(h + 28, stamp.size);
  Put64(h + 36, static_cast<uint64_t>(stamp.modified));
  failed_ = !WriteAll(fd_, h, sizeof h);
  if (indexed && !failed_) {
    uint8_t p[256 * 4];
    for (int i = 0; i < 256; ++i) Put32(p + 4 * i, palette[i]);
    failed_ = !WriteAll(fd_, p, sizeof p);
  }
}

// An open fd_ means Finish did not run or returned before closing, so the partial file is deleted.
TileFileWriter::~TileFileWriter() {
  if (fd_ >= 0) {
    close(fd_);
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

bool TileFileWriter::WriteColourBand(const uint32_t* rows, int32_t stride, int32_t rowCount) {
  return WriteBand(rows, stride, rowCount, false);
}

bool TileFileWriter::WriteIndexBand(const uint8_t* rows, int32_t stride, int32_t rowCount) {
  return WriteBand(rows, stride, rowCount, true);
}

// Bands must arrive in order with the expected row count: a height of 600 takes 256, 256 and 88
// rows, and a fourth call finds expected below zero. Any mismatch, including the wrong pixel kind,
// sets failed_ for good.
bool TileFileWriter::WriteBand(const void* rows, int32_t stride, int32_t rowCount, bool indexed) {
  const int32_t expected =
      std::min(kTileFileSide, height_ - bandsWritten_ * kTileFileSide);
  if (failed_ || indexed != indexed_ || rowCount != expected || expected <= 0) {
    failed_ = true;
    return false;
  }
  const uint32_t bpp = indexed ? 1 : 3;
  const int32_t across = (width_ + kTileFileSide - 1) / kTileFileSide;
  // A band holds every tile across, each a full square, filled with 0xFF. Padding right of the
  // picture and below its last row is therefore 0xFF bytes.
  std::vector<uint8_t> band(static_cast<size_t>(across) * kTileFileSide * kTileFileSide * bpp, 0xFF);
  for (int32_t tx = 0; tx < across; ++tx) {
    // Tiles are contiguous within a band, which matches TileFile's index ty * across + tx.
    uint8_t* tile = band.data() + static_cast<size_t>(tx) * kTileFileSide * kTileFileSide * bpp;
    const int32_t x0 = tx * kTileFileSide, w = std::min(kTileFileSide, width_ - x0);
    for (int32_t r = 0; r < rowCount; ++r) {
      uint8_t* o = tile + static_cast<size_t>(r) * kTileFileSide * bpp;
      if (indexed) {
        const auto* in = static_cast<const uint8_t*>(rows) + static_cast<ptrdiff_t>(r) * stride + x0;
        std::memcpy(o, in, static_cast<size_t>(w));
      } else {
        const auto* in = static_cast<const uint32_t*>(rows) + static_cast<ptrdiff_t>(r) * stride + x0;
        for (int32_t i = 0; i < w; ++i) {
          // A colour is stored as B, G, R from its low three bytes, and alpha is dropped.
          o[3 * i] = static_cast<uint8_t>(in[i]);
          o[3 * i + 1] = static_cast<uint8_t>(in[i] >> 8);
          o[3 * i + 2] = static_cast<uint8_t>(in[i] >> 16);
        }
      }
    }
  }
  if (!WriteAll(fd_, band.data(), band.size())) {
    failed_ = true;
    return false;
  }
  // Counted only after the whole band is written.
  ++bandsWritten_;
  return true;
}

// Succeeds only when every band arrived without a failure.
bool TileFileWriter::Finish(std::string* error) {
  const auto fail = [&] {
    *error = "the chart's tile file could not be written to " + file_.parent_path().string();
    return false;
  };
  if (fd_ < 0 || failed_ || bandsWritten_ != Bands()) return fail();
  // The data is flushed before the rename, so the final name never shows a file whose contents
  // have not reached the disk.
  const bool synced = fsync(fd_) == 0;
  close(fd_);
  // Tells the destructor there is nothing left to close or delete.
  fd_ = -1;
  std::error_code ec;
  if (synced) fs::rename(temp_, file_, ec);
  if (!synced || ec) {
    // Removes the temporary file on failure, so nothing is left behind.
    fs::remove(temp_, ec);
    return fail();
  }
  return true;
}

}  // namespace glidex
