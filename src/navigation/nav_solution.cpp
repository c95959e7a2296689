#include "navigation/nav_solution.h"

#include <climits>
#include <cmath>

#include "navmath/course.h"
#include "platform/text.h"
#include "store/database.h"
#include "store/db_access.h"
#include "store/plan_sector.h"

namespace glidex {

namespace {

// A window coordinate rounded as trunc(v + 0.5), kept inside the int32 range
// so that a far-off point cannot overflow the conversion.
int32_t RoundCoord(double v) {
  double r = std::trunc(v + 0.5);
  if (!std::isfinite(r)) return 0;
  if (r > 1e9) return 1000000000;
  if (r < -1e9) return -1000000000;
  return static_cast<int32_t>(r);
}

ScreenPoint PlaceInFrame(const PolarFrame& frame, const GpsFix& fix, int32_t lat, int32_t lon) {
  ScreenPointF p = PolarPosition(frame, fix.latitude, fix.longitude, lat, lon);
  return {RoundCoord(p.x), RoundCoord(p.y)};
}

}  // namespace

NavPlan ReadNavPlan(Volume& store, Messages& messages, const std::string& planName) {
  NavPlan plan;
  std::vector<PlanSector> sectors;
  ReadPlanSectors(store, messages, planName, &sectors);
  for (const PlanSector& s : sectors) {
    NavPlanLeg leg;
    leg.fromLat = s.fromLat;
    leg.fromLon = s.fromLon;
    leg.toLat = s.toLat;
    leg.toLon = s.toLon;
    leg.trueTrack = std::isfinite(s.trueTrack) ? s.trueTrack : 0.0;
    leg.magVar = std::isfinite(s.magVar) ? s.magVar : 0.0;
    leg.toName = s.toName;
    plan.push_back(std::move(leg));
  }
  return plan;
}

double AngleOffCourse(double bearing, double course, bool* ahead) {
  if (!std::isfinite(bearing) || !std::isfinite(course)) {
    // Nothing to compare: on course, and never a reason to move on.
    if (ahead) *ahead = true;
    return 0.0;
  }
  // The short way from the course to the bearing: negative when the bearing
  // lies to the left of the course.
  const double turn = AngleDifference(course, bearing);
  double d = std::fabs(turn);
  bool isAhead = true;
  if (d > 90.0) {
    d = 180.0 - d;
    isAhead = false;
  }
  if (ahead) *ahead = isAhead;
  return turn < 0 ? -d : d;
}

NavSolution ComputeNavSolution(const NavPlan& plan, const GpsFix& fix, int32_t active,
                               const DirectToLeg& direct, const PolarFrame* frame) {
  NavSolution sol;
  bool haveSector = false;
  double sectorVar = 0.0;

  if (frame) sol.route.reserve(plan.size() * 2);
  for (size_t i = 0; i < plan.size(); ++i) {
    const NavPlanLeg& leg = plan[i];
    if (frame) {
      sol.route.push_back(PlaceInFrame(*frame, fix, leg.fromLat, leg.fromLon));
      sol.route.push_back(PlaceInFrame(*frame, fix, leg.toLat, leg.toLon));
    }
    if (active < 0 || static_cast<size_t>(active) != i) continue;

    const double bearing = CourseDistance(fix.latitude, fix.longitude, leg.toLat, leg.toLon).course;
    bool ahead = true;
    const double angle = AngleOffCourse(bearing, leg.trueTrack, &ahead);
    // Move on once the waypoint is behind, unless this is the last sector or a
    // direct-to is flown: the plan waits while the pilot flies elsewhere, and
    // the simulator, which restarts its leg on the flag, keeps the direct leg.
    sol.advanceDue = !ahead && i + 1 < plan.size() && !direct.active;
    haveSector = true;
    sectorVar = leg.magVar;
    sol.target.valid = true;
    sol.target.lat = leg.toLat;
    sol.target.lon = leg.toLon;
    sol.target.name = leg.toName;
    sol.target.angle = angle;
    sol.target.magVar = leg.magVar;
  }

  if (direct.active) {
    if (frame) {
      sol.directLine.emplace(PlaceInFrame(*frame, fix, direct.directFromLat, direct.directFromLon),
                             PlaceInFrame(*frame, fix, direct.directToLat, direct.directToLon));
    }
    const double bearing =
        CourseDistance(fix.latitude, fix.longitude, direct.directToLat, direct.directToLon).course;
    bool ahead = true;
    sol.target.valid = true;
    sol.target.lat = direct.directToLat;
    sol.target.lon = direct.directToLon;
    sol.target.name = direct.directToName;
    sol.target.angle = AngleOffCourse(bearing, direct.directTrack, &ahead);
    // The active sector's variation; past the plan's end, the one at the
    // aircraft so that the desired track is still magnetic.
    const double var = haveSector ? sectorVar : fix.magVariation;
    sol.target.magVar = std::isfinite(var) ? var : 0.0;
  }
  return sol;
}

std::string CrossTrackText(double crossTrackNm) {
  if (!std::isfinite(crossTrackNm)) return "";
  std::string text = Printf("%1.1f", std::fabs(crossTrackNm));
  if (crossTrackNm < -0.05) {
    text += "R";
  } else if (crossTrackNm > 0.05) {
    text += "L";
  }
  return text;
}

std::string EnRouteTimeText(double distanceNm, double groundSpeedKt) {
  if (!std::isfinite(distanceNm) || !std::isfinite(groundSpeedKt) || groundSpeedKt <= 0 ||
      distanceNm < 0) {
    return "";
  }
  const double t = std::trunc(distanceNm / groundSpeedKt * 60.0 + 0.5);
  if (!std::isfinite(t) || t > INT_MAX) return "";
  const int minutes = static_cast<int>(t);
  return Printf("%d:%02d", minutes / 60, minutes % 60);
}

DataBoxTexts BuildDataBoxTexts(const NavTarget& target, const GpsFix& fix, bool trackMadeGood) {
  DataBoxTexts texts;
  texts.trackLabel = trackMadeGood ? " TMG:" : " DTK:";
  if (fix.awaitingSource) {
    texts.distance = texts.ete = texts.track = texts.xte = texts.gsp = kNoDataText;
    return texts;
  }
  if (std::isfinite(fix.groundSpeed)) texts.gsp = Printf("%3.0fkt", fix.groundSpeed);
  // The track made good comes from the fix alone, so it shows without a target.
  if (trackMadeGood && std::isfinite(fix.magTrack)) texts.track = Printf("%03.0f°", fix.magTrack);
  if (!target.valid) return texts;

  const auto [bearing, distance] =
      CourseDistance(fix.latitude, fix.longitude, target.lat, target.lon);
  texts.name = target.name;
  texts.distance = Printf(" %1.1fnm", distance);
  texts.xte = CrossTrackText(distance * std::sin(target.angle * kRadiansPerDegree));
  texts.ete = EnRouteTimeText(distance, fix.groundSpeed);
  if (!trackMadeGood) texts.track = Printf("%03.0f°", TrueToMagnetic(bearing, target.magVar));
  return texts;
}

}  // namespace glidex
