/*
 * Runs the calibration program's main window. It loads a picture into the ChartView, sizes the
 * fixed window around it and drives the session through the two-corner calibration. A calibration
 * click from the view opens the coordinate dialog later, through the event queue, and the accepted
 * position goes to EnterPoint. Once both corners are in, WriteCalibration builds the calibration,
 * writes the calibration file, reads it back (removing it on a mismatch), then writes a world
 * file. dialogOpen_ stops a second click while a dialog is pending or open, and chromeWidth_ and
 * chromeHeight_ let a wanted view size become a window size.
 */
#include "chartpin/ui/chartpin_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <string>

#include "chartpin/calibration_core.h"
#include "chartpin/ui/chart_view.h"
#include "chartpin/ui/chartpin_icon.h"
#include "chartpin/ui/coordinate_dialog.h"
#include "chartpin/ui/help_page.h"
#include "maps/chart_pixels.h"
#include "maps/calibration_file.h"

namespace glidex {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The open-file dialog's filters: bitmaps first, then every other picture
// format this build reads.
QString BitmapFilters() {
  QStringList patterns;
  // bmp is left out here because the first filter already lists it in both letter cases.
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    if (f != "bmp") patterns << "*." + QString::fromLatin1(f);
  QString filters = "Bitmaps (*.bmp *.BMP)";
  if (!patterns.isEmpty()) filters += ";;Other pictures (" + patterns.join(' ') + ")";
  return filters;
}

}  // namespace

ChartpinDesktop RealDesktop() {
  ChartpinDesktop d;
  // Starts in the home folder each time it is called.
  d.chooseBitmap = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, "Open a bitmap", QDir::homePath(), BitmapFilters());
  };
  d.beep = [] { QApplication::beep(); };
  return d;
}

ChartpinWindow::ChartpinWindow(Messages& messages, ChartpinDesktop desktop)
    : messages_(messages), desktop_(std::move(desktop)) {
  setWindowTitle(Q(kChartpinCaption));
  setWindowIcon(ChartpinIcon());
  view_ = new ChartView(session_, this);
  setCentralWidget(view_);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(false);

  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("Load map", this, &ChartpinWindow::LoadMap);
  calibrate_ = file->addAction("Calibrate", this, &ChartpinWindow::Calibrate);
  calibrate_->setEnabled(false);
  file->addSeparator();
  file->addAction("E&xit", this, &QWidget::close);
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("Help", this, &ChartpinWindow::ShowHelp);
  QAction* about = help->addAction("&About ...", this, &ChartpinWindow::ShowAbout);
  // Three key combinations open the About box, covering '?' typed with or without Shift and '/'.
  about->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Question),
                       QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Question),
                       QKeySequence(Qt::ALT | Qt::Key_Slash)});
  // Works from any window of the application, not only while this one has focus.
  about->setShortcutContext(Qt::ApplicationShortcut);

  connect(view_, &ChartView::CalibrationClick, this, &ChartpinWindow::CalibrationClick);
  connect(view_, &ChartView::Resized, this, &ChartpinWindow::ViewResized);
  // A fixed frame of 640 x 480; its first drawing area is the largest view.
  setFixedSize(kChartpinWindowWidth, kChartpinWindowHeight);
  // Recorded now and again at the first show, before any map changes the fixed size.
  RecordLargestView();
  ShowState();
}

QString ChartpinWindow::StatusText() const { return status_->text(); }

void ChartpinWindow::RecordLargestView() {
  // Activating the layout first gives the view its real size rather than one not yet laid out.
  if (layout()) layout()->activate();
  session_.largestViewWidth = view_->width();
  session_.largestViewHeight = view_->height();
  // Everything but the drawing area, menus and status bar included. SizeWindowForMap adds this
  // back to a view size.
  chromeWidth_ = width() - view_->width();
  chromeHeight_ = height() - view_->height();
}

void ChartpinWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only before a map: once the window has been sized for a map, its view is no longer the
  // largest.
  if (session_.state == ChartpinState::kNoMap) RecordLargestView();
}

void ChartpinWindow::LoadMap() {
  // A desktop without chooseBitmap behaves as if the dialog were cancelled.
  const QString path = desktop_.chooseBitmap ? desktop_.chooseBitmap(this) : QString();
  if (path.isEmpty()) return;  // cancelled: the map shown stays
  OpenBitmap(path);
}

