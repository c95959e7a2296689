// The logic of the "Database" dialog in its two uses, editing the waypoints
// of the current navigation database ("Edit Db (%d)") and adding one ("Add
// to Db (%d)"), and of its "Freq/Rwy" dialog. A window shows the values and
// texts these produce and hands back what the user typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/waypoint_search.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "store/waypoint.h"

namespace glidex {

// The six frequency and four runway texts held for the "Freq/Rwy" dialog.
struct FreqRwyTexts {
  std::array<std::string, kWaypointFreqCount> freqs;
  std::array<std::string, kWaypointRunwayCount> runways;

  bool operator==(const FreqRwyTexts&) const = default;
};

// "Freq/Rwy" OK: the typed texts as they are held from then on, each
// frequency cut to 17 characters and each runway to 23.
FreqRwyTexts TakeFreqRwy(const FreqRwyTexts& typed);

// What the "Database" dialog shows: both keys, the position fields, the
// type list's selection, the elevation and remarks fields, and the held
// frequencies and runways.
struct WaypointEntries {
  std::string name;
  std::string ident;
  PositionFields lat{"", "", "N"};
  PositionFields lon{"", "", "W"};
  int typeIndex = -1;  // position in kWaypointTypeTexts (type - 1); -1 none selected
  std::string elevation;
  std::string remarks;
  FreqRwyTexts freqRwy;

  bool operator==(const WaypointEntries&) const = default;
};

// The fields showing waypoint `wpt` (a type outside 1 to 9 selects nothing).
WaypointEntries EntriesOf(const Waypoint& wpt);

// Builds the waypoint from the typed `entries` into `wpt`, whose variation
// and spare value are kept. Keys are stored upper-cased (the search
// upper-cases what is typed), texts longer than a waypoint holds are
// refused. False with the reason in `problem` (and `wpt` untouched) when the
// name or the ICAO/ident is empty (or only spaces), the degrees of a
// position are not given, a position lies outside 90° / 180° or its
// minutes outside 0 to 60, no type is selected, or a text is too long.
// The reason names the field.
bool WaypointFromEntries(const WaypointEntries& entries, Waypoint* wpt, std::string* problem);

// "Edit Db (%d)" and "Add to Db (%d)" for `count` waypoints.
std::string EditDbTitle(uint32_t count);
std::string AddDbTitle(uint32_t count);

// The "Database" dialog editing the waypoints of a navigation database.
class EditWaypointDialog {
 public:
  // `root`, `messages`: the device and where failures and questions go (both
  // must outlive the dialog); `dbName`: the current navigation database.
  // Opening counts the waypoints (mount and open failures are shown).
  EditWaypointDialog(const DeviceRoot& root, Messages& messages, std::string dbName);

  const std::string& Title() const { return title_; }
  uint32_t Count() const { return count_; }
  // The combo boxes' search (feed it the box texts).
  WaypointSearch& Search() { return search_; }
  // The fields to show now.
  const WaypointEntries& Entries() const { return entries_; }
  bool HasChosen() const { return chosen_ != 0; }

  // Row `row` (0-based) of the last search's drop-down was chosen: reads
  // that waypoint and shows it. False when it cannot be read.
  bool Choose(int row);
  // "Del": with a waypoint chosen, asks "Delete this record" and on Yes
  // deletes it; the fields are emptied and the title counts one fewer.
  // False (nothing changed) without a chosen waypoint, on No, or when the
  // deletion fails.
  bool Delete();
  // OK with the fields as typed (`typed`): writes them to the chosen
  // waypoint. Returns true when the dialog may close: after the write, or
  // at once when no waypoint is chosen (nothing is written). A refused entry
  // is shown as a warning and the dialog stays open, as it does when the
  // write fails.
  bool Ok(const WaypointEntries& typed);

 private:
  const DeviceRoot& root_;
  Messages& messages_;
  std::string dbName_;
  WaypointSearch search_;
  uint32_t count_ = 0;
  std::string title_;
  Oid chosen_ = 0;
  Waypoint chosenWpt_;
  WaypointEntries entries_;
};

// "Add to Db": the title for the current count, then OK writes a new
// waypoint from the typed fields.
class AddWaypointDialog {
 public:
  // As EditWaypointDialog.
  AddWaypointDialog(const DeviceRoot& root, Messages& messages, std::string dbName);

  const std::string& Title() const { return title_; }
  // Empty fields and no type selected.
  const WaypointEntries& Entries() const { return entries_; }

  // OK: adds the waypoint from `typed` (variation and spare 0). True when it
  // was written and the dialog may close; a refused entry is shown as a
  // warning and the dialog stays open, as it does when the write fails.
  bool Ok(const WaypointEntries& typed);

 private:
  const DeviceRoot& root_;
  Messages& messages_;
  std::string dbName_;
  std::string title_;
  WaypointEntries entries_;
};

}  // namespace glidex
