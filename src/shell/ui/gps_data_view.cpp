/*
 * Draws one GPS figure: a magenta frame kFigurePen pixels thick around bold, extra-condensed text
 * on one line. The font's pixel size starts from the figure's height less both pens and is then
 * fitted to the width inside the frame.
 */
#include "shell/ui/gps_data_view.h"

#include <QPainter>

#include "display/ui/instrument_renderer.h"

namespace glidex {
namespace {

constexpr int kFigurePen = 3;

}  // namespace

GpsFigure::GpsFigure(int width, QWidget* parent) : QWidget(parent) {
  setFixedSize(width, kHeight);
}

void GpsFigure::SetText(const QString& text) {
  // An unchanged text returns at once and schedules no repaint.
  if (text == text_) return;
  text_ = text;
  update();
}

QFont GpsFigure::TextFont() const {
  QFont font = this->font();
  // With kHeight 42 and a pen of 3 the text starts at 36 pixels, and FontFittingWidth fits it to
  // the width less both pens and two more pixels.
  font.setPixelSize(kHeight - 2 * kFigurePen);
  font.setBold(true);
  font.setStretch(QFont::ExtraCondensed);
  return FontFittingWidth(font, text_, width() - 2 * kFigurePen - 2);
}

void GpsFigure::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(255, 0, 255), kFigurePen));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(1, 1, -2, -2));
  p.setFont(TextFont());
  p.setPen(Qt::black);
  p.drawText(rect().adjusted(kFigurePen, kFigurePen, -kFigurePen, -kFigurePen),
             Qt::AlignCenter | Qt::TextSingleLine, text_);
}

}  // namespace glidex
