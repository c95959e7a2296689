// Paints the PLAN view: the flight log of the current plan in the
// handheld's layout, in logical pixels of the 240-pixel-wide client area.
#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <string>

#include "planning/flight_log.h"

namespace glidex {

struct PlanViewTexts {
  std::string registration;  // the active aircraft
  std::string planName;
  std::string databaseName;  // the current navigation database
  int16_t fuelUnits = 5;
  int highlighted = 0;       // the selected sector
  std::string magModel;      // MagModelText of the variation model in use
  bool magModelPast = false; // the model is past its validity: said in red
};

// The highlighted sector's line, "FROM name - TO name", fitted to `width`
// pixels of `fm`: whole when it fits, else with the names cut and ended
// with "…" (the idents kept whole), or, with no room even for that, the
// whole line cut at its end.
QString SectorBandLine(const PlanSector& sector, const QFontMetrics& fm, int width);

// Draws everything but the sector list, which is a list box of its own.
void DrawPlanView(QPainter& p, const FlightLog& log, const PlanViewTexts& texts);

}  // namespace glidex
