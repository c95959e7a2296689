/*
 * Turns plan sectors into an ordered list of route points and writes them as GPX or flight plan
 * XML text. It also reads a GPX route back into points, can replace points with
 * navigation-database waypoints of the same ident, and appends sectors built from points to the
 * current plan. Export runs RouteOfPlan, then RouteToGpx or RouteToFpl; import runs ParseGpxRoute,
 * then MatchRouteToDatabase, then AppendRouteSectors. Positions stay in integer position units
 * throughout and are written as degrees with six decimals.
 */
#include "planning/route_files.h"

#include <cmath>

#include "navmath/course.h"
#include "planning/navdb_files.h"
#include "planning/new_sector.h"
#include "planning/plan_edit.h"
#include "platform/text.h"
#include "platform/utc_date.h"
#include "store/aircraft_records.h"
#include "store/db_access.h"
#include "store/wind_table.h"
#include "platform/xml_reader.h"
#include "store/waypoint.h"

namespace glidex {
namespace {

// Strips spaces, tabs, CR and LF from both ends. The result is a view into the argument, so
// callers copy it before the argument goes away.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string Degrees(int32_t units) { return Printf("%.6f", units / kUnitsPerDegree); }

// A null `text` stands for an absent attribute. Only digits, '.', '+' and '-' are accepted, so
// exponents, "inf" and "nan" fail before parsing. The number must use the whole trimmed text. The
// negated range test also rejects NaN. Example: " 51.5 " with limit 90 trims to "51.5", uses 4
// characters and is accepted; "1e3" fails at 'e'.
bool Coordinate(const std::string* text, double limit, int32_t* out) {
  if (!text) return false;
  const std::string_view t = Trim(*text);
  if (t.empty()) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
  size_t used = 0;
  const double v = ReadLeadingDouble(t, &used);
  if (used != t.size() || !(v >= -limit && v <= limit)) return false;
  *out = DegreesToUnits(v);
  return true;
}

// Upper-case letters and digits of `s`, at most `max`.
std::string Letters(std::string_view s, size_t max) {
  std::string out;
  // Upper-casing comes first, so lower-case letters count. Any other byte, including every
  // non-ASCII byte, is dropped. Once `max` is reached the scan continues but adds nothing: "ed-42
  // x" with max 6 gives "ED42X".
  for (char c : ToUpperAscii(s))
    if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && out.size() < max) out += c;
  return out;
}

// Like Letters but keeps spaces and stops at 25 characters, leading spaces included, before
// trimming. Its output needs no XML escaping.
std::string FplComment(std::string_view s) {
  std::string out;
  for (char c : ToUpperAscii(s))
    if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') && out.size() < 25) out += c;
  return std::string(Trim(out));
}

}  // namespace

// n sectors give n + 1 points: the first sector's start, then every sector's end. Later sectors'
// starts are not read. An empty plan gives an empty route.
std::vector<RoutePoint> RouteOfPlan(const std::vector<PlanSector>& sectors) {
  std::vector<RoutePoint> route;
  for (size_t i = 0; i < sectors.size(); ++i) {
    const PlanSector& s = sectors[i];
    if (i == 0) route.push_back({0, s.fromIdent, s.fromName, s.fromLat, s.fromLon, false});
    route.push_back({0, s.toIdent, s.toName, s.toLat, s.toLon, false});
  }
  return route;
}

std::string RouteToGpx(std::string_view planName, const std::vector<RoutePoint>& route) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Glidex\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <rte>\n    <name>" + XmlEscape(planName) + "</name>\n";
  for (const RoutePoint& p : route) {
    out += "    <rtept lat=\"" + Degrees(p.lat) + "\" lon=\"" + Degrees(p.lon) + "\">\n";
    // A non-empty ident goes in <name>, which ParseGpxRoute reads back as the ident when it is
    // short enough.
    out += "      <name>" + XmlEscape(p.ident.empty() ? p.name : p.ident) + "</name>\n";
    out += "      <desc>" + XmlEscape(p.name) + "</desc>\n";
    out += "    </rtept>\n";
  }
  return out + "  </rte>\n</gpx>\n";
}

