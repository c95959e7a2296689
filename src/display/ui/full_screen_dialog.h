// The handheld's full-screen dialog frame: 240 x 268 with an "X" in its top
// row that closes it without saving.
#pragma once

#include <QDialog>
#include <QVBoxLayout>

namespace glidex {

// Sizes `dialog` to the client area and returns its layout, whose first row
// holds the "X" button (connected to reject).
QVBoxLayout* FullScreenDialogLayout(QDialog* dialog);

}  // namespace glidex
