/*
 * Builds and reads small navigation databases for the tests. MakeNavDb creates the database,
 * mounts it in name order and writes every waypoint inside one committed transaction. ReadNavDb
 * mounts it in name order and reads records until none is left. ASSERT failures return only from
 * the helper, leaving the calling test marked failed.
 */
#include "navdb_fixture.h"

#include <gtest/gtest.h>

#include "planning/navdb_files.h"
#include "platform/sqlite.h"
#include "support/test_support.h"

namespace glidex::test {

Waypoint MakeWaypoint(std::string name, std::string ident, int32_t lat, int32_t lon) {
  Waypoint w;
  w.name = std::move(name);
  w.ident = std::move(ident);
  w.lat = lat;
  w.lon = lon;
  w.wptType = 1;
  return w;
}

void MakeNavDb(const DeviceRoot& root, std::string_view name, const std::vector<Waypoint>& waypoints) {
  RecordingMessages messages;
  ASSERT_TRUE(CreateNavDatabase(root, messages, name)) << ::testing::PrintToString(messages.Texts());
  MountedNavDb nav(root, messages, name, kWaypointNameProp);
  ASSERT_TRUE(nav.Valid());
  Transaction tx(nav.Vol().Sql());
  for (const Waypoint& w : waypoints) ASSERT_NE(WriteWaypoint(nav.Db(), messages, 0, w), 0u);
  ASSERT_TRUE(tx.Commit());
}

std::vector<Waypoint> ReadNavDb(const DeviceRoot& root, std::string_view name) {
  RecordingMessages messages;
  std::vector<Waypoint> out;
  MountedNavDb nav(root, messages, name, kWaypointNameProp);
  EXPECT_TRUE(nav.Valid()) << ::testing::PrintToString(messages.Texts());
  Waypoint w;
  while (nav.Valid() && (w = Waypoint{}, ReadNextWaypoint(nav.Db(), &w) != 0)) out.push_back(w);
  return out;
}

}  // namespace glidex::test
