// The drawing area of the desktop calibration program: the W x H block of
// the bitmap around the view centre, one to one; while calibrating the blue
// marker of the pending corner; after a click the red target. Dragging with
// the left button alone moves the view. An uncompressed BMP is never decoded
// whole: its rows are read from the file into the tiles the view shows,
// built whenever the view centre or size changes, never in a paint.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "chartpin/chartpin_session.h"
#include "maps/chart_tiles.h"

namespace glidex {

class ChartView : public QWidget {
  Q_OBJECT
 public:
  ChartView(ChartpinSession& session, QWidget* parent);

  // A decoded picture, or a chart read by rows (its tiles built by
  // PrepareTiles); each replaces the other.
  void SetBitmap(QImage image) {
    bitmap_ = std::move(image);
    tiles_.Reset(nullptr);
  }
  void SetChart(std::unique_ptr<ChartPixels> pixels) {
    bitmap_ = QImage();
    tiles_.Reset(std::move(pixels));
  }
  // Builds the tiles of the block the view shows now. False, with the
  // reason, when the chart's file can no longer be read.
  bool PrepareTiles(std::string* reason);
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
  ChartTileCache tiles_;
  std::optional<QPoint> target_;
};

}  // namespace glidex
