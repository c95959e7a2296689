/*
 * Draws the five waypoint symbols into black square images of SymbolSize pixels and caches them in
 * a function-local static array built on the first call. WaypointSymbolImage indexes that array by
 * the enum's numeric value, so the array's order must follow the enum's declaration order.
 */
#include "display/ui/waypoint_symbols.h"

#include <QPainter>
#include <QPolygon>
#include <array>

namespace glidex {

namespace {

QImage Blank(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

QImage Draw(WaypointSymbol symbol) {
  QImage img = Blank(SymbolSize(symbol));
  QPainter p(&img);
  // Antialiasing is off so every edge lands on whole pixels in the solid symbol colour, with no
  // blended shades against the black.
  p.setRenderHint(QPainter::Antialiasing, false);
  switch (symbol) {
    case WaypointSymbol::kType1: {  // diamond outline, centre dot
      p.setPen(QColor(kSymbolMagenta));
      p.setBrush(Qt::NoBrush);
      // The corners at 0 and 10 span the full 11-pixel image, and the 3 x 3 dot covers pixels 4 to
      // 6, the exact centre.
      p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(10, 5), QPoint(5, 10), QPoint(0, 5)}));
      p.fillRect(QRect(4, 4, 3, 3), QColor(kSymbolMagenta));
      break;
    }
    case WaypointSymbol::kType4: {  // ring of dots, centre block
      const QColor c(kSymbolGreen);
      static constexpr std::array<QPoint, 12> kDots = {
          QPoint(3, 0), QPoint(6, 0), QPoint(8, 1), QPoint(9, 3), QPoint(9, 6), QPoint(8, 8),
          QPoint(6, 9), QPoint(3, 9), QPoint(1, 8), QPoint(0, 6), QPoint(0, 3), QPoint(1, 1)};
      // The dots are written straight into the image pixels, bypassing the painter, and trace a
      // ring inside the 10 x 10 image.
      for (const QPoint& d : kDots) img.setPixel(d, kSymbolGreen);
      p.fillRect(QRect(4, 4, 2, 2), c);
      break;
    }
    case WaypointSymbol::kType5: {  // filled triangle, point up
      p.setPen(QColor(kSymbolBlue));
      p.setBrush(QColor(kSymbolBlue));
      // The apex is two pixels wide (columns 4 and 5) so the triangle is symmetric in the even
      // 10-pixel width.
      p.drawPolygon(QPolygon({QPoint(4, 0), QPoint(5, 0), QPoint(9, 9), QPoint(0, 9)}));
      break;
    }
    case WaypointSymbol::kType6: {  // star-shaped ring
      p.setPen(QColor(kSymbolWhite));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(
          QPolygon({QPoint(5, 0), QPoint(6, 3), QPoint(10, 3), QPoint(7, 6), QPoint(8, 10),
                    QPoint(5, 8), QPoint(2, 10), QPoint(3, 6), QPoint(0, 3), QPoint(4, 3)}));
      break;
    }
    case WaypointSymbol::kOther: {  // square, inner circle
      p.setPen(QColor(kSymbolYellow));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(0, 0, 10, 10));
      p.drawEllipse(QRect(3, 3, 4, 4));
      break;
    }
  }
  return img;
}

}  // namespace

const QImage& WaypointSymbolImage(WaypointSymbol symbol) {
  // Function statics initialise once, even with several threads calling.
  static const std::array<QImage, 5> kImages = {
      Draw(WaypointSymbol::kType1), Draw(WaypointSymbol::kType4), Draw(WaypointSymbol::kType5),
      Draw(WaypointSymbol::kType6), Draw(WaypointSymbol::kOther)};
  // The cast relies on the enum values running 0 to 4 in declaration order.
  return kImages[static_cast<size_t>(symbol)];
}

}  // namespace glidex
