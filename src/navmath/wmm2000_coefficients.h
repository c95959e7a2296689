// The Gauss coefficients of the World Magnetic Model 2000 (WMM-2000), epoch
// 2000.0, as published: the main field g(n,m), h(n,m) and its secular change,
// for degree n = 1..12 and order m = 0..n. The tables are generated from the
// published coefficient file by tools/gen_wmm_table.py.
#pragma once

namespace glidex::wmm2000 {

// Highest degree and order of the model.
inline constexpr int kMaxDegree = 12;

// Each table is indexed [n][m]; row 0 and the cells with m > n hold 0.
extern const double kG[kMaxDegree + 1][kMaxDegree + 1];     // nT
extern const double kH[kMaxDegree + 1][kMaxDegree + 1];     // nT
extern const double kGDot[kMaxDegree + 1][kMaxDegree + 1];  // nT per year
extern const double kHDot[kMaxDegree + 1][kMaxDegree + 1];  // nT per year

}  // namespace glidex::wmm2000
