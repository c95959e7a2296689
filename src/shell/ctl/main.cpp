/*
 * Parses the leading options (--root, --help, --version), looks the command up by name in
 * kCommands and passes it the remaining arguments. It also holds Usage, ParseNumber and ParseInt,
 * which every command uses. --help lists each table entry's usage in table order.
 */
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/device_root.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

struct Command {
  const char* name;
  int (*run)(Context&, const Args&);
  const char* usage;
};

// Command names are matched exactly, and the table's order is the order of the --help listing.
const Command kCommands[] = {
    {"course", CmdCourse, "course LAT1 LON1 LAT2 LON2"},
    {"wind", CmdWind, "wind TAS COURSE WINDDIR WINDSPEED"},
    {"magvar", CmdMagvar, "magvar LAT LON YYYY-MM-DD [--model wmm2000|wmm2025]"},
    {"nmea", CmdNmea, "nmea FILE"},
    {"gps", CmdGps, "gps PORT [--baud N] [--seconds S]"},
    {"init", CmdInit, "[--root DIR] init"},
    {"plan", CmdPlan, "[--root DIR] plan show|append|recompute ..."},
    {"navdb", CmdNavdb, "[--root DIR] navdb import|export|list|search|use ..."},
    {"sun", CmdSun, "sun LAT LON YYYY-MM-DD"},
    {"e6b", CmdE6b, "e6b xwind|holding|altitude|truealt|logbook ARGS..."},
    {"convert", CmdConvert, "convert MODE VALUE [--from UNIT] [--sg SG]"},
    {"map", CmdMap, "[--root DIR] map register DEVICEPATH"},
    {"airspace", CmdAirspace, "[--root DIR] airspace import FILE.txt"},
    {"flight", CmdFlight, "[--root DIR] flight export FILE.gpx|FILE.igc [--from RECORDING]"},
    {"calibrate", CmdCalibrate, "calibrate --ne X,Y,LAT,LON --sw X,Y,LAT,LON --size W,H NAME"},
};

int PrintUsage() {
  std::fprintf(stderr, "usage: glidexctl [--root DIR] COMMAND [ARGS]\ncommands:\n");
  for (const auto& c : kCommands) std::fprintf(stderr, "  glidexctl %s\n", c.usage);
  return kUsage;
}

}  // namespace

int Usage(const char* usage) {
  std::fprintf(stderr, "usage: glidexctl %s\n", usage);
  return kUsage;
}

bool ParseNumber(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // v != v rejects NaN, and the ±1e300 bounds reject infinities such as "inf". end must reach the
  // terminating NUL, so "12abc" fails.
  if (end == text.c_str() || *end != '\0' || v != v || v > 1e300 || v < -1e300) return false;
  *out = v;
  return true;
}

bool ParseInt(const std::string& text, long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Base 10 only, and the whole argument must be consumed, so "0x10" or "5 " is refused.
  if (end == text.c_str() || *end != '\0') return false;
  *out = v;
  return true;
}

}  // namespace glidex::ctl

int main(int argc, char** argv) {
  using namespace glidex::ctl;
  // The "C" locale makes strtod read '.' as the decimal point and printf write it, whatever locale
  // the environment sets.
  std::setlocale(LC_ALL, "C");
  Context ctx;
  ctx.root = glidex::DeviceRoot::DefaultLocation();
  int i = 1;
  // Options are read only before the command name; an unknown option, or --root with no value,
  // prints the usage and returns kUsage.
  while (i < argc && std::strncmp(argv[i], "--", 2) == 0) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      ctx.root = argv[i + 1];
      i += 2;
    } else if (std::strcmp(argv[i], "--help") == 0) {
      PrintUsage();
      return kOk;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("glidexctl %s\n", GLIDEX_VERSION);
      return kOk;
    } else {
      return PrintUsage();
    }
  }
  if (i >= argc) return PrintUsage();
  std::string name = argv[i++];
  // Only the arguments after the command name are passed on, so each command sees its own verb as
  // args[0].
  Args args(argv + i, argv + argc);
  for (const auto& c : kCommands)
    if (name == c.name) return c.run(ctx, args);
  return PrintUsage();
}
