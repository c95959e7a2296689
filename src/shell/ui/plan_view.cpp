#include "shell/ui/plan_view.h"

namespace glidex {
namespace {

const QColor kOrange(200, 130, 0);
const QColor kDarkBlue(0, 0, 160);

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// Blanks a field, then writes `text` left-aligned and vertically centred.
void Field(QPainter& p, const QRect& r, const std::string& text) {
  p.fillRect(r, Qt::white);
  p.setPen(Qt::black);
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, Q(text));
}

}  // namespace

QString SectorBandLine(const PlanSector& s, const QFontMetrics& fm, int width) {
  const QString full = Q(SectorBandText(s));
  if (fm.horizontalAdvance(full) <= width) return full;
  // The idents stay whole; the two names share what is left, a short name
  // giving its spare room to the other.
  PlanSector shortened = s;
  shortened.fromName.clear();
  shortened.toName.clear();
  const int names = width - fm.horizontalAdvance(Q(SectorBandText(shortened)));
  const int fromWidth = fm.horizontalAdvance(Q(s.fromName));
  const int toWidth = fm.horizontalAdvance(Q(s.toName));
  const int half = names / 2;
  int fromRoom = half, toRoom = names - half;
  if (fromWidth < fromRoom) toRoom += fromRoom - fromWidth, fromRoom = fromWidth;
  else if (toWidth < toRoom) fromRoom += toRoom - toWidth, toRoom = toWidth;
  const QString ellipsis = QStringLiteral("\u2026");
  if (fromRoom < fm.horizontalAdvance(ellipsis) || toRoom < fm.horizontalAdvance(ellipsis))
    return fm.elidedText(full, Qt::ElideRight, width);
  const QString line = Q(s.fromIdent) + " " + fm.elidedText(Q(s.fromName), Qt::ElideRight, fromRoom) +
                       " - " + Q(s.toIdent) + " " + fm.elidedText(Q(s.toName), Qt::ElideRight, toRoom);
  // Rounding of the parts can leave it a pixel or two too wide.
  return fm.horizontalAdvance(line) <= width ? line : fm.elidedText(line, Qt::ElideRight, width);
}

void DrawPlanView(QPainter& p, const FlightLog& log, const PlanViewTexts& t) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);

  p.fillRect(QRect(QPoint(0, 40), QPoint(239, 59)), kOrange);
  // Registration: green on black, right-aligned.
  QRect reg(QPoint(140, 0), QPoint(239, 14));
  QString regText = Q(" " + t.registration + " ");
  QRect regBox = p.fontMetrics().boundingRect(reg, Qt::AlignRight | Qt::AlignVCenter, regText);
  p.fillRect(regBox, Qt::black);
  p.setPen(Qt::green);
  p.drawText(reg, Qt::AlignRight | Qt::AlignVCenter, regText);
  // Plan name: orange on white.
  p.setPen(kOrange);
  p.drawText(QRect(QPoint(0, -2), QPoint(239, 12)), Qt::AlignLeft | Qt::AlignVCenter, Q(t.planName));
  p.setPen(kDarkBlue);
  p.drawText(QRect(QPoint(0, 12), QPoint(99, 25)), Qt::AlignLeft | Qt::AlignVCenter, " Sector:");
  // The magnetic model of the variations, red once past its validity.
  p.setPen(t.magModelPast ? Qt::red : kDarkBlue);
  p.drawText(QRect(QPoint(100, 12), QPoint(237, 25)), Qt::AlignRight | Qt::AlignVCenter, Q(t.magModel));
  // Column headings, black on orange, centred.
  p.setPen(Qt::black);
  const struct {
    const char* text;
    int left, right;
  } heads[] = {{"TAS", 0, 30},    {"Trk", 28, 58},   {"Hdg", 58, 88},   {"Gsp", 86, 116},
               {"Dis", 118, 148}, {"Time", 157, 187}, {"Fuel", 192, 222}};
  for (const auto& h : heads)
    p.drawText(QRect(QPoint(h.left, 40), QPoint(h.right - 1, 59)), Qt::AlignCenter, h.text);

  // The highlighted sector's band and details.
  if (t.highlighted >= 0 && t.highlighted < static_cast<int>(log.sectors.size())) {
    const PlanSector& s = log.sectors[t.highlighted];
    QRect band(QPoint(0, 25), QPoint(239, 39));
    p.fillRect(band, kDarkBlue);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, SectorBandLine(s, p.fontMetrics(), band.width() - 4));
    Field(p, QRect(QPoint(0, 147), QPoint(89, 161)), SectorPhaseText(s));
    Field(p, QRect(QPoint(70, 147), QPoint(159, 161)), SectorAltitudeText(s));
    Field(p, QRect(QPoint(160, 147), QPoint(239, 161)), SectorWindText(s));
  }

  // Legs with no solution: the totals below leave them out.
  if (log.unsolvedLegs > 0) {
    p.setPen(Qt::red);
    p.drawText(QRect(QPoint(0, 162), QPoint(239, 173)), Qt::AlignCenter,
               Q(UnsolvedLegsText(log.unsolvedLegs)));
  }

  // Totals.
  p.fillRect(QRect(QPoint(40, 174), QPoint(199, 243)), kOrange);
  p.setPen(Qt::black);
  p.drawText(QRect(QPoint(40, 176), QPoint(199, 190)), Qt::AlignCenter, "TOTALS:");
  const struct {
    const char* label;
    std::string value;
    int top, bottom;
  } rows[] = {{"Distance:", TotalDistanceText(log.totalDistance), 193, 207},
              {"Time:", TotalTimeText(log.totalMinutes, log.unsolvedLegs), 208, 222},
              {"Trip fuel:", TripFuelText(log.totalFuel, t.fuelUnits, log.unsolvedLegs), 223, 237}};
  for (const auto& r : rows) {
    p.drawText(QRect(QPoint(40, r.top), QPoint(119, r.bottom)), Qt::AlignRight | Qt::AlignVCenter, r.label);
    p.drawText(QRect(QPoint(120, r.top), QPoint(199, r.bottom)), Qt::AlignCenter, Q(r.value));
  }
  // The database line: white on orange.
  QRect db(QPoint(0, 253), QPoint(239, 267));
  p.fillRect(db, kOrange);
  p.setPen(Qt::white);
  p.drawText(db, Qt::AlignCenter, Q("Active database:  " + t.databaseName));
}

}  // namespace glidex
