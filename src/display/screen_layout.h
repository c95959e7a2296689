// The screen's layout, in logical pixels: the handheld's portrait client
// area, the strips and frames drawn in it, and the areas a tap acts on.
// x runs right from the client area's left edge, y down from its top.
#pragma once

namespace glidex {

// A rectangle given by its top-left corner and its size, logical pixels.
struct LayoutRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The client area below the title strip, where the views draw: 240 x 268.
inline constexpr int kClientWidth = 240;
inline constexpr int kClientHeight = 268;
// The middle of the client width: the x of the compass rose's centre.
inline constexpr int kClientCentreX = kClientWidth / 2;

// The main window's title strip above the client area and menu bar below it.
inline constexpr int kTitleStripHeight = 20;
inline constexpr int kMenuBarHeight = 26;

// The data strips across the top and the bottom of the client area.
inline constexpr LayoutRect kTopStripRect{0, 0, kClientWidth, 21};
inline constexpr LayoutRect kBottomStripRect{0, 248, kClientWidth, 21};

// The image the instrument view paints: the client width, 280 high.
inline constexpr int kInstrumentFrameWidth = kClientWidth;
inline constexpr int kInstrumentFrameHeight = 280;

// The MAP view: a square map area across the client width, its top row at
// y 14, and the home point at start and after the centre command (view
// pixels, the middle of the map area).
inline constexpr int kMapAreaSize = kClientWidth;
inline constexpr int kMapAreaTop = 14;
inline constexpr int kMapHome = kMapAreaSize / 2;

// Tap areas.
// The bottom-left corner of the PLAN, instrument and MAP views, x below 60
// and y beyond 250: a tap there swaps the data boxes.
inline constexpr int kDataBoxToggleRight = 60;   // x < this
inline constexpr int kDataBoxToggleTop = 250;    // y > this
constexpr bool InDataBoxToggleArea(int x, int y) {
  return x < kDataBoxToggleRight && y > kDataBoxToggleTop;
}

}  // namespace glidex
