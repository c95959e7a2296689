// The tiles of the chart in use: square pieces of kChartTileSide pixels
// built from the chart's file only where a frame needs them, kept in a cache
// whose memory is bounded, the least recently needed tile going first.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "maps/chart_pixels.h"

namespace glidex {

inline constexpr int32_t kChartTileSide = 256;
inline constexpr size_t kChartTileBytes =
    static_cast<size_t>(kChartTileSide) * kChartTileSide * sizeof(uint32_t);
// 128 tiles: a few screens around the aircraft at every zoom.
inline constexpr size_t kDefaultTileCacheBytes = 128 * kChartTileBytes;

class ChartTileCache {
 public:
  // Called on each tile as it is built, to draw onto it what moves with the
  // chart (the route).
  //   x0, y0: the tile's top-left chart pixel; w, h: its size inside the
  //   chart; pixels: kChartTileSide x kChartTileSide, row by row.
  using Decorate = std::function<void(int32_t x0, int32_t y0, int32_t w, int32_t h,
                                      uint32_t* pixels)>;

  // maxBytes: the memory the tiles may take; never less than what one
  // frame at the lowest zoom needs (5 x 5 tiles).
  explicit ChartTileCache(size_t maxBytes = kDefaultTileCacheBytes);

  // Takes a new chart (null: none); every tile built so far goes, and so
  // does what was drawn on them.
  void Reset(std::unique_ptr<ChartPixels> pixels);
  bool Loaded() const { return pixels_ != nullptr; }
  int32_t Width() const { return pixels_ ? pixels_->Width() : 0; }
  int32_t Height() const { return pixels_ ? pixels_->Height() : 0; }

  // Sets what is drawn on each tile; the tiles built so far are built again
  // when next needed.
  void SetDecorate(Decorate decorate);

  // Builds every tile that meets the rectangle (clipped to the chart) and
  // keeps them; then lets the least recently needed others go until the
  // tiles fit in the bound. False, with the reason, when the file cannot be
  // read.
  //   x, y, w, h: chart pixels, any values.
  bool Prepare(int64_t x, int64_t y, int64_t w, int64_t h, std::string* error);

  // The tile (tx, ty) when it has been built, else null. Reading changes
  // nothing.
  const uint32_t* Tile(int32_t tx, int32_t ty) const;

  size_t BytesHeld() const { return tiles_.size() * kChartTileBytes; }
  size_t MaxBytes() const { return maxBytes_; }
  // Tiles built since the chart was taken (tests and benchmarks).
  int64_t TilesBuilt() const { return built_; }

 private:
  struct Entry {
    std::vector<uint32_t> pixels;
    std::list<uint64_t>::iterator use;
  };
  static uint64_t Key(int32_t tx, int32_t ty) {
    return static_cast<uint64_t>(static_cast<uint32_t>(ty)) << 32 | static_cast<uint32_t>(tx);
  }

  size_t maxBytes_;
  std::unique_ptr<ChartPixels> pixels_;
  Decorate decorate_;
  std::unordered_map<uint64_t, Entry> tiles_;
  std::list<uint64_t> uses_;  // most recently needed first
  std::vector<uint32_t> spare_;
  int64_t built_ = 0;
};

}  // namespace glidex
