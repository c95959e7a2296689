#include "gps/gps_fix.h"

#include <cmath>

#include "platform/text.h"

namespace glidex {
namespace {

// Whole degrees of a coordinate in position units, truncated toward zero and
// made non-negative. Kept as a double and printed with %.0f rather than %d so
// that an absurd but finite coordinate cannot overflow an int.
double WholeDegrees(double units) { return std::fabs(std::trunc(units * 0.00016666666666666666)); }

// Minutes of a coordinate: the remainder modulo one degree (6000 units) in
// arc-minutes, made non-negative.
double Minutes(double units) { return std::fabs(std::fmod(units, 6000.0) * 0.01); }

}  // namespace

void FormatFixPosition(GpsFix& fix) {
  const double lat = fix.latitude;
  const double lon = fix.longitude;
  if (!std::isfinite(lat) || !std::isfinite(lon)) {
    fix.positionText.clear();
    return;
  }
  std::string text = Printf("  %s%02.0f\u00B0%06.3f %s%03.0f\u00B0%06.3f ", lat >= 0 ? "N" : "S",
                            WholeDegrees(lat), Minutes(lat), lon >= 0 ? "E" : "W",
                            WholeDegrees(lon), Minutes(lon));
  fix.positionText = Utf8Prefix(text, kMaxPositionTextChars);
}

}  // namespace glidex
