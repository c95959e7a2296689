// Chartpin's window driven as a user drives it, on the offscreen platform:
// loading, dragging, the whole calibration of the demo chart by clicks and
// typed coordinates, Cancel at either corner, and every refusal.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "chartpin/chartpin_session.h"
#include "chartpin/ui/chart_view.h"
#include "chartpin/ui/chartpin_window.h"
#include "chartpin/ui/coordinate_dialog.h"
#include "shell/ui/dialog_testing.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// The demo chart in the source tree. Tests copy it into a temporary folder before loading, so the
// original is never written beside.
const fs::path kSolent = fs::path(GLIDEX_SOURCE_DIR) / "demo" / "maps" / "calibrate-me" / "Solent.bmp";

// The demo chart's line, as its README gives it.
const std::string kSolentLine =
    "Solent.bmp\xB8" "1140.000000\xB8" "836.000000\xB8" "76.000000\xB8" "45.000000\xB8"
    "645.000000\xB8" "-1.000000\xB8" "-1.666667\xB8" "50.916667\xB8" "50.583333\xB8"
    "50.572222\xB8" "50.922222\xB8" "-1.702632\xB8" "-0.974561\n";

// What the user types in "Enter coordinates".
struct Typed {
  const char* latH;
  const char* latD;
  const char* latM;
  const char* lonH;
  const char* lonD;
  const char* lonM;
};
// 50 55'N 1 0'W for the north-east crossing and 50 35'N 1 40'W for the south-west one. In decimal
// these are 50.916667, -1.000000, 50.583333 and -1.666667, as in the line above.
const Typed kSolentNe{"N", "50", "55", "W", "1", "0"};
const Typed kSolentSw{"N", "50", "35", "W", "1", "40"};