bool ChartpinWindow::OpenBitmap(const QString& path) {
  auto refuse = [&](const std::string& reason) {
    messages_.Error("Could not load the bitmap " + QDir::toNativeSeparators(path).toStdString() +
                    ": " + reason + ".");
    return false;
  };
  // An uncompressed BMP is read by rows from its file, whatever its size;
  // one cut short is refused rather than shown with a black band.
  BmpCheck check = BmpCheck::kNotRows;
  std::string reason;
  // When no row reader comes back and the check is not kBroken, Qt's reader below decodes the
  // whole picture instead.
  std::unique_ptr<ChartPixels> rows = OpenBmpRows(path.toStdString(), &check, &reason);
  if (check == BmpCheck::kBroken) return refuse(reason);
  QImage image;
  if (!rows) {
    QImageReader reader(path);
    image = reader.read();
    if (image.isNull()) return refuse(reader.errorString().toStdString());
  }
  // The size is read here because SetChart below moves rows away.
  const int width = rows ? rows->Width() : image.width();
  const int height = rows ? rows->Height() : image.height();
  const QFileInfo info(path);
  if (rows)
    view_->SetChart(std::move(rows));
  else
    view_->SetBitmap(image.convertToFormat(QImage::Format_RGB32));
  // A target left from the previous map would mark an unrelated pixel.
  view_->SetTarget(std::nullopt);
  MapOpened(&session_, info.absoluteFilePath().toStdString(), info.fileName().toStdString(),
            width, height);
  setWindowTitle(info.fileName());
  calibrate_->setEnabled(session_.calibrateEnabled);
  // Sizing comes before PrepareView, so the tiles are built for the new view and not the old one.
  SizeWindowForMap();
  PrepareView();
  ShowState();
  view_->update();
  return true;
}

void ChartpinWindow::SizeWindowForMap() {
  // The drawing area wanted for this bitmap. Adding the chrome gives the fixed window size.
  const PixelPoint v = ViewSizeForBitmap(session_, session_.bitmapWidth, session_.bitmapHeight);
  setFixedSize(v.x + chromeWidth_, v.y + chromeHeight_);
  if (layout()) layout()->activate();
  // The session takes the size the layout actually gave, which can differ from the size asked for.
  ViewSized(&session_, view_->width(), view_->height());
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // Once visible, the whole frame is centred. Before that only the window's own size is used.
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
  }
}

void ChartpinWindow::ViewResized(QSize size) {
  if (session_.state == ChartpinState::kNoMap) return;
  // An unchanged size needs no new tiles.
  if (size.width() == session_.viewWidth && size.height() == session_.viewHeight) return;
  if (session_.state == ChartpinState::kViewing) {
    // Only while viewing does the session recompute the view through ViewSized. In any other state
    // only the new size is stored.
    ViewSized(&session_, size.width(), size.height());
  } else {
    session_.viewWidth = size.width();
    session_.viewHeight = size.height();
  }
  PrepareView();
}

void ChartpinWindow::PrepareView() {
  std::string reason;
  // An unreadable chart file is reported but the view stays. The missing tiles paint grey.
  if (!view_->PrepareTiles(&reason))
    messages_.Error("Could not read the bitmap " + session_.mapName + ": " + reason + ".");
}

void ChartpinWindow::Calibrate() {
  // Ignored while the coordinate dialog is pending or open, so the menu or a shortcut cannot
  // restart calibration under it.
  if (!session_.calibrateEnabled || dialogOpen_) return;
  StartCalibration(&session_);
  view_->SetTarget(std::nullopt);
  ShowState();
  // repaint rather than update, so the corner marker is on screen before the modal prompt blocks.
  view_->repaint();
  PromptPendingCorner();
}

void ChartpinWindow::PromptPendingCorner() {
  if (std::optional<Corner> corner = PendingCorner(session_)) {
    const CornerPrompt prompt = PromptFor(*corner);
    messages_.Info(prompt.text, prompt.caption);
  }
}

void ChartpinWindow::ShowState() {
  if (std::optional<Corner> corner = PendingCorner(session_)) {
    const CornerPrompt prompt = PromptFor(*corner);
    status_->setText(Q(prompt.caption) + ": " + Q(prompt.text));
  } else if (session_.state == ChartpinState::kNoMap) {
    status_->setText("Load a map to calibrate (File > Load map).");
  } else {
    status_->setText(QString("%1 x %2 pixels").arg(session_.bitmapWidth).arg(session_.bitmapHeight));
  }
}

void ChartpinWindow::CalibrationClick(QPoint at) {
  // A second press before the dialog closes is dropped.
  if (dialogOpen_) return;
  dialogOpen_ = true;
  // The pixel is worked out now, while the session's view is still the one that was clicked.
  const PixelPoint pixel = ClickedPixel(session_, at.x(), at.y());
  if (desktop_.beep) desktop_.beep();
  view_->SetTarget(at);
  view_->repaint();
  // The dialog runs once the press has been handled.
  QMetaObject::invokeMethod(this, [this, pixel] { EnterCoordinates(pixel); },
                            Qt::QueuedConnection);
}

