#include "chartpin/ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace glidex {
namespace {

const QColor kOutside(128, 128, 128);  // where the view runs past the bitmap

QPolygon Polygon(const auto& points) {
  QPolygon p;
  for (const PixelPoint& q : points) p << QPoint(q.x, q.y);
  return p;
}

}  // namespace

ChartView::ChartView(ChartpinSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  setCursor(Qt::ArrowCursor);
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (bitmap_.isNull() || session_.state == ChartpinState::kNoMap) {
    p.fillRect(rect(), palette().window());
    return;
  }
  const int w = session_.viewWidth, h = session_.viewHeight;
  const QRect source(session_.cx - w / 2, session_.cy - h / 2, w, h);
  const QRect shown = source.intersected(bitmap_.rect());
  // The view can run past the bitmap only where the bitmap is smaller than it.
  if (!bitmap_.rect().contains(source) || width() > w || height() > h)
    p.fillRect(rect(), kOutside);
  if (!shown.isEmpty()) p.drawImage(shown.topLeft() - source.topLeft(), bitmap_, shown);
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
    p.drawEllipse(QPointF(x + 0.5, y + 0.5), 2.0, 2.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(red, 3));
    p.drawPolyline(Polygon(TargetCircle(x, y)));
  }
}

void ChartView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint at = e->position().toPoint();
  PressAt(&session_, at.x(), at.y());
  if (session_.state == ChartpinState::kCalibrating) emit CalibrationClick(at);
}

void ChartView::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() != Qt::LeftButton ||
      (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
    return;
  const QPoint at = e->position().toPoint();
  if (DragTo(&session_, at.x(), at.y())) update();
}

void ChartView::resizeEvent(QResizeEvent*) { emit Resized(size()); }

}  // namespace glidex
