#include "reference_field.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace glidex::test {
namespace {

constexpr int kMaxDegree = 12;
constexpr double kPi = 3.141592653589793;

double Factorial(int n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

double Binomial(int n, int k) { return Factorial(n) / (Factorial(k) * Factorial(n - k)); }

// Coefficients (index = power of x) of the derivative of a polynomial.
std::vector<double> Differentiate(const std::vector<double>& poly) {
  std::vector<double> out(poly.size() > 1 ? poly.size() - 1 : 1, 0.0);
  for (size_t j = 1; j < poly.size(); ++j) out[j - 1] = poly[j] * static_cast<double>(j);
  return out;
}

// Power-series coefficients (index = power of x) of the m-th derivative of the
// Legendre polynomial P_n(x) = 2^-n sum_k (-1)^k C(n,k) C(2n-2k,n) x^(n-2k).
std::vector<double> LegendreDerivative(int n, int m) {
  std::vector<double> poly(n + 1, 0.0);
  for (int k = 0; 2 * k <= n; ++k)
    poly[n - 2 * k] = std::pow(-1.0, k) * Binomial(n, k) * Binomial(2 * n - 2 * k, n) /
                      std::pow(2.0, n);
  for (int d = 0; d < m; ++d) poly = Differentiate(poly);
  return poly;
}

double Evaluate(const std::vector<double>& poly, double x) {
  double sum = 0;
  for (size_t j = 0; j < poly.size(); ++j) sum += poly[j] * std::pow(x, static_cast<double>(j));
  return sum;
}

}  // namespace

bool ReadCoefficientFile(const std::filesystem::path& path, GaussCoefficients* out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line)) return false;  // header
  bool seen[13][13] = {};
  while (std::getline(in, line)) {
    if (line.rfind("9999", 0) == 0) break;
    std::istringstream fields(line);
    int n = -1;
    int m = -1;
    double g, h, gDot, hDot;
    if (!(fields >> n >> m >> g >> h >> gDot >> hDot)) continue;
    if (n < 1 || n > kMaxDegree || m < 0 || m > n) return false;
    out->g[n][m] = g;
    out->h[n][m] = h;
    out->gDot[n][m] = gDot;
    out->hDot[n][m] = hDot;
    seen[n][m] = true;
  }
  for (int n = 1; n <= kMaxDegree; ++n)
    for (int m = 0; m <= n; ++m)
      if (!seen[n][m]) return false;
  return true;
}

double ReferenceDeclinationDegrees(const GaussCoefficients& c, double latRad, double lonRad,
                                   double heightKm, double years) {
  // On the IAU 1966 ellipsoid.
  return ReferenceDeclinationDegrees(c, latRad, lonRad, heightKm, years, 6378.16, 1 / 298.25);
}

double ReferenceDeclinationDegrees(const GaussCoefficients& c, double latRad, double lonRad,
                                   double heightKm, double years, double a, double flattening) {
  // Earth-centred position on the ellipsoid.
  const double b = a * (1 - flattening);
  const double rRef = 6371.2;
  const double sinLat = std::sin(latRad);
  const double cosLat = std::cos(latRad);
  const double primeVertical = a * a / std::sqrt(a * a * cosLat * cosLat + b * b * sinLat * sinLat);
  const double p = (primeVertical + heightKm) * cosLat;  // distance from the axis
  const double z = (primeVertical * b * b / (a * a) + heightKm) * sinLat;
  const double r = std::hypot(p, z);
  const double theta = std::atan2(p, z);  // geocentric colatitude
  const double st = std::sin(theta);
  const double ct = std::cos(theta);

  // Spherical components of -grad V with V = rRef sum (rRef/r)^(n+1) sum
  // (g cos mφ + h sin mφ) P(n,m)(cos θ), P Schmidt semi-normalised.
  double bR = 0, bTheta = 0, bPhi = 0;
  for (int n = 1; n <= kMaxDegree; ++n) {
    const double radial = std::pow(rRef / r, n + 2);
    for (int m = 0; m <= n; ++m) {
      const double schmidt =
          m == 0 ? 1.0 : std::sqrt(2.0 * Factorial(n - m) / Factorial(n + m));
      const std::vector<double> q = LegendreDerivative(n, m);
      const double qx = Evaluate(q, ct);
      const double dqx = Evaluate(Differentiate(q), ct);
      // P = S sin^m θ Q(cos θ); dP/dθ by the product rule; P / sin θ without
      // dividing.
      const double pnm = schmidt * std::pow(st, m) * qx;
      const double dpnm = schmidt * ((m > 0 ? m * std::pow(st, m - 1) * ct * qx : 0.0) -
                                     std::pow(st, m + 1) * dqx);
      const double pOverSin = m > 0 ? schmidt * std::pow(st, m - 1) * qx : 0.0;
      const double g = c.g[n][m] + years * c.gDot[n][m];
      const double h = c.h[n][m] + years * c.hDot[n][m];
      const double cm = std::cos(m * lonRad);
      const double sm = std::sin(m * lonRad);
      bR += (n + 1) * radial * (g * cm + h * sm) * pnm;
      bTheta += -radial * (g * cm + h * sm) * dpnm;
      bPhi += radial * m * (g * sm - h * cm) * pOverSin;
    }
  }

  // To earth-centred vectors, then onto the geodetic north and east.
  const double cl = std::cos(lonRad);
  const double sl = std::sin(lonRad);
  const double field[3] = {
      bR * st * cl + bTheta * ct * cl - bPhi * sl,
      bR * st * sl + bTheta * ct * sl + bPhi * cl,
      bR * ct - bTheta * st,
  };
  const double north[3] = {-sinLat * cl, -sinLat * sl, cosLat};
  const double east[3] = {-sl, cl, 0};
  const double x = field[0] * north[0] + field[1] * north[1] + field[2] * north[2];
  const double y = field[0] * east[0] + field[1] * east[1] + field[2] * east[2];
  return std::atan2(y, x) * 180 / kPi;
}

}  // namespace glidex::test
