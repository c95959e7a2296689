// The five waypoint symbols of the instrument views, drawn once into small
// images on black (as the frame copies them): 11 x 11 pixels, of which types
// 4 and 5 use the top-left 10 x 10.
#pragma once

#include <QImage>

#include "display/waypoint_layer.h"

namespace glidex {

// The symbol's image, SymbolSize(symbol) pixels square. Built on first use;
// safe to call from any thread.
//   symbol: which of the five.
const QImage& WaypointSymbolImage(WaypointSymbol symbol);

// The colours the symbols are drawn in.
inline constexpr QRgb kSymbolMagenta = qRgb(255, 0, 255);  // type 1
inline constexpr QRgb kSymbolGreen = qRgb(0, 255, 0);      // type 4
inline constexpr QRgb kSymbolBlue = qRgb(0, 0, 255);       // type 5
inline constexpr QRgb kSymbolWhite = qRgb(255, 255, 255);  // type 6
inline constexpr QRgb kSymbolYellow = qRgb(255, 255, 0);   // other types

}  // namespace glidex
