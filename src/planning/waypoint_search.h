// The incremental waypoint search behind the Name and ICAO/ident combo boxes
// of the new-sector and database dialogs. Each box works alone on its own
// sort order: every change of its text of 2 characters or more lists the
// keys that follow the text in sort order and contain it; choosing a row
// reads that waypoint for the other box and the position fields.
//
// The dialog owns one WaypointSearch and feeds it the box texts; every
// keystroke mounts the volume, opens, reads and closes again, so nothing
// stays open between keystrokes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_root.h"
#include "platform/messages.h"
#include "store/waypoint.h"

namespace glidex {

enum class SearchKey { kName, kIdent };

// The sort order a key's box searches on.
PropId SortPropOf(SearchKey key);

// A waypoint chosen from a drop-down, with what the dialog shows for it.
struct PickedWaypoint {
  Oid oid = 0;
  Waypoint wpt;
  std::string otherKey;  // the ident when the Name box was used, else the name
  PositionFields lat;    // LatitudeFields(wpt.lat)
  PositionFields lon;    // LongitudeFields(wpt.lon)
};

class WaypointSearch {
 public:
  static constexpr size_t kMaxTextChars = 18;  // the box holds at most this many characters
  static constexpr size_t kMinTextChars = 2;   // shorter texts search nothing
  static constexpr size_t kMaxResults = 80;    // rows of the drop-down

  // `root`: the device; `messages`: where mount and open failures go;
  // `dbName`: the navigation database searched (the current one, CuDbase).
  // `root` and `messages` must outlive the search.
  WaypointSearch(const DeviceRoot& root, Messages& messages, std::string dbName);

  // The text of the box of `key` changed to `text` (UTF-8, any length; only
  // its first kMaxTextChars characters count). With fewer than
  // kMinTextChars characters nothing happens and false is returned.
  // Otherwise the search runs on the upper-cased text: the list is emptied
  // and refilled with the keys, in sort order, from the first key greater
  // than or equal to the text, as long as each contains the text, at most
  // kMaxResults; returns true. Then put BoxText() back into the box with the
  // caret at its end and open the drop-down when DropDownOpen().
  bool TextChanged(SearchKey key, std::string_view text);

  // The key of the last search (kName before any).
  SearchKey CurrentKey() const { return key_; }
  // The upper-cased text of the last search.
  const std::string& BoxText() const { return boxText_; }
  // The drop-down's rows of the last search.
  const std::vector<std::string>& Rows() const { return rows_; }
  bool DropDownOpen() const { return !rows_.empty(); }

  // The drop-down closed with row `row` (0-based) selected: reopens the
  // database on the key of the last search and reads that waypoint into
  // `out`. False, with `out` untouched, when `row` is not a row of the list
  // or the waypoint can no longer be read.
  bool Select(int row, PickedWaypoint* out);

 private:
  const DeviceRoot& root_;
  Messages& messages_;
  std::string dbName_;
  SearchKey key_ = SearchKey::kName;
  std::string boxText_;
  std::vector<std::string> rows_;
  std::vector<Oid> oids_;  // by row
};

}  // namespace glidex
