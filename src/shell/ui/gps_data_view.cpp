#include "shell/ui/gps_data_view.h"

#include "shell/small_dialogs.h"

namespace glidex {

void DrawGpsData(QPainter& p, const GpsFix& fix) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(255, 0, 255), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(QPoint(0, 29), QPoint(239, 70)));
  p.drawRect(QRect(QPoint(70, 109), QPoint(169, 150)));
  p.drawRect(QRect(QPoint(70, 189), QPoint(169, 230)));
  QFont font = p.font();
  font.setPixelSize(41);
  font.setBold(true);
  font.setStretch(QFont::ExtraCondensed);
  p.setFont(font);
  p.setPen(Qt::black);
  auto draw = [&](const QRect& r, const std::string& text) {
    QString s = QString::fromUtf8(text.c_str());
    QFont f = font;
    // The large figures must fit their box on one line.
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(s) > r.width()) f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, s);
  };
  draw(QRect(QPoint(-4, 31), QPoint(238, 68)), PositionDataText(fix));
  draw(QRect(QPoint(71, 111), QPoint(168, 148)), GroundSpeedText(fix));
  draw(QRect(QPoint(71, 191), QPoint(168, 228)), MagTrackText(fix));
}

}  // namespace glidex
