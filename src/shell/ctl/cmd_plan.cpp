// glidexctl plan: shows the current plan's flight log, appends sectors, or
// recomputes the plan as the window does after an insertion (the full pass)
// or after the wind table is closed (the wind pass); writes the plan as a
// GPX route or a flight plan XML file, and makes a new plan of a GPX route.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "navmath/course.h"
#include "navmath/magvar.h"
#include "planning/flight_log.h"
#include "planning/new_sector.h"
#include "planning/plan_edit.h"
#include "planning/plan_passes.h"
#include "planning/route_files.h"
#include "platform/file_bytes.h"
#include "platform/text.h"
#include "platform/utc_date.h"
#include "shell/ctl/ctl.h"
#include "shell/device_session.h"
#include "store/wind_table.h"

namespace glidex::ctl {
namespace {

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

struct PlanPoint {
  std::string ident, name;
  int32_t lat = 0, lon = 0;  // position units
};

bool ParsePoint(const std::string& text, PlanPoint* p) {
  size_t a = text.find(','), b = text.find(',', a + 1), c = text.find(',', b + 1);
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
  double lat, lon;
  if (!ParseNumber(text.substr(b + 1, c - b - 1), &lat) || !ParseNumber(text.substr(c + 1), &lon))
    return false;
  if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return false;
  p->ident = text.substr(0, a);
  p->name = text.substr(a + 1, b - a - 1);
  p->lat = DegreesToUnits(lat);
  p->lon = DegreesToUnits(lon);
  return !p->ident.empty();
}

int Show(DeviceSession& session, Messages& messages) {
  PlanContext pc = session.PlanCtx(messages);
  FlightLog log;
  if (!BuildFlightLog(pc, &log)) return kFailed;
  std::printf("%s\t%s\n", session.settings.cuPlanName.c_str(), session.settings.acReg.c_str());
  std::printf("TAS  Trk  Hdg  Gsp  Dis     Time  Fuel\n");
  for (size_t i = 0; i < log.lines.size(); ++i) {
    const PlanSector& s = log.sectors[i];
    std::printf("%s   %s %s %s %s\n", log.lines[i].c_str(), SectorBandText(s).c_str(),
                SectorPhaseText(s).c_str(), SectorAltitudeText(s).c_str(), SectorWindText(s).c_str());
  }
  std::printf("TOTALS:\n");
  std::printf("Distance: %s\n", TotalDistanceText(log.totalDistance).c_str());
  std::printf("Time: %s\n", TotalTimeText(log.totalMinutes, log.unsolvedLegs).c_str());
  std::printf("Trip fuel: %s\n",
              TripFuelText(log.totalFuel, session.active.fuelUnits, log.unsolvedLegs).c_str());
  if (log.unsolvedLegs > 0)
    std::printf("%s: time and fuel are incomplete\n", UnsolvedLegsText(log.unsolvedLegs).c_str());
  return kOk;
}

bool AppendPoints(DeviceSession& session, Messages& messages, const std::vector<PlanPoint>& points,
                  int16_t phase, const std::string& altitude, const std::string& wind, long windDir,
                  long windSpeed);

int Append(DeviceSession& session, Messages& messages, const Args& args) {
  int16_t phase = kCruise;
  std::string altitude = "2000", wind;
  std::vector<PlanPoint> points;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--phase" && hasValue) {
      const std::string& v = args[++i];
      phase = v == "climb" ? kClimb : v == "cruise" ? kCruise : v == "descent" ? kDescent : 0;
      if (phase == 0) return Usage(kPlanUsage);
    } else if (a == "--alt" && hasValue) {
      altitude = args[++i];
    } else if (a == "--wind" && hasValue) {
      wind = args[++i];
    } else {
      PlanPoint p;
      if (!ParsePoint(a, &p)) return Usage(kPlanUsage);
      points.push_back(p);
    }
  }
  long windDir = 0, windSpeed = 0;
  const bool nilWind = wind == "nil";
  if (!wind.empty() && !nilWind &&
      (wind.size() < 3 || wind.find('/') == std::string::npos ||
       !ParseInt(wind.substr(0, wind.find('/')), &windDir) ||
       !ParseInt(wind.substr(wind.find('/') + 1), &windSpeed) || windDir < 0 || windDir > 360 ||
       windSpeed < 0 || windSpeed > 300))
    return Usage(kPlanUsage);
  if (points.empty()) return Usage(kPlanUsage);
  if (!AppendPoints(session, messages, points, phase, altitude, wind, windDir, windSpeed)) return kFailed;
  return Show(session, messages);
}

