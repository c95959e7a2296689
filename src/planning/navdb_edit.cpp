/*
 * Converts between a waypoint record and the Database dialog's text fields, and runs the edit and
 * add dialogs over a navigation database. Each database access mounts and opens it through a
 * MountedNavDb for that one action only. EditWaypointDialog needs Choose before Delete or Ok act
 * on anything. Both Ok methods run WaypointFromEntries, warn with its reason and write through
 * Save.
 */
#include "planning/navdb_edit.h"

#include "planning/navdb_files.h"
#include "platform/text.h"

namespace glidex {
namespace {

uint32_t CountWaypoints(const DeviceRoot& root, Messages& messages, std::string_view dbName) {
  // The database is mounted only to read its count and is closed again when nav goes out of scope.
  MountedNavDb nav(root, messages, dbName, kWaypointNameProp);
  return nav.Count();
}

// "" when `text` fits in `maxChars`, else the reason naming `what`.
std::string LengthProblem(std::string_view text, size_t maxChars, const char* what) {
  // Counts UTF-8 characters, not bytes, against the limit.
  if (Utf8Length(text) <= maxChars) return "";
  return Printf("The %s has at most %zu characters", what, maxChars);
}

// Empty text counts as blank too; only spaces and tabs are skipped.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

bool HasNumber(std::string_view text) {
  size_t used = 0;
  ReadLeadingInt32(text, &used);
  // Any leading digits read count as a number; the value itself is not used here.
  return used > 0;
}

// Writes `wpt` (`oid` 0 adds it) to `dbName`; false when it was not written.
bool Save(const DeviceRoot& root, Messages& messages, std::string_view dbName, Oid oid,
          const Waypoint& wpt) {
  MountedNavDb nav(root, messages, dbName, kWaypointNameProp);
  // A zero result from WriteWaypoint means the record was not written.
  return nav.Valid() && WriteWaypoint(nav.Db(), messages, oid, wpt) != 0;
}

}  // namespace

FreqRwyTexts TakeFreqRwy(const FreqRwyTexts& typed) {
  FreqRwyTexts held;
  for (size_t i = 0; i < held.freqs.size(); ++i)
    held.freqs[i] = Utf8Prefix(typed.freqs[i], kWaypointFreqMaxChars);
  for (size_t i = 0; i < held.runways.size(); ++i)
    held.runways[i] = Utf8Prefix(typed.runways[i], kWaypointRunwayMaxChars);
  return held;
}

WaypointEntries EntriesOf(const Waypoint& wpt) {
  WaypointEntries e;
  e.name = wpt.name;
  e.ident = wpt.ident;
  e.lat = LatitudeFields(wpt.lat);
  e.lon = LongitudeFields(wpt.lon);
  // Stored types are 1-based and the list is 0-based, e.g. type 3 selects row 2.
  e.typeIndex = wpt.wptType >= 1 && wpt.wptType <= kWaypointTypeCount ? wpt.wptType - 1 : -1;
  e.elevation = wpt.elevation;
  e.remarks = wpt.remarks;
  // WaypointFreqs and WaypointRunways take a non-const waypoint, so a local copy is read instead
  // of wpt.
  Waypoint copy = wpt;
  auto freqs = WaypointFreqs(&copy);
  auto runways = WaypointRunways(&copy);
  for (size_t i = 0; i < freqs.size(); ++i) e.freqRwy.freqs[i] = *freqs[i];
  for (size_t i = 0; i < runways.size(); ++i) e.freqRwy.runways[i] = *runways[i];
  return e;
}

namespace {

// Why `e` cannot be written, or "" when it can; fills the position of `w`.
std::string EntryProblem(const WaypointEntries& e, Waypoint* w) {
  // A waypoint without either key could never be found by the search.
  if (Blank(e.name)) return "Enter the waypoint's name";
  // Only the first failing check is reported, so this order decides which field the user is sent
  // to.
  if (Blank(e.ident)) return "Enter the waypoint's ICAO/ident";
  if (auto why = LengthProblem(e.name, kWaypointNameMaxChars, "name"); !why.empty()) return why;
  if (auto why = LengthProblem(e.ident, kWaypointIdentMaxChars, "ICAO/ident"); !why.empty())
    return why;
  // Degrees must be present before the range checks, which also write the converted position into
  // w.
  if (!HasNumber(e.lat.degrees)) return "Enter the latitude's degrees";
  if (!HasNumber(e.lon.degrees)) return "Enter the longitude's degrees";
  if (!LatitudeFromFields(e.lat, &w->lat))
    return "The latitude must lie within 90 degrees, with minutes from 0 to 59.999";
  if (!LongitudeFromFields(e.lon, &w->lon))
    return "The longitude must lie within 180 degrees, with minutes from 0 to 59.999";
  if (e.typeIndex < 0 || e.typeIndex >= kWaypointTypeCount) return "Choose the waypoint's type";
  if (auto why = LengthProblem(e.elevation, kWaypointElevationMaxChars, "elevation"); !why.empty())
    return why;
  return LengthProblem(e.remarks, kWaypointRemarksMaxChars, "remarks field");
}

}  // namespace

bool WaypointFromEntries(const WaypointEntries& e, Waypoint* wpt, std::string* problem) {
  // Works on a copy so wpt is left untouched when a check fails; the copy keeps the fields the
  // dialog does not show.
  Waypoint w = *wpt;
  if (std::string why = EntryProblem(e, &w); !why.empty()) {
    *problem = why;
    return false;
  }
  w.name = ToUpperAscii(e.name);
  w.ident = ToUpperAscii(e.ident);
  w.wptType = static_cast<int16_t>(e.typeIndex + 1);
  w.elevation = e.elevation;
  w.remarks = e.remarks;
  // The held frequency and runway texts are cut to their limits again before being written.
  const FreqRwyTexts held = TakeFreqRwy(e.freqRwy);
  auto freqs = WaypointFreqs(&w);
  auto runways = WaypointRunways(&w);
  for (size_t i = 0; i < freqs.size(); ++i) *freqs[i] = held.freqs[i];
  for (size_t i = 0; i < runways.size(); ++i) *runways[i] = held.runways[i];
  *wpt = std::move(w);
  return true;
}

std::string EditDbTitle(uint32_t count) { return Printf("Edit Db (%d)", static_cast<int>(count)); }
std::string AddDbTitle(uint32_t count) { return Printf("Add to Db (%d)", static_cast<int>(count)); }

EditWaypointDialog::EditWaypointDialog(const DeviceRoot& root, Messages& messages,
                                       std::string dbName)
    : root_(root), messages_(messages), dbName_(std::move(dbName)), search_(root, messages, dbName_) {
  count_ = CountWaypoints(root_, messages_, dbName_);
  title_ = EditDbTitle(count_);
}

bool EditWaypointDialog::Choose(int row) {
  PickedWaypoint pick;
  if (!search_.Select(row, &pick)) return false;
  chosen_ = pick.oid;
  chosenWpt_ = pick.wpt;
  entries_ = EntriesOf(pick.wpt);
  return true;
}

bool EditWaypointDialog::Delete() {
  if (chosen_ == 0) return false;
  if (!messages_.Ask("Delete this record")) return false;
  {
    MountedNavDb nav(root_, messages_, dbName_, kWaypointNameProp);
    if (!nav.Valid()) return false;
    if (!DeleteWaypoint(nav.Db(), chosen_)) {
      messages_.Error("Could not delete this record");
      return false;
    }
  }
  chosen_ = 0;
  chosenWpt_ = Waypoint{};
  entries_ = WaypointEntries{};
  // The count is kept locally and never goes below zero.
  if (count_ > 0) --count_;
  title_ = EditDbTitle(count_);
  return true;
}

bool EditWaypointDialog::Ok(const WaypointEntries& typed) {
  // Without a chosen waypoint there is nothing to write back to.
  if (chosen_ == 0) return true;
  // A copy, so a refused entry or failed write leaves the chosen record as it was.
  Waypoint w = chosenWpt_;
  std::string problem;
  if (!WaypointFromEntries(typed, &w, &problem)) {
    messages_.Warning(problem);
    return false;
  }
  if (!Save(root_, messages_, dbName_, chosen_, w)) return false;
  chosenWpt_ = w;
  // Entries are rebuilt from the written record so the fields show its upper-cased, cut texts.
  entries_ = EntriesOf(w);
  return true;
}

AddWaypointDialog::AddWaypointDialog(const DeviceRoot& root, Messages& messages, std::string dbName)
    : root_(root), messages_(messages), dbName_(std::move(dbName)) {
  title_ = AddDbTitle(CountWaypoints(root_, messages_, dbName_));
}

bool AddWaypointDialog::Ok(const WaypointEntries& typed) {
  Waypoint w;
  std::string problem;
  if (!WaypointFromEntries(typed, &w, &problem)) {
    messages_.Warning(problem);
    return false;
  }
  // Oid 0 makes Save add a new record rather than write to an existing one.
  return Save(root_, messages_, dbName_, 0, w);
}

}  // namespace glidex
