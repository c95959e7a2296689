#include "display/ui/full_screen_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "display/screen_layout.h"

namespace glidex {
namespace {

// Moves `r` the least distance that puts it wholly on `screen`; a rectangle
// larger than the screen keeps its top-left corner on it.
QRect OntoScreen(QRect r, const QRect& screen) {
  if (r.right() > screen.right()) r.moveRight(screen.right());
  if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
  if (r.left() < screen.left()) r.moveLeft(screen.left());
  if (r.top() < screen.top()) r.moveTop(screen.top());
  return r;
}

int CoveredArea(const QRect& a, const QRect& b) {
  const QRect i = a.intersected(b);
  return i.isEmpty() ? 0 : i.width() * i.height();
}

bool IsOrdinaryWindow(const QWidget* w) {
  if (!w || !w->isVisible()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         !qobject_cast<const QDialog*>(w);
}

// Places its dialog each time it is shown: the dialog's own layout has
// settled its size by then, and Qt's own placement has already run.
class DialogPlacer : public QObject {
 public:
  static constexpr const char* kName = "dialogPlacer";
  explicit DialogPlacer(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
    setObjectName(kName);
    dialog->installEventFilter(this);
  }
  std::optional<QRect> keepClear;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != dialog_) return false;
    if (event->type() == QEvent::Show) {
      Place();
      // A dialog may still settle its size in its own show handling (a
      // message box does): follow it until the event loop next runs.
      settling_ = true;
      QTimer::singleShot(0, this, [this] { settling_ = false; });
    } else if (event->type() == QEvent::Resize && settling_) {
      Place();
    }
    return false;
  }

 private:
  void Place() {
    QWidget* anchor = DialogAnchor(dialog_->parentWidget());
    QScreen* screen = anchor ? anchor->screen() : dialog_->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect window = anchor ? anchor->frameGeometry() : available;
    // With the frame the window system adds, once it has added one: move()
    // places the frame's corner.
    const QSize size = dialog_->frameGeometry().size().expandedTo(dialog_->size());
    dialog_->move(DialogPosition(size, window, available, keepClear));
  }

  QDialog* dialog_;
  bool settling_ = false;
};

}  // namespace

QVBoxLayout* FullScreenDialogLayout(QDialog* dialog) {
  dialog->setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(dialog);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* close = new QPushButton("X", dialog);
  close->setFixedWidth(30);
  top->addWidget(close);
  layout->addLayout(top);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  PlaceOverMainWindow(dialog);
  return layout;
}

QHBoxLayout* FullScreenDialogTopRow(QVBoxLayout* layout) {
  QLayoutItem* first = layout->count() > 0 ? layout->itemAt(0) : nullptr;
  return first ? qobject_cast<QHBoxLayout*>(first->layout()) : nullptr;
}

QPoint DialogPosition(QSize size, const QRect& window, const QRect& screen,
                      const std::optional<QRect>& keepClear) {
  QRect centred(QPoint(0, 0), size);
  centred.moveCenter(window.center());
  if (!keepClear || !centred.intersects(*keepClear)) return OntoScreen(centred, screen).topLeft();
  // Beside the rectangle on each of its four sides, as close to the centred
  // place as that allows; the nearest one that leaves it uncovered wins.
  const QRect& k = *keepClear;
  QRect candidates[4] = {centred, centred, centred, centred};
  candidates[0].moveRight(k.left() - 1);
  candidates[1].moveLeft(k.right() + 1);
  candidates[2].moveBottom(k.top() - 1);
  candidates[3].moveTop(k.bottom() + 1);
  QRect best = OntoScreen(centred, screen);
  int bestCover = CoveredArea(best, k);
  long long bestDistance = 0;
  for (QRect c : candidates) {
    c = OntoScreen(c, screen);
    const int cover = CoveredArea(c, k);
    const QPoint d = c.topLeft() - centred.topLeft();
    const long long distance = static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
    if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
      best = c;
      bestCover = cover;
      bestDistance = distance;
    }
  }
  return best.topLeft();
}

QWidget* DialogAnchor(QWidget* parent) {
  if (parent && IsOrdinaryWindow(parent->window())) return parent->window();
  if (IsOrdinaryWindow(QApplication::activeWindow())) return QApplication::activeWindow();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsOrdinaryWindow(w)) return w;
  return nullptr;
}

void PlaceOverMainWindow(QDialog* dialog, std::optional<QRect> keepClear) {
  auto* placer = static_cast<DialogPlacer*>(
      dialog->findChild<QObject*>(DialogPlacer::kName, Qt::FindDirectChildrenOnly));
  if (!placer) placer = new DialogPlacer(dialog);
  placer->keepClear = keepClear;
}

QPoint ViewAreaToGlobal(QPoint point) {
  QWidget* anchor = DialogAnchor(nullptr);
  QWidget* area = anchor ? anchor->findChild<QWidget*>(kViewAreaName) : nullptr;
  return area ? area->mapToGlobal(point) : point;
}

}  // namespace glidex
