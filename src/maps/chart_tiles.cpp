/*
 * Keeps the current chart's tiles in memory and builds them on demand through ChartPixels::Read
 * and an optional decorate callback. tiles_ maps a packed (tx, ty) key to the tile's pixels and
 * its place in uses_, a list ordered most recently needed first. That lets Prepare move a hit to
 * the front in constant time and evict from the back. Reset and SetDecorate empty the cache, and
 * Tile only looks up what Prepare built.
 */
#include "maps/chart_tiles.h"

#include <algorithm>

namespace glidex {

namespace {
constexpr size_t kFrameTiles = 5 * 5;  // a 960-pixel window meets at most 5 x 5 tiles
}

// Raises a smaller bound to 25 tiles.
ChartTileCache::ChartTileCache(size_t maxBytes)
    : maxBytes_(std::max(maxBytes, kFrameTiles * kChartTileBytes)) {}

void ChartTileCache::Reset(std::unique_ptr<ChartPixels> pixels) {
  pixels_ = std::move(pixels);
  decorate_ = nullptr;  // what was drawn on the last chart belongs to it
  tiles_.clear();
  uses_.clear();
  // The reusable buffer is dropped too, and the built count restarts.
  spare_ = {};
  built_ = 0;
}

void ChartTileCache::SetDecorate(Decorate decorate) {
  decorate_ = std::move(decorate);
  // Drops every tile so each is rebuilt with the new decoration; spare_ and built_ remain.
  tiles_.clear();
  uses_.clear();
}

const uint32_t* ChartTileCache::Tile(int32_t tx, int32_t ty) const {
  auto it = tiles_.find(Key(tx, ty));
  return it == tiles_.end() ? nullptr : it->second.pixels.data();
}

bool ChartTileCache::Prepare(int64_t x, int64_t y, int64_t w, int64_t h, std::string* error) {
  if (!pixels_) return true;
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(x + w, Width()), y1 = std::min<int64_t>(y + h, Height());
  // A rectangle wholly outside the chart needs no tiles.
  if (x0 >= x1 || y0 >= y1) return true;
  const auto tx0 = static_cast<int32_t>(x0 / kChartTileSide);
  const auto tx1 = static_cast<int32_t>((x1 - 1) / kChartTileSide);
  const auto ty0 = static_cast<int32_t>(y0 / kChartTileSide);
  const auto ty1 = static_cast<int32_t>((y1 - 1) / kChartTileSide);
  size_t needed = 0;
  for (int32_t ty = ty0; ty <= ty1; ++ty) {
    for (int32_t tx = tx0; tx <= tx1; ++tx) {
      ++needed;
      const uint64_t key = Key(tx, ty);
      auto it = tiles_.find(key);
      if (it != tiles_.end()) {
        // A hit moves to the front of uses_ without being rebuilt.
        uses_.splice(uses_.begin(), uses_, it->second.use);
        continue;
      }
      std::vector<uint32_t> pixels;
      // Reuses an evicted tile's buffer when one was kept.
      pixels.swap(spare_);
      // Only pw by ph pixels are read, so the white fill remains outside the chart in edge tiles.
      pixels.assign(static_cast<size_t>(kChartTileSide) * kChartTileSide, kChartWhite);
      const int32_t px = tx * kChartTileSide, py = ty * kChartTileSide;
      const int32_t pw = std::min(kChartTileSide, Width() - px);
      const int32_t ph = std::min(kChartTileSide, Height() - py);
      // Tiles built before a read failure stay cached.
      if (!pixels_->Read(px, py, pw, ph, pixels.data(), kChartTileSide, error)) return false;
      if (decorate_) decorate_(px, py, pw, ph, pixels.data());
      ++built_;
      uses_.push_front(key);
      tiles_.emplace(key, Entry{std::move(pixels), uses_.begin()});
    }
  }
  // The tiles just needed are at the front: only older ones go.
  while (tiles_.size() * kChartTileBytes > maxBytes_ && uses_.size() > needed) {
    auto it = tiles_.find(uses_.back());
    // Keeps one evicted buffer to reuse.
    if (spare_.empty()) spare_.swap(it->second.pixels);
    tiles_.erase(it);
    uses_.pop_back();
  }
  return true;
}

}  // namespace glidex
