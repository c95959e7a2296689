/*
 * Draws the program's icon in code at five sizes, so the icon can use a ready-made pixmap instead
 * of scaling a single picture.
 */
#include "chartpin/ui/chartpin_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace glidex {
namespace {

QPixmap Draw(int side) {
  QPixmap pm(side, side);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Every coordinate below lies on a 64 x 64 grid. The scale maps it to side, for example 0.25 for
  // the 16-pixel size.
  p.scale(side / 64.0, side / 64.0);
  p.setPen(QPen(QColor(60, 70, 90), 2));
  p.setBrush(QColor(200, 225, 245));
  p.drawRoundedRect(QRectF(4, 8, 52, 48), 3, 3);
  p.setBrush(QColor(245, 235, 200));
  p.setPen(Qt::NoPen);
  QPainterPath land;
  land.moveTo(5, 30);
  land.cubicTo(20, 20, 30, 44, 55, 28);
  land.lineTo(55, 55);
  land.lineTo(5, 55);
  land.closeSubpath();
  p.drawPath(land);
  p.setPen(QPen(QColor(110, 120, 140), 1));
  // Three meridians and three parallels, kept within the sheet's inner edges.
  for (int x : {17, 30, 43}) p.drawLine(x, 9, x, 55);
  for (int y : {20, 32, 44}) p.drawLine(5, y, 55, y);
  p.setPen(QPen(QColor(40, 40, 40), 2));
  // The pin's needle is drawn before the head, so the head (y 8 to 22) covers its top.
  p.drawLine(QPointF(44, 20), QPointF(44, 34));
  p.setPen(QPen(QColor(120, 0, 0), 1.5));
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(QPointF(44, 15), 7, 7);
  return pm;
}

}  // namespace

QIcon ChartpinIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64, 128}) icon.addPixmap(Draw(side));
  return icon;
}

}  // namespace glidex