std::string RouteToFpl(std::string_view planName, const std::vector<RoutePoint>& route,
                       std::string_view created) {
  // One table entry per distinct point; identifiers unique.
  struct Entry {
    std::string base, id;
    int32_t lat, lon;
    std::string comment;
  };
  std::vector<Entry> table;
  std::vector<size_t> order;
  for (const RoutePoint& p : route) {
    // Up to 6 letters and digits from the ident, else from the name, else "WPT".
    std::string base = Letters(p.ident, 6);
    if (base.empty()) base = Letters(p.name, 6);
    if (base.empty()) base = "WPT";
    size_t found = table.size();
    // A point reuses an entry only when both its position and its base match. When several match,
    // the last one wins.
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].lat == p.lat && table[i].lon == p.lon && table[i].base == base) found = i;
    if (found == table.size()) {
      std::string id = base;
      // Tries the base, then numbered forms with the base cut so the id stays at most 6
      // characters. For a taken "ABCDEF" it tries "ABCDE1", then "ABCDE2". At least one base
      // character is always kept.
      for (int n = 1;; ++n) {
        bool taken = false;
        for (const Entry& e : table) taken = taken || e.id == id;
        if (!taken) break;
        const std::string suffix = std::to_string(n);
        id = base.substr(0, 6 - std::min<size_t>(5, suffix.size())) + suffix;
      }
      table.push_back({base, id, p.lat, p.lon, FplComment(p.name)});
    }
    // For a new point `found` equals the old table size, which is the index the entry just
    // received.
    order.push_back(found);
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
      "  <created>" + XmlEscape(created) + "</created>\n"
      "  <waypoint-table>\n";
  for (const Entry& e : table) {
    // Identifiers and comments are written unescaped; they hold only letters, digits and spaces.
    out += "    <waypoint>\n      <identifier>" + e.id + "</identifier>\n";
    out += "      <type>USER WAYPOINT</type>\n";
    out += "      <lat>" + Degrees(e.lat) + "</lat>\n      <lon>" + Degrees(e.lon) + "</lon>\n";
    if (!e.comment.empty()) out += "      <comment>" + e.comment + "</comment>\n";
    out += "    </waypoint>\n";
  }
  out += "  </waypoint-table>\n  <route>\n";
  out += "    <route-name>" + XmlEscape(FplComment(planName)) + "</route-name>\n";
  out += "    <flight-plan-index>1</flight-plan-index>\n";
  // A point visited twice appears twice here under the same identifier.
  for (size_t i : order) {
    out += "    <route-point>\n      <waypoint-identifier>" + table[i].id +
           "</waypoint-identifier>\n      <waypoint-type>USER WAYPOINT</waypoint-type>\n"
           "    </route-point>\n";
  }
  return out + "  </route>\n</flight-plan>\n";
}

