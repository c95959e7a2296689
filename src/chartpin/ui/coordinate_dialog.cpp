/*
 * Builds the coordinate dialog in a grid: two hemisphere buttons that flip their own captions,
 * digits-only degree fields and free-text minute fields. accept() gathers the texts into a
 * CoordinateEntry. A position that CoordinateEntryFault rejects gets a warning and the dialog
 * stays open. Otherwise accept() stores signed decimal degrees for Latitude and Longitude, then
 * closes.
 */
#include "chartpin/ui/coordinate_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "chartpin/coordinate_entry.h"

namespace glidex {
namespace {

constexpr int kFieldChars = 14;  // what the conversion reads of a field

QLineEdit* Field(QWidget* parent, const char* name, bool digitsOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // Text beyond this length would never be read, so the field refuses it.
  e->setMaxLength(kFieldChars);
  // Room for seven digits plus a margin for the field's frame.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance("0000000") + 12);
  if (digitsOnly)
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  return e;
}

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

CoordinateDialog::CoordinateDialog(QWidget* parent, Messages& messages)
    : QDialog(parent), messages_(messages) {
  setWindowTitle(Text(kCoordinateDialogCaption));
  // Button captions come from CoordinateEntry's defaults, so each opening starts at N and W.
  const CoordinateEntry initial;
  latHemisphere_ = new QPushButton(QString::fromStdString(initial.latHemisphere), this);
  latHemisphere_->setObjectName("latHemisphere");
  lonHemisphere_ = new QPushButton(QString::fromStdString(initial.lonHemisphere), this);
  lonHemisphere_->setObjectName("lonHemisphere");
  for (QPushButton* b : {latHemisphere_, lonHemisphere_}) {
    // Not auto-default, so Enter in a field presses OK rather than a hemisphere button that last
    // had focus.
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance("WW") + 16);
  }
  connect(latHemisphere_, &QPushButton::clicked, this, [this] {
    // Any caption other than N becomes N. The caption itself is the hemisphere that accept()
    // reads.
    latHemisphere_->setText(latHemisphere_->text() == "N" ? "S" : "N");
  });
  connect(lonHemisphere_, &QPushButton::clicked, this, [this] {
    lonHemisphere_->setText(lonHemisphere_->text() == "W" ? "E" : "W");
  });
  latDegrees_ = Field(this, "latDegrees", true);
  latMinutes_ = Field(this, "latMinutes", false);
  lonDegrees_ = Field(this, "lonDegrees", true);
  lonMinutes_ = Field(this, "lonMinutes", false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Text(kDegreesLabel), this), 0, 1);
  grid->addWidget(new QLabel(Text(kMinutesLabel), this), 0, 2);
  grid->addWidget(new QLabel(tr("Latitude"), this), 1, 3);
  grid->addWidget(latHemisphere_, 1, 0);
  grid->addWidget(latDegrees_, 1, 1);
  grid->addWidget(latMinutes_, 1, 2);
  grid->addWidget(new QLabel(tr("Longitude"), this), 2, 3);
  grid->addWidget(lonHemisphere_, 2, 0);
  grid->addWidget(lonDegrees_, 2, 1);
  grid->addWidget(lonMinutes_, 2, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK is the default button, so Enter submits the fields.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3, 0, 1, 4);
  // Tab runs through the four fields in reading order.
  setTabOrder(latDegrees_, latMinutes_);
  setTabOrder(latMinutes_, lonDegrees_);
  setTabOrder(lonDegrees_, lonMinutes_);
  latDegrees_->setFocus();
}

void CoordinateDialog::accept() {
  CoordinateEntry e;
  // Only the texts are gathered here. latitude_ and longitude_ stay 0 until a position passes the
  // fault check.
  e.latHemisphere = latHemisphere_->text().toStdString();
  e.latDegrees = latDegrees_->text().toStdString();
  e.latMinutes = latMinutes_->text().toStdString();
  e.lonHemisphere = lonHemisphere_->text().toStdString();
  e.lonDegrees = lonDegrees_->text().toStdString();
  e.lonMinutes = lonMinutes_->text().toStdString();
  const std::string fault = CoordinateEntryFault(e);
  if (!fault.empty()) {
    messages_.Warning(fault);
    return;  // the dialog stays open for a correction
  }
  CoordinateEntryPosition(e, &latitude_, &longitude_);
  // Closing with Accepted happens only here, after the position was stored, and the caller reads
  // Latitude and Longitude only in that case.
  QDialog::accept();
}

}  // namespace glidex
