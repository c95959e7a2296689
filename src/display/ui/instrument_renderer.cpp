/*
 * Turns a computed frame model into pixels. Render makes a black RGB image at the requested device
 * pixel ratio and paints the airspace, waypoint and route layers under one clip rectangle. It then
 * paints the data boxes, compass card, lat-long line, scale bar and banner on top, and each helper
 * saves and restores the painter. Two caches owned by InstrumentRenderer carry work from frame to
 * frame: laid-out waypoint labels, kept per text and per wrapping, and pre-painted ellipse
 * sprites, kept per size, scale and colours. Measure hands the label cache to the frame composer,
 * so label boxes are sized with the same layout the painter later draws.
 */
#include "display/ui/instrument_renderer.h"

#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPolygon>

#include "display/ui/data_boxes.h"
#include "display/ui/waypoint_symbols.h"

namespace glidex {

namespace {

// Qt's raster code leaves the upper halves of the vector registers in use;
// on processors that then penalise every scalar floating-point instruction
// (the trigonometry of the next frame's composition ran six times slower),
// clearing them once the painting is done restores the speed. A no-op
// elsewhere.
void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // __builtin_cpu_supports tests the running processor, so vzeroupper, an AVX instruction, is
  // issued only where AVX exists.
  if (__builtin_cpu_supports("avx")) __asm__ volatile("vzeroupper");
#endif
}

// Built from left, top and the PixelRect's own Width and Height, not from its opposite corner.
QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
QPoint ToQPoint(const ScreenPoint& s) { return QPoint(s.x, s.y); }

// QPolygon indexes by int, so the count is narrowed before the points are copied one by one.
QPolygon ToPolygon(const ScreenPoint* points, size_t count) {
  QPolygon poly(static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) poly.setPoint(static_cast<int>(i), points[i].x, points[i].y);
  return poly;
}

// Turns off glyph antialiasing in the font itself, to match the painter hints Render sets, so text
// edges stay hard like the rest of the frame.
QFont NoAntialias(QFont f) {
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// Text centred in `box` on an opaque background behind the glyphs only, as
// a text drawn in opaque mode on the device.
void OpaqueText(QPainter& p, const QRect& box, int flags, const QString& text, const QColor& fg,
                const QColor& bg) {
  // The opaque background mode stays set after this returns; DrawCompassCard resets it explicitly,
  // and the banner relies on its save and restore.
  p.setPen(fg);
  p.setBackground(bg);
  p.setBackgroundMode(Qt::OpaqueMode);
  p.drawText(box, flags, text);
}

}  // namespace

// Widths are measured with QFontMetricsF on the given device, so they follow that device's
// resolution.
QFont FontFittingWidth(QFont font, const QString& text, int width, QPaintDevice* device) {
  auto fits = [&] { return QFontMetricsF(font, device).horizontalAdvance(text) <= width; };
  // A font set in points reports pixelSize -1, so QFontInfo supplies the pixel size it actually
  // resolves to as the start.
  const int start = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  // Example: a 12-pixel font too wide at width 100 is tried at 11, 10, 9 and 8 pixels. If it is
  // still too wide at 8, stretch goes 90, 80 and on down to 50 until it fits, and the last font
  // tried is returned either way.
  for (int size = start; size > kSmallestFittedPixelSize && !fits();) font.setPixelSize(--size);
  // Still too wide at the smallest readable size: narrower glyphs.
  for (int stretch = 90; stretch >= 50 && !fits(); stretch -= 10) font.setStretch(stretch);
  return font;
}

// Every pen is solid and every font goes through NoAntialias, so the whole frame paints with hard
// edges.
InstrumentLook DefaultInstrumentLook() {
  InstrumentLook look;
  look.airspacePen = QPen(QColor(200, 200, 200), 1, Qt::SolidLine);
  look.routePen = QPen(QColor(255, 0, 255), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  look.cardPen = QPen(QColor(255, 255, 0x46), 2, Qt::SolidLine);
  look.labelColour = QColor(0x50, 255, 255);
  look.cardText = Qt::white;
  look.headingBack = QColor(128, 128, 128);
  look.aircraftColour = Qt::white;
  look.infoText = QColor(0, 0, 255);
  look.infoBack = QColor(255, 255, 0);
  QFont card;
  card.setPixelSize(15);  // a cell 18 pixels high
  card.setWeight(QFont::Bold);
  card.setStretch(70);  // narrow glyphs, about 5 pixels on average
  look.cardFont = NoAntialias(card);
  QFont label;
  label.setPixelSize(10);
  look.labelFont = NoAntialias(label);
  QFont info;
  info.setPixelSize(12);
  look.infoFont = NoAntialias(info);
  return look;
}

// Any condition that fails falls back to a plain drawEllipse. A cached sprite is used only where
// it reproduces that paint exactly.
void EllipseSpriteCache::Draw(QPainter& p, const QRect& rect) {
  // The whole part of the ratio is the sprite scale. A ratio of 2.5 gives scale 2, which fails the
  // scale == ratio test below, so it is drawn directly.
  const double ratio = p.device() != nullptr ? p.device()->devicePixelRatio() : 1.0;
  const int scale = static_cast<int>(ratio);
  const QTransform& world = p.worldTransform();
  // Each test keeps a copy identical to a direct paint. Whole ratios 2 to 8 and at most a
  // whole-pixel translation keep sprite pixels on device pixels. No antialiasing and only fully
  // opaque, solid pen and brush under SourceOver make copying equal to painting. A non-cosmetic
  // pen of width 2 or less stays within the 2-pixel margin, and sides of 256 or less bound the
  // sprite memory.
  const bool copyable = scale >= 2 && scale == ratio && scale <= 8 && world.type() <= QTransform::TxTranslate &&
                        world.dx() == std::trunc(world.dx()) && world.dy() == std::trunc(world.dy()) &&
                        !p.testRenderHint(QPainter::Antialiasing) && p.pen().style() == Qt::SolidLine &&
                        p.pen().widthF() <= 2 && !p.pen().isCosmetic() &&
                        p.pen().brush().style() == Qt::SolidPattern && p.pen().color().alpha() == 255 &&
                        (p.brush().style() == Qt::NoBrush || p.brush().color().alpha() == 255) &&
                        (p.brush().style() == Qt::SolidPattern || p.brush().style() == Qt::NoBrush) &&
                        p.compositionMode() == QPainter::CompositionMode_SourceOver && rect.width() > 0 &&
                        rect.height() > 0 && rect.width() <= 256 && rect.height() <= 256;
  if (!copyable) {
    p.drawEllipse(rect);
    return;
  }
  const QRgb noBrush = 0x00FFFFFF;  // not an opaque colour: cannot clash
  // Position is not part of the key: one sprite serves every rectangle of that size, scale and
  // colours, wherever it lies.
  const Key key{rect.width(), rect.height(), scale, p.pen().color().rgba(),
                p.brush().style() == Qt::NoBrush ? noBrush : p.brush().color().rgba()};
  // Room for the pen on every side, in logical pixels.
  constexpr int kMargin = 2;
  auto it = sprites_.find(key);
  if (it == sprites_.end()) {
    // Dropping the whole map at 256 sprites bounds memory without tracking use; later frames
    // refill it with the sizes they need.
    if (sprites_.size() >= 256) sprites_.clear();
    // Sized in device pixels and tagged with the ratio, so drawImage at logical coordinates copies
    // it one to one. Example: a 40x40 rectangle at scale 2 gives an 88x88 image, from (40 + 4) *
    // 2.
    QImage sprite((rect.width() + 2 * kMargin) * scale, (rect.height() + 2 * kMargin) * scale,
                  QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(scale);
    // The transparent background lets whatever lies outside the ellipse show through when the
    // sprite is composited with SourceOver.
    sprite.fill(Qt::transparent);
    QPainter sp(&sprite);
    sp.setRenderHint(QPainter::Antialiasing, false);
    sp.setPen(p.pen());
    sp.setBrush(p.brush());
    // The ellipse is inset by kMargin, which the drawImage position below takes back off, so the
    // circle lands exactly on `rect`.
    sp.drawEllipse(QRect(kMargin, kMargin, rect.width(), rect.height()));
    sp.end();
    it = sprites_.emplace(key, std::move(sprite)).first;
  }
  p.drawImage(QPoint(rect.x() - kMargin, rect.y() - kMargin), it->second);
}

// Every shape is drawn with the grey pen and a black fill. An ellipse comes as two corner points,
// a polyline needs at least two points, and shapes with fewer points are skipped.
void DrawAirspaceLayer(QPainter& p, const std::vector<AirspaceShape>& shapes,
                       const InstrumentLook& look, EllipseSpriteCache* ellipses) {
  if (shapes.empty()) return;
  p.save();
  p.setPen(look.airspacePen);
  p.setBrush(Qt::black);
  for (const AirspaceShape& s : shapes) {
    if (s.kind == AirspaceShape::Kind::kEllipse) {
      if (s.points.size() < 2) continue;
      const ScreenPoint a = s.points[0], b = s.points[1];
      // The second point is exclusive. Points (10,10) and (30,30) give a 20x20 box from 10 to 29
      // inclusive.
      const QRect box(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1));
      if (ellipses != nullptr)
        ellipses->Draw(p, box);
      else
        p.drawEllipse(box);
    } else if (s.points.size() >= 2) {
      p.drawPolyline(ToPolygon(s.points.data(), s.points.size()));
    }
  }
  p.restore();
}

// Idents and names live in separate maps because the same text is laid out differently when
// wrapped. A returned reference stays valid until a later call clears the map that holds it.
const QStaticText& WaypointLabelCache::Get(const std::string& text, bool wrapped,
                                           const QFont& font) {
  auto& cache = wrapped ? names_ : idents_;
  auto it = cache.find(text);
  if (it != cache.end()) return it->second;
  // Clearing at 4096 texts bounds the cache. Any reference earlier handed out from this map is
  // invalid after this.
  if (cache.size() >= 4096) cache.clear();
  QStaticText st(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Plain text format keeps labels from being interpreted as rich text.
  st.setTextFormat(Qt::PlainText);
  st.setPerformanceHint(QStaticText::AggressiveCaching);
  if (wrapped) {
    st.setTextWidth(52);  // the label box, x - 20 to x + 32
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    st.setTextOption(option);
  }
  // The layout is prepared once with an identity transform. The font is not part of the key, so a
  // text keeps the layout of the font it was first requested with.
  st.prepare(QTransform(), font);
  return cache.emplace(text, std::move(st)).first->second;
}

// Each symbol image is drawn at its placed top-left corner. A label follows only when it has text
// and labelShown is set: idents above the symbol on one line, names wrapped from the label box's
// top-left.
void DrawWaypointLayer(QPainter& p, const std::vector<WaypointMark>& marks,
                       const InstrumentLook& look, WaypointLabelCache& labels) {
  if (marks.empty()) return;
  p.save();
  p.setFont(look.labelFont);
  p.setPen(look.labelColour);
  for (const WaypointMark& m : marks) {
    const PlacedWaypoint& w = m.place;
    p.drawImage(QPoint(w.topLeft.x, w.topLeft.y), WaypointSymbolImage(w.symbol));
    if (m.label.empty() || !m.labelShown) continue;
    const QRect box = ToQRect(w.labelBox);
    if (w.labelAbove) {
      // One line, centred across the box and resting on its bottom.
      const QStaticText& st = labels.Get(m.label, false, look.labelFont);
      const QSizeF size = st.size();
      // Example: a 30x12 ident in a box at x 100, width 52 and bottom 80 is drawn at (111, 69).
      p.drawStaticText(
          QPointF(box.left() + (box.width() - size.width()) / 2, box.bottom() + 1 - size.height()),
          st);
    } else {
      p.drawStaticText(QPointF(box.left(), box.top()), labels.Get(m.label, true, look.labelFont));
    }
  }
  p.restore();
}

// The route polyline needs at least two points. The direct line, when there is one, is drawn after
// it with the same magenta pen.
void DrawRoute(QPainter& p, const NavSolution& nav, const InstrumentLook& look) {
  p.save();
  p.setPen(look.routePen);
  if (nav.route.size() >= 2) p.drawPolyline(ToPolygon(nav.route.data(), nav.route.size()));
  if (nav.directLine) p.drawLine(ToQPoint(nav.directLine->first), ToQPoint(nav.directLine->second));
  p.restore();
}

// Painting order matters. The circle and ticks come first in the card pen, then labels for long
// ticks only, then the heading box in opaque mode, and last the aircraft and lubber polygons
// filled over everything.
void DrawCompassCard(QPainter& p, const InstrumentFrameModel& f, const InstrumentLook& look) {
  p.save();
  p.setFont(look.cardFont);
  p.setPen(look.cardPen);
  p.setBrush(Qt::NoBrush);
  if (!f.circle.empty()) p.drawPolyline(ToPolygon(f.circle.data(), f.circle.size()));
  for (const CompassTick& t : f.ticks) p.drawLine(ToQPoint(t.outer), ToQPoint(t.inner));
  p.setPen(look.cardText);
  for (const CompassTick& t : f.ticks)
    if (t.isLong)
      p.drawText(ToQRect(t.labelBox), Qt::AlignCenter | Qt::TextDontClip,
                 QString::fromStdString(t.label));
  OpaqueText(p, ToQRect(f.headingBox), Qt::AlignCenter | Qt::TextDontClip,
             QString::fromStdString(f.headingText), look.cardText, look.headingBack);
  // Clears the opaque mode OpaqueText left set before the polygons are drawn.
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(look.aircraftColour);
  p.setBrush(look.aircraftColour);
  p.drawPolygon(ToPolygon(f.aircraft.data(), f.aircraft.size()));
  p.drawPolygon(ToPolygon(f.lubber.data(), f.lubber.size()));
  p.restore();
}

void DrawLatLongLine(QPainter& p, const InstrumentFrameModel& f, const InstrumentLook& look) {
  if (!f.showLatLong) return;
  p.save();
  const QRect window = ToQRect(f.latLongWindow);
  p.fillRect(window, look.infoBack);
  // The padding spaces of the text would only push the figures out of the
  // window; the figures themselves must all be seen.
  const QString text = QString::fromStdString(f.positionText).trimmed();
  // The text box takes the window's top-left corner but a fixed text width and window height;
  // fitting then holds back two pixels of that width.
  const QRect box(window.left(), window.top(), kLatLongTextWidth, kLatLongWindowHeight);
  // Fitted against the image being painted, so the measurement follows its pixel ratio.
  p.setFont(FontFittingWidth(look.infoFont, text, box.width() - 2, p.device()));
  p.setPen(look.infoText);
  p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
  p.restore();
}

void DrawScaleBar(QPainter& p, const ScaleBar& scale, const InstrumentLook& look) {
  p.save();
  const QRect bar = ToQRect(scale.bar);
  p.fillRect(bar, look.infoBack);
  // The clip keeps the 15-pixel text box, which starts 3 pixels above the bar, from drawing
  // outside the yellow fill.
  p.setClipRect(bar);
  p.setFont(look.infoFont);
  p.setPen(look.infoText);
  p.drawText(QRect(bar.left(), bar.top() - 3, bar.width(), 15), Qt::AlignCenter,
             QString::fromStdString(scale.text));
  p.restore();
}

void DrawInvalidSignalBanner(QPainter& p, const InstrumentLook& look) {
  p.save();
  p.setFont(look.infoFont);
  // Drawn inside save and restore, so the opaque mode OpaqueText sets ends with this call.
  OpaqueText(p, ToQRect(kInvalidGpsSignalBox), Qt::AlignCenter, QString(kInvalidGpsSignalText),
             Qt::black, Qt::white);
  p.restore();
}

// A fresh renderer is used at pixel ratio 1, so both caches start empty and are discarded after
// this one frame.
QImage RenderInstrumentFrame(const InstrumentFrameModel& f, const InstrumentLook& look) {
  InstrumentRenderer renderer(look);
  return renderer.Render(f);
}

// The function keeps a pointer to this renderer and its label cache. Sizes are rounded up, so a
// box sized from them is never narrower than the text later drawn in it.
LabelMeasure InstrumentRenderer::Measure() {
  return [this](const std::string& text, bool wrapped) {
    const QSizeF size = labels_.Get(text, wrapped, look_.labelFont).size();
    return LabelSize{static_cast<int>(std::ceil(size.width())),
                     static_cast<int>(std::ceil(size.height()))};
  };
}

QImage InstrumentRenderer::Render(const InstrumentFrameModel& f, double pixelRatio) {
  const InstrumentLook& look = look_;
  // A ratio outside 1 to 8, or NaN, which fails both comparisons, falls back to 1.
  if (!(pixelRatio >= 1.0 && pixelRatio <= 8.0)) pixelRatio = 1.0;
  // Example: ratio 2 gives a 480x560 image. With the ratio set on it, all drawing stays in 240x280
  // logical coordinates.
  QImage img(static_cast<int>(std::lround(kInstrumentFrameWidth * pixelRatio)),
             static_cast<int>(std::lround(kInstrumentFrameHeight * pixelRatio)), QImage::Format_RGB32);
  img.setDevicePixelRatio(pixelRatio);
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  // The layer clip covers only airspace, waypoints and route. restore lifts it before the boxes,
  // card and info lines, which lie outside it.
  p.save();
  p.setClipRect(ToQRect(f.layerClip));
  DrawAirspaceLayer(p, f.airspace, look, &ellipses_);
  DrawWaypointLayer(p, f.waypoints, look, labels_);
  DrawRoute(p, f.nav, look);
  p.restore();
  DrawDataBoxes(p, f.boxes, /*mapColours=*/false);
  DrawCompassCard(p, f, look);
  DrawLatLongLine(p, f, look);
  if (f.showScale) DrawScaleBar(p, f.scale, look);
  if (f.invalidSignal) DrawInvalidSignalBanner(p, look);
  p.end();
  // Called after p.end(), so no more Qt painting runs once the vector registers are cleared.
  ClearUpperVectorState();
  return img;
}

}  // namespace glidex
