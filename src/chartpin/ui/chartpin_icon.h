// Chartpin's window icon, drawn: a chart sheet with a graticule and a pin.
#pragma once

#include <QIcon>

namespace glidex {

QIcon ChartpinIcon();

}  // namespace glidex
