#include "display/ui/data_boxes.h"

#include <algorithm>
#include <string>

#include <QFontMetrics>
#include <QString>

#include "display/instrument_frame.h"

namespace glidex {

// The instrument layers are clipped to the rows between the boxes.
static_assert(kDataTopBox.bottom() + 1 == kDataStripTopBottom);
static_assert(kDataBotBox.top() == kDataStripBottomTop);

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The rectangle from (left, top) up to but excluding (right, bottom).
QRect Span(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Draws `text` at the top-left of `clip` (box-relative) inside `box`, cut to
// both. Qt clips text drawn into a rectangle to that rectangle; the box's
// own clip keeps the negative offsets from reaching above it.
void Text(QPainter& p, const QRect& box, const QRect& clip, const QString& text) {
  if (text.isEmpty()) return;
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  p.drawText(clip.translated(box.topLeft()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  p.restore();
}

}  // namespace

QFont DataBoxLabelFont() {
  QFont f;
  f.setPixelSize(11);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

QFont DataBoxValueFont() {
  QFont f;
  f.setWeight(QFont::Bold);
  f.setStyleStrategy(QFont::NoAntialias);
  // The largest pixel size whose line fits 26 pixels.
  int size = 26;
  f.setPixelSize(size);
  while (size > 8 && QFontMetrics(f).height() > 26) f.setPixelSize(--size);
  // Narrowed (or widened) to an average character of 6 pixels.
  const int average = QFontMetrics(f).averageCharWidth();
  if (average > 0) f.setStretch(std::clamp(600 / average, 1, 4000));
  return f;
}

QString DataBoxNameText(const std::string& name) {
  return QFontMetrics(DataBoxLabelFont()).elidedText(Q(name), Qt::ElideRight, kDataBoxNameWidth);
}

void DrawDataBoxes(QPainter& p, const DataBoxTexts& texts, bool mapColours) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  const QColor ink = mapColours ? QColor(0, 0, 0) : QColor(0, 255, 0);
  const QColor paper = mapColours ? QColor(255, 255, 255) : QColor(0, 0, 0);
  const QRect& top = kDataTopBox;
  const QRect& bot = kDataBotBox;
  p.fillRect(top, paper);
  p.fillRect(bot, paper);

  const QFont labelFont = DataBoxLabelFont();
  const QFont valueFont = DataBoxValueFont();
  p.setPen(ink);
  p.setFont(labelFont);
  Text(p, top, Span(180, -1, 206, 20), "ETE:");
  Text(p, bot, Span(0, -1, 32, 25), Q(texts.trackLabel));
  Text(p, bot, Span(92, -1, 120, 25), "XTE:");
  Text(p, bot, Span(171, -1, 203, 25), "GSP:");

  // The name in the label font, elided to kDataBoxNameWidth; the distance
  // follows it, so that a long name can neither run into the distance nor
  // push it out of sight.
  const QString name = DataBoxNameText(texts.name);
  Text(p, top, Span(0, -1, 180, 20), name);
  const int x = std::min(QFontMetrics(labelFont).horizontalAdvance(name), kDataBoxNameWidth);

  p.setFont(valueFont);
  Text(p, top, Span(x, -4, 180, 20), Q(texts.distance));
  p.setPen(QColor(255, 0, 0));
  Text(p, bot, Span(120, -4, 171, 25), Q(texts.xte));
  p.setPen(ink);
  Text(p, top, Span(206, -4, kClientWidth, 20), Q(texts.ete));
  Text(p, bot, Span(200, -4, kClientWidth, 25), Q(texts.gsp));
  Text(p, bot, Span(32, -4, 92, 25), Q(texts.track));
  p.restore();
}

}  // namespace glidex
