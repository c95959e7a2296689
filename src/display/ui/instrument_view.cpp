#include "display/ui/instrument_view.h"

namespace glidex {

InstrumentView::InstrumentView(ViewServices services) : services_(std::move(services)) {}
InstrumentView::~InstrumentView() = default;

void InstrumentView::Paint(QPainter& p) { p.fillRect(QRect(0, 0, 240, 268), Qt::black); }
void InstrumentView::Tap(int, int) {}
void InstrumentView::LoadArrays() { services_.state.navArraysStale = false; }

}  // namespace glidex
