// glidexctl plan: shows the current plan's flight log, appends sectors, or
// recomputes the plan as the window does after an insertion (the full pass)
// or after the wind table is closed (the wind pass); writes the plan as a
// GPX route or a flight plan XML file, and makes a new plan of a GPX route.
#include <cstdio>
#include <string>

#include "navmath/course.h"
#include "planning/flight_log.h"
#include "planning/plan_passes.h"
#include "planning/route_files.h"
#include "platform/text.h"
#include "shell/ctl/ctl.h"
#include "shell/device_session.h"
#include "shell/exchange_files.h"

namespace glidex::ctl {
namespace {

// Like the navdb usage, this string relies on Usage to print the leading "usage: glidexctl ".
constexpr const char* kPlanUsage =
    "[--root DIR] plan show\n"
    "       glidexctl [--root DIR] plan append [--phase climb|cruise|descent] [--alt FEET]\n"
    "                 [--wind DDD/SS|nil] IDENT,NAME,LAT,LON...\n"
    "       (on an empty plan the first point is the departure)\n"
    "       glidexctl [--root DIR] plan recompute [--winds]\n"
    "       glidexctl [--root DIR] plan export FILE.gpx|FILE.fpl\n"
    "       glidexctl [--root DIR] plan import FILE.gpx [--name NAME]\n"
    "       (import: the file's first route becomes a new current plan, its points matched\n"
    "        by ident to the current navigation database)";

// The text is split at its first three commas. For example, "KSFO,San Francisco,37.62,-122.38"
// gives ident KSFO, name "San Francisco", lat 37.62 and lon -122.38. Everything after the third
// comma must parse whole as the longitude, so a fourth comma makes the point fail.
bool ParsePoint(const std::string& text, RoutePoint* p) {
  size_t a = text.find(','), b = text.find(',', a + 1), c = text.find(',', b + 1);
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
  double lat, lon;
  if (!ParseNumber(text.substr(b + 1, c - b - 1), &lat) || !ParseNumber(text.substr(c + 1), &lon))
    return false;
  // The range is checked in degrees, before DegreesToUnits converts the values.
  if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return false;
  p->ident = text.substr(0, a);
  p->name = text.substr(a + 1, b - a - 1);
  p->lat = DegreesToUnits(lat);
  p->lon = DegreesToUnits(lon);
  // The fields are written before the ident is tested, so on false the caller must discard p, as
  // Append does by returning usage.
  return !p->ident.empty();
}

int Show(DeviceSession& session, Messages& messages) {
  PlanContext pc = session.PlanCtx(messages);
  FlightLog log;
  if (!BuildFlightLog(pc, &log)) return kFailed;
  std::printf("%s\t%s\n", session.settings.cuPlanName.c_str(), session.settings.acReg.c_str());
  std::printf("TAS  Trk  Hdg  Gsp  Dis     Time  Fuel\n");
  // lines[i] and sectors[i] describe the same sector; the band, phase, altitude and wind texts
  // follow the log line.
  for (size_t i = 0; i < log.lines.size(); ++i) {
    const PlanSector& s = log.sectors[i];
    std::printf("%s   %s %s %s %s\n", log.lines[i].c_str(), SectorBandText(s).c_str(),
                SectorPhaseText(s).c_str(), SectorAltitudeText(s).c_str(), SectorWindText(s).c_str());
  }
  std::printf("TOTALS:\n");
  std::printf("Distance: %s\n", TotalDistanceText(log.totalDistance).c_str());
  // unsolvedLegs is passed so the time and fuel texts can show that they lack some legs, and the
  // line after the totals names those legs.
  std::printf("Time: %s\n", TotalTimeText(log.totalMinutes, log.unsolvedLegs).c_str());
  std::printf("Trip fuel: %s\n",
              TripFuelText(log.totalFuel, session.active.fuelUnits, log.unsolvedLegs).c_str());
  if (log.unsolvedLegs > 0)
    std::printf("%s: time and fuel are incomplete\n", UnsolvedLegsText(log.unsolvedLegs).c_str());
  return kOk;
}

int Append(DeviceSession& session, Messages& messages, const Args& args) {
  // Defaults are cruise at "2000" with no wind given. Options can appear anywhere among the points
  // and apply to all of them.
  int16_t phase = kCruise;
  std::string altitude = "2000", wind;
  std::vector<RoutePoint> points;
  // The loop starts at 1 to skip the "append" verb. An option with no following argument, such as
  // a trailing "--alt", falls through to ParsePoint, fails there and gives the usage.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--phase" && hasValue) {
      const std::string& v = args[++i];
      // 0 marks a phase name outside climb, cruise and descent.
      phase = v == "climb" ? kClimb : v == "cruise" ? kCruise : v == "descent" ? kDescent : 0;
      if (phase == 0) return Usage(kPlanUsage);
    } else if (a == "--alt" && hasValue) {
      altitude = args[++i];
    } else if (a == "--wind" && hasValue) {
      wind = args[++i];
    } else {
      RoutePoint p;
      if (!ParsePoint(a, &p)) return Usage(kPlanUsage);
      points.push_back(p);
    }
  }
  long windDir = 0, windSpeed = 0;
  const bool nilWind = wind == "nil";
  // Wind must be DDD/SS, split at the first '/'. For example, "270/15" gives direction 270 and
  // speed 15. Direction must lie in 0 to 360 and speed in 0 to 300. "nil" is a separate case, and
  // an empty value means no wind was given.
  if (!wind.empty() && !nilWind &&
      (wind.size() < 3 || wind.find('/') == std::string::npos ||
       !ParseInt(wind.substr(0, wind.find('/')), &windDir) ||
       !ParseInt(wind.substr(wind.find('/') + 1), &windSpeed) || windDir < 0 || windDir > 360 ||
       windSpeed < 0 || windSpeed > 300))
    return Usage(kPlanUsage);
  // Points are checked only after the options, so a command holding options alone is a usage
  // error.
  if (points.empty()) return Usage(kPlanUsage);
  RouteSectorEntries entries;
  entries.phase = phase;
  entries.altitudeText = altitude;
  entries.nilWind = nilWind;
  // windGiven and nilWind are never both true; without --wind both are false.
  entries.windGiven = !wind.empty() && !nilWind;
  entries.windDir = static_cast<int>(windDir);
  entries.windSpeed = static_cast<int>(windSpeed);
  entries.magModel = session.settings.magModel;
  PlanContext pc = session.PlanCtx(messages);
  if (!AppendRouteSectors(pc, points, entries)) return kFailed;
  // After a successful append the updated plan is printed in full.
  return Show(session, messages);
}

