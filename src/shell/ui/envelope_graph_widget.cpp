#include "shell/ui/envelope_graph_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPolygon>

#include "aircraft/loading_fields.h"

namespace glidex {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
QPoint ToQPoint(GraphPoint p) { return QPoint(p.x, p.y); }

QPolygon ToPolygon(const std::vector<GraphPoint>& points) {
  QPolygon polygon;
  for (GraphPoint p : points) polygon << ToQPoint(p);
  return polygon;
}

// A line to `to`, the end point itself left out.
void DrawLineTo(QPainter& p, const GraphLine& l) {
  const int dx = (l.to.x > l.from.x) - (l.to.x < l.from.x);
  const int dy = (l.to.y > l.from.y) - (l.to.y < l.from.y);
  p.drawLine(ToQPoint(l.from), QPoint(l.to.x - dx, l.to.y - dy));
}

}  // namespace

EnvelopeGraphWidget::EnvelopeGraphWidget(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  setObjectName("envelopeGraph");
}

bool EnvelopeGraphWidget::Load(Volume& store, Messages& messages, std::string_view registration) {
  AircraftRecord aircraft;
  if (!ReadAircraftRecord(store, messages, registration, &aircraft)) {
    LoadEnvelopeGraph(store, messages, registration, false, &graph_);
    note_ = "Aircraft " + std::string(registration) + " is not in the aircraft list.";
    update();
    return false;
  }
  std::vector<EnvelopePoint> points;
  for (auto& e : ReadAircraftEnvelope(store, messages, registration)) points.push_back(e.point);
  // The legend of the results is the coloured names of their rows.
  graph_ = BuildEnvelopeGraph(aircraft, points, false);
  note_ = EnvelopeNote(aircraft, points);
  update();
  return true;
}

void EnvelopeGraphWidget::SetMarks(const WeightBalanceMarks& marks) {
  marks_ = marks;
  update();
}

void EnvelopeGraphWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setRenderHint(QPainter::Antialiasing, false);

  p.setPen(QPen(ToQColor(kAxesColour), 3));
  p.drawPolyline(ToPolygon(graph_.axes));

  QFont font = p.font();
  font.setPixelSize(10);
  p.setFont(font);
  for (const GraphLabel& l : graph_.labels) {
    p.setPen(ToQColor(l.colour));
    const QRect box(QPoint(l.box.left, l.box.top), QPoint(l.box.right - 1, l.box.bottom - 1));
    const int align = (l.align == TextAlign::kRight ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
    p.drawText(box, align | Qt::TextDontClip, QString::fromStdString(l.text));
  }

  if (!graph_.envelope.empty()) {
    p.setPen(QPen(ToQColor(kEnvelopePen), 3));
    p.setBrush(ToQColor(kEnvelopeFill));
    p.drawPolygon(ToPolygon(graph_.envelope));
    p.setBrush(Qt::NoBrush);
  }

  QPen grid(ToQColor(kGridColour), 0, Qt::DashLine);
  p.setPen(grid);
  p.drawPolyline(ToPolygon(graph_.gridFrame));
  for (const GraphLine& l : graph_.gridLines) p.drawLine(ToQPoint(l.from), ToQPoint(l.to));

  for (const auto& mark : {marks_.takeOff, marks_.landing}) {
    if (!mark) continue;
    p.setPen(QPen(ToQColor(mark->colour), 1));
    DrawLineTo(p, mark->horizontal);
    DrawLineTo(p, mark->vertical);
  }
}

QLabel* AddNoteBesideClose(QVBoxLayout* layout, QWidget* dialog) {
  auto* note = new QLabel(dialog);
  note->setObjectName("note");
  note->setWordWrap(true);
  QFont font = note->font();
  font.setPixelSize(10);
  note->setFont(font);
  note->setStyleSheet("color: rgb(192, 0, 0)");
  note->setContentsMargins(4, 0, 0, 0);
  note->hide();
  if (auto* top = layout->count() > 0 ? qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout()) : nullptr)
    top->insertWidget(0, note, 1);
  else
    layout->addWidget(note);
  return note;
}

void ShowNote(QLabel* label, const std::string& note) {
  label->setText(QString::fromStdString(note));
  label->setVisible(!note.empty());
}

}  // namespace glidex
