// The Gauss coefficients of the World Magnetic Model 2025 (WMM-2025), epoch
// 2025.0, valid to 2030.0, as published: the main field g(n,m), h(n,m) and its
// secular change, for degree n = 1..12 and order m = 0..n. The tables are
// generated from the coefficient file by tools/gen_wmm_table.py, whose output
// names the file's source.
#pragma once

namespace glidex::wmm2025 {

// Highest degree and order of the model.
inline constexpr int kMaxDegree = 12;

// Each table is indexed [n][m]; row 0 and the cells with m > n hold 0.
extern const double kG[kMaxDegree + 1][kMaxDegree + 1];     // nT
extern const double kH[kMaxDegree + 1][kMaxDegree + 1];     // nT
extern const double kGDot[kMaxDegree + 1][kMaxDegree + 1];  // nT per year
extern const double kHDot[kMaxDegree + 1][kMaxDegree + 1];  // nT per year

}  // namespace glidex::wmm2025
