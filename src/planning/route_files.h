// A flight plan's route in the exchange formats: written as a GPX route
// (<rte>) or as a flight plan XML file (.fpl: a waypoint table and a route
// of identifiers), and read back from a GPX route as the points of a new
// plan, matched by ident to the waypoints of a navigation database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "navmath/magvar.h"
#include "planning/plan_context.h"
#include "platform/device_root.h"
#include "platform/file_bytes.h"
#include "platform/messages.h"
#include "store/plan_sector.h"

namespace glidex {

struct RoutePoint {
  int line = 0;        // the line of its <rtept>, 0 when not read from a file
  std::string ident;   // upper case, at most 5 characters
  std::string name;    // upper case, at most 35 characters
  int32_t lat = 0;     // position units
  int32_t lon = 0;
  bool matched = false;  // taken from the navigation database
};

// The points a plan flies: the first sector's start, then each sector's end.
std::vector<RoutePoint> RouteOfPlan(const std::vector<PlanSector>& sectors);

// A GPX 1.1 file holding the route as one <rte> named `planName`: each
// <rtept> with <name> the ident (the name when the ident is empty) and
// <desc> the name. Texts are escaped.
std::string RouteToGpx(std::string_view planName, const std::vector<RoutePoint>& route);

// A flight plan XML file: a waypoint table of every distinct point (type
// "USER WAYPOINT", identifier the ident's or name's letters and digits, at
// most 6, made unique by a number where two points would share one; the
// name as comment) and the route of their identifiers, in order.
//   created: the UTC time written in <created>, "YYYY-MM-DDTHH:MM:SSZ".
std::string RouteToFpl(std::string_view planName, const std::vector<RoutePoint>& route,
                       std::string_view created);

struct GpxRoute {
  std::string name;                   // the <rte>'s <name> ("" when absent)
  std::vector<RoutePoint> points;     // the good <rtept>s, in order
  std::vector<LineProblem> problems;  // the points skipped
};

// Reads the first <rte> of a GPX file (a later one is reported and left).
// Each <rtept> needs lat and lon in range and a <name>; <name> of at most 5
// characters is the ident and <desc> (or the <name>) the name. A bad point
// is reported on its line and skipped. False, with the reason, when the text
// is not GPX or holds no route.
bool ParseGpxRoute(std::string_view text, GpxRoute* out, std::string* error);

// Replaces each point whose ident is in navigation database `dbName` with
// that waypoint (the one nearest the point when several share the ident).
// Returns the number matched; a database that cannot be opened matches none
// (its failure shown through `messages`).
size_t MatchRouteToDatabase(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                            std::vector<RoutePoint>* route);

// How the sectors of AppendRouteSectors are flown.
struct RouteSectorEntries {
  int16_t phase = kCruise;           // the aircraft's airspeed and consumption of this phase
  std::string altitudeText = "2000"; // feet, as the "Sector" dialog takes it
  bool nilWind = false;              // fly every sector without wind
  bool windGiven = false;            // windDir/windSpeed for every sector; else the wind table's
  int windDir = 0;                   // degrees true, from
  int windSpeed = 0;                 // knots
  MagModel magModel = MagModel::kWmm2000;  // today's variation at each sector's start
};

// Appends sectors to plan ctx.planName through `route`, as "New Sector"
// makes them; when the plan is empty the first point is the departure (the
// route then needs two points at least). The whole append is one store
// transaction (joining the caller's when one is open): false, with the
// reason shown through ctx.messages, leaves the plan as it was (the aircraft
// ctx.acReg not found, fewer than two points for an empty plan, a failed
// write).
bool AppendRouteSectors(PlanContext& ctx, const std::vector<RoutePoint>& route,
                        const RouteSectorEntries& entries);

}  // namespace glidex
