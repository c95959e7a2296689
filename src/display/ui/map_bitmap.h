// The chart of the MAP view and the calibration display, never decoded whole
// into memory: an uncompressed BMP is read row range by row range straight
// from its file; any other picture Qt reads is decoded once into a tile file
// in the cache folder (with a progress dialog) and read from there. Only the
// tiles a frame needs are built, the flight plan's route drawn onto each as
// it is built, so the route moves and scales with the chart.
#pragma once

#include <QImage>
#include <QLine>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <optional>
#include <cstdint>
#include <filesystem>
#include <string>

#include "display/map_frame.h"
#include "maps/chart_tiles.h"

namespace glidex {

// The most memory a compressed chart may take while it is decoded into its
// tile file, megabytes; a larger picture is refused.
inline constexpr int kMaxChartDecodeMegabytes = 1024;

class MapBitmap {
 public:
  // cacheBytes: the bound on the tiles' memory.
  explicit MapBitmap(size_t cacheBytes = kDefaultTileCacheBytes) : tiles_(cacheBytes) {}

  // Where the tile files of compressed charts go.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
  // Whether decoding a compressed chart shows a progress dialog (on by
  // default).
  void SetShowProgress(bool shown) { showProgress_ = shown; }

  // Releases the chart in use and opens `file`. Returns false, with no chart
  // loaded and the reason in words (e.g. "the file is cut short (1 200 of
  // 4 000 bytes)", "the file is not a picture"), when it cannot be used.
  //   file: the picture on disk.
  bool Load(const std::filesystem::path& file, std::string* reason);
  void Release() { tiles_.Reset(nullptr); }
  bool Loaded() const { return tiles_.Loaded(); }
  int32_t Width() const { return tiles_.Width(); }
  int32_t Height() const { return tiles_.Height(); }

  // Keeps the route to draw onto every tile from now on, so that it moves
  // and scales with the chart: the sectors as a solid magenta (255, 0, 255)
  // line 5 pixels wide, then a dashed black line 1 pixel wide over them;
  // with a direct-to, its leg in magenta and the dashed line again over the
  // route that starts with it. The tiles built so far are built again.
  //   route: bitmap pixels (ComputeRouteOnChart).
  void BurnRoute(const RouteOnChart& route);

  // Builds the tiles the window shows. False, with the reason, when the
  // chart's file can no longer be read.
  bool Prepare(const ChartWindow& window, std::string* reason);

  // Copies the view window into `area`, a 240 x 240 picture, nearest pixel,
  // white where the window leaves the chart or its tiles are not built (all
  // white without a chart). Reads the tiles only.
  //   window: ComputeChartWindow for the current placement.
  //   area: receives the map area; (re)allocated as 240 x 240, 32 bits.
  void ComposeWindow(const ChartWindow& window, QImage* area) const;

  // The chart's pixels in `rect` (inside the chart) as the tiles show them,
  // route included; builds the tiles it needs. Null when they cannot be read.
  QImage Region(const QRect& rect);

  const ChartTileCache& Tiles() const { return tiles_; }

 private:
  // Decodes a picture Qt reads into its tile file (or finds it made
  // already) and opens that.
  std::unique_ptr<ChartPixels> OpenDecoded(const std::filesystem::path& file,
                                           std::string* reason);

  ChartTileCache tiles_;
  std::filesystem::path cacheFolder_;
  bool showProgress_ = true;
};

// The route made ready for drawing onto any part of the chart: the magenta
// line, and its dashes as outlines in chart pixels (a 1-pixel line, 4 on and
// 2 off), so that tiles side by side show one unbroken route.
struct RouteStrokes {
  QPolygon line;
  QPainterPath lineDashes;
  std::optional<QLine> directLeg;
  QPainterPath directDashes;
  QRect bounds;  // the chart pixels the pens can touch
};
RouteStrokes StrokeRoute(const RouteOnChart& route);

// Draws the route onto a picture whose top-left pixel is chart pixel (x0, y0),
// as MapBitmap draws it onto each tile.
void DrawRouteStrokes(QImage* image, int32_t x0, int32_t y0, const RouteStrokes& strokes);
void DrawRouteOnChart(QImage* image, int32_t x0, int32_t y0, const RouteOnChart& route);

// The user's folder for tile files: the cache location's "charts" folder.
std::filesystem::path DefaultChartCacheFolder();

}  // namespace glidex
