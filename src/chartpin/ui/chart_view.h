// The drawing area of the desktop calibration program: the W x H block of
// the bitmap around the view centre, one to one; while calibrating the blue
// marker of the pending corner; after a click the red target. Dragging with
// the left button alone moves the view.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "chartpin/chartpin_session.h"

namespace glidex {

class ChartView : public QWidget {
  Q_OBJECT
 public:
  ChartView(ChartpinSession& session, QWidget* parent);

  void SetBitmap(QImage image) { bitmap_ = std::move(image); }
  const QImage& Bitmap() const { return bitmap_; }
  // The target drawn at a click until the coordinate dialog closes.
  void SetTarget(std::optional<QPoint> target) { target_ = target; }

 signals:
  // A left-button press while calibrating, in drawing-area pixels.
  void CalibrationClick(QPoint at);
  // The drawing area changed size.
  void Resized(QSize size);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  ChartpinSession& session_;
  QImage bitmap_;
  std::optional<QPoint> target_;
};

}  // namespace glidex
