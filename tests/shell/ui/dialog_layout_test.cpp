// Where dialogs open and how the GPS data dialog and the PLAN sector line
// lay out their texts, on the offscreen platform (run at scales 1 and 2).
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "display/ui/calibrate_dialog.h"
#include "display/ui/full_screen_dialog.h"
#include "shell/ui/plan_view.h"
#include "shell/ui/small_qt_dialogs.h"

using namespace glidex;

class DialogLayoutTest : public QObject {
  Q_OBJECT

  // A stand-in for the main window: 240 x 314 near the screen's right edge.
  struct Window {
    // Builds the window as a fixed 240 x 314 widget with a child view area. The child is moved 20
    // rows down and is 268 tall, leaving 26 rows below it. QVERIFY inside a constructor can only
    // record a failure and leave the constructor early.
    Window() {
      widget.setFixedSize(240, 314);
      area = new QWidget(&widget);
      // The calibrate test expects ViewAreaToGlobal to agree with this child's mapToGlobal, and
      // the child carries kViewAreaName for that lookup.
      area->setObjectName(kViewAreaName);
      area->setGeometry(0, 20, 240, 268);
      const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
      // Puts the left edge 300 px in from the screen's right, so the 240-wide window ends about 60
      // px short of that edge. A dialog wider than the window may then be pushed back against the
      // screen edge.
      widget.move(screen.right() - 300, screen.top() + 40);
      widget.show();
      QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    QWidget widget;
    QWidget* area = nullptr;
  };

  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

 private slots:
  // Each expected corner is worked out from a centre over the window and then a clamp to the 800 x
  // 600 screen. For the first case: x = 500 + (240 - 200) / 2 = 520 and y = 100 + (314 - 100) / 2
  // = 207. In the second, the centred x of 538 would end at 902, so it is pulled in to 800 - 364 =
  // 436. In the third, the centred y of -193 is pulled down to 0.
  void PositionsOverTheWindowWithinTheScreen() {
    const QRect screen(0, 0, 800, 600);
    const QRect window(500, 100, 240, 314);
    const struct Case {
      const char* what;
      QSize size;
      QRect window;
      std::optional<QRect> keepClear;
      QPoint expected;
    } cases[] = {
        {"centred over the window", {200, 100}, window, std::nullopt, {520, 207}},
        {"pulled in from the right edge", {364, 150}, QRect(600, 100, 240, 314), std::nullopt,
         {436, 182}},
        {"pulled down from above the screen", {200, 300}, QRect(100, -200, 240, 314), std::nullopt,
         {120, 0}},
        {"larger than the screen: its corner on it", {900, 700}, window, std::nullopt, {0, 0}},
        {"a mark under the centred place: beside it", {200, 100}, window, QRect(600, 240, 29, 29),
         {520, 269}},
        {"a mark not covered: centred", {200, 100}, window, QRect(500, 400, 29, 29), {520, 207}},
    };
    for (const Case& c : cases) {
      // In the mark case, the centred box (520..719, 207..306) covers the mark at 600..628,
      // 240..268. The dialog is moved down to y 269, the first row under the mark (240 + 29). The
      // mark at y 400 lies below the centred box's bottom row of 306, so that dialog stays
      // centred.
      const QPoint got = DialogPosition(c.size, c.window, screen, c.keepClear);
      QVERIFY2(got == c.expected, c.what);
      const QRect placed(got, c.size);
      // Containment is checked only when the dialog fits the screen's width, so the 900-wide case
      // is judged by its corner alone.
      if (c.size.width() <= screen.width()) QVERIFY2(screen.contains(placed), c.what);
      if (c.keepClear) QVERIFY2(!placed.intersects(*c.keepClear), c.what);
    }
  }

  // The same dialog is opened with three parents: the main widget, a popup menu standing in as the
  // active window, and none. Whichever it gets, it must land on the screen and over the main
  // widget.
  void DialogsOpenOverTheMainWindow() {
    Window main;
    QMenu popup;  // a menu's popup as the "active window" that owned a dialog
    popup.addAction("item");
    popup.popup(Screen().topLeft() + QPoint(10, 10));
    SharedFix fix;
    for (QWidget* parent : {static_cast<QWidget*>(&main.widget), static_cast<QWidget*>(&popup),
                            static_cast<QWidget*>(nullptr)}) {
      GpsDataDialog dialog(fix, parent);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QVERIFY(Screen().contains(dialog.frameGeometry()));
      QVERIFY(dialog.frameGeometry().intersects(main.widget.frameGeometry()));
      const QPoint off = dialog.frameGeometry().center() - main.widget.frameGeometry().center();
      // Centres may differ by up to 4 px of Manhattan distance for rounding. Otherwise the dialog
      // must sit flush against the screen's right edge, where a wide dialog is clamped beside this
      // window.
      QVERIFY2(off.manhattanLength() <= 4 || dialog.frameGeometry().right() == Screen().right(),
               qPrintable(QString("offset %1,%2").arg(off.x()).arg(off.y())));
      dialog.close();
    }
    // A message box settles its size only as it is shown.
    QMessageBox box(&main.widget);
    // Placement is asked for before the box has its text. The checks after show only pass if the
    // position follows the size the box settles on when shown.
    PlaceOverMainWindow(&box);
    box.setText("Could not load map bitmap");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(Screen().contains(box.frameGeometry()));
    const QPoint off = box.frameGeometry().center() - main.widget.frameGeometry().center();
    QVERIFY(off.manhattanLength() <= 4 || box.frameGeometry().right() == Screen().right());
    box.close();
    popup.close();
  }

