// The handheld's full-screen dialog frame, and where every dialog opens:
// over the main window, on its screen.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVBoxLayout>
#include <optional>

namespace glidex {

// Sizes `dialog` to the client area and returns its layout, whose first row
// holds the "X" button (connected to reject). The dialog opens over the
// main window (PlaceOverMainWindow).
QVBoxLayout* FullScreenDialogLayout(QDialog* dialog);

// The first row of a layout FullScreenDialogLayout made, the one holding "X",
// where a dialog puts its OK button or its heading; null for any other
// layout.
QHBoxLayout* FullScreenDialogTopRow(QVBoxLayout* layout);

// The top-left corner of a dialog of `size`: centred over `window`, then
// moved the least distance that keeps it clear of `keepClear` (when given),
// and finally pulled wholly onto `screen` (its top-left corner on it when it
// is larger than the screen). Where no place on the screen leaves
// `keepClear` uncovered, the one covering least of it is taken.
//   size: the dialog's size; window, screen, keepClear: global coordinates.
QPoint DialogPosition(QSize size, const QRect& window, const QRect& screen,
                      const std::optional<QRect>& keepClear = std::nullopt);

// The window dialogs open over: the window of `parent` when that is a
// visible ordinary window, else the application's main window (its first
// visible top-level window that is neither a dialog nor a popup); null when
// there is none.
QWidget* DialogAnchor(QWidget* parent);

// Makes `dialog` open, each time it is shown, at DialogPosition over
// DialogAnchor(its parent) on that window's screen (its own screen without
// one), keeping `keepClear` (global coordinates) uncovered when given.
// Calling it again replaces the rectangle.
void PlaceOverMainWindow(QDialog* dialog, std::optional<QRect> keepClear = std::nullopt);

// Global coordinates of a point of the main window's client area (the
// widget named kViewAreaName); the point unchanged when there is none.
inline constexpr const char* kViewAreaName = "viewArea";
QPoint ViewAreaToGlobal(QPoint point);

}  // namespace glidex
