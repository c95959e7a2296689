/*
 * Turns the text of a waypoint CSV file into checked waypoints and writes them into a navigation
 * database. ParseWaypointCsv requires the header as the first line, then splits each later line
 * with SplitCsvLine and validates it with RowProblem, sorting rows into kept waypoints and
 * per-line problems. ImportWaypoints takes the kept rows, creates the database when needed, and
 * adds or overwrites them inside one transaction, so the writes commit together or, on an early
 * return, not at all.
 */
#include "planning/navdb_import.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "planning/navdb_files.h"
#include "platform/sqlite.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {
namespace {

// IsHeader compares each trimmed header field to the entry at the same index, so this order must
// match kWaypointCsvHeader.
constexpr size_t kColumns = 9;
const char* const kColumnNames[kColumns] = {"name", "ident", "lat_deg", "lon_deg", "type",
                                            "elevation_ft", "freq1", "runway1", "remarks"};

// Only spaces and tabs are stripped; every other character counts as field content.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads `field` as a number using all of it; false when it is not one.
bool WholeNumber(std::string_view field, double* out) {
  std::string_view t = Trim(field);
  size_t used = 0;
  double v = ReadLeadingDouble(t, &used);
  // A field that is empty after trimming is not a number, and trailing text such as "12abc" leaves
  // used short of the size, so it is refused.
  if (t.empty() || used != t.size()) return false;
  *out = v;
  return true;
}

// "" when `text` fits in `maxChars`, else the reason.
std::string TooLong(std::string_view text, size_t maxChars, const char* what) {
  // Counts UTF-8 characters, not bytes, so accented letters take one unit of the limit each.
  if (Utf8Length(text) <= maxChars) return "";
  return Printf("%s longer than %zu characters", what, maxChars);
}

std::string Coordinate(std::string_view field, double limit, const char* what, int32_t* out) {
  double deg = 0;
  if (!WholeNumber(field, &deg))
    return Printf("%s \"%s\" is not a number", what, std::string(Trim(field)).c_str());
  // The range test is written negated so that a not-a-number value, which fails every comparison,
  // is refused as out of range.
  if (!(deg >= -limit && deg <= limit))
    return Printf("%s %s is out of range (%g to %g)", what, std::string(Trim(field)).c_str(), -limit,
                  limit);
  *out = DegreesToUnits(deg);
  return "";
}

// Why the fields of one row cannot make a waypoint, or "" and `w` filled.
std::string RowProblem(const std::vector<std::string>& f, Waypoint* w) {
  // Checked first because the fields below are indexed 0 to 8.
  if (f.size() != kColumns) return Printf("%zu columns instead of %zu", f.size(), kColumns);
  // Name and ident are trimmed and upper-cased before the length checks, so the limits apply to
  // the stored text.
  w->name = ToUpperAscii(Trim(f[0]));
  w->ident = ToUpperAscii(Trim(f[1]));
  if (w->name.empty()) return "the name is empty";
  if (auto why = TooLong(w->name, kWaypointNameMaxChars, "name"); !why.empty()) return why;
  if (auto why = TooLong(w->ident, kWaypointIdentMaxChars, "ident"); !why.empty()) return why;
  if (auto why = Coordinate(f[2], 90, "latitude", &w->lat); !why.empty()) return why;
  if (auto why = Coordinate(f[3], 180, "longitude", &w->lon); !why.empty()) return why;
  double type = 0;
  // Example: 3.5 fails the trunc test, while 0 and values above kWaypointTypeCount fail the range
  // test.
  if (!WholeNumber(f[4], &type) || type != std::trunc(type) || type < 1 || type > kWaypointTypeCount)
    return Printf("type \"%s\" is not a whole number from 1 to 9", std::string(Trim(f[4])).c_str());
  w->wptType = static_cast<int16_t>(type);
  w->elevation = Trim(f[5]);
  w->freq1 = Trim(f[6]);
  w->runway1 = Trim(f[7]);
  // Unlike the other text fields, remarks are kept untrimmed, so their blanks count towards the
  // length limit.
  w->remarks = f[8];
  if (auto why = TooLong(w->elevation, kWaypointElevationMaxChars, "elevation"); !why.empty())
    return why;
  if (auto why = TooLong(w->freq1, kWaypointFreqMaxChars, "freq1"); !why.empty()) return why;
  if (auto why = TooLong(w->runway1, kWaypointRunwayMaxChars, "runway1"); !why.empty()) return why;
  return TooLong(w->remarks, kWaypointRemarksMaxChars, "remarks");
}

bool IsHeader(const std::vector<std::string>& f) {
  if (f.size() != kColumns) return false;
  // Names match case-insensitively after trimming, so " NAME ,Ident,..." is accepted.
  for (size_t i = 0; i < kColumns; ++i)
    if (!EqualsIgnoreCaseAscii(Trim(f[i]), kColumnNames[i])) return false;
  return true;
}

}  // namespace

