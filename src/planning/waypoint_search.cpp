/*
 * Each box text is looked up in the navigation database sorted on that box's key, and the matching
 * keys and their oids are kept side by side for the drop-down. TextChanged limits and upper-cases
 * the text, seeks to the first key not below it and collects keys while they still contain the
 * text. Select reads the waypoint behind a row, reopening the database on the key of the last
 * search. Each call builds its own MountedNavDb.
 */
#include "planning/waypoint_search.h"

#include "planning/navdb_files.h"
#include "platform/text.h"

namespace glidex {

// The Ident box searches the ident order; the Name box searches the name order.
PropId SortPropOf(SearchKey key) {
  return key == SearchKey::kIdent ? kWaypointIdentProp : kWaypointNameProp;
}

WaypointSearch::WaypointSearch(const DeviceRoot& root, Messages& messages, std::string dbName)
    : root_(root), messages_(messages), dbName_(std::move(dbName)) {}

bool WaypointSearch::TextChanged(SearchKey key, std::string_view text) {
  const std::string typed = Utf8Prefix(text, kMaxTextChars);
  // A one-character text such as "O" returns false and keeps the previous key, rows and box text.
  if (Utf8Length(typed) < kMinTextChars) return false;

  key_ = key;
  rows_.clear();
  oids_.clear();
  boxText_ = ToUpperAscii(typed);

  MountedNavDb nav(root_, messages_, dbName_, SortPropOf(key));
  // The state is already reset, so a failed mount leaves an empty drop-down but still returns
  // true.
  if (!nav.Valid()) return true;
  Database& db = nav.Db();
  // The list starts at the first key not below the typed text, so a key
  // equal to the text (a two-letter ident such as "OX") is offered too.
  if (db.SeekValue(SeekFrom::kFirstKeyNotLess, boxText_) == 0) return true;
  WaypointKeys keys;
  bool contains = false;
  while (rows_.size() < kMaxResults) {
    const Oid oid = ReadWaypointKeys(db, boxText_, &keys, &contains);
    // The scan stops at the first key that no longer contains the text. For "OX" in ident order,
    // "OX" and "OXF" are listed and "OY" ends the list.
    if (oid == 0 || !contains) break;
    oids_.push_back(oid);
    // Rows and oids grow together, so row i's waypoint is oids_[i].
    rows_.push_back(key == SearchKey::kIdent ? keys.ident : keys.name);
  }
  return true;
}

bool WaypointSearch::Select(int row, PickedWaypoint* out) {
  if (row < 0 || static_cast<size_t>(row) >= oids_.size()) return false;
  MountedNavDb nav(root_, messages_, dbName_, SortPropOf(key_));
  if (!nav.Valid()) return false;
  PickedWaypoint pick;
  pick.oid = ReadWaypoint(nav.Db(), oids_[static_cast<size_t>(row)], &pick.wpt);
  if (pick.oid == 0) return false;
  // Select fills in the key of the box that was not typed in.
  pick.otherKey = key_ == SearchKey::kIdent ? pick.wpt.name : pick.wpt.ident;
  pick.lat = LatitudeFields(pick.wpt.lat);
  pick.lon = LongitudeFields(pick.wpt.lon);
  *out = std::move(pick);
  return true;
}

}  // namespace glidex