bool ParseGpxRoute(std::string_view text, GpxRoute* out, std::string* error) {
  *out = GpxRoute{};
  XmlReader xml(text);
  // `root`: <gpx> seen. `inRoute`: inside the first <rte>. `done`: that <rte> has closed.
  bool root = false, inRoute = false, done = false;
  int routeLine = 0, depth = 0;  // depth inside the <rte>, the <rte> itself 1
  std::string* capture = nullptr;
  std::string routeName, ptName, ptDesc;
  struct Attrs {
    bool hasLat = false, hasLon = false;
    std::string lat, lon;
    int line = 0;
  } pt;
  bool inPoint = false;
  for (XmlEvent e = xml.Next(); e.kind != XmlEvent::Kind::kDone; e = xml.Next()) {
    // A read error before <gpx> just stops, and the error is then set below. After <gpx> the error
    // is recorded as a problem and the points read so far are kept.
    if (e.kind == XmlEvent::Kind::kError) {
      if (!root) break;
      out->problems.push_back({e.line, e.text + "; the rest of the file is not read"});
      break;
    }
    if (!root) {
      if (e.kind == XmlEvent::Kind::kText && Trim(e.text).empty()) continue;
      if (e.kind != XmlEvent::Kind::kStart || e.name != "gpx") break;
      root = true;
      continue;
    }
    if (!inRoute) {
      // Only an opened <rte> counts. A second one ends the read as a success with the first
      // route's points.
      if (e.kind == XmlEvent::Kind::kStart && e.name == "rte" && !e.selfClosing) {
        if (done) {
          out->problems.push_back({e.line, "a second route; only the first is read"});
          return true;
        }
        inRoute = true;
        routeLine = e.line;
        depth = 1;
      }
      continue;
    }
    if (e.kind == XmlEvent::Kind::kStart) {
      capture = nullptr;
      // Self-closing elements are skipped and leave `depth` alone. The exception is a self-closing
      // <rtept> directly in the <rte>, which falls through below as a complete point.
      if (e.selfClosing && !(depth == 1 && e.name == "rtept")) continue;
      if (!e.selfClosing) ++depth;
      // At depth 2 a <name> is the route's own name, not a point's.
      if (depth == 2 && e.name == "name") {
        capture = &routeName;
      } else if (e.name == "rtept" && (depth == 2 || (e.selfClosing && depth == 1))) {
        pt = Attrs{};
        pt.line = e.line;
        if (const std::string* v = e.Attribute("lat")) pt.lat = *v, pt.hasLat = true;
        if (const std::string* v = e.Attribute("lon")) pt.lon = *v, pt.hasLon = true;
        ptName.clear();
        ptDesc.clear();
        inPoint = true;
        if (!e.selfClosing) continue;
      } else if (inPoint && depth == 3 && e.name == "name") {
        capture = &ptName;
        continue;
      } else if (inPoint && depth == 3 && e.name == "desc") {
        capture = &ptDesc;
        continue;
      } else {
        continue;
      }
      if (capture) continue;
    } else if (e.kind == XmlEvent::Kind::kText) {
      // Each captured field is capped at 4096 bytes. A text chunk that would pass the cap is
      // dropped whole.
      if (capture && capture->size() + e.text.size() <= 4096) *capture += e.text;
      continue;
    } else if (e.kind == XmlEvent::Kind::kEnd) {
      capture = nullptr;
      --depth;
      // Depth 0 means the <rte> itself closed. The route name is kept even if later events stop
      // the read.
      if (depth == 0) {
        inRoute = false;
        done = true;
        out->name = std::string(Trim(routeName));
        continue;
      }
      if (!(inPoint && depth == 1 && e.name == "rtept")) continue;
    }
    // A <rtept> is complete.
    inPoint = false;
    RoutePoint p;
    p.line = pt.line;
    const std::string n = ToUpperAscii(Trim(ptName));
    const std::string d = ToUpperAscii(Trim(ptDesc));
    std::string why;
    // Checks run latitude, longitude, then name; the first failure is the reason. A bad value is
    // quoted cut to 30 characters.
    if (!Coordinate(pt.hasLat ? &pt.lat : nullptr, 90, &p.lat))
      why = "lat \"" + Utf8Prefix(Trim(pt.lat), 30) + "\" is not a latitude";
    else if (!Coordinate(pt.hasLon ? &pt.lon : nullptr, 180, &p.lon))
      why = "lon \"" + Utf8Prefix(Trim(pt.lon), 30) + "\" is not a longitude";
    else if (n.empty() && d.empty())
      why = "the point has no <name>";
    if (why.empty()) {
      // A <name> short enough becomes the ident, else the point has none. <desc> is preferred as
      // the name. For example <name>EDDF</name><desc>Frankfurt</desc> gives ident "EDDF" and name
      // "FRANKFURT".
      p.ident = Utf8Length(n) <= kWaypointIdentMaxChars ? n : "";
      p.name = d.empty() ? n : d;
      if (Utf8Length(p.name) > kWaypointNameMaxChars) p.name = Utf8Prefix(p.name, kWaypointNameMaxChars);
      out->points.push_back(std::move(p));
    } else {
      out->problems.push_back({pt.line, why});
    }
  }
  if (!root) {
    *error = "the file does not start with a <gpx> element";
    return false;
  }
  // True also when the only route was left unclosed; its points are kept.
  if (!done && !inRoute) {
    *error = "the file holds no route (<rte>)";
    return false;
  }
  // An unclosed <rte> is reported only when no other problem, such as a read error, already
  // explains the end.
  if (inRoute && out->problems.empty()) out->problems.push_back({routeLine, "the <rte> is not closed"});
  out->name = std::string(Trim(routeName));
  return true;
}

