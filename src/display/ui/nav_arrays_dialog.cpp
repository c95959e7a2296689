/*
 * Shows a modal wait message over the main window, then runs the supplied load from a single-shot
 * timer and closes itself accepted.
 */
#include "display/ui/nav_arrays_dialog.h"

#include "display/ui/full_screen_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "navigation/nav_arrays.h"

namespace glidex {

NavArraysDialog::NavArraysDialog(std::function<void()> load, QWidget* parent)
    : QDialog(parent), load_(std::move(load)) {
  PlaceOverMainWindow(this);
  setWindowTitle("");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(kNavArraysLoadingText, this);
  text->setObjectName("loadingText");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  layout->addWidget(text);
  setCursor(Qt::WaitCursor);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &NavArraysDialog::RunLoad);
  timer_.start(kNavArraysLoadDelayMs);
}

void NavArraysDialog::RunLoad() {
  timer_.stop();
  // An empty load skips the call, but the dialog still closes accepted.
  if (load_) load_();
  accept();
}

}  // namespace glidex
