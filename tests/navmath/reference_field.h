// An independent, deliberately plain evaluation of a spherical-harmonic main
// field model, used to check the program's magnetic variation: coefficients
// read from the published text file, Legendre functions from their explicit
// polynomials, and the geodetic frame from earth-centred vectors.
#pragma once

#include <filesystem>

namespace glidex::test {

struct GaussCoefficients {
  double g[13][13] = {};     // nT
  double h[13][13] = {};     // nT
  double gDot[13][13] = {};  // nT per year
  double hDot[13][13] = {};  // nT per year
};

// Reads a coefficient file: a header line, then lines "n m g h gdot hdot" up
// to a line of 9s. False when the file cannot be read or misses a term.
bool ReadCoefficientFile(const std::filesystem::path& path, GaussCoefficients* out);

// Declination in degrees, east positive.
//   latRad: geodetic latitude, radians, away from the poles.
//   lonRad: longitude, radians, east positive.
//   heightKm: height above the ellipsoid (IAU 1966), km.
//   years: years after the epoch of the coefficients (negative before it).
double ReferenceDeclinationDegrees(const GaussCoefficients& c, double latRad, double lonRad,
                                   double heightKm, double years);
// The same on an ellipsoid of semi-major axis `a` (km) and `flattening`.
double ReferenceDeclinationDegrees(const GaussCoefficients& c, double latRad, double lonRad,
                                   double heightKm, double years, double a, double flattening);

}  // namespace glidex::test