// A window over a scripted desktop: the open-file dialog answers from
// `choose`, beeps are counted, messages recorded.
struct Fixture {
  test::RecordingMessages messages;
  QString choose;
  int beeps = 0;
  // The window is declared last because its constructor captures `this` and uses `messages`, so
  // the members before it must already be initialised.
  ChartpinWindow window;
  Fixture()
      : window(messages, ChartpinDesktop{[this](QWidget*) { return choose; }, [this] { ++beeps; }}) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  bool Load(const fs::path& file) {
    choose = QString::fromStdString(file.string());
    window.LoadMap();
    // The load counts as a success only if the session now holds the chosen file's absolute path.
    // A refused file leaves the previous path in place.
    return window.Session().mapPath == fs::absolute(file).string();
  }
  int Count(std::string_view caption) const {
    int n = 0;
    // Each matching message adds 1, because the comparison's bool converts to 0 or 1.
    for (const auto& m : messages.shown) n += m.caption == caption;
    return n;
  }
  bool Shown(std::string_view part) const {
    for (const auto& m : messages.shown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
};

void SetHemisphere(QPushButton* b, const char* want) {
  // Each click flips the button between its two hemispheres. At most two clicks are made, stopping
  // as soon as the text matches.
  for (int i = 0; i < 2 && b->text() != want; ++i) b->click();
}

void Fill(CoordinateDialog* d, const Typed& t) {
  SetHemisphere(d->findChild<QPushButton*>("latHemisphere"), t.latH);
  SetHemisphere(d->findChild<QPushButton*>("lonHemisphere"), t.lonH);
  const std::pair<const char*, const char*> fields[] = {
      {"latDegrees", t.latD}, {"latMinutes", t.latM}, {"lonDegrees", t.lonD}, {"lonMinutes", t.lonM}};
  for (const auto& [name, text] : fields) {
    auto* e = d->findChild<QLineEdit*>(name);
    // The field is cleared first because typed keys are appended to any existing text.
    e->clear();
    QTest::keyClicks(e, text);
  }
}

void ClickOk(CoordinateDialog* d) {
  d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// The drawing-area point that shows bitmap pixel (x, y).
QPoint ViewPointOf(const ChartpinWindow& w, int x, int y) {
  const ChartpinSession& s = w.Session();
  // Bitmap pixel minus the view's top-left pixel. With cx 580 and a view 640 wide, the left edge
  // is 260, so pixel 836 is at view x 576.
  return {x - (s.cx - s.viewWidth / 2), y - (s.cy - s.viewHeight / 2)};
}

// Clicks bitmap pixel (x, y) and answers the coordinate dialog with
// `typed`, or cancels it; `inside` runs while the dialog is open.
void ClickAndEnter(Fixture& f, int x, int y, std::optional<Typed> typed,
                   std::function<void(CoordinateDialog*)> inside = {}) {
  const QPoint at = ViewPointOf(f.window, x, y);
  // A failed check returns from this helper at once, before the dialog handler is armed.
  QVERIFY2(f.window.View()->rect().contains(at), "the pixel is not in view");
  bool answered = false;
  // The handler is armed before the click, because the click opens the modal dialog and the
  // handler must already be waiting to answer it.
  test::OnModal<CoordinateDialog>([&](CoordinateDialog* d) {
    if (inside) inside(d);
    if (typed) {
      Fill(d, *typed);
      ClickOk(d);
    } else {
      d->reject();
    }
    answered = true;
  });
  QTest::mouseClick(f.window.View(), Qt::LeftButton, {}, at);
  // Waits up to five seconds for the handler to run, so a dialog that never opens fails here
  // rather than hanging.
  QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
}

// Loads the demo chart from `folder` (copied there) and calibrates it at its
// two crossings.
fs::path CalibrateSolentIn(Fixture& f, const fs::path& folder, const std::string& name = "Solent.bmp") {
  const fs::path bmp = folder / name;
  // Overwriting lets a folder be reused. On a failed load an empty path is returned, and callers
  // check for it.
  fs::copy_file(kSolent, bmp, fs::copy_options::overwrite_existing);
  if (!f.Load(bmp)) return {};
  f.window.Calibrate();
  ClickAndEnter(f, 836, 45, kSolentNe);
  ClickAndEnter(f, 76, 645, kSolentSw);
  return bmp;
}

fs::path WithExtension(fs::path p, const char* ext) { return p.replace_extension(ext); }

void WriteBmp(const fs::path& file, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(200, 220, 240));
  QVERIFY(img.save(QString::fromStdString(file.string()), "BMP"));
}

// An 8-bit BMP of w x h pixels whose rows are all palette colour 0, written
// as a sparse file (the rows take no disk).
void WriteSparseBmp(const fs::path& file, int w, int h, QRgb colour0) {
  // BMP rows are padded to a multiple of 4 bytes. A width of 12000 stays 12000, and 401 would
  // become 404.
  const uint32_t rowBytes = (static_cast<uint32_t>(w) + 3) / 4 * 4;
  // Pixel data starts after the 14-byte file header, the 40-byte info header and a 256-entry
  // palette of four bytes each.
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::string b = "BM";
  auto put = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  // The header fields are written little-endian in BMP order: file size, reserved, data offset;
  // then header size, width, height, one plane, 8 bits per pixel, no compression and the image
  // size.
  put(offset + rowBytes * h, 4), put(0, 4), put(offset, 4);
  put(40, 4), put(w, 4), put(h, 4), put(1, 2), put(8, 2), put(0, 4), put(0, 4);
  put(2835, 4), put(2835, 4), put(256, 4), put(0, 4);
  // Palette entry 0 holds the colour in blue, green, red order. The other 255 entries are left
  // zero.
  put(qBlue(colour0) | qGreen(colour0) << 8 | qRed(colour0) << 16, 4);
  b += std::string(255 * 4, '\0');
  std::ofstream(file, std::ios::binary) << b;
  // Extending the file fills every pixel row with zero bytes, that is, palette colour 0. For 12000
  // x 9000 that is 108,000,000 bytes of rows.
  fs::resize_file(file, offset + static_cast<uintmax_t>(rowBytes) * h);
}

}  // namespace

class ChartpinWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithoutAMap();
  void calibratesTheDemoChart();
  void worldFileOpensInGdal();
  void dragsWithinASmallBitmap_data();
  void dragsWithinASmallBitmap();
  void cancelAtEitherCorner_data();
  void cancelAtEitherCorner();
  void refusesABitmapItCannotLoad();
  void showsAChartTooLargeToDecodeWhole();
  void reportsACalibrationFileItCannotWrite();
  void warnsOfAWorldFileItCannotWrite();
  void refusesPointsTheDeviceCannotUse_data();
  void refusesPointsTheDeviceCannotUse();
  void warnsOfANameTooLongForTheDevice();
  void refusesPositionsOffTheEarth();
  void helpAndAbout();
};

void ChartpinWindowTest::startsWithoutAMap() {
  Fixture f;
  QCOMPARE(f.window.windowTitle(), QString("Glidex map calibration utility"));
  QCOMPARE(f.window.size(), QSize(640, 480));
  QVERIFY(!f.window.CalibrateAction()->isEnabled());
  const ChartpinSession& s = f.window.Session();
  QCOMPARE(s.largestViewWidth, f.window.View()->width());
  QCOMPARE(s.largestViewHeight, f.window.View()->height());
  // The view sits below the menu bar inside the 640 x 480 window, so its largest height is under
  // 480.
  QVERIFY(s.largestViewHeight > 300 && s.largestViewHeight < 480);
  QStringList menus;
  for (QAction* a : f.window.menuBar()->actions()) {
    menus << a->text();
    for (QAction* item : a->menu()->actions()) menus << (item->isSeparator() ? "-" : item->text());
  }
  QCOMPARE(menus, QStringList({"&File", "Load map", "Calibrate", "-", "E&xit", "&Help", "Help",
                               "&About ..."}));
  // Cancelling the open-file dialog changes nothing; Calibrate does nothing yet.
  f.choose.clear();
  f.window.LoadMap();
  f.window.Calibrate();
  QCOMPARE(f.window.Session().state, ChartpinState::kNoMap);
  QVERIFY(f.messages.shown.empty());
}

