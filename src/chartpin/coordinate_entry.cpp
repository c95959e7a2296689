#include "chartpin/coordinate_entry.h"

#include "maps/device_calibration.h"

namespace glidex {

void ToggleLatHemisphere(CoordinateEntry* entry) {
  entry->latHemisphere = entry->latHemisphere == "N" ? "S" : "N";
}

void ToggleLonHemisphere(CoordinateEntry* entry) {
  entry->lonHemisphere = entry->lonHemisphere == "W" ? "E" : "W";
}

bool IsDegreeText(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void CoordinateEntryPosition(const CoordinateEntry& entry, double* lat, double* lon) {
  double la = ReadCoordinateField(entry.latDegrees) + ReadCoordinateField(entry.latMinutes) / 60.0;
  double lo = ReadCoordinateField(entry.lonDegrees) + ReadCoordinateField(entry.lonMinutes) / 60.0;
  *lat = entry.latHemisphere == "S" ? -la : la;
  *lon = entry.lonHemisphere == "W" ? -lo : lo;
}

}  // namespace glidex
