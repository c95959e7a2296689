#include "display/ui/map_bitmap.h"

#include <QImageReader>
#include <QPainter>
#include <QPolygon>

namespace glidex {

namespace {

QPolygon ToPolygon(const std::vector<ScreenPoint>& pts) {
  QPolygon poly;
  poly.reserve(static_cast<int>(pts.size()));
  for (const ScreenPoint& p : pts) poly << QPoint(p.x, p.y);
  return poly;
}

}  // namespace

bool MapBitmap::Load(const std::filesystem::path& file) {
  Release();
  QImageReader reader(QString::fromStdString(file.string()));
  QImage read = reader.read();
  if (read.isNull()) return false;
  image_ = read.convertToFormat(QImage::Format_RGB32);
  return !image_.isNull();
}

void MapBitmap::BurnRoute(const RouteOnChart& route) {
  if (!Loaded() || (route.route.empty() && !route.directLeg)) return;
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen magenta(QColor(255, 0, 255), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QPen dashed(QColor(0, 0, 0), 1, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
  const QPolygon line = ToPolygon(route.route);
  if (line.size() >= 2) {
    p.setPen(magenta);
    p.drawPolyline(line);
    p.setPen(dashed);
    p.drawPolyline(line);
  }
  if (route.directLeg) {
    p.setPen(magenta);
    p.drawLine(QPoint(route.directLeg->first.x, route.directLeg->first.y),
               QPoint(route.directLeg->second.x, route.directLeg->second.y));
    p.setPen(dashed);
    p.drawPolyline(ToPolygon(route.directRoute));
  }
}

void MapBitmap::ComposeWindow(const ChartWindow& window, QImage* area) const {
  if (area->width() != kMapAreaSize || area->height() != kMapAreaSize ||
      area->format() != QImage::Format_RGB32)
    *area = QImage(kMapAreaSize, kMapAreaSize, QImage::Format_RGB32);
  const uint32_t* src = Loaded() ? reinterpret_cast<const uint32_t*>(image_.constBits()) : nullptr;
  const int32_t srcStride = Loaded() ? static_cast<int32_t>(image_.bytesPerLine() / 4) : 0;
  StretchChartWindow(src, Loaded() ? Width() : 0, Loaded() ? Height() : 0, srcStride, window,
                     reinterpret_cast<uint32_t*>(area->bits()),
                     static_cast<int32_t>(area->bytesPerLine() / 4));
}

}  // namespace glidex