void ChartpinWindowTest::calibratesTheDemoChart() {
  Fixture f;
  test::TempDir dir;
  const fs::path bmp = dir.Path() / "Solent.bmp";
  fs::copy_file(kSolent, bmp);
  QVERIFY(f.Load(bmp));
  const ChartpinSession& s = f.window.Session();
  QCOMPARE(f.window.windowTitle(), QString("Solent.bmp"));
  QVERIFY(f.window.CalibrateAction()->isEnabled());
  QCOMPARE(s.bitmapWidth, 900);
  QCOMPARE(s.viewWidth, 640);  // the largest view: the bitmap is bigger
  QCOMPARE(s.viewHeight, s.largestViewHeight);
  // The centre starts at half the view in each direction, which shows the top-left corner.
  QCOMPARE(QPoint(s.cx, s.cy), QPoint(320, s.viewHeight / 2));  // its top-left corner shows

  f.window.Calibrate();
  // 900 - 320 = 580, the centre that shows the right edge of the bitmap.
  QCOMPARE(QPoint(s.cx, s.cy), QPoint(900 - 320, s.viewHeight / 2));  // its top-right corner
  QCOMPARE(f.Count("NE calibration"), 1);
  QVERIFY(f.window.StatusText().contains("Click on a known point within the rectangle"));
  // The prompt is not raised again by repaints or drags.
  f.window.View()->repaint();
  QTest::mouseMove(f.window.View(), QPoint(10, 10));
  f.window.View()->repaint();
  // Repaints and mouse moves must not raise the prompt again, so the count stays at one.
  QCOMPARE(f.Count("NE calibration"), 1);
  // The blue marker outlines the corner square.
  QImage shot = f.window.View()->grab().toImage();
  const qreal dpr = shot.devicePixelRatio();
  // Points on the marker square's left and bottom edges, 160 pixels from the view's right edge.
  // They are scaled by the device pixel ratio because the grabbed image is in device pixels.
  QCOMPARE(QColor(shot.pixel(QPoint(s.viewWidth - 160, 80) * dpr)), QColor(0, 0, 255));
  QCOMPARE(QColor(shot.pixel(QPoint(s.viewWidth - 80, 160) * dpr)), QColor(0, 0, 255));

  QColor targetCentre, targetRing;
  ClickAndEnter(f, 836, 45, kSolentNe, [&](CoordinateDialog* d) {
    // Hemispheres start at N and W; the focus is on the latitude degrees.
    QCOMPARE(d->windowTitle(), QString("Enter coordinates"));
    QCOMPARE(d->findChild<QPushButton*>("latHemisphere")->text(), QString("N"));
    QCOMPARE(d->findChild<QPushButton*>("lonHemisphere")->text(), QString("W"));
    QCOMPARE(d->focusWidget(), d->findChild<QLineEdit*>("latDegrees"));
    QTest::keyClicks(d->findChild<QLineEdit*>("latDegrees"), "5x0");
    // The "x" is refused as it is typed, so only the digits reach the field.
    QCOMPARE(d->findChild<QLineEdit*>("latDegrees")->text(), QString("50"));  // digits only
    const QPoint at = ViewPointOf(f.window, 836, 45);
    QImage view = f.window.View()->grab().toImage();
    targetCentre = QColor(view.pixel(at * view.devicePixelRatio()));
    // 8 pixels left of the clicked point is on the target circle's ring, whose first point lies at
    // x - 8.
    targetRing = QColor(view.pixel((at - QPoint(8, 0)) * view.devicePixelRatio()));
  });
  QCOMPARE(targetCentre, QColor(255, 0, 0));
  QCOMPARE(targetRing, QColor(255, 0, 0));
  // One beep marks the accepted north-east point.
  QCOMPARE(f.beeps, 1);
  QCOMPARE(QPoint(s.cx, s.cy), QPoint(320, 700 - s.viewHeight / 2));  // bottom-left corner
  QCOMPARE(f.Count("SW calibration"), 1);
  QVERIFY(f.window.StatusText().contains("click on a known point within the rectangle"));
  // Nothing is written until both points are in.
  QVERIFY(!fs::exists(dir.Path() / "Solent.ndx"));

  // The south-west dialog starts at N and W again.
  ClickAndEnter(f, 76, 645, kSolentSw, [](CoordinateDialog* d) {
    QCOMPARE(d->findChild<QPushButton*>("latHemisphere")->text(), QString("N"));
    QCOMPARE(d->findChild<QLineEdit*>("latDegrees")->text(), QString());
  });
  QCOMPARE(f.beeps, 2);
  QCOMPARE(f.messages.shown.back().caption, std::string("Information..."));
  QCOMPARE(f.messages.shown.back().text, std::string("Map is now calibrated"));
  QCOMPARE(s.state, ChartpinState::kViewing);
  QVERIFY(!s.northEastDone && !s.southWestDone);

  const std::string written = test::ReadFileBytes(dir.Path() / "Solent.ndx");
  QCOMPARE(written, kSolentLine);
  // `%.17g` passes the command-line tool the same doubles the dialog computed from degrees and
  // minutes, so both paths must give identical bytes.
  char args[300];
  std::snprintf(args, sizeof args, "calibrate --ne 836,45,%.17g,-1 --sw 76,645,%.17g,%.17g --size 900,700 Solent.bmp",
                50 + 55 / 60.0, 50 + 35 / 60.0, -(1 + 40 / 60.0));
  const test::CommandResult ctl = test::RunGlidexctl(args);
  QCOMPARE(ctl.status, 0);
  QCOMPARE(written, ctl.out);

  // The world file: one pixel is 1/1140 degree of longitude by 1/1800 of
  // latitude, the chart's top-left corner at 50 56.5'N 1 44'W.
  std::istringstream world(test::ReadFileBytes(dir.Path() / "Solent.bpw"));
  const double expected[6] = {1 / 1140.0, 0, 0, -1 / 1800.0, -(1 + 44 / 60.0) + 0.5 / 1140,
                              50 + 56.5 / 60 - 0.5 / 1800};
  // Each world file value must be within 1e-9 of the expected one.
  for (double e : expected) {
    double v = 0;
    QVERIFY(world >> v);
    QVERIFY2(std::fabs(v - e) < 1e-9, qPrintable(QString("%1 instead of %2").arg(v).arg(e)));
  }

  // Calibrating again overwrites the file with the same bytes.
  f.window.Calibrate();
  ClickAndEnter(f, 836, 45, kSolentNe);
  ClickAndEnter(f, 76, 645, kSolentSw);
  QCOMPARE(test::ReadFileBytes(dir.Path() / "Solent.ndx"), kSolentLine);

  // Screenshots are saved only when this variable names a folder. The dialog is rejected
  // afterwards, so the session returns to viewing.
  if (const char* grabs = std::getenv("CHARTPIN_GRAB_DIR")) {
    f.window.Calibrate();
    f.window.grab().save(QString(grabs) + "/chartpin-window.png");
    test::OnModal<CoordinateDialog>([&](CoordinateDialog* d) {
      Fill(d, kSolentNe);
      d->grab().save(QString(grabs) + "/chartpin-dialog.png");
      d->reject();
    });
    QTest::mouseClick(f.window.View(), Qt::LeftButton, {}, ViewPointOf(f.window, 836, 45));
    QTRY_COMPARE(s.state, ChartpinState::kViewing);
  }
}