// Appends sectors to the current plan through `points` (the first is the
// departure when the plan is empty), as "New Sector" makes them.
bool AppendPoints(DeviceSession& session, Messages& messages, const std::vector<PlanPoint>& points,
                  int16_t phase, const std::string& altitude, const std::string& wind, long windDir,
                  long windSpeed) {
  const bool nilWind = wind == "nil";
  PlanContext pc = session.PlanCtx(messages);
  AircraftRecord aircraft;
  {
    Database db = Database::Open(session.store, "Aircraft", kAircraftRegProp);
    if (ReadAircraftByReg(db, session.settings.acReg, &aircraft) == 0) {
      messages.Error("Aircraft " + session.settings.acReg + " not found");
      return false;
    }
  }
  const UtcDate today = TodayUtc();

  size_t next = 0;
  while (next < points.size()) {
    SectorSlot slot;
    if (SlotForAppend(pc, &slot) != SlotResult::Ok) return false;
    if (slot.first) {
      if (points.size() - next < 2) {
        std::fprintf(stderr, "The plan is empty: give the departure and at least one more point.\n");
        return false;
      }
      const PlanPoint& from = points[next++];
      slot.fromIdent = from.ident, slot.fromName = from.name;
      slot.fromLat = from.lat, slot.fromLon = from.lon;
    }
    const PlanPoint& to = points[next++];
    NewSectorEntries e;
    e.toIdent = to.ident, e.toName = to.name, e.toLat = to.lat, e.toLon = to.lon;
    e.phase = phase;
    e.tas = phase == kClimb ? aircraft.climbTas : phase == kCruise ? aircraft.cruiseTas : aircraft.descentTas;
    e.consumption = phase == kClimb    ? aircraft.climbFuel
                    : phase == kCruise ? aircraft.cruiseFuel
                                       : aircraft.descentFuel;
    e.altitudeText = altitude;
    e.nilWind = nilWind;
    if (!wind.empty() && !nilWind) {
      e.windDir = static_cast<int>(windDir), e.windSpeed = static_cast<int>(windSpeed);
    } else if (!nilWind) {
      WindAtAltitude w;
      e.windUnknown = !WindAt(session.store, messages, ReadLeadingInt32(altitude), &w);
      e.windDir = w.windDir, e.windSpeed = w.windSpeed;
    }
    e.magVar = MagVarDegreesWest(session.settings.magModel, slot.fromLat, slot.fromLon, today.year,
                                 today.month, today.day);
    PlanSector s;
    if (!ComputeNewSector(slot, e, &s))
      messages.Warning("No ground speed on the sector to " + to.ident +
                       ": the wind is as strong as the airspeed. Time and fuel are shown as 0.");
    if (AddNewSector(pc, s) == 0) return false;
  }
  return true;
}

