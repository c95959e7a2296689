/*
 * Builds the waypoint information dialog over the main window: four labelled texts from
 * WaypointInfo, the optional direct-to button, and OK and Cancel. A single-shot timer rejects the
 * dialog after kWaypointInfoCloseMs unless it is closed first. Press runs the supplied action and
 * sets the button's text from its result.
 */
#include "display/ui/waypoint_window.h"

#include "display/ui/full_screen_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace glidex {

namespace {

QString Q(const std::string& s) {
  // The explicit length means the bytes need no terminator, and embedded zero bytes are kept.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

WaypointWindow::WaypointWindow(const WaypointInfo& info, std::function<bool()> press,
                               QWidget* parent)
    : QDialog(parent), press_(std::move(press)) {
  PlaceOverMainWindow(this);
  setWindowTitle(Q(info.title));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  track_ = new QLabel(Q(info.trackText), this);
  distance_ = new QLabel(Q(info.distanceText), this);
  frequency_ = new QLabel(Q(info.frequency), this);
  type_ = new QLabel(Q(info.type), this);
  form->addRow("Direct Trk", track_);
  form->addRow("Distance", distance_);
  form->addRow("Frequ.", frequency_);
  form->addRow("Type", type_);
  layout->addLayout(form);
  button_ = new QPushButton(Q(info.buttonText), this);
  button_->setVisible(info.buttonVisible);
  // Without this, Return in the dialog could press this button as the default one instead of OK.
  button_->setAutoDefault(false);
  connect(button_, &QPushButton::clicked, this, &WaypointWindow::Press);
  layout->addWidget(button_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  closeTimer_.setSingleShot(true);
  // The automatic close counts as Cancel, and a press of the button does not restart the timer.
  connect(&closeTimer_, &QTimer::timeout, this, &QDialog::reject);
  closeTimer_.start(kWaypointInfoCloseMs);
}

void WaypointWindow::Press() {
  // With no action set, the window acts as if no direct-to is active and shows "Goto waypoint".
  const bool active = press_ ? press_() : false;
  button_->setText(active ? "Resume plan" : "Goto waypoint");
}

}  // namespace glidex
