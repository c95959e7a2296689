/*
 * Turns the coordinate dialog's typed fields into signed decimal degrees, and finds why a typed
 * position cannot be a point on the earth. The hemisphere toggles and the digits-only test work on
 * the same fields.
 */
#include "chartpin/coordinate_entry.h"

#include <cmath>

#include "maps/device_calibration.h"

namespace glidex {

void ToggleLatHemisphere(CoordinateEntry* entry) {
  // Any text other than "N" becomes "N", so a stray value is reset rather than kept.
  entry->latHemisphere = entry->latHemisphere == "N" ? "S" : "N";
}

void ToggleLonHemisphere(CoordinateEntry* entry) {
  entry->lonHemisphere = entry->lonHemisphere == "W" ? "E" : "W";
}

bool IsDegreeText(std::string_view text) {
  // An empty text passes, so a cleared degree field is accepted.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void CoordinateEntryPosition(const CoordinateEntry& entry, double* lat, double* lon) {
  // Example: degrees "51" and minutes "30.5" give 51 + 30.5 / 60 = 51.508333. An "S" hemisphere
  // then makes it -51.508333.
  double la = ReadCoordinateField(entry.latDegrees) + ReadCoordinateField(entry.latMinutes) / 60.0;
  double lo = ReadCoordinateField(entry.lonDegrees) + ReadCoordinateField(entry.lonMinutes) / 60.0;
  *lat = entry.latHemisphere == "S" ? -la : la;
  *lon = entry.lonHemisphere == "W" ? -lo : lo;
}

std::string CoordinateEntryFault(const CoordinateEntry& entry) {
  const double latMinutes = ReadCoordinateField(entry.latMinutes);
  const double lonMinutes = ReadCoordinateField(entry.lonMinutes);
  // Minutes are tested first because 60 minutes would otherwise turn into a whole degree: 89
  // degrees 60 minutes reads as 90 and would pass the latitude test.
  if (latMinutes < 0 || latMinutes >= 60 || lonMinutes < 0 || lonMinutes >= 60)
    return "Minutes must lie from 0 to less than 60.";
  double lat = 0, lon = 0;
  CoordinateEntryPosition(entry, &lat, &lon);
  // fabs bounds south and west the same way as north and east. Exactly 90 or 180 is allowed.
  if (std::fabs(lat) > 90) return "A latitude cannot exceed 90 degrees.";
  if (std::fabs(lon) > 180) return "A longitude cannot exceed 180 degrees.";
  return "";
}

}  // namespace glidex