// Example: a,"b""c", gives three fields: a, b"c and an empty last one. A quote opens a field only
// as its first character; elsewhere it is kept as text. An empty line gives one empty field.
bool SplitCsvLine(std::string_view line, std::vector<std::string>* fields, std::string* problem) {
  fields->clear();
  std::string field;
  size_t i = 0;
  while (true) {
    field.clear();
    if (i < line.size() && line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // A doubled quote inside a quoted field stands for one quote and does not close the
          // field.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        field += line[i++];
      }
      if (!closed) {
        *problem = "a quoted field is not closed (unterminated quote)";
        return false;
      }
      if (i < line.size() && line[i] != ',') {
        *problem = "text after the closing quote of a field";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ',') field += line[i++];
    }
    fields->push_back(field);
    // Reaching the end of the line ends the last field; a trailing comma therefore adds one more
    // empty field on the next pass.
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

bool ParseWaypointCsv(std::string_view text, WaypointCsv* out, std::string* error) {
  *out = WaypointCsv{};
  bool header = false, refused = false;
  std::vector<std::string> fields;
  std::string problem;
  // No line is too long here: the file's size bounds them.
  ForEachTextLine(text, std::string_view::npos, [&](int lineNo, std::string_view line, bool) {
    if (refused) return;
    if (!header) {
      // The first line must be the header; any other line, including a blank one, refuses the
      // whole file.
      if (!SplitCsvLine(line, &fields, &problem) || !IsHeader(fields)) {
        refused = true;
        return;
      }
      header = true;
      return;
    }
    // Blank lines after the header produce neither a waypoint nor a problem.
    if (Trim(line).empty()) return;
    CsvWaypoint row;
    row.line = lineNo;
    // A non-UTF-8 line is reported without being split. Otherwise a split failure leaves its
    // reason in problem, and a good split is replaced by RowProblem's verdict.
    if (!IsUtf8(line)) {
      problem = "the line is not UTF-8 text";
    } else if (SplitCsvLine(line, &fields, &problem)) {
      problem = RowProblem(fields, &row.wpt);
    }
    if (problem.empty())
      out->waypoints.push_back(std::move(row));
    else
      out->problems.push_back({lineNo, problem});
    // Cleared so that the next row does not inherit this row's reason.
    problem.clear();
  });
  if (refused) {
    *error = Printf("line 1 is not the header line \"%s\"", kWaypointCsvHeader);
    return false;
  }
  if (!header) {
    *error = Printf("the file is empty: the first line must be \"%s\"", kWaypointCsvHeader);
    return false;
  }
  return true;
}

bool ImportWaypoints(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                     const std::vector<CsvWaypoint>& waypoints, bool replace, ImportCounts* counts) {
  *counts = ImportCounts{};
  // The name is checked before anything on disk is touched.
  if (std::string problem = NavDatabaseNameProblem(dbName); !problem.empty()) {
    messages.Warning(problem);
    return false;
  }
  bool exists = false;
  {
    // This volume is mounted only to look for the database and is released at the end of the
    // block, before MountedNavDb opens it again.
    Volume volume;
    std::error_code ec;
    const auto file = root.Resolve(NavVolumePath(dbName));
    if (std::filesystem::exists(file, ec)) {
      if (!MountNavVolume(root, messages, dbName, &volume)) return false;
      exists = volume.FindByName(dbName).has_value();
    }
  }
  // Either a missing volume file or a volume without this database leads to creation.
  if (!exists && !CreateNavDatabase(root, messages, dbName)) return false;

  MountedNavDb nav(root, messages, dbName, kWaypointNameProp);
  if (!nav.Valid()) return false;
  const std::string failed = "Could not write to database " + std::string(dbName);
  Transaction tx(nav.Vol().Sql());
  if (!tx.Active()) {
    messages.Error(failed);
    return false;
  }
  Database& db = nav.Db();
  ImportCounts done;
  // Every existing record is deleted first; a single failed delete abandons the whole import.
  if (replace) {
    for (Oid oid : db.Oids()) {
      if (!db.Delete(oid)) {
        messages.Error(failed);
        return false;  // rolled back
      }
      ++done.removed;
    }
  }
  for (const CsvWaypoint& row : waypoints) {
    // The waypoint already there under the same name and ident, if any.
    Oid existing = 0;
    // Seeks to the first record with this name, then walks records while the name stays equal and
    // stops at the first one whose ident also matches.
    if (db.SeekValue(SeekFrom::kFirstEqualKey, row.wpt.name) != 0) {
      WaypointKeys keys;
      for (Oid oid; (oid = ReadWaypointKeys(db, &keys)) != 0 && keys.name == row.wpt.name;) {
        if (keys.ident == row.wpt.ident) {
          existing = oid;
          break;
        }
      }
    }
    // An existing identifier of 0 writes a new record. A failed row is counted but stops neither
    // the loop nor the transaction.
    if (WriteWaypoint(db, messages, existing, row.wpt) == 0)
      ++done.failed;
    else if (existing != 0)
      ++done.updated;
    else
      ++done.added;
  }
  // counts stays zeroed unless the commit succeeds.
  if (!tx.Commit()) {
    messages.Error(failed);
    return false;
  }
  *counts = done;
  return true;
}

}  // namespace glidex
