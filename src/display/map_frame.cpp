/*
 * Works out the MAP view: which calibrated chart to show for a position, where the aircraft and
 * the view centre fall on it, which source window a zoom shows and what stays white, and the
 * overlays. The chart is copied nearest-neighbour from a whole bitmap or from a tile cache.
 * ComputeChartWindow gives the window, PrepareChartWindow asks the cache for it, and
 * StretchChartTiles then reads the tiles, painting white where one is missing. Coordinates are
 * worked in 64 bits and held into int32 at the end.
 */
#include "display/map_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "maps/map_georef.h"
#include "navmath/angles.h"
#include "store/db_access.h"

namespace glidex {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// trunc(v) held inside [lo, hi]; lo for a value that is not finite.
int32_t TruncInto(double v, int32_t lo, int32_t hi) {
  if (!std::isfinite(v)) return lo;
  return static_cast<int32_t>(std::clamp(std::trunc(v), static_cast<double>(lo),
                                         static_cast<double>(hi)));
}

double ValidZoom(double zoom) { return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0; }

}  // namespace

std::optional<std::string> ChooseMapRecord(const std::vector<MapRecord>& records,
                                           const std::function<bool(std::string_view)>& fileExists,
                                           double currentScale, int scaleRequest, double lat,
                                           double lon) {
  const double c = currentScale;
  // Request 1 seeks the smallest scale above the current one, so best starts high. Request -1
  // seeks the largest below it, and any other value the largest overall, so best starts at 0.
  double best = scaleRequest == 1 ? 99999999.0 : 0.0;
  std::optional<std::string> chosen;
  for (const MapRecord& r : records) {
    // A record that cannot place the aircraft is never chosen.
    if (r.mapPath.empty() || CheckGeoref(r.georef) != GeorefFault::kNone ||
        !IsOnMap(r.georef, lat, lon) || !fileExists(r.mapPath))
      continue;
    const double s = r.georef.pixelsPerDegLon;
    if (scaleRequest == 1) {
      // Example with current scale 1000 and charts of 800, 1500 and 3000 in that order: request 1
      // picks 1500 and request -1 picks 800. Request 0 returns 1500, the first record with 1000 <=
      // s + 10.
      if (s > c && s < best) best = s, chosen = r.mapPath;
    } else if (scaleRequest == -1) {
      if (s < c && s > best) best = s, chosen = r.mapPath;
    } else {
      // With no current scale (c = 0) the early return is skipped, and the largest scale on which
      // the aircraft lies wins.
      if (c != 0 && c <= s + 10) return r.mapPath;
      if (s > best) best = s, chosen = r.mapPath;
    }
  }
  return chosen;
}

std::optional<std::string> SelectMapPath(Volume& store, Messages& messages, const MapFiles& files,
                                         double currentScale, int scaleRequest, double lat,
                                         double lon,
                                         const std::function<bool(std::string_view)>& unusable) {
  uint32_t count = 0;
  Database maps = OpenStoreDatabase(store, messages, kMapsName, kMapPathProp, &count);
  if (!maps.Valid()) return std::nullopt;
  std::vector<MapRecord> records;
  // Records are read only when the database holds some and the seek to the start succeeds.
  // Otherwise the choice runs on an empty list and returns nothing.
  if (count > 0 && maps.Seek(SeekFrom::kStart, 0) != 0) {
    MapRecord record;
    while (ReadMapRecord(maps, SeekFrom::kCurrent, 0, &record) != 0) {
      records.push_back(std::move(record));
      // Each read starts from a default record.
      record = MapRecord{};
    }
  }
  return ChooseMapRecord(
      records,
      [&files, &unusable](std::string_view path) {
        // A path counts only if it exists and the optional unusable callback, when set, does not
        // reject it.
        return files.FileExists(path) && !(unusable && unusable(path));
      },
      currentScale,
      scaleRequest, lat, lon);
}

