// The two navigation data boxes of the moving views: a top line with the
// target's name, its distance and the time en route, and a bottom line with
// the desired track (or track made good), the cross-track error and the
// ground speed.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string>

#include "display/screen_layout.h"
#include "navigation/nav_solution.h"

namespace glidex {

// The boxes' places in the client area, logical pixels.
inline constexpr QRect kDataTopBox{kTopStripRect.x, kTopStripRect.y, kTopStripRect.width, kTopStripRect.height};
inline constexpr QRect kDataBotBox{kBottomStripRect.x, kBottomStripRect.y, kBottomStripRect.width,
                                   kBottomStripRect.height};

// The font of the labels and of the target's name: the application's
// default face at 11 pixels, without antialiasing.
QFont DataBoxLabelFont();
// The font of the values: bold (weight 700) in the default face, sized so
// that a line is 26 pixels high and the average character 6 pixels wide,
// without antialiasing.
QFont DataBoxValueFont();

// The target's name is shown in at most this many pixels of the top box.
inline constexpr int kDataBoxNameWidth = 120;
// The target's name as shown: whole when it fits kDataBoxNameWidth in the
// label font, else cut and ended with "…".
QString DataBoxNameText(const std::string& name);

// Fills both boxes with the view's background and draws the labels "ETE:",
// the track label, "XTE:" and "GSP:", then the non-empty texts, each at the
// top-left of its own clipping rectangle and never outside its box.
//   p: a painter on the client area (logical pixels, origin at its top-left);
//     its state is restored on return.
//   texts: what to show; empty fields are left blank.
//   mapColours: true for the MAP view (black on white), false for the HSI
//     and VYRA views (green 0,255,0 on black). The cross-track error is red
//     in both.
void DrawDataBoxes(QPainter& p, const DataBoxTexts& texts, bool mapColours);

}  // namespace glidex
