// Paints the GPS data dialog's picture: the position, the ground speed and
// the magnetic track in large figures.
#pragma once

#include <QPainter>

#include "gps/gps_fix.h"

namespace glidex {

void DrawGpsData(QPainter& p, const GpsFix& fix);

}  // namespace glidex
