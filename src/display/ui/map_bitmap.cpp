/*
 * Opens a chart as a tile cache and draws the flight plan's route onto its tiles. Load releases
 * the chart in use and then tries the file as uncompressed BMP rows; only a file that is not such
 * a BMP goes to OpenDecoded, which decodes it once into a tile file in the cache folder and opens
 * that file. StrokeRoute turns the route into chart-pixel strokes once. BurnRoute installs them as
 * the cache's decorate callback, so each tile gets the route as it is built. Prepare and Region
 * build tiles; ComposeWindow only reads them.
 */
#include "display/ui/map_bitmap.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>
#include <QProgressDialog>
#include <QStandardPaths>
#include <algorithm>

namespace fs = std::filesystem;

namespace glidex {

namespace {

QPolygon ToPolygon(const std::vector<ScreenPoint>& pts) {
  QPolygon poly;
  poly.reserve(static_cast<int>(pts.size()));
  for (const ScreenPoint& p : pts) poly << QPoint(p.x, p.y);
  return poly;
}

// The chart pixels the route's pens can touch, or an empty rectangle.
QRect RouteBounds(const RouteOnChart& route) {
  // Each point adds a 9 x 9 box centred on it, which holds the 5-pixel round pen. For example,
  // (100, 50) adds x 96..104 and y 46..54. With no points the rectangle stays empty.
  QRect r;
  auto add = [&r](const ScreenPoint& p) { r |= QRect(p.x - 4, p.y - 4, 9, 9); };
  for (const ScreenPoint& p : route.route) add(p);
  for (const ScreenPoint& p : route.directRoute) add(p);
  // The comma operator adds both ends of the direct-to leg.
  if (route.directLeg) add(route.directLeg->first), add(route.directLeg->second);
  return r;
}

// Shows how far a compressed chart's decoding has come, when asked to and a
// window system is there; nothing otherwise.
class DecodeProgress {
 public:
  DecodeProgress(bool shown, const QString& name, int steps) {
    // No dialog is made when none is asked for or when the application is not a QApplication; Step
    // then does nothing.
    if (!shown || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    // The empty button text gives a dialog with no cancel button. The range 0..steps counts bands.
    dialog_ = std::make_unique<QProgressDialog>(
        QStringLiteral("Preparing the chart %1").arg(name), QString(), 0, steps,
        QApplication::activeWindow());
    dialog_->setWindowTitle(QStringLiteral("Chart"));
    // With a minimum duration of 0 the dialog shows at once, even for a chart that decodes
    // quickly.
    dialog_->setMinimumDuration(0);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setValue(0);
  }
  void Step(int done) {
    if (dialog_) dialog_->setValue(done);
  }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

// The route's dashed black lines as filled outlines in chart pixels: a
// 1-pixel line dashed 4 on, 2 off, made once for the whole route, so that
// every tile shows the same dashes where it meets them whatever its place.
static QPainterPath DashedOutline(const std::vector<ScreenPoint>& pts) {
  // With fewer than two points there is no line, so the path is empty and nothing is filled.
  if (pts.size() < 2) return {};
  QPainterPath line(QPointF(pts[0].x, pts[0].y));
  for (size_t i = 1; i < pts.size(); ++i) line.lineTo(pts[i].x, pts[i].y);
  QPainterPathStroker stroker;
  stroker.setWidth(1);
  // Flat caps end each dash exactly at its length. The dash pattern is in pen widths, so at width
  // 1 it is 4 pixels on and 2 off.
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  stroker.setDashPattern(Qt::DashLine);
  return stroker.createStroke(line);
}

RouteStrokes StrokeRoute(const RouteOnChart& route) {
  RouteStrokes s;
  s.line = ToPolygon(route.route);
  // Dashes are made only when there is a line to draw.
  if (s.line.size() >= 2) s.lineDashes = DashedOutline(route.route);
  if (route.directLeg) {
    s.directLeg = QLine(QPoint(route.directLeg->first.x, route.directLeg->first.y),
                        QPoint(route.directLeg->second.x, route.directLeg->second.y));
    // The dashes follow directRoute, and they are empty when it has fewer than two points.
    s.directDashes = DashedOutline(route.directRoute);
  }
  s.bounds = RouteBounds(route);
  return s;
}

void DrawRouteStrokes(QImage* image, int32_t x0, int32_t y0, const RouteStrokes& s) {
  // Nothing is drawn, and no painter opened, when there is neither a line nor a direct-to leg.
  if (s.line.size() < 2 && !s.directLeg) return;
  QPainter p(image);
  // With antialiasing off, pixels are exact, so tiles drawn apart meet without seams.
  p.setRenderHint(QPainter::Antialiasing, false);
  // The translation maps chart pixel (x0, y0) to the picture's top-left corner. The strokes stay
  // in chart coordinates.
  p.translate(-x0, -y0);
  const QPen magenta(QColor(255, 0, 255), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setBrush(Qt::NoBrush);
  if (s.line.size() >= 2) {
    p.setPen(magenta);
    p.drawPolyline(s.line);
    // The black dashes are filled after the magenta line, so they sit on top of it.
    p.fillPath(s.lineDashes, Qt::black);
  }
  if (s.directLeg) {
    p.setPen(magenta);
    p.drawLine(*s.directLeg);
    p.fillPath(s.directDashes, Qt::black);
  }
}

void DrawRouteOnChart(QImage* image, int32_t x0, int32_t y0, const RouteOnChart& route) {
  // The strokes are computed afresh on each call; BurnRoute computes them once and shares them.
  DrawRouteStrokes(image, x0, y0, StrokeRoute(route));
}

fs::path DefaultChartCacheFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  // Falls back to the temporary folder when the platform gives no writable cache location.
  if (base.isEmpty()) base = QDir::tempPath();
  return fs::path(base.toStdString()) / "glidex" / "charts";
}

bool MapBitmap::Load(const fs::path& file, std::string* reason) {
  Release();
  // Only kNotRows sends the file on to decoding. A BMP that OpenBmpRows finds broken fails here
  // with its reason.
  BmpCheck check = BmpCheck::kBroken;
  std::unique_ptr<ChartPixels> pixels = OpenBmpRows(file, &check, reason);
  if (check == BmpCheck::kNotRows) pixels = OpenDecoded(file, reason);
  if (!pixels) return false;
  tiles_.Reset(std::move(pixels));
  return true;
}

std::unique_ptr<ChartPixels> MapBitmap::OpenDecoded(const fs::path& file, std::string* reason) {
  TileSourceStamp stamp;
  if (!StampOf(file, &stamp)) {
    *reason = "the file cannot be opened";
    return nullptr;
  }
  const fs::path folder = cacheFolder_.empty() ? DefaultChartCacheFolder() : cacheFolder_;
  const fs::path tileFile = TileFilePath(folder, file);
  // A tile file that OpenTileFile accepts for this source stamp is used as it is, so decoding
  // happens only once.
  if (auto made = OpenTileFile(tileFile, stamp)) return made;

  QImageReader reader(QString::fromStdString(file.string()));
  // Orientation metadata is not applied, so pixel positions stay as stored in the file.
  reader.setAutoTransform(false);
  if (!reader.canRead()) {
    *reason = "the file is not a picture";
    return nullptr;
  }
  const QSize size = reader.size();
  const auto tooLarge = [reason](qint64 w, qint64 h) {
    *reason = "the picture is too large to decode (" + std::to_string(w) + " x " +
              std::to_string(h) + " pixels)";
    return nullptr;
  };
  // The size comes from the header and can be invalid; the allocation limit below then stays the
  // only guard. The product is taken in 64 bits at 4 bytes a pixel. For example, 20 000 x 20 000 x
  // 4 = 1.6e9 bytes, which is over 1024 MiB and is refused.
  if (size.isValid() &&
      (size.width() > kMaxChartSide || size.height() > kMaxChartSide ||
       static_cast<qint64>(size.width()) * size.height() * 4 >
           static_cast<qint64>(kMaxChartDecodeMegabytes) * 1024 * 1024))
    return tooLarge(size.width(), size.height());
  // The allocation limit applies to the whole process, so it is set for this one read and restored
  // after it.
  const int oldLimit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(kMaxChartDecodeMegabytes);
  QImage image = reader.read();
  QImageReader::setAllocationLimit(oldLimit);
  if (image.isNull()) {
    *reason = "the picture cannot be decoded (" + reader.errorString().toStdString() + ")";
    return nullptr;
  }
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
    image = image.convertToFormat(QImage::Format_Indexed8);
  const bool indexed =
      image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8;
  std::array<uint32_t, 256> palette;
  // The default palette is a grey ramp for Grayscale8. i * 0x010101 copies the index into all
  // three channels, so 128 gives 0xFF808080.
  for (int i = 0; i < 256; ++i) palette[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101);
  if (image.format() == QImage::Format_Indexed8) {
    // For Indexed8, entries beyond the colour table stay opaque black, and alpha is forced opaque.
    palette.fill(0xFF000000u);
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < std::min<int>(256, table.size()); ++i) palette[i] = 0xFF000000u | table[i];
  }
  TileFileWriter writer(tileFile, image.width(), image.height(), stamp, indexed, palette);
  DecodeProgress progress(showProgress_, QString::fromStdString(file.filename().string()),
                          writer.Bands());
  for (int band = 0; band < writer.Bands(); ++band) {
    const int top = band * kTileFileSide;
    // The last band can be shorter. A picture 2.5 bands high ends with a band half as tall.
    const int rows = std::min(kTileFileSide, image.height() - top);
    if (indexed) {
      // Indexed rows are passed straight from the image, with its padded row stride in bytes.
      writer.WriteIndexBand(image.constScanLine(top), static_cast<int32_t>(image.bytesPerLine()),
                            rows);
    } else {
      // Only one band at a time is copied and converted to 32 bits, which bounds the extra memory.
      const QImage part =
          image.copy(0, top, image.width(), rows).convertToFormat(QImage::Format_RGB32);
      writer.WriteColourBand(reinterpret_cast<const uint32_t*>(part.constBits()),
                             static_cast<int32_t>(part.bytesPerLine() / 4), rows);
    }
    progress.Step(band + 1);
  }
  // The decoded picture is freed before Finish.
  image = QImage();
  if (!writer.Finish(reason)) return nullptr;
  // The new tile file is opened the same way as a cached one, so a file that fails to read back is
  // reported.
  auto made = OpenTileFile(tileFile, stamp);
  if (!made) *reason = "the chart's tile file could not be read back from " + folder.string();
  return made;
}

void MapBitmap::BurnRoute(const RouteOnChart& route) {
  // With no chart or an empty route, the decorate callback is removed and tiles are built plain.
  if (!Loaded() || (route.route.empty() && !route.directLeg)) {
    tiles_.SetDecorate(nullptr);
    return;
  }
  auto strokes = std::make_shared<const RouteStrokes>(StrokeRoute(route));
  // The callback holds the shared strokes, which keeps them alive for as long as it is installed.
  tiles_.SetDecorate([strokes](int32_t x0, int32_t y0, int32_t w, int32_t h, uint32_t* pixels) {
    // Tiles that the pens cannot touch are left as built.
    if (!strokes->bounds.intersects(QRect(x0, y0, w, h))) return;
    // The tile's own buffer is wrapped without a copy, so the drawing lands in the cached pixels.
    QImage tile(reinterpret_cast<uchar*>(pixels), kChartTileSide, kChartTileSide,
                kChartTileSide * 4, QImage::Format_RGB32);
    DrawRouteStrokes(&tile, x0, y0, *strokes);
  });
}

bool MapBitmap::Prepare(const ChartWindow& window, std::string* reason) {
  return PrepareChartWindow(&tiles_, window, reason);
}

void MapBitmap::ComposeWindow(const ChartWindow& window, QImage* area) const {
  // The area is reallocated only when its size or format differs, so a reused picture is kept from
  // frame to frame.
  if (area->width() != kMapAreaSize || area->height() != kMapAreaSize ||
      area->format() != QImage::Format_RGB32)
    *area = QImage(kMapAreaSize, kMapAreaSize, QImage::Format_RGB32);
  StretchChartTiles(tiles_, window, reinterpret_cast<uint32_t*>(area->bits()),
                    static_cast<int32_t>(area->bytesPerLine() / 4));
}

QImage MapBitmap::Region(const QRect& rect) {
  std::string reason;
  // Builds the tiles under rect first. If there is no chart or the tiles cannot be built, the
  // result is a null picture.
  if (!Loaded() || !tiles_.Prepare(rect.x(), rect.y(), rect.width(), rect.height(), &reason))
    return QImage();
  QImage out(rect.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  for (int y = 0; y < rect.height(); ++y) {
    const int cy = rect.y() + y;
    if (cy < 0 || cy >= Height()) continue;
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < rect.width(); ++x) {
      const int cx = rect.x() + x;
      if (cx < 0 || cx >= Width()) continue;
      // With tile side S, chart pixel (S+3, 2) is in tile (1, 0) at offset 2*S + 3. Pixels off the
      // chart, or in a tile that is not built, stay white.
      const uint32_t* tile = tiles_.Tile(cx / kChartTileSide, cy / kChartTileSide);
      if (tile)
        row[x] = tile[static_cast<size_t>(cy % kChartTileSide) * kChartTileSide + cx % kChartTileSide];
    }
  }
  return out;
}

}  // namespace glidex