MapPlacement PlacementAtHome(int homeX, int homeY) {
  MapPlacement p;
  p.centreX = p.aircraftX = homeX;
  p.centreY = p.aircraftY = homeY;
  p.aircraftKnown = false;
  return p;
}

MapPlacement PlaceAircraft(const MapGeoref& georef, double lat, double lon, int homeX, int homeY,
                           double zoom, int32_t width, int32_t height) {
  int32_t px = 0, py = 0;
  // A position the georeference cannot convert leaves the centre and the aircraft at home, marked
  // unknown.
  if (!PositionToPixelTrunc(georef, lat, lon, &px, &py)) return PlacementAtHome(homeX, homeY);
  MapPlacement p;
  p.aircraftKnown = true;
  p.centreX = px;
  p.centreY = py;
  p.aircraftX = homeX;
  p.aircraftY = homeY;
  // Only at zoom 1 is the view held at the chart's edges. At any other zoom the centre is the
  // aircraft's pixel and the aircraft stays at home.
  if (zoom == 1.0) {
    // One axis: the centre and the aircraft's view coordinate for pixel `pix`.
    auto hold = [](int64_t pix, int64_t home, int64_t extent, int32_t* centre, int32_t* aircraft) {
      const int64_t pan = home - kMapHome;
      int64_t c = pix, a = home;
      // Near the chart's start, the centre stays at home and the aircraft moves to its own pixel.
      // Past the far limit, the centre is pinned there and the aircraft is shifted from home by
      // pix - c.
      if (pix < home) c = home, a = pix;
      if (pix > pan + extent - kMapHome) {
        c = pan + extent - kMapHome;
        a = home - c + pix;
      }
      *centre = ClampToInt32(c);
      *aircraft = ClampToInt32(a);
    };
    hold(px, homeX, width, &p.centreX, &p.aircraftX);
    hold(py, homeY, height, &p.centreY, &p.aircraftY);
  }
  return p;
}

ChartWindow ComputeChartWindow(int32_t centreX, int32_t centreY, int homeX, int homeY, double zoom,
                               int32_t width, int32_t height) {
  zoom = ValidZoom(zoom);
  ChartWindow w;
  // side is the number of source pixels across the square map area, at least 1. Zoom 2 shows half
  // as many, each drawn twice.
  w.side = std::max<int32_t>(1, static_cast<int32_t>(std::trunc(kMapAreaSize / zoom)));
  const double left = centreX - homeX / zoom;
  const double top = centreY - homeY / zoom;
  const double e = kMapAreaSize / zoom;
  w.srcLeft = static_cast<int64_t>(std::trunc(left));
  w.srcTop = static_cast<int64_t>(std::trunc(top));
  const int32_t bottom = kMapAreaTop + kMapAreaSize;
  auto x = [](double v) { return TruncInto(v, 0, kMapAreaSize); };
  auto y = [bottom](double v) { return TruncInto(v, kMapAreaTop, bottom); };
  // Window edges past the chart become white strips, their widths scaled back to screen pixels.
  // Zoom 2 with left = -10 whitens the first 20 columns.
  if (left < 0) w.whiteFill.push_back({0, kMapAreaTop, x(-left * zoom), bottom});
  if (left + e > width)
    w.whiteFill.push_back({kMapAreaSize - x((left + e - width) * zoom), kMapAreaTop, kMapAreaSize, bottom});
  if (top < 0) w.whiteFill.push_back({0, kMapAreaTop, kMapAreaSize, y(kMapAreaTop - top * zoom)});
  if (top + e > height)
    w.whiteFill.push_back({0, bottom - x((top + e - height) * zoom), kMapAreaSize, bottom});
  return w;
}