size_t MatchRouteToDatabase(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                            std::vector<RoutePoint>* route) {
  // An empty database name matches nothing and opens nothing.
  if (dbName.empty()) return 0;
  MountedNavDb nav(root, messages, dbName, kWaypointIdentProp);
  if (!nav.Valid()) return 0;
  size_t matched = 0;
  for (RoutePoint& p : *route) {
    if (p.ident.empty()) continue;
    Database& db = nav.Db();
    // The database is keyed by ident, so the reading below walks the run of records sharing
    // `p.ident`, starting at the first one.
    if (db.SeekValue(SeekFrom::kFirstEqualKey, p.ident) == 0) continue;
    Waypoint best;
    double bestDistance = -1;
    for (Waypoint w; ReadNextWaypoint(db, &w) != 0 && w.ident == p.ident; w = Waypoint{}) {
      // The candidate nearest the point's own position wins. Ties keep the earliest.
      const double d = CourseDistance(p.lat, p.lon, w.lat, w.lon).distance;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = w;
      }
    }
    if (bestDistance < 0) continue;
    // The whole point is replaced except its `line`.
    p.ident = best.ident;
    p.name = best.name;
    p.lat = best.lat;
    p.lon = best.lon;
    p.matched = true;
    ++matched;
  }
  return matched;
}

bool AppendRouteSectors(PlanContext& ctx, const std::vector<RoutePoint>& route,
                        const RouteSectorEntries& entries) {
  AircraftRecord aircraft;
  {
    // This database handle lives only inside this block.
    Database db = Database::Open(ctx.store, "Aircraft", kAircraftRegProp);
    if (ReadAircraftByReg(db, ctx.acReg, &aircraft) == 0) {
      ctx.messages.Error("Aircraft " + ctx.acReg + " not found");
      return false;
    }
  }
  // One phase, one airspeed and one consumption serve every sector.
  const int16_t phase = entries.phase;
  const int16_t tas = PhaseTas(aircraft, phase);
  const double consumption = PhaseConsumption(aircraft, phase);
  // Today's UTC date is read once, so each sector's variation uses the same day.
  const UtcDate today = TodayUtc();

  // Every sector, or none: a failure part way rolls back those written.
  Transaction tx(ctx.store.Sql());
  if (!tx.Active()) {
    ctx.messages.Error("Record write failed");
    return false;
  }
  size_t next = 0;
  // Each turn appends one sector. When SlotForAppend reports an empty plan, two points are used:
  // route A, B, C gives A-B and B-C. On a plan that already has sectors the same route gives three
  // sectors ending at A, B and C. Any early return leaves the transaction uncommitted.
  while (next < route.size()) {
    SectorSlot slot;
    if (SlotForAppend(ctx, &slot) != SlotResult::Ok) return false;
    if (slot.first) {
      if (route.size() - next < 2) {
        ctx.messages.Error("The plan is empty: give the departure and at least one more point.");
        return false;
      }
      const RoutePoint& from = route[next++];
      slot.fromIdent = from.ident, slot.fromName = from.name;
      slot.fromLat = from.lat, slot.fromLon = from.lon;
    }
    const RoutePoint& to = route[next++];
    NewSectorEntries e;
    e.toIdent = to.ident, e.toName = to.name, e.toLat = to.lat, e.toLon = to.lon;
    e.phase = phase;
    e.tas = tas;
    e.consumption = consumption;
    e.altitudeText = entries.altitudeText;
    e.nilWind = entries.nilWind;
    // With nilWind no wind is set. A given wind is used as is. Otherwise the wind table at the
    // altitude is used, and a failed lookup marks the wind unknown.
    if (entries.windGiven && !entries.nilWind) {
      e.windDir = entries.windDir, e.windSpeed = entries.windSpeed;
    } else if (!entries.nilWind) {
      WindAtAltitude w;
      e.windUnknown = !WindAt(ctx.store, ctx.messages, ReadLeadingInt32(entries.altitudeText), &w);
      e.windDir = w.windDir, e.windSpeed = w.windSpeed;
    }
    // Variation is taken at each sector's start point.
    e.magVar = MagVarDegreesWest(entries.magModel, slot.fromLat, slot.fromLon, today.year, today.month,
                                 today.day);
    PlanSector s;
    // A sector without ground speed is still added after the warning.
    if (!ComputeNewSector(slot, e, &s))
      ctx.messages.Warning("No ground speed on the sector to " + to.ident +
                           ": the wind is as strong as the airspeed. Time and fuel are shown as 0.");
    if (AddNewSector(ctx, s) == 0) return false;
  }
  if (tx.Commit()) return true;
  ctx.messages.Error("Record write failed");
  return false;
}

}  // namespace glidex
