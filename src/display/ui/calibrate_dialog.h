// The Calibrate dialog: the typed latitude and longitude of the reference
// point just tapped, in whole degrees and decimal minutes with hemisphere
// buttons.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "maps/device_calibration.h"

namespace glidex {

class CalibrateDialog : public QDialog {
 public:
  // parent: the owning window (may be null).
  explicit CalibrateDialog(QWidget* parent);
  // Opens beside the marked point (global coordinates) and its ring rather
  // than over them.
  void KeepMarkClear(QPoint mark);
  // The fields as typed (hemispheres "N"/"S" and "E"/"W").
  CalibrateEntry Entry() const;

  QPushButton* LatHemisphereButton() const { return latHemisphere_; }
  QPushButton* LonHemisphereButton() const { return lonHemisphere_; }

 private:
  CalibrateEntry entry_;
  QPushButton* latHemisphere_ = nullptr;
  QPushButton* lonHemisphere_ = nullptr;
  QLineEdit* latDegrees_ = nullptr;
  QLineEdit* latMinutes_ = nullptr;
  QLineEdit* lonDegrees_ = nullptr;
  QLineEdit* lonMinutes_ = nullptr;
};

}  // namespace glidex