void ChartpinWindowTest::worldFileOpensInGdal() {
  const QString gdalinfo = QStandardPaths::findExecutable("gdalinfo");
  // Without gdalinfo, the world file is checked only by the read-back tests.
  if (gdalinfo.isEmpty()) QSKIP("gdalinfo is not installed: the world file is checked by reading it back only");
  Fixture f;
  test::TempDir dir;
  const fs::path bmp = CalibrateSolentIn(f, dir.Path());
  QVERIFY(!bmp.empty());
  QProcess p;
  p.start(gdalinfo, {QString::fromStdString(bmp.string())});
  QVERIFY(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  // gdalinfo reports the corner of the top-left pixel, not its centre. -1.7333... is 1 44'W,
  // 50.941666... is 50 56.5'N, and 0.000877192982 is 1/1140 of a degree.
  QVERIFY2(out.contains("Origin = (-1.733333333333"), qPrintable(out));
  QVERIFY2(out.contains("50.941666666666"), qPrintable(out));
  QVERIFY2(out.contains("Pixel Size = (0.000877192982"), qPrintable(out));
}

void ChartpinWindowTest::dragsWithinASmallBitmap_data() {
  QTest::addColumn<QSize>("bitmap");
  QTest::addColumn<QPoint>("press");
  QTest::addColumn<QPoint>("to");
  QTest::addColumn<int>("buttons");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QPoint>("centre");
  // The button and modifier columns are ints, so the flag values are converted before they enter a
  // row.
  const int left = Qt::LeftButton, none = Qt::NoModifier;
  // 300 x 200 fits the view: nothing moves, whichever way.
  QTest::newRow("small, up-left") << QSize(300, 200) << QPoint(150, 100) << QPoint(10, 10) << left << none << QPoint(150, 100);
  QTest::newRow("small, down-right") << QSize(300, 200) << QPoint(150, 100) << QPoint(290, 190) << left << none << QPoint(150, 100);
  // Narrower than the view but taller: only the vertical drag moves.
  QTest::newRow("tall, up") << QSize(300, 1000) << QPoint(100, 300) << QPoint(50, 100) << left << none << QPoint(150, -1);
  QTest::newRow("tall, past the bottom") << QSize(300, 1000) << QPoint(100, 400) << QPoint(100, -500) << left << none << QPoint(150, -2);
  QTest::newRow("tall, with shift") << QSize(300, 1000) << QPoint(100, 300) << QPoint(50, 100) << left << int(Qt::ShiftModifier) << QPoint(150, -3);
  // With the right button held too, or with Shift, the drag does not move the view.
  QTest::newRow("tall, left and right") << QSize(300, 1000) << QPoint(100, 300) << QPoint(50, 100) << int(Qt::LeftButton | Qt::RightButton) << none << QPoint(150, -3);
}

void ChartpinWindowTest::dragsWithinASmallBitmap() {
  QFETCH(QSize, bitmap);
  QFETCH(QPoint, press);
  QFETCH(QPoint, to);
  QFETCH(int, buttons);
  QFETCH(int, modifiers);
  QFETCH(QPoint, centre);
  Fixture f;
  test::TempDir dir;
  const fs::path file = dir.Path() / "small.bmp";
  WriteBmp(file, bitmap.width(), bitmap.height());
  QVERIFY(f.Load(file));
  const ChartpinSession& s = f.window.Session();
  // 300 is narrower than the largest view of 640, so the view takes the bitmap's width.
  QCOMPARE(s.viewWidth, bitmap.width());  // the window shrinks to the bitmap
  QCOMPARE(s.viewHeight, std::min(bitmap.height(), s.largestViewHeight));
  const int h = s.viewHeight;
  // -1: moved by the drag; -2: at the bottom bound; -3: unmoved.
  if (centre.y() == -1) centre.setY(h / 2 + (press.y() - to.y()));
  // At the bottom bound, the view's lower edge meets the bitmap's last row.
  if (centre.y() == -2) centre.setY(bitmap.height() - h / 2);
  if (centre.y() == -3) centre.setY(h / 2);
  QWidget* v = f.window.View();
  // The press and the move are sent directly, so the move can carry the row's buttons and
  // modifiers.
  QMouseEvent down(QEvent::MouseButtonPress, press, v->mapToGlobal(press), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v, &down);
  QMouseEvent move(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton,
                   Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
  QApplication::sendEvent(v, &move);
  QCOMPARE(QPoint(s.cx, s.cy), centre);
  // What is shown never runs past the bitmap.
  QVERIFY(s.cx - s.viewWidth / 2 >= 0 && s.cy - s.viewHeight / 2 >= 0);
  // Rounding half the width up covers odd view widths.
  QVERIFY(s.cx + (s.viewWidth + 1) / 2 <= bitmap.width());
}

void ChartpinWindowTest::cancelAtEitherCorner_data() {
  QTest::addColumn<bool>("atSouthWest");
  QTest::newRow("north-east") << false;
  QTest::newRow("south-west") << true;
}

void ChartpinWindowTest::cancelAtEitherCorner() {
  QFETCH(bool, atSouthWest);
  Fixture f;
  test::TempDir dir;
  const fs::path bmp = dir.Path() / "Solent.bmp";
  fs::copy_file(kSolent, bmp);
  QVERIFY(f.Load(bmp));
  f.window.Calibrate();
  if (atSouthWest) ClickAndEnter(f, 836, 45, kSolentNe);
  // The dialog is cancelled at the chosen corner. At the south-west corner, the north-east point
  // was accepted first.
  ClickAndEnter(f, atSouthWest ? 76 : 836, atSouthWest ? 645 : 45, std::nullopt);
  const ChartpinSession& s = f.window.Session();
  QCOMPARE(s.state, ChartpinState::kViewing);
  QVERIFY(!s.northEastDone && !s.southWestDone);
  QVERIFY(!fs::exists(dir.Path() / "Solent.ndx"));
  QVERIFY(!f.Shown("Map is now calibrated"));
  QVERIFY(!f.window.StatusText().contains("known point"));
  // A click now only anchors a drag.
  QTest::mouseClick(f.window.View(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::qWait(50);
  // A click after Cancel opens no dialog, so there are no more beeps: one for each point that was
  // accepted.
  QCOMPARE(f.beeps, atSouthWest ? 2 : 1);
  // Calibrate again starts at the north-east corner and completes.
  f.window.Calibrate();
  ClickAndEnter(f, 836, 45, kSolentNe);
  ClickAndEnter(f, 76, 645, kSolentSw);
  QCOMPARE(test::ReadFileBytes(dir.Path() / "Solent.ndx"), kSolentLine);
}

void ChartpinWindowTest::refusesABitmapItCannotLoad() {
  Fixture f;
  test::TempDir dir;
  const fs::path junk = dir.Path() / "junk.bmp";
  std::ofstream(junk) << "not a picture";
  const fs::path missing = dir.Path() / "missing.bmp";
  // Before any map: Calibrate stays greyed.
  f.choose = QString::fromStdString(junk.string());
  f.window.LoadMap();
  QVERIFY(!f.window.CalibrateAction()->isEnabled());
  QCOMPARE(f.window.windowTitle(), QString("Glidex map calibration utility"));
  // Exactly one message, which names the file that could not be loaded.
  QCOMPARE(f.messages.shown.size(), size_t(1));
  QVERIFY(f.messages.shown[0].text.find(junk.string()) != std::string::npos);
  QCOMPARE(f.window.Session().state, ChartpinState::kNoMap);
  // With a map shown: it stays, and so does Calibrate.
  const fs::path good = dir.Path() / "good.bmp";
  WriteBmp(good, 400, 300);
  QVERIFY(f.Load(good));
  // A file that is not a picture and one that does not exist are both refused. The shown map, its
  // title and the Calibrate action stay as they were.
  for (const fs::path& bad : {junk, missing}) {
    f.messages.Clear();
    f.choose = QString::fromStdString(bad.string());
    f.window.LoadMap();
    QCOMPARE(f.messages.shown.size(), size_t(1));
    QCOMPARE(f.messages.shown[0].kind, MsgKind::Error);
    // The message starts with the path followed by ": " and the reason.
    QVERIFY2(f.messages.shown[0].text.find(bad.string() + ": ") != std::string::npos,
             f.messages.shown[0].text.c_str());
    QCOMPARE(f.window.windowTitle(), QString("good.bmp"));
    QCOMPARE(f.window.Session().mapPath, good.string());
    QCOMPARE(f.window.Session().bitmapWidth, 400);
    QVERIFY(f.window.CalibrateAction()->isEnabled());
  }
}

// A chart far beyond what the picture reader would decode (12 000 x 9 000
// pixels) opens, is shown and follows a drag; one cut short is refused with
// the reason instead of being shown with a black band.
void ChartpinWindowTest::showsAChartTooLargeToDecodeWhole() {
  Fixture f;
  test::TempDir dir;
  const fs::path big = dir.Path() / "big.bmp";
  const QRgb colour = qRgb(10, 120, 200);
  // The rows take no disk space, so the test can use a chart far larger than the picture reader
  // would decode in one piece.
  WriteSparseBmp(big, 12000, 9000, colour);
  QVERIFY(f.Load(big));
  QVERIFY(f.messages.shown.empty());
  QCOMPARE(f.window.Session().bitmapWidth, 12000);
  QCOMPARE(f.window.Session().bitmapHeight, 9000);
  auto shownAt = [&](QPoint at) {
    const QImage shot = f.window.View()->grab().toImage();
    return shot.pixel(at * shot.devicePixelRatio());
  };
  const QPoint middle = f.window.View()->rect().center();
  QCOMPARE(shownAt(middle), colour);
  const int cx = f.window.Session().cx;
  QTest::mousePress(f.window.View(), Qt::LeftButton, {}, middle);
  // Four moves of 100 pixels to the left drag the view 400 pixels right across the bitmap.
  for (int step = 1; step <= 4; ++step) {
    QMouseEvent move(QEvent::MouseMove, QPointF(middle - QPoint(100 * step, 0)),
                     f.window.View()->mapToGlobal(QPointF(middle - QPoint(100 * step, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window.View(), &move);
  }
  QTest::mouseRelease(f.window.View(), Qt::LeftButton, {}, middle - QPoint(400, 0));
  QCOMPARE(f.window.Session().cx, cx + 400);
  // A point near the right edge, after scrolling, must still show the chart's colour.
  QCOMPARE(shownAt(QPoint(f.window.View()->width() - 2, middle.y())), colour);

  const fs::path cut = dir.Path() / "cut.bmp";
  WriteBmp(cut, 400, 300);
  const auto whole = fs::file_size(cut);
  // Removing 1200 bytes from the end cuts off part of the pixel rows, and the message must give
  // both sizes.
  fs::resize_file(cut, whole - 1200);
  f.messages.Clear();
  f.choose = QString::fromStdString(cut.string());
  f.window.LoadMap();
  QCOMPARE(f.messages.shown.size(), size_t(1));
  const std::string expected = cut.string() + ": the file is cut short (" +
                               std::to_string(whole - 1200) + " of " + std::to_string(whole) +
                               " bytes).";
  QVERIFY2(f.messages.shown[0].text.find(expected) != std::string::npos,
           f.messages.shown[0].text.c_str());
  // The refused file does not replace the large chart that is shown.
  QCOMPARE(f.window.Session().mapPath, big.string());  // the chart shown stays
}

void ChartpinWindowTest::reportsACalibrationFileItCannotWrite() {
  // A folder where the calibration file should be, and (unless the tests
  // run as root, who may write anywhere) a read-only folder.
  for (bool readOnly : {false, true}) {
    // Root can write into a read-only folder, so that case is skipped when running as root.
    if (readOnly && ::geteuid() == 0) continue;
    Fixture f;
    test::TempDir dir;
    const fs::path folder = dir.Path() / "charts";
    fs::create_directory(folder);
    const fs::path bmp = folder / "Solent.bmp";
    fs::copy_file(kSolent, bmp);
    if (readOnly)
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    else
      fs::create_directory(folder / "Solent.ndx");
    QVERIFY(f.Load(bmp));
    f.window.Calibrate();
    ClickAndEnter(f, 836, 45, kSolentNe);
    ClickAndEnter(f, 76, 645, kSolentSw);
    // Write permission is restored before any check, because a failing check returns at once and a
    // read-only folder could not be emptied afterwards.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    QVERIFY(!f.Shown("Map is now calibrated"));
    QCOMPARE(f.messages.shown.back().kind, MsgKind::Error);
    const std::string& text = f.messages.shown.back().text;
    QVERIFY2(text.find("Solent.ndx: ") != std::string::npos, text.c_str());
    QVERIFY2(text.find(readOnly ? "Permission denied" : "Is a directory") != std::string::npos,
             text.c_str());
    QVERIFY(!fs::is_regular_file(folder / "Solent.ndx"));
    // No world file is written when the calibration file fails, so the calibration file comes
    // first.
    QVERIFY(!fs::exists(folder / "Solent.bpw"));
    QCOMPARE(f.window.Session().state, ChartpinState::kViewing);
  }
}

void ChartpinWindowTest::warnsOfAWorldFileItCannotWrite() {
  // The calibration file is complete, so the map is calibrated; the world
  // file's failure is said after.
  Fixture f;
  test::TempDir dir;
  // A folder with the world file's name makes only that write fail.
  fs::create_directory(dir.Path() / "Solent.bpw");
  QVERIFY(!CalibrateSolentIn(f, dir.Path()).empty());
  QCOMPARE(test::ReadFileBytes(dir.Path() / "Solent.ndx"), kSolentLine);
  QVERIFY(f.Shown("Map is now calibrated"));
  QCOMPARE(f.messages.shown.back().caption, std::string("Warning"));
  QVERIFY2(f.messages.shown.back().text.find("Solent.bpw") != std::string::npos,
           f.messages.shown.back().text.c_str());
}

void ChartpinWindowTest::refusesPointsTheDeviceCannotUse_data() {
  // Each point is one the user can click in its corner's view.
  QTest::addColumn<QPoint>("nePixel");
  QTest::addColumn<QPoint>("swPixel");
  // Given as "N degrees minutes". It is split on spaces below, and only the degrees and minutes
  // are used.
  QTest::addColumn<QString>("swLat");  // "N degrees minutes"
  QTest::addColumn<QString>("reason");
  QTest::newRow("same column") << QPoint(600, 45) << QPoint(600, 645) << "N 50 35" << "same pixel row or column";
  QTest::newRow("same row") << QPoint(836, 300) << QPoint(76, 300) << "N 50 35" << "same pixel row or column";
  // 50 55'N is the north-east point's latitude too.
  QTest::newRow("same latitude") << QPoint(836, 45) << QPoint(76, 645) << "N 50 55" << "share a latitude";
  // 51 10'N lies north of the north-east point at 50 55'N.
  QTest::newRow("south-west north of north-east") << QPoint(836, 45) << QPoint(76, 645) << "N 51 10" << "north and east";
}

void ChartpinWindowTest::refusesPointsTheDeviceCannotUse() {
  QFETCH(QPoint, nePixel);
  QFETCH(QPoint, swPixel);
  QFETCH(QString, swLat);
  QFETCH(QString, reason);
  Fixture f;
  test::TempDir dir;
  const fs::path bmp = dir.Path() / "Solent.bmp";
  fs::copy_file(kSolent, bmp);
  QVERIFY(f.Load(bmp));
  f.window.Calibrate();
  ClickAndEnter(f, nePixel.x(), nePixel.y(), kSolentNe);
  const QStringList lat = swLat.split(' ');
  const std::string d = lat[1].toStdString(), m = lat[2].toStdString();
  const Typed sw{"N", d.c_str(), m.c_str(), "W", "1", "40"};
  ClickAndEnter(f, swPixel.x(), swPixel.y(), sw);
  QVERIFY(!fs::exists(dir.Path() / "Solent.ndx"));
  QVERIFY(!f.Shown("Map is now calibrated"));
  QVERIFY2(f.Shown(reason.toStdString()), f.messages.shown.back().text.c_str());
  // The calibration starts again at the north-east corner, prompted once more.
  const ChartpinSession& s = f.window.Session();
  QCOMPARE(PendingCorner(s), std::optional<Corner>(Corner::kNorthEast));
  // The centre is again 900 - viewWidth / 2, which shows the top-right corner.
  QCOMPARE(QPoint(s.cx, s.cy), QPoint(900 - s.viewWidth / 2, s.viewHeight / 2));
  // The north-east prompt was raised once at the start and once more after the refusal.
  QCOMPARE(f.Count("NE calibration"), 2);
  ClickAndEnter(f, 836, 45, kSolentNe);
  ClickAndEnter(f, 76, 645, kSolentSw);
  QCOMPARE(test::ReadFileBytes(dir.Path() / "Solent.ndx"), kSolentLine);
}

void ChartpinWindowTest::warnsOfANameTooLongForTheDevice() {
  const std::string name = std::string(60, 'n') + ".bmp";
  for (bool write : {false, true}) {
    Fixture f;
    test::TempDir dir;
    // The recorded answer to the question about the long name decides whether the file is written
    // anyway.
    f.messages.answers = {write};
    const fs::path bmp = CalibrateSolentIn(f, dir.Path(), name);
    QVERIFY(!bmp.empty());
    QVERIFY(f.Shown("longer than Glidex reads"));
    const fs::path ndx = WithExtension(bmp, ".ndx");
    QCOMPARE(fs::exists(ndx), write);
    QCOMPARE(f.Shown("Map is now calibrated"), write);
    if (write) {
      const std::string bytes = test::ReadFileBytes(ndx);
      // The name field holds the first 51 bytes of the name, and everything after the first
      // separator matches the demo line.
      QCOMPARE(bytes.substr(0, bytes.find('\xB8')), name.substr(0, 51));
      QCOMPARE(bytes.substr(bytes.find('\xB8')), kSolentLine.substr(kSolentLine.find('\xB8')));
    }
    QCOMPARE(f.window.Session().state, ChartpinState::kViewing);
  }
}

void ChartpinWindowTest::refusesPositionsOffTheEarth() {
  Fixture f;
  test::TempDir dir;
  const fs::path bmp = dir.Path() / "Solent.bmp";
  fs::copy_file(kSolent, bmp);
  QVERIFY(f.Load(bmp));
  f.window.Calibrate();
  // Latitude 91, latitude 90 30'S, longitude 181 and 75 minutes each put the position off the
  // earth or the minutes out of range.
  const Typed absurd[] = {{"N", "91", "0", "W", "1", "0"},
                          {"S", "90", "30", "W", "1", "0"},
                          {"N", "50", "55", "E", "181", "0"},
                          {"N", "50", "75", "W", "1", "0"}};
  int refused = 0;
  ClickAndEnter(f, 836, 45, kSolentNe, [&](CoordinateDialog* d) {
    for (const Typed& t : absurd) {
      const size_t before = f.messages.shown.size();
      Fill(d, t);
      ClickOk(d);
      // After a refusal, the dialog stays open, so the next entry is typed into the same dialog.
      QVERIFY(d->isVisible());  // the dialog stays open
      QCOMPARE(f.messages.shown.size(), before + 1);
      QCOMPARE(f.messages.shown.back().caption, std::string("Warning"));
      ++refused;
    }
  });
  QCOMPARE(refused, 4);
  QVERIFY(f.Shown("cannot exceed 90"));
  QVERIFY(f.Shown("cannot exceed 180"));
  // The north-east latitude comes from the valid entry that is filled in after the loop, once the
  // four refusals are done.
  QCOMPARE(f.window.Session().northEast.latitude, 50 + 55 / 60.0);
  QCOMPARE(PendingCorner(f.window.Session()), std::optional<Corner>(Corner::kSouthWest));
}

void ChartpinWindowTest::helpAndAbout() {
  Fixture f;
  // Alt+/ and Alt+? (typed with Shift on most keyboards) open the About box.
  for (auto key : {QKeyCombination(Qt::ALT, Qt::Key_Slash),
                   QKeyCombination(Qt::ALT | Qt::SHIFT, Qt::Key_Question)}) {
    f.window.windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(f.window.windowHandle()));
    QString shown;
    test::OnModal<QMessageBox>([&](QMessageBox* box) {
      shown = box->windowTitle() + ": " + box->text();
      box->accept();
    });
    // The keys are sent to the window handle so they go through its shortcut handling.
    QTest::keyClick(f.window.windowHandle(), key.key(), key.keyboardModifiers());
    QTRY_COMPARE(shown, QString("About: Chartpin Version 1.2"));
  }
  f.window.ShowHelp();
  auto* text = f.window.findChild<QTextBrowser*>("helpText");
  QVERIFY(text && text->isVisible());
  const QString page = text->toPlainText();
  // The help page must mention each step of the workflow.
  for (const char* step : {"Load map", "Calibrate", "north-east", "south-west", ".ndx", "Vyra",
                           "storage card", "MAP view"})
    QVERIFY2(page.contains(step), step);
}

}  // namespace glidex

QTEST_MAIN(glidex::ChartpinWindowTest)
#include "chartpin_window_test.moc"
