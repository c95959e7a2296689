// Looking at a dialog in a test: every visible part inside the dialog and
// no label or button narrower than its text, and a PNG of it written to the
// folder named by GLIDEX_GRAB_DIR when that is set.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace glidex::test {

// Lets pending events run first, so layouts and show events have settled before any geometry is
// read.
inline void CheckNothingCutOff(QWidget* dialog) {
  QApplication::processEvents();
  const QRect inside = dialog->rect();
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    // Widgets in another top-level window, such as a nested dialog, are skipped, as are hidden
    // ones.
    if (!w->isVisible() || w->window() != dialog) continue;
    // Maps the widget's origin to dialog coordinates, so widgets nested in group boxes are checked
    // against the dialog's own rectangle.
    const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
    QVERIFY2(inside.contains(r), qPrintable(QString("%1 \"%2\" at %3,%4 %5x%6 outside the dialog")
                                                .arg(w->metaObject()->className(), w->objectName())
                                                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    const auto* label = qobject_cast<QLabel*>(w);
    const auto* button = qobject_cast<QAbstractButton*>(w);
    // Only one-line labels and buttons are checked against the width of their text; empty texts
    // and word-wrapped labels are left out.
    if ((label && !label->wordWrap() && !label->text().isEmpty()) || (button && !button->text().isEmpty())) {
      const QString text = label ? label->text() : button->text();
      QVERIFY2(w->width() >= w->fontMetrics().horizontalAdvance(text),
               qPrintable(QString("\"%1\" is cut off").arg(text)));
    }
    // Nothing laid over a sibling.
    if (w->parentWidget() == dialog) {
      // Compares only direct children with each other. A nested widget legitimately lies inside
      // its parent's geometry.
      for (QWidget* other : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == w || !other->isVisible() || other->isWindow()) continue;
        QVERIFY2(!w->geometry().intersects(other->geometry()),
                 qPrintable(QString("%1 \"%2\" overlaps %3 \"%4\"")
                                .arg(w->metaObject()->className(), w->objectName(),
                                     other->metaObject()->className(), other->objectName())));
      }
    }
    // A wrapping label must be at least as tall as its text needs at its present width.
    if (label && label->wordWrap() && !label->text().isEmpty())
      QVERIFY2(label->height() >= label->heightForWidth(label->width()),
               qPrintable(QString("\"%1\" is cut off").arg(label->text())));
  }
}

// Writes nothing when GLIDEX_GRAB_DIR is unset or empty. Otherwise the file name carries the scale
// from QT_SCALE_FACTOR, defaulting to 1; "graph_setup" at scale 2 becomes graph_setup_x2.png.
inline void Grab(QWidget* dialog, const QString& name) {
  const QByteArray dir = qgetenv("GLIDEX_GRAB_DIR");
  if (dir.isEmpty()) return;
  const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
  dialog->grab().save(QString::fromLocal8Bit(dir) + "/" + name + "_x" +
                      (scale.isEmpty() ? QString("1") : QString::fromLocal8Bit(scale)) + ".png");
}

}  // namespace glidex::test