std::array<int32_t, kMapAreaSize> StretchIndices(int64_t start, int32_t side, int32_t extent) {
  std::array<int32_t, kMapAreaSize> out;
  side = std::max<int32_t>(1, side);
  for (int d = 0; d < kMapAreaSize; ++d) {
    // Destination pixel d takes source pixel start + d * side / kMapAreaSize, rounded down since d
    // * side is never negative. An index outside [0, extent) becomes -1 and is painted white.
    const int64_t s = start + static_cast<int64_t>(d) * side / kMapAreaSize;
    out[d] = s >= 0 && s < extent ? static_cast<int32_t>(s) : -1;
  }
  return out;
}

namespace {

// Whitens the parts of the map area that the window's whiteFill names.
void FillWindowWhite(const ChartWindow& window, uint32_t* dst, int32_t dstStride) {
  for (const ScreenRect& r : window.whiteFill) {
    for (int32_t yy = r.top; yy < r.bottom; ++yy) {
      uint32_t* out = dst + static_cast<ptrdiff_t>(yy - kMapAreaTop) * dstStride;
      std::fill(out + r.left, out + std::max(r.left, r.right), kWhite);
    }
  }
}

}  // namespace

void StretchChartWindow(const uint32_t* src, int32_t width, int32_t height, int32_t srcStride,
                        const ChartWindow& window, uint32_t* dst, int32_t dstStride) {
  // Without a bitmap every row index falls outside the zero extent, so the area is painted white
  // and src is never read.
  if (src == nullptr) width = height = 0;
  const auto cols = StretchIndices(window.srcLeft, window.side, width);
  const auto rows = StretchIndices(window.srcTop, window.side, height);
  for (int dy = 0; dy < kMapAreaSize; ++dy) {
    uint32_t* out = dst + static_cast<ptrdiff_t>(dy) * dstStride;
    if (rows[dy] < 0) {
      std::fill(out, out + kMapAreaSize, kWhite);
      continue;
    }
    const uint32_t* in = src + static_cast<ptrdiff_t>(rows[dy]) * srcStride;
    for (int dx = 0; dx < kMapAreaSize; ++dx) out[dx] = cols[dx] < 0 ? kWhite : in[cols[dx]];
  }
  FillWindowWhite(window, dst, dstStride);
}

void StretchChartTiles(const ChartTileCache& tiles, const ChartWindow& window, uint32_t* dst,
                       int32_t dstStride) {
  const auto cols = StretchIndices(window.srcLeft, window.side, tiles.Width());
  const auto rows = StretchIndices(window.srcTop, window.side, tiles.Height());
  for (int dy = 0; dy < kMapAreaSize; ++dy) {
    uint32_t* out = dst + static_cast<ptrdiff_t>(dy) * dstStride;
    if (rows[dy] < 0) {
      std::fill(out, out + kMapAreaSize, kWhite);
      continue;
    }
    // Tiles are kChartTileSide square and stored row by row. ty picks the tile row, and rowAt the
    // offset of the source row inside a tile.
    const int32_t ty = rows[dy] / kChartTileSide;
    const size_t rowAt = static_cast<size_t>(rows[dy] % kChartTileSide) * kChartTileSide;
    int32_t tx = -1;
    const uint32_t* tile = nullptr;
    for (int dx = 0; dx < kMapAreaSize; ++dx) {
      const int32_t c = cols[dx];
      if (c < 0) {
        out[dx] = kWhite;
        continue;
      }
      // The tile is looked up again only when the column crosses into another tile. A missing tile
      // paints white.
      if (c / kChartTileSide != tx) {
        tx = c / kChartTileSide;
        tile = tiles.Tile(tx, ty);
      }
      out[dx] = tile ? tile[rowAt + c % kChartTileSide] : kWhite;
    }
  }
  FillWindowWhite(window, dst, dstStride);
}

bool PrepareChartWindow(ChartTileCache* tiles, const ChartWindow& window, std::string* error) {
  return tiles->Prepare(window.srcLeft, window.srcTop, window.side, window.side, error);
}

