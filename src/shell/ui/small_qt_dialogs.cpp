/*
 * Builds the shell's small dialogs, each placed over the main window by PlaceOverMainWindow. The
 * GPS data dialog and the stopwatch each own a QTimer that reads from state they do not own. The
 * GPS data dialog takes a SharedFix snapshot each second, and the stopwatch drives a Stopwatch
 * through its Tick and Text. The splash ends itself through a single-shot timer. The disclaimer
 * ends through done() with kAccept or kExit rather than a plain accept or reject.
 */
#include "shell/ui/small_qt_dialogs.h"

#include "display/ui/full_screen_dialog.h"

#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/screen_layout.h"
#include "shell/ui/gps_data_view.h"

namespace glidex {

GpsDataDialog::GpsDataDialog(const SharedFix& fix, QWidget* parent) : QDialog(parent), fix_(fix) {
  PlaceOverMainWindow(this);
  setWindowTitle("GPS data");
  setFixedSize(kClientWidth, kClientHeight);
  // One column, each caption above its figure: a layout keeps every text
  // in a place of its own at any font size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(2);
  // Each caption is a centred label appended to the column when it is made, so the order of the
  // calls below is the order on screen.
  auto caption = [this, layout](const char* text) {
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return label;
  };
  position_ = new GpsFigure(240, this);
  layout->addWidget(position_, 0, Qt::AlignHCenter);
  // The stretches share the spare height of the fixed-size dialog, spreading the three figure
  // groups down the column.
  layout->addStretch();
  speedCaption_ = caption("GroundSpeed");
  speed_ = new GpsFigure(100, this);
  layout->addWidget(speed_, 0, Qt::AlignHCenter);
  layout->addStretch();
  trackCaption_ = caption("Track made good");
  track_ = new GpsFigure(100, this);
  layout->addWidget(track_, 0, Qt::AlignHCenter);
  layout->addStretch();
  // Shown only while the running source has sent refused sentences: it tells
  // why a position may have stopped moving.
  dropped_ = caption("");
  dropped_->setWordWrap(true);
  QPalette red = dropped_->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  dropped_->setPalette(red);
  dropped_->hide();
  done_ = new QPushButton("Done", this);
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(done_, 0, Qt::AlignHCenter);
  connect(&tick_, &QTimer::timeout, this, &GpsDataDialog::Refresh);
  tick_.start(1000);
  // Runs once now so the figures are filled before the first one-second tick.
  Refresh();
}

void GpsDataDialog::Refresh() {
  // One snapshot per refresh, so position, speed and track all come from the same fix.
  const GpsFix fix = fix_.Snapshot();
  position_->SetText(QString::fromUtf8(PositionDataText(fix).c_str()).trimmed());
  speed_->SetText(QString::fromUtf8(GroundSpeedText(fix).c_str()));
  track_->SetText(QString::fromUtf8(MagTrackText(fix).c_str()));
  const QString dropped = QString::fromStdString(DroppedSentencesText(fix));
  dropped_->setText(dropped);
  // An empty text hides the line, so it appears only once the source has refused sentences.
  dropped_->setVisible(!dropped.isEmpty());
}

TimerDialog::TimerDialog(Stopwatch& watch, QWidget* parent) : QDialog(parent), watch_(watch) {
  PlaceOverMainWindow(this);
  setWindowTitle("Timer");
  auto* layout = new QVBoxLayout(this);
  display_ = new QLabel("00:00:00", this);
  QFont big = display_->font();
  big.setPixelSize(28);
  display_->setFont(big);
  display_->setAlignment(Qt::AlignCenter);
  layout->addWidget(display_);
  auto* start = new QPushButton("Start", this);
  auto* stop = new QPushButton("Stop", this);
  layout->addWidget(start);
  layout->addWidget(stop);
  connect(&tick_, &QTimer::timeout, this, &TimerDialog::Tick);
  connect(start, &QPushButton::clicked, this, [this] {
    // Start resets the counters and shows the reset text at once instead of leaving the old
    // reading up for one tick interval.
    watch_.Reset();
    display_->setText(QString::fromStdString(watch_.Text()));
    tick_.start(kStopwatchTickMs);
  });
  connect(stop, &QPushButton::clicked, this, [this] { tick_.stop(); });
  // Stopping on finished keeps the timer from ticking the shared Stopwatch after the dialog has
  // closed, however it was closed.
  connect(this, &QDialog::finished, this, [this] { tick_.stop(); });
}

void TimerDialog::Tick() {
  watch_.Tick();
  display_->setText(QString::fromStdString(watch_.Text()));
}

SplashDialog::SplashDialog(const QString& pictureFile, QWidget* parent) : QDialog(parent) {
  PlaceOverMainWindow(this);
  setFixedSize(kClientWidth, 300);
  QImageReader reader(pictureFile);
  picture_ = reader.read();  // a missing picture leaves an empty splash
  QTimer::singleShot(5000, this, &QDialog::accept);
}

void SplashDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // When the picture could not be read, the white fill is the whole splash; otherwise the image is
  // scaled into the top area, kClientWidth wide and 300 high.
  if (!picture_.isNull()) p.drawImage(QRect(0, 0, kClientWidth, 300), picture_);
}

DisclaimerDialog::DisclaimerDialog(QWidget* parent) : QDialog(parent) {
  PlaceOverMainWindow(this);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("DISCLAIMER", this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  for (const char* text : kDisclaimerTexts) {
    auto* field = new QLabel(QString::fromUtf8(text), this);
    field->setWordWrap(true);
    layout->addWidget(field);
  }
  auto* accept = new QPushButton("Accept", this);
  auto* exit = new QPushButton("EXIT", this);
  // Each button ends the dialog with its own code, so exec() returns 1 for Accept and 2 for EXIT.
  connect(accept, &QPushButton::clicked, this, [this] { done(kAccept); });
  connect(exit, &QPushButton::clicked, this, [this] { done(kExit); });
  layout->addWidget(accept);
  layout->addWidget(exit);
}

}  // namespace glidex
