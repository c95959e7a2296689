// Paints a computed instrument frame (ComposeInstrumentFrame) into a
// 240 x 280 image, layer by layer, without antialiasing. The painting holds
// no computation: every position and text comes from the frame model.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <string>
#include <unordered_map>

#include "display/instrument_frame.h"

namespace glidex {

// Pens, colours and fonts of the instrument views.
struct InstrumentLook {
  QPen airspacePen;       // solid 1 px, light grey (200, 200, 200)
  QPen routePen;          // solid 3 px, magenta (255, 0, 255)
  QPen cardPen;           // solid 2 px, pale yellow (255, 255, 0x46)
  QColor labelColour;     // waypoint labels: light cyan (0x50, 255, 255) on black
  QColor cardText;        // white, on black
  QColor headingBack;     // grey (128, 128, 128), behind the white heading text
  QColor aircraftColour;  // white: aircraft symbol and lubber mark
  QColor infoText;        // blue, the lat-long line and the scale bar
  QColor infoBack;        // yellow behind them
  QFont cardFont;         // bold, 18 px cell, narrow: the card's labels and heading box
  QFont labelFont;        // waypoint labels
  QFont infoFont;         // the lat-long line, the scale bar and the banner
};

// The look the views use.
InstrumentLook DefaultInstrumentLook();

// Fitted text is never made smaller than this, pixels.
inline constexpr int kSmallestFittedPixelSize = 8;

// `font` made small enough for `text` to fit `width` logical pixels on one
// line as measured on `device` (null: the screen): its pixel size lowered
// step by step down to kSmallestFittedPixelSize, then its glyphs narrowed.
// A text that already fits keeps the font unchanged.
QFont FontFittingWidth(QFont font, const QString& text, int width, QPaintDevice* device = nullptr);

// Waypoint labels laid out once and drawn again frame after frame: the same
// few hundred idents and names come back at every fix. Used by one thread at
// a time; bounded, it starts afresh when it grows past a few thousand texts.
class WaypointLabelCache {
 public:
  // The laid-out label: the ident on one line, or the name wrapped to the
  // 52-pixel label box and centred.
  //   text: the label, UTF-8.
  //   wrapped: true for names (below the symbol), false for idents.
  //   font: the label font.
  const QStaticText& Get(const std::string& text, bool wrapped, const QFont& font);

 private:
  std::unordered_map<std::string, QStaticText> idents_;
  std::unordered_map<std::string, QStaticText> names_;
};

// Airspace circles as drawEllipse paints them, kept per size and scale and
// copied into later frames. On a window scaled by 2 or more the painter
// strokes a circle through a curved path, which costs far more than the copy;
// the same few sizes come back at every fix. Bounded; one thread at a time.
class EllipseSpriteCache {
 public:
  // Paints the ellipse inside `rect` (logical pixels) with the painter's pen
  // and brush, pixel for pixel as p.drawEllipse(rect) would: from the cache
  // when the painter draws without antialiasing at a whole-number device
  // pixel ratio of 2 or more with at most a whole-pixel translation,
  // otherwise by drawEllipse itself.
  void Draw(QPainter& p, const QRect& rect);

 private:
  struct Key {
    int width, height, scale;
    QRgb pen, brush;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()((uint64_t(uint32_t(k.width)) << 40) ^ (uint64_t(uint32_t(k.height)) << 20) ^
                                   uint64_t(k.scale) ^ (uint64_t(k.pen) << 8) ^ (uint64_t(k.brush) << 24));
    }
  };
  std::unordered_map<Key, QImage, KeyHash> sprites_;
};

// Renders frames with a look and a label cache that last from frame to
// frame. One frame at a time.
class InstrumentRenderer {
 public:
  explicit InstrumentRenderer(InstrumentLook look = DefaultInstrumentLook())
      : look_(std::move(look)) {}
  // The frame image: 240 x 280 logical pixels, RGB, black, with every layer
  // of `frame` drawn.
  //   frame: the computed frame.
  //   pixelRatio: device pixels per logical pixel, 1 to 8; above 1 the same
  //     picture is drawn with that many times the pixels, so that it stays
  //     sharp on a scaled window.
  QImage Render(const InstrumentFrameModel& frame, double pixelRatio = 1.0);
  // Measures waypoint labels exactly as Render lays them out (through the
  // same cache), for ComposeInstrumentFrame. Valid while the renderer
  // lives; on the thread that renders.
  LabelMeasure Measure();

 private:
  InstrumentLook look_;
  WaypointLabelCache labels_;
  EllipseSpriteCache ellipses_;
};

// One frame without a lasting cache (as InstrumentRenderer::Render).
//   frame: the computed frame.
//   look: pens, colours and fonts.
QImage RenderInstrumentFrame(const InstrumentFrameModel& frame, const InstrumentLook& look);

// The layers one by one, in painting order, on a painter over the frame
// (origin at the frame's top-left). Each leaves the painter's state as it
// found it.
//   ellipses: where circles are kept from frame to frame; null: none.
void DrawAirspaceLayer(QPainter& p, const std::vector<AirspaceShape>& shapes,
                       const InstrumentLook& look, EllipseSpriteCache* ellipses = nullptr);
void DrawWaypointLayer(QPainter& p, const std::vector<WaypointMark>& marks,
                       const InstrumentLook& look, WaypointLabelCache& labels);
void DrawRoute(QPainter& p, const NavSolution& nav, const InstrumentLook& look);
void DrawCompassCard(QPainter& p, const InstrumentFrameModel& frame, const InstrumentLook& look);
void DrawLatLongLine(QPainter& p, const InstrumentFrameModel& frame, const InstrumentLook& look);
void DrawScaleBar(QPainter& p, const ScaleBar& scale, const InstrumentLook& look);
void DrawInvalidSignalBanner(QPainter& p, const InstrumentLook& look);

}  // namespace glidex
