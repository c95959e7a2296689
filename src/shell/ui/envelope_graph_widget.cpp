/*
 * Paints a loaded EnvelopeGraph in fixed pixel coordinates and supplies the red note strip that
 * the envelope dialogs put beside the close button. Load copies the graph, aircraft and points
 * from the store and works out the note; paintEvent draws only those copies. Layers go in a fixed
 * order, axes, labels, filled envelope, dashed grid and then marks, so each later layer lies over
 * the earlier ones. AddNoteBesideClose and ShowNote share the label's "noteArea" property to show
 * or hide the scroll area.
 */
#include "shell/ui/envelope_graph_widget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPolygon>
#include <QScrollArea>
#include <QVariant>

#include "aircraft/loading_fields.h"
#include "display/ui/full_screen_dialog.h"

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
  // dx and dy are the signs (-1, 0 or 1) of each axis step. For example, from (50,60) to (120,60)
  // gives dx 1 and dy 0, so the line stops at (119,60).
  const int dx = (l.to.x > l.from.x) - (l.to.x < l.from.x);
  const int dy = (l.to.y > l.from.y) - (l.to.y < l.from.y);
  p.drawLine(ToQPoint(l.from), QPoint(l.to.x - dx, l.to.y - dy));
}

}  // namespace

EnvelopeGraphWidget::EnvelopeGraphWidget(QWidget* parent) : QWidget(parent) {
  // The fixed size makes the graph's pixel coordinates map one to one onto the widget.
  setFixedSize(kWidth, kHeight);
  setObjectName("envelopeGraph");
}

bool EnvelopeGraphWidget::Load(Volume& store, Messages& messages, std::string_view registration) {
  AircraftRecord aircraft;
  std::vector<EnvelopePoint> points;
  // The legend of the results is the coloured names of their rows.
  const bool found = LoadEnvelopeGraph(store, messages, registration, false, &graph_, &aircraft, &points);
  // The note and the members are replaced even when the aircraft is not found, leaving a default
  // record and whatever points the load returned.
  note_ = found ? EnvelopeNote(aircraft, points)
                : "Aircraft " + std::string(registration) + " is not in the aircraft list.";
  aircraft_ = std::move(aircraft);
  points_ = std::move(points);
  update();
  return found;
}

void EnvelopeGraphWidget::SetMarks(const WeightBalanceMarks& marks) {
  marks_ = marks;
  update();
}

void EnvelopeGraphWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // With antialiasing off, lines fall on whole pixels, as the pixel coordinates expect.
  p.setRenderHint(QPainter::Antialiasing, false);

  p.setPen(QPen(ToQColor(kAxesColour), 3));
  p.drawPolyline(ToPolygon(graph_.axes));

  QFont font = p.font();
  font.setPixelSize(10);
  p.setFont(font);
  for (const GraphLabel& l : graph_.labels) {
    p.setPen(ToQColor(l.colour));
    // A QRect built from two corners includes both, so right-1 and bottom-1 give a width of
    // right-left. For example, left 0 and right 50 give a width of 50. TextDontClip lets text run
    // past the box.
    const QRect box(QPoint(l.box.left, l.box.top), QPoint(l.box.right - 1, l.box.bottom - 1));
    const int align = (l.align == TextAlign::kRight ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
    p.drawText(box, align | Qt::TextDontClip, QString::fromStdString(l.text));
  }

  if (!graph_.envelope.empty()) {
    p.setPen(QPen(ToQColor(kEnvelopePen), 3));
    // The brush is reset after the polygon so later shapes are drawn unfilled.
    p.setBrush(ToQColor(kEnvelopeFill));
    p.drawPolygon(ToPolygon(graph_.envelope));
    p.setBrush(Qt::NoBrush);
  }

  // Pen width 0 is Qt's cosmetic one-pixel pen.
  QPen grid(ToQColor(kGridColour), 0, Qt::DashLine);
  p.setPen(grid);
  p.drawPolyline(ToPolygon(graph_.gridFrame));
  for (const GraphLine& l : graph_.gridLines) p.drawLine(ToQPoint(l.from), ToQPoint(l.to));

  // Missing marks are skipped; landing is drawn after take-off, so it lies on top where they
  // cross.
  for (const auto& mark : {marks_.takeOff, marks_.landing}) {
    if (!mark) continue;
    p.setPen(QPen(ToQColor(mark->colour), 1));
    DrawLineTo(p, mark->horizontal);
    DrawLineTo(p, mark->vertical);
  }
}

QLabel* AddNoteBesideClose(QVBoxLayout* layout, QWidget* dialog) {
  // The notes sit in the row of "X", three lines high at most, and scroll
  // when there are more: the graph and the figures below keep their room.
  auto* area = new QScrollArea(dialog);
  area->setObjectName("notes");
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setWidgetResizable(true);
  area->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  auto* note = new QLabel;
  note->setObjectName("note");
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = note->font();
  font.setPixelSize(10);
  note->setFont(font);
  note->setStyleSheet("color: rgb(192, 0, 0)");
  note->setContentsMargins(4, 0, 0, 0);
  area->setWidget(note);
  // Three lines of the note font plus 2 pixels.
  area->setFixedHeight(QFontMetrics(font).lineSpacing() * 3 + 2);
  // Hidden until ShowNote gets a non-empty note.
  area->hide();
  // The label records its scroll area so ShowNote can toggle the area rather than the label.
  note->setProperty("noteArea", QVariant::fromValue(static_cast<QObject*>(area)));
  // Without a top row the note is added to the layout itself.
  if (auto* top = FullScreenDialogTopRow(layout))
    top->insertWidget(0, area, 1);
  else
    layout->addWidget(area);
  return note;
}

// Toggles the recorded area when there is one, otherwise the label; an empty note hides it.
void ShowNote(QLabel* label, const std::string& note) {
  label->setText(QString::fromStdString(note));
  if (auto* area = qobject_cast<QWidget*>(label->property("noteArea").value<QObject*>()))
    area->setVisible(!note.empty());
  else
    label->setVisible(!note.empty());
}

}  // namespace glidex
