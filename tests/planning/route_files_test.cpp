// A plan's route in the exchange formats: the GPX route and the flight plan
// XML written exactly, a GPX route read back (bad points reported on their
// lines), and its points matched to a navigation database by ident.
#include <gtest/gtest.h>

#include "navdb_fixture.h"
#include "planning/route_files.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Builds a sector from its two ends only; the other PlanSector fields keep their defaults.
PlanSector Sector(std::string fromIdent, std::string fromName, int32_t fromLat, int32_t fromLon,
                  std::string toIdent, std::string toName, int32_t toLat, int32_t toLon) {
  PlanSector s;
  s.fromIdent = std::move(fromIdent), s.fromName = std::move(fromName);
  s.fromLat = fromLat, s.fromLon = fromLon;
  s.toIdent = std::move(toIdent), s.toName = std::move(toName);
  s.toLat = toLat, s.toLon = toLon;
  return s;
}

// Out and back, through a point whose texts need escaping and one without ident.
std::vector<PlanSector> OutAndBack() {
  return {Sector("EGKA", "SHOREHAM", 305014, -1783, "MID", "MIDHURST <VOR> & \"DME\"", 306300, -3780),
          Sector("MID", "MIDHURST <VOR> & \"DME\"", 306300, -3780, "", "BIG MAST", 307000, -5000),
          Sector("", "BIG MAST", 307000, -5000, "EGKA", "SHOREHAM", 305014, -1783)};
}

// One line per point: source line, ident, name, coordinates, and |db when the point was matched to
// the database.
std::string Describe(const RoutePoint& p) {
  return std::to_string(p.line) + ":" + p.ident + "|" + p.name + "|" + std::to_string(p.lat) + "|" +
         std::to_string(p.lon) + (p.matched ? "|db" : "");
}

std::vector<std::string> Describe(const std::vector<RoutePoint>& route) {
  std::vector<std::string> out;
  for (const RoutePoint& p : route) out.push_back(Describe(p));
  return out;
}

TEST(RouteFilesTest, GpxRouteReadsBackTheSamePoints) {
  // Three chained sectors give four points: the first start and each sector's end.
  const std::vector<RoutePoint> route = RouteOfPlan(OutAndBack());
  ASSERT_EQ(route.size(), 4u);
  // The route name and point names are XML-escaped in the GPX text.
  const std::string gpx = RouteToGpx("Out & back", route);
  EXPECT_NE(gpx.find("<name>Out &amp; back</name>"), std::string::npos);
  EXPECT_NE(gpx.find("<desc>MIDHURST &lt;VOR&gt; &amp; &quot;DME&quot;</desc>"), std::string::npos);
  GpxRoute got;
  std::string error;
  ASSERT_TRUE(ParseGpxRoute(gpx, &got, &error)) << error;
  EXPECT_EQ(got.name, "Out & back");
  EXPECT_TRUE(got.problems.empty());
  // Each point is read back with the line its rtept starts on, four lines apart, with the texts
  // unescaped and the same coordinates.
  EXPECT_EQ(Describe(got.points),
            (std::vector<std::string>{"5:EGKA|SHOREHAM|305014|-1783",
                                      "9:MID|MIDHURST <VOR> & \"DME\"|306300|-3780",
                                      "13:|BIG MAST|307000|-5000", "17:EGKA|SHOREHAM|305014|-1783"}));
}

TEST(RouteFilesTest, FlightPlanXmlListsEachPointOnceWithUniqueIdentifiers) {
  std::vector<PlanSector> plan = OutAndBack();
  // A second point named like the mast but elsewhere takes another identifier.
  plan.push_back(Sector("EGKA", "SHOREHAM", 305014, -1783, "", "BIG MAST", 300000, 0));
  // The created time is passed in, so the output can be compared exactly.
  const std::string fpl = RouteToFpl("Out & back", RouteOfPlan(plan), "2026-06-01T10:00:00Z");
  // Coordinates are degrees with six decimals (305014 / 6000 = 50.835667); comments and the route
  // name drop the characters XML would escape and are upper-cased; a point without ident takes the
  // first six letters of its name, BIGMAS, and a second point of that name elsewhere becomes
  // BIGMA1. Each point appears once in the waypoint table.
  const std::string want =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
      "  <created>2026-06-01T10:00:00Z</created>\n"
      "  <waypoint-table>\n"
      "    <waypoint>\n      <identifier>EGKA</identifier>\n      <type>USER WAYPOINT</type>\n"
      "      <lat>50.835667</lat>\n      <lon>-0.297167</lon>\n      <comment>SHOREHAM</comment>\n"
      "    </waypoint>\n"
      "    <waypoint>\n      <identifier>MID</identifier>\n      <type>USER WAYPOINT</type>\n"
      "      <lat>51.050000</lat>\n      <lon>-0.630000</lon>\n      <comment>MIDHURST VOR  DME</comment>\n"
      "    </waypoint>\n"
      "    <waypoint>\n      <identifier>BIGMAS</identifier>\n      <type>USER WAYPOINT</type>\n"
      "      <lat>51.166667</lat>\n      <lon>-0.833333</lon>\n      <comment>BIG MAST</comment>\n"
      "    </waypoint>\n"
      "    <waypoint>\n      <identifier>BIGMA1</identifier>\n      <type>USER WAYPOINT</type>\n"
      "      <lat>50.000000</lat>\n      <lon>0.000000</lon>\n      <comment>BIG MAST</comment>\n"
      "    </waypoint>\n"
      "  </waypoint-table>\n"
      "  <route>\n"
      "    <route-name>OUT  BACK</route-name>\n"
      "    <flight-plan-index>1</flight-plan-index>\n";
  ASSERT_EQ(fpl.substr(0, want.size()), want);
  std::string rest = fpl.substr(want.size());
  std::vector<std::string> ids;
  for (size_t p = 0; (p = rest.find("<waypoint-identifier>", p)) != std::string::npos;) {
    // 21 is the length of "<waypoint-identifier>".
    p += 21;
    ids.push_back(rest.substr(p, rest.find('<', p) - p));
  }
  // The route lists EGKA twice, as it is flown, while the waypoint table held it once.
  EXPECT_EQ(ids, (std::vector<std::string>{"EGKA", "MID", "BIGMAS", "EGKA", "BIGMA1"}));
  // 26 characters: the closing route and flight-plan tags with their line ends.
  EXPECT_EQ(fpl.substr(fpl.size() - 26), "  </route>\n</flight-plan>\n");
}

