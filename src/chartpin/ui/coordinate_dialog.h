// The dialog "Enter coordinates": the position of the point just clicked,
// as hemisphere, whole degrees and decimal minutes for latitude and
// longitude. OK refuses a position that cannot be on the earth and stays
// open.
#pragma once

#include <QDialog>

#include "platform/messages.h"

class QLineEdit;
class QPushButton;

namespace glidex {

class CoordinateDialog : public QDialog {
  Q_OBJECT
 public:
  CoordinateDialog(QWidget* parent, Messages& messages);

  // The accepted position, decimal degrees, north and east positive.
  double Latitude() const { return latitude_; }
  double Longitude() const { return longitude_; }

  void accept() override;

 private:
  Messages& messages_;
  QPushButton* latHemisphere_;
  QLineEdit* latDegrees_;
  QLineEdit* latMinutes_;
  QPushButton* lonHemisphere_;
  QLineEdit* lonDegrees_;
  QLineEdit* lonMinutes_;
  double latitude_ = 0;
  double longitude_ = 0;
};

}  // namespace glidex
