/*
 * Paints the session's view block of a chart one pixel to one, taken either from a decoded picture
 * or from a tile cache fed from the chart's rows. Over it go the pending corner's marker and the
 * click target. Mouse presses and drags become session calls. The block's top-left is the session
 * centre less half the view size, the same origin PrepareTiles uses, so the tiles built match what
 * paintEvent draws. A press reaches the session first, and CalibrationClick is emitted only if the
 * session is then calibrating.
 */
#include "chartpin/ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace glidex {
namespace {

const QColor kOutside(128, 128, 128);  // where the view runs past the bitmap

// Copies session pixel points into a Qt polygon for drawPolyline. auto lets it take whatever
// CornerMarker and TargetCircle return.
QPolygon Polygon(const auto& points) {
  QPolygon p;
  for (const PixelPoint& q : points) p << QPoint(q.x, q.y);
  return p;
}

}  // namespace

ChartView::ChartView(ChartpinSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  // The widget covers every pixel itself, which is why paintEvent always fills with the window
  // colour or grey before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  setCursor(Qt::ArrowCursor);
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if ((bitmap_.isNull() && !tiles_.Loaded()) || session_.state == ChartpinState::kNoMap) {
    p.fillRect(rect(), palette().window());
    return;
  }
  const int w = session_.viewWidth, h = session_.viewHeight;
  // Example: centre (500, 300) with a 400 x 300 view gives source (300, 150, 400, 300) in chart
  // pixels.
  const QRect source(session_.cx - w / 2, session_.cy - h / 2, w, h);
  const QRect chart = tiles_.Loaded() ? QRect(0, 0, tiles_.Width(), tiles_.Height()) : bitmap_.rect();
  const QRect shown = source.intersected(chart);
  // The view can run past the bitmap only where the bitmap is smaller than it.
  if (!chart.contains(source) || width() > w || height() > h) p.fillRect(rect(), kOutside);
  // Drawing at shown's offset inside source puts chart pixel (sx, sy) at widget pixel (sx -
  // source.x, sy - source.y).
  if (!shown.isEmpty() && !tiles_.Loaded())
    p.drawImage(shown.topLeft() - source.topLeft(), bitmap_, shown);
  if (!shown.isEmpty() && tiles_.Loaded()) {
    // Each tile that meets the block, as built (a tile not built shows grey).
    for (int ty = shown.top() / kChartTileSide; ty <= shown.bottom() / kChartTileSide; ++ty) {
      for (int tx = shown.left() / kChartTileSide; tx <= shown.right() / kChartTileSide; ++tx) {
        const QRect tileRect(tx * kChartTileSide, ty * kChartTileSide, kChartTileSide, kChartTileSide);
        const QRect part = tileRect.intersected(shown);
        const uint32_t* pixels = tiles_.Tile(tx, ty);
        if (pixels == nullptr) {
          p.fillRect(part.translated(-source.topLeft()), kOutside);
          continue;
        }
        // Wraps the cache's pixels without copying them. Each row holds kChartTileSide 32-bit
        // pixels, hence the stride of side * 4 bytes.
        const QImage tile(reinterpret_cast<const uchar*>(pixels), kChartTileSide, kChartTileSide,
                          kChartTileSide * 4, QImage::Format_RGB32);
        // part is shifted into the tile's own coordinates for the source and into the widget's
        // coordinates for the target.
        p.drawImage(part.topLeft() - source.topLeft(), tile, part.translated(-tileRect.topLeft()));
      }
    }
  }
  if (std::optional<Corner> corner = PendingCorner(session_)) {
    p.setPen(QPen(QColor(0, 0, 255), 5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(Polygon(CornerMarker(session_, *corner)));
  }
  if (target_) {
    const QColor red(255, 0, 0);
    const int x = target_->x(), y = target_->y();
    // A dot over the clicked pixel and its neighbours, then the ring.
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    // Centring at x + 0.5 puts the dot in the middle of the clicked pixel rather than on its
    // corner.
    p.drawEllipse(QPointF(x + 0.5, y + 0.5), 2.0, 2.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(red, 3));
    p.drawPolyline(Polygon(TargetCircle(x, y)));
  }
}

bool ChartView::PrepareTiles(std::string* reason) {
  const int w = session_.viewWidth, h = session_.viewHeight;
  // Same top-left as paintEvent's source rectangle, so the tiles built are the ones painted.
  return tiles_.Prepare(session_.cx - w / 2, session_.cy - h / 2, w, h, reason);
}

void ChartView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint at = e->position().toPoint();
  PressAt(&session_, at.x(), at.y());
  // Checked after PressAt, so the state the press leaves behind decides whether the window gets a
  // calibration click.
  if (session_.state == ChartpinState::kCalibrating) emit CalibrationClick(at);
}

void ChartView::mouseMoveEvent(QMouseEvent* e) {
  // Only a drag with the left button alone and neither Shift nor Control moves the view.
  if (e->buttons() != Qt::LeftButton ||
      (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
    return;
  const QPoint at = e->position().toPoint();
  if (DragTo(&session_, at.x(), at.y())) {
    std::string reason;
    // The failure reason is dropped here. Tiles that could not be built paint grey.
    PrepareTiles(&reason);  // a file gone meanwhile shows grey where tiles are missing
    update();
  }
}

void ChartView::resizeEvent(QResizeEvent*) { emit Resized(size()); }

}  // namespace glidex