std::array<ScreenPoint, 13> AircraftSymbolPoints(int32_t a, int32_t b) {
  static constexpr int kOffsets[13][2] = {{-1, 6},  {3, 6},   {3, 12},  {9, 12},  {9, 16},
                                          {3, 16},  {3, 22},  {-1, 22}, {-1, 16}, {-7, 16},
                                          {-7, 12}, {-1, 12}, {-1, 6}};
  std::array<ScreenPoint, 13> pts;
  for (int i = 0; i < 13; ++i) {
    pts[i].x = ClampToInt32(static_cast<int64_t>(a) + kOffsets[i][0]);
    pts[i].y = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(b) + kOffsets[i][1], kMapAreaTop, 252));
  }
  return pts;
}

TrackPointer ComputeTrackPointer(int32_t a, int32_t b, double groundSpeed, double trueTrack) {
  TrackPointer t;
  // No pointer at a ground speed of 10 or below, or when speed or track is not finite.
  if (!std::isfinite(groundSpeed) || !std::isfinite(trueTrack) || groundSpeed <= 10) return t;
  t.shown = true;
  // The head narrows with speed: 50 gives 11 degrees, 100 gives 7 and 150 gives 4. The shaft grows
  // with it, so 105 gives 50 pixels.
  t.headHalfAngle = groundSpeed < 71 ? 11 : groundSpeed < 121 ? 7 : 4;
  t.length = groundSpeed * 0.47619047619047616;
  // Subtracting 90 turns a track (0 up, clockwise) into a screen angle. Track 90 gives 0 and
  // points right; track 0 gives -90 and points up, since sin(-90) moves y up.
  const double d = std::trunc(trueTrack - 90);
  const double bx = a, by = static_cast<double>(b) + kMapAreaTop;
  auto at = [&](double dist, double deg) {
    return ScreenPoint{TruncToInt32(bx + dist * std::cos(deg * kRadiansPerDegree)),
                       TruncToInt32(by + dist * std::sin(deg * kRadiansPerDegree))};
  };
  t.base = {a, TruncToInt32(by)};
  t.tip = at(t.length, d);
  t.left = at(t.length - 10, d - t.headHalfAngle);
  t.right = at(t.length - 10, d + t.headHalfAngle);
  return t;
}

MapScaleBar ComputeMapScaleBar(const MapGeoref& g, double zoom) {
  MapScaleBar bar;
  zoom = ValidZoom(zoom);
  const double dY = g.swY - g.neY, dLat = g.swLat - g.neLat;
  if (dY == 0 || dLat == 0) return bar;
  auto row = [&](double lat) { return std::trunc((lat - g.neLat) * dY / dLat + g.neY); };
  const double r50 = row(50.0);
  // The bar's screen length for n minutes of latitude. A chart calibrated
  // with north downwards gives the same length as its upright twin.
  auto length = [&](int n) { return std::fabs(r50 - row(50.0 + n / 60.0)) * zoom; };
  // n minutes of latitude are n nautical miles. Starting at 6, n grows until the bar reaches 100
  // pixels, then shrinks until it is at most 150. At 10 screen pixels a minute, 6 gives 60, so n
  // rises to 10 for 100 pixels. Past 50, the bar stays hidden.
  int n = 6;
  double len = length(n);
  if (!std::isfinite(len)) return bar;
  while (len < 100 && n <= 50) len = length(++n);
  while (len > 150 && n > 1) len = length(--n);
  if (n > 50 || !std::isfinite(len)) return bar;
  bar.shown = true;
  bar.nm = n;
  bar.screenLength = len;
  const int32_t w = TruncToInt32(len);
  const int32_t x = TruncToInt32((kMapAreaSize - len) * 0.5);
  bar.rect = {x, 231, x + w, 245};
  char text[32];
  std::snprintf(text, sizeof text, "  %d nm  ", n);
  bar.text = text;
  return bar;
}

