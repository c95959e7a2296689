// glidex_compare COMMAND ...: one comparison per command, each printing rows
// of the performance table (see scripts/compare).
#include <cstdio>
#include <cstring>

#include "compare.h"

int main(int argc, char** argv) {
  using namespace glidex::compare;
  const struct {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
  } commands[] = {
      {"rmc", CompareRmc, "rmc FLIGHT_LOG"},
      {"course", CompareCourse, "course"},
      {"magvar", CompareMagVar, "magvar WMM_COF WORK_DIR"},
      {"navdb", CompareNavDb, "navdb WORK_DIR"},
      {"waypoints-csv", WriteWaypointCsv, "waypoints-csv FILE COUNT"},
  };
  // Runs the command whose name matches the first argument exactly, passing only the words after
  // it: "glidex_compare magvar a b" calls CompareMagVar with argc 2 and argv starting at "a".
  if (argc >= 2)
    for (const auto& c : commands)
      if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
  // A missing or unknown command prints every usage line and returns 2, the same code each
  // comparison returns for a wrong argument count.
  std::fprintf(stderr, "usage:\n");
  for (const auto& c : commands) std::fprintf(stderr, "  glidex_compare %s\n", c.usage);
  return 2;
}