// The full pass (re-chaining, tracks and distances, then winds, times and
// fuel) or, with --winds, the wind pass, both keeping the stored airspeeds.
int Recompute(DeviceSession& session, Messages& messages, bool windsOnly) {
  PlanContext pc = session.PlanCtx(messages);
  std::vector<PlanSector> sectors;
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

std::string Extension(const std::string& file) {
  return ToUpperAscii(std::filesystem::path(file).extension().string());
}

int Export(DeviceSession& session, Messages& messages, const std::string& file) {
  const std::string ext = Extension(file);
  if (ext != ".GPX" && ext != ".FPL") {
    std::fprintf(stderr, "glidexctl: %s: the file name must end in .gpx or .fpl\n", file.c_str());
    return kFailed;
  }
  PlanContext pc = session.PlanCtx(messages);
  std::vector<PlanSector> sectors;
  if (!ReadPlanSectors(session.store, messages, pc.planName, &sectors)) return kFailed;
  if (sectors.empty()) {
    std::fprintf(stderr, "glidexctl: the plan %s has no sectors; nothing written\n", pc.planName.c_str());
    return kFailed;
  }
  const std::vector<RoutePoint> route = RouteOfPlan(sectors);
  std::string bytes;
  if (ext == ".GPX") {
    bytes = RouteToGpx(pc.planName, route);
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    bytes = RouteToFpl(pc.planName, route,
                       Printf("%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                              utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec));
  }
  std::string error;
  if (!ReplaceFileBytes(file, bytes, &error)) {
    std::fprintf(stderr, "glidexctl: cannot write %s: %s\n", file.c_str(), error.c_str());
    return kFailed;
  }
  std::printf("Exported plan %s (%zu points) to %s\n", pc.planName.c_str(), route.size(), file.c_str());
  return kOk;
}

int Import(DeviceSession& session, Messages& messages, const std::string& file, std::string name) {
  std::string text, error;
  if (!ReadBoundedFile(file, kMaxImportFileBytes, &text, &error)) {
    std::fprintf(stderr, "glidexctl: cannot read %s: %s\n", file.c_str(), error.c_str());
    return kFailed;
  }
  GpxRoute gpx;
  if (!ParseGpxRoute(text, &gpx, &error)) {
    std::fprintf(stderr, "%s: %s; nothing imported\n", file.c_str(), error.c_str());
    return kFailed;
  }
  for (const LineProblem& p : gpx.problems)
    std::fprintf(stderr, "%s:%d: %s; point skipped\n", file.c_str(), p.line, p.reason.c_str());
  if (gpx.points.size() < 2) {
    std::fprintf(stderr, "%s: the route has fewer than two good points; nothing imported\n",
                 file.c_str());
    return kFailed;
  }
  if (name.empty()) name = gpx.name;
  if (PlanNameFromText(name).empty()) name = std::filesystem::path(file).stem().string();
  const size_t matched =
      MatchRouteToDatabase(session.root, messages, session.settings.navDatabaseName, &gpx.points);
  std::vector<PlanPoint> points;
  for (const RoutePoint& r : gpx.points) {
    points.push_back({r.ident, r.name, r.lat, r.lon});
    std::printf("line %d: %s %s %s\n", r.line, r.ident.empty() ? "-" : r.ident.c_str(),
                r.name.c_str(), r.matched ? "(from the navigation database)" : "(as in the file)");
  }
  if (CreatePlan(session.store, messages, name,
                 CurrentPlan{session.settings.cuPlanName, session.settings.currentPlan}) !=
      NewPlanResult::Created) {
    std::fprintf(stderr, "glidexctl: no plan named \"%s\" could be made; nothing imported\n",
                 PlanNameFromText(name).c_str());
    return kFailed;
  }
  if (!SaveSettings(session.registry, session.settings, messages)) return kFailed;
  if (!AppendPoints(session, messages, points, kCruise, "2000", "", 0, 0)) return kFailed;
  std::printf("Imported %zu points (%zu matched in the navigation database) as plan %s\n",
              points.size(), matched, session.settings.cuPlanName.c_str());
  return Show(session, messages);
}

}  // namespace

int CmdPlan(Context& ctx, const Args& args) {
  if (args.empty() || (args[0] != "show" && args[0] != "append" && args[0] != "recompute" &&
                        args[0] != "export" && args[0] != "import"))
    return Usage(kPlanUsage);
  if (args[0] == "export" && args.size() != 2) return Usage(kPlanUsage);
  if (args[0] == "import" && args.size() != 2 && !(args.size() == 4 && args[2] == "--name"))
    return Usage(kPlanUsage);
  if (args[0] == "show" && args.size() != 1) return Usage(kPlanUsage);
  const bool windsOnly = args.size() == 2 && args[1] == "--winds";
  if (args[0] == "recompute" && args.size() != 1 && !windsOnly) return Usage(kPlanUsage);
  ConsoleMessages messages;
  DeviceSession session(ctx.root);
  if (!LoadSettingsAndData(session, messages)) return kFailed;
  bool unnamed = session.settings.cuPlanName.empty();
  EnsurePlanNamed(session, messages);
  if (unnamed) SaveSettings(session.registry, session.settings, messages);
  if (args[0] == "recompute") return Recompute(session, messages, windsOnly);
  if (args[0] == "export") return Export(session, messages, args[1]);
  if (args[0] == "import") return Import(session, messages, args[1], args.size() == 4 ? args[3] : "");
  return args[0] == "show" ? Show(session, messages) : Append(session, messages, args);
}

}  // namespace glidex::ctl
