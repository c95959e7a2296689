#include "display/ui/map_view.h"

namespace glidex {

MapView::MapView(ViewServices services) : services_(std::move(services)) {}
MapView::~MapView() = default;

void MapView::Paint(QPainter& p) { p.fillRect(QRect(0, 0, 240, 268), Qt::white); }
void MapView::Tap(int, int) {}
void MapView::Drag(int, int) {}
void MapView::Entered() {}
bool MapView::RunDialog(int, bool* handled) {
  *handled = false;
  return false;
}

}  // namespace glidex
