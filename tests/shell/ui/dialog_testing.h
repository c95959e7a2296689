// Helpers for the tests that drive the window's modal dialogs on the
// offscreen platform.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <functional>

#include "store/waypoint.h"

namespace glidex::test {

// Runs `f` on the modal dialog of type D once it is open (the command that
// opens it is run after this call and blocks in the dialog's exec).
template <typename D>
void OnModal(std::function<void(D*)> f) {
  QTimer::singleShot(10, [f] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
      f(d);
      return;
    }
    OnModal<D>(f);
  });
}

// The dialog frame's close button "X", or null.
inline QPushButton* CloseButton(QWidget* dialog) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "X") return b;
  return nullptr;
}

inline void ClickX(QDialog* d) {
  QPushButton* x = CloseButton(d);
  QVERIFY2(x != nullptr, "no X button");
  x->click();
}

// A waypoint of type 1 at a position given in decimal degrees.
inline Waypoint TestWaypoint(const char* name, const char* ident, double latDeg, double lonDeg) {
  constexpr double kUnitsPerDegree = 6000;
  Waypoint w;
  w.name = name;
  w.ident = ident;
  w.lat = static_cast<int32_t>(std::lround(latDeg * kUnitsPerDegree));
  w.lon = static_cast<int32_t>(std::lround(lonDeg * kUnitsPerDegree));
  w.wptType = 1;
  return w;
}

}  // namespace glidex::test
