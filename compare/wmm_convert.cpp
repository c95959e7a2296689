// WMM.COF (the published text layout: a header line, then "n m g h gdot
// hdot" lines, ended by a line of 9s) into the peer's own model format: a text
// file of keys (name.wmm) and a binary file (name.wmm.cof) holding an
// 8-character identifier, then for the main field and for its yearly change
// the degree and order as 32-bit integers and the cosine (g) and sine (h)
// coefficients as little-endian doubles, order by order (m = 0..M, and within
// each order n = m..N; the sine terms from m = 1).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "compare.h"

namespace glidex::compare {
namespace {

constexpr int kDegree = 12;
constexpr char kId[] = "WMM2000A";  // eight characters

void WriteSet(std::ofstream& out, const double (&c)[13][13], const double (&s)[13][13]) {
  const int32_t nm[2] = {kDegree, kDegree};
  out.write(reinterpret_cast<const char*>(nm), sizeof nm);
  std::vector<double> cos, sin;
  for (int m = 0; m <= kDegree; ++m)
    for (int n = m; n <= kDegree; ++n) cos.push_back(c[n][m]);
  for (int m = 1; m <= kDegree; ++m)
    for (int n = m; n <= kDegree; ++n) sin.push_back(s[n][m]);
  out.write(reinterpret_cast<const char*>(cos.data()), static_cast<std::streamsize>(cos.size() * sizeof(double)));
  out.write(reinterpret_cast<const char*>(sin.data()), static_cast<std::streamsize>(sin.size() * sizeof(double)));
}

}  // namespace

bool ConvertWmmCof(const std::string& cof, const std::string& dir, const std::string& name) {
  std::ifstream in(cof);
  if (!in) {
    std::fprintf(stderr, "glidex_compare: cannot read %s\n", cof.c_str());
    return false;
  }
  static double g[13][13], h[13][13], gdot[13][13], hdot[13][13];
  std::string line;
  std::getline(in, line);  // "2000.0 WMM-2000 10/28/99"
  int rows = 0;
  while (std::getline(in, line) && line.rfind("9999", 0) != 0) {
    std::istringstream fields(line);
    int n = 0, m = 0;
    double a = 0, b = 0, c = 0, d = 0;
    if (!(fields >> n >> m >> a >> b >> c >> d) || n < 1 || n > kDegree || m < 0 || m > n) {
      std::fprintf(stderr, "glidex_compare: bad line in %s: %s\n", cof.c_str(), line.c_str());
      return false;
    }
    g[n][m] = a, h[n][m] = b, gdot[n][m] = c, hdot[n][m] = d;
    ++rows;
  }
  if (rows != 90) {
    std::fprintf(stderr, "glidex_compare: %s holds %d coefficient lines, not 90\n", cof.c_str(), rows);
    return false;
  }
  const std::string base = dir + "/" + name + ".wmm";
  std::ofstream meta(base);
  meta << "WMMF-2\n"
          "Name " << name << "\n"
          "Description World Magnetic Model 2000, converted from WMM.COF\n"
          "ReleaseDate 1999-10-28\n"
          "Radius 6371200\n"
          "NumModels 1\n"
          "Epoch 2000\n"
          "DeltaEpoch 5\n"
          "MinTime 2000\n"
          "MaxTime 2010\n"
          "MinHeight -10000\n"
          "MaxHeight 1000000\n"
          "Normalization Schmidt\n"
          "ByteOrder Little\n"
          "ID " << kId << "\n";
  std::ofstream bin(base + ".cof", std::ios::binary);
  bin.write(kId, 8);
  WriteSet(bin, g, h);
  WriteSet(bin, gdot, hdot);
  if (!meta || !bin) {
    std::fprintf(stderr, "glidex_compare: cannot write %s\n", base.c_str());
    return false;
  }
  return true;
}

}  // namespace glidex::compare