void HoldHomeOnChart(int32_t centreX, int32_t centreY, int32_t width, int32_t height, int* homeX,
                     int* homeY) {
  auto hold = [](int64_t centre, int64_t extent, int* home) {
    int64_t h = *home;
    // With one chart pixel per screen pixel, home <= centre keeps the chart's start at or beyond
    // the area's edge. home >= centre - extent + kMapAreaSize keeps its far edge from coming
    // inside. For a chart narrower than the area, the second wins.
    if (h > centre) h = centre;
    if (h < centre - extent + kMapAreaSize) h = centre - extent + kMapAreaSize;
    *home = ClampToInt32(h);
  };
  hold(centreX, width, homeX);
  hold(centreY, height, homeY);
}

void CalibrationDragMove(const CalibrationPress& press, int x, int y, int32_t width,
                         int32_t height, int32_t* centreX, int32_t* centreY, int* markerX,
                         int* markerY) {
  // The centre moves against the mouse: dragging 30 pixels right moves the centre 30 chart pixels
  // left.
  int64_t cx = static_cast<int64_t>(press.centreX) + press.x - x;
  int64_t cy = static_cast<int64_t>(press.centreY) + press.y - y;
  int mx = x, my = y;
  // The centre is held within kMapHome of the chart's edges. An axis that hits the limit pins the
  // marker to that edge of the area, 0 or kMapAreaSize.
  if (cx < kMapHome) cx = kMapHome, mx = 0;
  if (cx > static_cast<int64_t>(width) - kMapHome) cx = static_cast<int64_t>(width) - kMapHome, mx = kMapAreaSize;
  if (cy < kMapHome) {
    cy = kMapHome, my = 0;
  } else if (cy > static_cast<int64_t>(height) - kMapHome) {
    cy = static_cast<int64_t>(height) - kMapHome, my = kMapAreaSize;
  }
  *centreX = ClampToInt32(cx);
  *centreY = ClampToInt32(cy);
  *markerX = mx;
  *markerY = my;
}

std::vector<ScreenPoint> MarkerRingPoints(int x, int y) {
  std::vector<ScreenPoint> pts(360);
  for (int i = 0; i < 360; ++i) {
    pts[i] = {TruncToInt32(x - 8 * std::cos(i * kRadiansPerDegree)),
              TruncToInt32(y + 8 * std::sin(i * kRadiansPerDegree))};
  }
  return pts;
}

RouteOnChart ComputeRouteOnChart(const NavPlan& plan, const DirectToLeg& direct,
                                 const MapGeoref& georef) {
  RouteOnChart out;
  auto pixel = [&georef](int32_t lat, int32_t lon, ScreenPoint* p) {
    double x = 0, y = 0;
    // Plan coordinates are divided by 6000 to give degrees, so 300000 becomes 50.0. Adding 0.5
    // before truncating rounds positive pixels to the nearest.
    if (!PositionToPixel(georef, lat / 6000.0, lon / 6000.0, &x, &y)) return false;
    *p = {TruncToInt32(x + 0.5), TruncToInt32(y + 0.5)};
    return true;
  };
  for (const NavPlanLeg& leg : plan) {
    ScreenPoint from, to;
    // One leg off the chart empties the whole result, so no partial route is returned.
    if (!pixel(leg.fromLat, leg.fromLon, &from) || !pixel(leg.toLat, leg.toLon, &to)) return {};
    out.route.push_back(from);
    out.route.push_back(to);
  }
  if (direct.active) {
    ScreenPoint from, to;
    if (!pixel(direct.directFromLat, direct.directFromLon, &from) ||
        !pixel(direct.directToLat, direct.directToLon, &to))
      return out;
    out.directLeg = std::make_pair(from, to);
    // directRoute is the route with its first leg replaced by the direct leg. With an empty plan,
    // it is sized to hold just that leg.
    out.directRoute = out.route;
    if (out.directRoute.size() < 2) out.directRoute.resize(2);
    out.directRoute[0] = from;
    out.directRoute[1] = to;
  }
  return out;
}

}  // namespace glidex
