// The chart bitmap of the MAP view and the calibration display: loaded from
// any picture file Qt reads into a 32-bit copy, with the flight plan's route
// burnt into that copy, and the nearest-pixel copy of the view window.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>

#include "display/map_frame.h"

namespace glidex {

class MapBitmap {
 public:
  // Releases the bitmap in use and loads `file`. Returns false, with no
  // bitmap loaded, when the file cannot be read as a picture.
  //   file: the picture on disk.
  bool Load(const std::filesystem::path& file);
  void Release() { image_ = QImage(); }
  bool Loaded() const { return !image_.isNull(); }
  int32_t Width() const { return image_.width(); }
  int32_t Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }

  // Draws the route into the loaded copy, so that it moves and scales with
  // the chart: the sectors as a solid magenta (255, 0, 255) line 5 pixels
  // wide, then a dashed black line 1 pixel wide over them; with a direct-to,
  // its leg in magenta and the dashed line again over the route that starts
  // with it. Nothing happens without a loaded bitmap.
  //   route: bitmap pixels (ComputeRouteOnChart).
  void BurnRoute(const RouteOnChart& route);

  // Copies the view window into `area`, a 240 x 240 picture, nearest pixel,
  // white where the window leaves the chart (all white without a bitmap).
  //   window: ComputeChartWindow for the current placement.
  //   area: receives the map area; (re)allocated as 240 x 240, 32 bits.
  void ComposeWindow(const ChartWindow& window, QImage* area) const;

 private:
  QImage image_;  // Format_RGB32
};

}  // namespace glidex