TEST(RouteFilesTest, BadPointsAreReportedOnTheirLines) {
  const std::string gpx =
      "<?xml version=\"1.0\"?>\n"                                                  // 1
      "<gpx version=\"1.1\">\n"                                                    // 2
      "<wpt lat=\"1\" lon=\"1\"><name>NOT A ROUTE POINT</name></wpt>\n"            // 3
      "<rte><name>Trip</name>\n"                                                   // 4
      "<rtept lat=\"50.5\" lon=\"-1\"><name>AAA</name></rtept>\n"                  // 5
      "<rtept lat=\"91\" lon=\"-1\"><name>BAD</name></rtept>\n"                    // 6
      "<rtept lat=\"50\"><name>NOLON</name></rtept>\n"                             // 7
      "<rtept lat=\"50\" lon=\"1\"/>\n"                                            // 8
      "<rtept lat=\"51\" lon=\"-1.5\"><name>A LONG NAME, NOT AN IDENT</name></rtept>\n"  // 9
      "</rte>\n"
      "<rte><name>Second</name></rte>\n"                                           // 11
      "</gpx>\n";
  GpxRoute got;
  std::string error;
  // Bad points are reported in problems but do not fail the parse.
  ASSERT_TRUE(ParseGpxRoute(gpx, &got, &error)) << error;
  EXPECT_EQ(got.name, "Trip");
  // The waypoint outside the route is skipped without a report; a short name serves as ident too,
  // while a long name with blanks and a comma gives no ident; 50.5 degrees is stored as 303000 and
  // -1.5 as -9000.
  EXPECT_EQ(Describe(got.points), (std::vector<std::string>{
                                      "5:AAA|AAA|303000|-6000", "9:|A LONG NAME, NOT AN IDENT|306000|-9000"}));
  std::vector<std::string> problems;
  for (const LineProblem& p : got.problems) problems.push_back(std::to_string(p.line) + ":" + p.reason);
  EXPECT_EQ(problems, (std::vector<std::string>{"6:lat \"91\" is not a latitude",
                                                "7:lon \"\" is not a longitude",
                                                "8:the point has no <name>",
                                                "11:a second route; only the first is read"}));
  // A GPX with no route fails with an error text, and a file that is not GPX fails as well.
  EXPECT_FALSE(ParseGpxRoute("<gpx><wpt lat=\"1\" lon=\"1\"/></gpx>", &got, &error));
  EXPECT_EQ(error, "the file holds no route (<rte>)");
  EXPECT_FALSE(ParseGpxRoute("<kml/>", &got, &error));
  for (const char* broken : {"<gpx><rte><rtept lat=\"1\" lon=\"1\"><name>A", "<gpx><rte>&bad;",
                             "<gpx><rte><rtept lat=\"1\" lon=\"1\"><name>A</name></rtept><rtept"}) {
    GpxRoute r;
    ParseGpxRoute(broken, &r, &error);  // never faults
    // Truncated input yields at most its one complete point.
    EXPECT_LE(r.points.size(), 1u) << broken;
  }
}

TEST(RouteFilesTest, PointsMatchTheDatabaseByIdentNearestFirst) {
  test::TempDir tmp;
  const DeviceRoot root(tmp.Path());
  // Two database entries share the ident MID at different places.
  test::MakeNavDb(root, "Uk",
                  {test::MakeWaypoint("SHOREHAM", "EGKA", 305014, -1783),
                   test::MakeWaypoint("MIDHURST FAR", "MID", 200000, 0),
                   test::MakeWaypoint("MIDHURST VOR/DME", "MID", 306300, -3780)});
  std::vector<RoutePoint> route = {{3, "EGKA", "SHOREHAM AIRPORT", 305000, -1800, false},
                                   {4, "MID", "MID", 306000, -3000, false},
                                   {5, "ZZZ", "NOWHERE", 1, 1, false},
                                   {6, "", "NO IDENT", 2, 2, false}};
  test::RecordingMessages messages;
  // Two of the four points match: EGKA, and MID to the entry nearest the route's point; ZZZ is
  // unknown and the point without ident is not looked up.
  EXPECT_EQ(MatchRouteToDatabase(root, messages, "Uk", &route), 2u);
  // A match takes the database's name and coordinates, replacing the file's.
  EXPECT_EQ(Describe(route), (std::vector<std::string>{
                                 "3:EGKA|SHOREHAM|305014|-1783|db", "4:MID|MIDHURST VOR/DME|306300|-3780|db",
                                 "5:ZZZ|NOWHERE|1|1", "6:|NO IDENT|2|2"}));
  EXPECT_TRUE(messages.shown.empty());
  // With no database named, nothing is matched.
  EXPECT_EQ(MatchRouteToDatabase(root, messages, "", &route), 0u);
}

}  // namespace
}  // namespace glidex