// The full pass (re-chaining, tracks and distances, then winds, times and
// fuel) or, with --winds, the wind pass, both keeping the stored airspeeds.
int Recompute(DeviceSession& session, Messages& messages, bool windsOnly) {
  PlanContext pc = session.PlanCtx(messages);
  std::vector<PlanSector> sectors;
  // The sectors are read only to see whether the plan is empty; an empty plan is shown without any
  // recompute pass.
  if (!ReadPlanSectors(session.store, messages, pc.planName, &sectors)) return kFailed;
  if (!sectors.empty()) {
    const bool ok = windsOnly ? RecomputePlanWinds(pc, false) : RecomputePlan(pc, false);
    if (!ok) {
      std::fprintf(stderr, "glidexctl: the plan was not recomputed\n");
      return kFailed;
    }
  }
  return Show(session, messages);
}

// The report's first line, on standard error, as glidexctl's failure.
int Refused(const ExchangeReport& report) {
  // Only the text up to the first newline is printed; with no newline, find returns npos and the
  // whole text is printed.
  std::fprintf(stderr, "glidexctl: %s\n", report.text.substr(0, report.text.find('\n')).c_str());
  return kFailed;
}

int Export(DeviceSession& session, Messages& messages, const std::string& file) {
  const ExchangeReport report = ExportPlanFile(session, messages, file);
  if (!report.ok) return Refused(report);
  std::fputs(report.text.c_str(), stdout);
  return kOk;
}

int Import(DeviceSession& session, Messages& messages, const std::string& file, const std::string& name) {
  PlanImport detail;
  const ExchangeReport report = ImportPlanFile(session, messages, file, name, &detail);
  // Skipped points are listed whether or not the import succeeded.
  for (const LineProblem& p : detail.skipped)
    std::fprintf(stderr, "%s:%d: %s; point skipped\n", file.c_str(), p.line, p.reason.c_str());
  if (!report.ok) return Refused(report);
  for (const RoutePoint& r : detail.points)
    std::printf("line %d: %s %s %s\n", r.line, r.ident.empty() ? "-" : r.ident.c_str(), r.name.c_str(),
                r.matched ? "(from the navigation database)" : "(as in the file)");
  std::printf("Imported %zu points (%zu matched in the navigation database) as plan %s\n",
              detail.points.size(), detail.matched, detail.planName.c_str());
  return Show(session, messages);
}

}  // namespace

// The argument shape is checked in full before any settings or store are loaded, so a usage error
// touches nothing on the device.
int CmdPlan(Context& ctx, const Args& args) {
  if (args.empty() || (args[0] != "show" && args[0] != "append" && args[0] != "recompute" &&
                        args[0] != "export" && args[0] != "import"))
    return Usage(kPlanUsage);
  if (args[0] == "export" && args.size() != 2) return Usage(kPlanUsage);
  // import takes either FILE alone or FILE --name NAME, with --name exactly third.
  if (args[0] == "import" && args.size() != 2 && !(args.size() == 4 && args[2] == "--name"))
    return Usage(kPlanUsage);
  if (args[0] == "show" && args.size() != 1) return Usage(kPlanUsage);
  // windsOnly is computed for every verb but only recompute reads it.
  const bool windsOnly = args.size() == 2 && args[1] == "--winds";
  if (args[0] == "recompute" && args.size() != 1 && !windsOnly) return Usage(kPlanUsage);
  ConsoleMessages messages;
  DeviceSession session(ctx.root);
  if (!LoadSettingsAndData(session, messages)) return kFailed;
  // unnamed is captured before EnsurePlanNamed fills the name, so settings are saved only when a
  // plan name was just assigned.
  bool unnamed = session.settings.cuPlanName.empty();
  EnsurePlanNamed(session, messages);
  if (unnamed) SaveSettings(session.registry, session.settings, messages);
  if (args[0] == "recompute") return Recompute(session, messages, windsOnly);
  if (args[0] == "export") return Export(session, messages, args[1]);
  if (args[0] == "import") return Import(session, messages, args[1], args.size() == 4 ? args[3] : "");
  // append is the only verb left once show has been ruled out.
  return args[0] == "show" ? Show(session, messages) : Append(session, messages, args);
}

}  // namespace glidex::ctl
