/*
 * Builds the Calibrate dialog over the main window: a grid of hemisphere buttons and
 * length-limited degree and minute fields, plus OK. The hemisphere buttons toggle entry_ and show
 * its new letter. The text fields are read only when Entry() is called. KeepMarkClear moves the
 * dialog off a tapped reference point.
 */
#include "display/ui/calibrate_dialog.h"

#include "display/ui/full_screen_dialog.h"

#include <QGridLayout>
#include <QLabel>

namespace glidex {

CalibrateDialog::CalibrateDialog(QWidget* parent) : QDialog(parent) {
  PlaceOverMainWindow(this);
  setWindowTitle(QString::fromUtf8(kCalibrateCaption.data(), kCalibrateCaption.size()));
  auto* grid = new QGridLayout(this);
  // The caption label spans the degree and minute columns of row 0.
  grid->addWidget(new QLabel(QString::fromUtf8(kCalibrateLabel.data(), kCalibrateLabel.size()), this), 0, 1, 1, 2);
  // The buttons start as "N" and "E"; after each click they show entry_'s hemisphere letter.
  latHemisphere_ = new QPushButton("N", this);
  lonHemisphere_ = new QPushButton("E", this);
  auto field = [this] {
    auto* e = new QLineEdit(this);
    e->setMaxLength(static_cast<int>(kCoordinateFieldChars));
    return e;
  };
  latDegrees_ = field();
  latMinutes_ = field();
  lonDegrees_ = field();
  lonMinutes_ = field();
  grid->addWidget(latHemisphere_, 1, 0);
  grid->addWidget(latDegrees_, 1, 1);
  grid->addWidget(latMinutes_, 1, 2);
  grid->addWidget(lonHemisphere_, 2, 0);
  grid->addWidget(lonDegrees_, 2, 1);
  grid->addWidget(lonMinutes_, 2, 2);
  auto* ok = new QPushButton("OK", this);
  // As the default button, OK is pressed by Enter in any field.
  ok->setDefault(true);
  grid->addWidget(ok, 3, 2);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(latHemisphere_, &QPushButton::clicked, this, [this] {
    ToggleLatitudeHemisphere(&entry_);
    latHemisphere_->setText(QString::fromStdString(entry_.latHemisphere));
  });
  connect(lonHemisphere_, &QPushButton::clicked, this, [this] {
    ToggleLongitudeHemisphere(&entry_);
    lonHemisphere_->setText(QString::fromStdString(entry_.lonHemisphere));
  });
}

void CalibrateDialog::KeepMarkClear(QPoint mark) {
  // The marker's ring (radius 8, a 3-pixel pen) with a little room around it.
  constexpr int kClear = 14;
  // The kept-clear square is 29 x 29 pixels, from mark - 14 to mark + 14 on each axis. That covers
  // the radius-8 ring, its pen and a margin.
  PlaceOverMainWindow(this, QRect(mark - QPoint(kClear, kClear), QSize(2 * kClear + 1, 2 * kClear + 1)));
}

CalibrateEntry CalibrateDialog::Entry() const {
  // Starting from entry_ keeps the toggled hemispheres; only the four typed fields are
  // overwritten.
  CalibrateEntry e = entry_;
  e.latDegrees = latDegrees_->text().toStdString();
  e.latMinutes = latMinutes_->text().toStdString();
  e.lonDegrees = lonDegrees_->text().toStdString();
  e.lonMinutes = lonMinutes_->text().toStdString();
  return e;
}

}  // namespace glidex
