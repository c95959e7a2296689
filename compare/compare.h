// Shared by the comparison programs: CPU-time measurement and the rows of the
// table that scripts/compare writes into docs/performance.md.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace glidex::compare {

// CPU time of this process, seconds: other work on a shared machine does not
// count against either side.
inline double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// CPU seconds per call of `run(n)`, which makes n calls: the count grows until
// one run takes `seconds`, then the best of `rounds` runs is kept.
template <typename Run>
double SecondsPerCall(Run&& run, double seconds = 0.25, int rounds = 3) {
  int64_t n = 1;
  for (;;) {
    const double start = CpuSeconds();
    run(n);
    const double took = CpuSeconds() - start;
    if (took >= seconds / 4 || n >= (int64_t{1} << 40)) break;
    n *= took > 0 ? std::max<int64_t>(2, static_cast<int64_t>(seconds / 4 / took)) : 16;
  }
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const double start = CpuSeconds();
    run(n);
    best = std::min(best, (CpuSeconds() - start) / static_cast<double>(n));
  }
  return best;
}

// Figures as the table shows them, the whole text however long.
inline std::string Format(const char* fmt, double v) {
  const int n = std::snprintf(nullptr, 0, fmt, v);
  std::string text(static_cast<size_t>(std::max(n, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, fmt, v);
  return text;
}
inline std::string PerSecond(double secondsPerCall) {
  return Format("%.3g", 1.0 / secondsPerCall) + " calls/s";
}

// One row: | what | ours | peer | ratio | target | met |
inline void Row(const std::string& what, const std::string& ours, const std::string& peer,
                double ratio, const std::string& target, bool met, const std::string& note = "") {
  std::printf("| %s | %s | %s | %s | %s | %s |\n", what.c_str(), ours.c_str(), peer.c_str(),
              Format("%.2f", ratio).c_str(), target.c_str(),
              (std::string(met ? "yes" : "**no**") + (note.empty() ? "" : "; " + note)).c_str());
  std::fflush(stdout);
}

// The comparisons, one per command of glidex_compare.
int CompareRmc(int argc, char** argv);
int CompareCourse(int argc, char** argv);
int CompareMagVar(int argc, char** argv);
int CompareNavDb(int argc, char** argv);
int WriteWaypointCsv(int argc, char** argv);
// Writes the WMM.COF-layout coefficient file `cof` as the peer's model `name`
// (name.wmm and name.wmm.cof) in `dir`; false with a message on failure.
bool ConvertWmmCof(const std::string& cof, const std::string& dir, const std::string& name);

}  // namespace glidex::compare