  void TheCalibrateDialogLeavesTheMarkVisible() {
    Window main;
    // The marks fall at the view area's middle, near its top-left and near its bottom-right, so
    // the dialog has to move in different directions.
    for (QPoint mark : {QPoint(120, 134), QPoint(20, 20), QPoint(220, 250)}) {
      CalibrateDialog dialog(&main.widget);
      const QPoint global = ViewAreaToGlobal(mark);
      QCOMPARE(global, main.area->mapToGlobal(mark));
      // The mark is handed over in global coordinates before show, so the first placement already
      // avoids it.
      dialog.KeepMarkClear(global);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QVERIFY(Screen().contains(dialog.frameGeometry()));
      // A 21 x 21 square centred on the mark, reaching 10 px each way, must stay uncovered.
      QVERIFY(!dialog.frameGeometry().intersects(QRect(global - QPoint(10, 10), QSize(21, 21))));
      dialog.close();
    }
  }

  // Opened with no refused sentence (no line for them), then after the
  // source has sent the most it can count: the line appears in a place of
  // its own while the dialog is open.
  void TheGpsDataTextsOverlapNothing() {
    SharedFix fix;
    GpsFix f;
    f.positionText = "  S88\u00B058.888 W178\u00B058.888 ";
    f.groundSpeed = 247;
    f.magTrack = 359;
    fix.Update([&](GpsFix& g) { g = f; });
    GpsDataDialog dialog(fix);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // First no dropped count, then the largest uint32_t, the longest count the line can ever show.
    for (uint32_t dropped : {0u, 4294967295u}) {
      fix.Update([&](GpsFix& g) { g.droppedSentences = dropped; });
      dialog.Refresh();
      // Activating the layout applies the new visibility of the dropped line, so the geometries
      // below are measured after it is placed.
      dialog.layout()->activate();
      QCOMPARE(dialog.Dropped()->isVisible(), dropped > 0);
      const QList<QWidget*> children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      // There are seven direct children in both passes; only the dropped line is hidden when the
      // count is 0.
      QCOMPARE(children.size(), 7);
      QList<QWidget*> shown;
      for (QWidget* child : children)
        if (child->isVisible()) shown.append(child);
      QCOMPARE(shown.size(), dropped > 0 ? 7 : 6);
      for (int i = 0; i < shown.size(); ++i) {
        QVERIFY(dialog.rect().contains(shown[i]->geometry()));
        for (int j = i + 1; j < shown.size(); ++j)
          QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                   qPrintable(shown[i]->metaObject()->className() + QString(" / ") +
                              shown[j]->metaObject()->className()));
      }
      if (dropped > 0) {
        // The line wraps rather than running off the dialog.
        QLabel* line = dialog.Dropped();
        QCOMPARE(line->text(), QString("Bad GPS sentences ignored: 4294967295"));
        // Measures the text wrapped at the label's own width in a 1000-tall box. This height is
        // what the label must have room for.
        const QRect need = QFontMetrics(line->font())
                               .boundingRect(QRect(0, 0, line->width(), 1000),
                                             Qt::AlignCenter | Qt::TextWordWrap, line->text());
        QVERIFY2(need.width() <= line->width() && need.height() <= line->height(),
                 qPrintable(QString("%1 x %2 in %3 x %4")
                                .arg(need.width()).arg(need.height())
                                .arg(line->width()).arg(line->height())));
      }
      for (QLabel* caption : {dialog.SpeedCaption(), dialog.TrackCaption()}) {
        QVERIFY2(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <= caption->width(),
                 qPrintable(caption->text()));
        QVERIFY(QFontMetrics(caption->font()).height() <= caption->height());
      }
      QVERIFY(dialog.Done()->height() >= dialog.Done()->minimumSizeHint().height());
      for (GpsFigure* figure : {dialog.Position(), dialog.Speed(), dialog.Track()}) {
        QVERIFY(!figure->Text().isEmpty());
        // The 6 px subtracted leave room for a margin inside each figure's box.
        QVERIFY2(QFontMetrics(figure->TextFont()).horizontalAdvance(figure->Text()) <= figure->width() - 6,
                 qPrintable(figure->Text()));
      }
    }
  }

  // At 11 px and a width of 236, the short names fit whole. The long names are each cut to end in
  // one ellipsis, while both idents stay, which gives two ellipses. At a width of 60 the whole
  // line is cut at its end instead.
  void TheSectorLineCutsLongNames() {
    QFont font;
    font.setPixelSize(11);
    const QFontMetrics fm(font);
    PlanSector s;
    s.fromIdent = "EGBJ";
    s.fromName = "GLOUCESTERSHIRE";
    s.toIdent = "EGTK";
    s.toName = "OXFORD";
    QCOMPARE(SectorBandLine(s, fm, 236), QString("EGBJ GLOUCESTERSHIRE - EGTK OXFORD"));
    s.fromName = "A VERY LONG REGIONAL AIRFIELD NAME INDEED";
    s.toName = "ANOTHER QUITE EXCESSIVELY LONG AIRFIELD";
    const QString line = SectorBandLine(s, fm, 236);
    QVERIFY(fm.horizontalAdvance(line) <= 236);
    QVERIFY2(line.startsWith("EGBJ A ") && line.contains(" - EGTK ANOTHER"), qPrintable(line));
    QCOMPARE(line.count(QChar(0x2026)), 2);
    // No room for names at all: the line is cut at its end.
    const QString narrow = SectorBandLine(s, fm, 60);
    QVERIFY(fm.horizontalAdvance(narrow) <= 60);
    QVERIFY(narrow.endsWith(QChar(0x2026)));
  }
};

QTEST_MAIN(DialogLayoutTest)
#include "dialog_layout_test.moc"