void ChartpinWindow::EnterCoordinates(PixelPoint pixel) {
  CoordinateDialog dialog(this, messages_);
  // Blocks in a nested event loop until OK is pressed with a valid position, or the dialog is
  // cancelled.
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Cleared first, so whatever the outcome, the next click can open a new dialog.
  dialogOpen_ = false;
  view_->SetTarget(std::nullopt);
  // The state is checked again because it may have changed while the dialog ran.
  if (!ok || session_.state != ChartpinState::kCalibrating) {
    EndCalibration(&session_);  // abandoned: nothing is written
    ShowState();
    view_->update();
    return;
  }
  // The dialog's values are read only after Accepted, the one case in which its accept() set them.
  const PointOutcome outcome = EnterPoint(&session_, pixel, dialog.Latitude(), dialog.Longitude());
  ShowState();
  view_->repaint();
  switch (outcome) {
    case PointOutcome::kSouthWestNext:
      PromptPendingCorner();
      break;
    // The message tells the user that calibration starts again at the north-east corner; the
    // prompt for the pending corner follows.
    case PointOutcome::kSameRowOrColumn:
      messages_.Warning(CalibrationStatusText(CalibrationStatus::kSamePixelRowOrColumn) +
                        " Calibration starts again at the north-east corner.");
      PromptPendingCorner();
      break;
    case PointOutcome::kBothEntered:
      WriteCalibration();
      break;
  }
}

void ChartpinWindow::WriteCalibration() {
  // Local copies, so the read-back check below uses exactly the points the calibration was built
  // from.
  const CalibrationPoint ne = session_.northEast, sw = session_.southWest;
  Calibration cal;
  const CalibrationStatus status = BuildCalibration(ne, sw, session_.bitmapWidth,
                                                    session_.bitmapHeight, session_.mapName, &cal);
  auto finish = [this] {
    EndCalibration(&session_);
    ShowState();
    view_->update();
  };
  if (status != CalibrationStatus::kOk) {
    // Points the device could not use: start again at the north-east corner.
    session_.northEastDone = session_.southWestDone = false;
    StartCalibration(&session_);
    ShowState();
    view_->repaint();
    messages_.Warning(CalibrationStatusText(status) +
                      " Calibration starts again at the north-east corner.");
    PromptPendingCorner();
    return;
  }
  const std::string fileName = CalibrationFileName(session_.mapName);
  // A name that differs from mapName means the stored name was shortened or had characters
  // replaced. The user must approve this, and declining ends calibration without writing anything.
  if (fileName != session_.mapName &&
      !messages_.Ask("The map name \"" + session_.mapName +
                     "\" is longer than Glidex reads (51 bytes) or holds characters it cannot "
                     "read; the calibration file will name the map \"" + fileName +
                     "\". Write the calibration file?")) {
    finish();
    return;
  }
  const std::filesystem::path mapPath(session_.mapPath);
  std::string error;
  // A failed write ends calibration before the error shows, so the status line is already back to
  // normal.
  if (!WriteCalibrationFile(mapPath, cal.fileBytes, &error)) {
    finish();
    messages_.Error("Could not write the calibration file " + error +
                    ". The map is not calibrated.");
    return;
  }
  // Read the file back as Glidex does and check both points land where
  // they were clicked.
  const std::filesystem::path ndx(CalibrationFilePath(session_.mapPath));
  MapGeoref read;
  // This detail is reported if the read itself fails; ReadBackMatches may set its own.
  std::string detail = "it holds no calibration line";
  if (ReadCalibrationFile(messages_, ndx, &read) != CalibrationRead::kRead ||
      !ReadBackMatches(read, ne, sw, &detail)) {
    std::error_code ec;
    // The error_code overload throws nothing, so a failed removal is ignored.
    std::filesystem::remove(ndx, ec);
    finish();
    messages_.Error("The calibration file " + ndx.string() + " does not read back as written: " +
                    detail + ". It has been removed; the map is not calibrated.");
    return;
  }
  // The same calibration for GIS programs, beside the bitmap.
  const std::string world = WorldFilePath(session_.mapPath);
  const std::string worldText = WorldFileText(cal.georef);
  std::string worldFault;
  // An empty path or empty text means no world file is written for this map.
  if (!world.empty() && !worldText.empty()) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing world file as it was.
    QSaveFile out(QString::fromStdString(world));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(worldText.data(), static_cast<qint64>(worldText.size())) !=
            static_cast<qint64>(worldText.size()) ||
        !out.commit())
      worldFault = world + ": " + out.errorString().toStdString();
  }
  // The calibration is already confirmed at this point, so a world file failure only adds a
  // warning.
  finish();
  messages_.Info(kCalibratedMessage, kCalibratedCaption);
  if (!worldFault.empty())
    messages_.Warning("The world file could not be written (" + worldFault +
                      "); the calibration file is complete.");
}

void ChartpinWindow::ShowHelp() {
  // Created once and kept; later calls bring the same window to the front.
  if (!help_) help_ = MakeHelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void ChartpinWindow::ShowAbout() {
  QMessageBox box(this);
  box.setWindowTitle("About");
  box.setIconPixmap(ChartpinIcon().pixmap(48, 48));
  box.setText(Q(kChartpinVersionText));
  box.setStandardButtons(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace glidex
