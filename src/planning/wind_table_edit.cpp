/*
 * Wind table rows are edited as an in-memory working copy and written back in one transaction.
 * Load fills the copy in altitude order. Add, Update and Delete change it, with Sort restoring
 * altitude order after each change. Save applies the queued deletions and the changed rows, then
 * marks the copy as stored. ReadWholeNumber and kWindFieldSpecs check the typed fields before a
 * row is built.
 */
#include "planning/wind_table_edit.h"

#include <algorithm>
#include <cstdint>

#include "platform/sqlite.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {

// The order of the entries matches the WindFields indices used in WindRowFromFields. Five
// characters lets the altitude field take "-9999".
const std::array<WindFieldSpec, kWindFieldCount> kWindFieldSpecs = {{
    {"Altitude (ft)", -9999, 99999, 5},
    {"Direction (\u00B0t)", 0, 360, 3},
    {"Speed (kt)", 0, 250, 3},
    {"Temp (\u00B0C)", -99, 99, 3},
}};

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A whole number with an optional sign and nothing else around it but white
// space; empty (or blank) reads as 0. False for anything else. Values far
// outside every field's range are clamped, which the range check refuses.
bool ReadWholeNumber(std::string_view text, int64_t* value) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  *value = 0;
  // A blank Direction field is accepted as 0.
  if (text.empty()) return true;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone "+" or "-" is refused.
  if (text.empty()) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Clamping at 2^40 keeps v*10 from overflowing. Any clamped value lies outside every range, so
    // it is refused later.
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{1} << 40);
  }
  *value = negative ? -v : v;
  return true;
}

}  // namespace

std::string WindTableLine(const WindRow& row) {
  // The altitude is zero-padded to five characters including the sign: 1500 gives "01500" and -500
  // gives "-0500".
  return Printf("%05ld         %03d        %02d        %02d", static_cast<long>(row.altitude),
                row.windDir, row.windSpeed, row.temperature);
}

WindFields WindFieldsOf(const WindRow& row) {
  return {std::to_string(row.altitude), std::to_string(row.windDir), std::to_string(row.windSpeed),
          std::to_string(row.temperature)};
}

bool WindRowFromFields(const WindFields& fields, WindRow* row, std::string* problem) {
  int values[kWindFieldCount] = {};
  for (size_t i = 0; i < kWindFieldCount; ++i) {
    const WindFieldSpec& limits = kWindFieldSpecs[i];
    int64_t v = 0;
    // Values are checked as int64_t before narrowing, so the casts below cannot wrap.
    if (!ReadWholeNumber(fields[i], &v) || v < limits.min || v > limits.max) {
      *problem = Printf("%s must be a whole number from %d to %d.", limits.label, limits.min, limits.max);
      return false;
    }
    values[i] = static_cast<int>(v);
  }
  // `row` is written only after all four fields pass.
  row->altitude = values[0];
  row->windDir = static_cast<int16_t>(values[1]);
  row->windSpeed = static_cast<int16_t>(values[2]);
  row->temperature = static_cast<int16_t>(values[3]);
  return true;
}

bool WindTableEdit::Load(Volume& store, Messages& messages) {
  rows_.clear();
  deleted_.clear();
  // The table is opened on the altitude property, so rows arrive in altitude order.
  Database table = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
  if (!table.Valid()) return false;
  Entry e;
  for (Oid oid = ReadWindRow(table, SeekFrom::kStart, 0, &e.row); oid != 0;
       oid = ReadWindRow(table, SeekFrom::kCurrent, 0, &e.row)) {
    e.oid = oid;
    rows_.push_back(e);
  }
  return true;
}

std::vector<std::string> WindTableEdit::Lines() const {
  std::vector<std::string> lines;
  for (const Entry& e : rows_) lines.push_back(WindTableLine(e.row));
  return lines;
}

size_t WindTableEdit::Sort(size_t index) {
  // The row is taken out and reinserted after any rows of equal altitude. Updating 1000 to 4000 in
  // [1000, 3000, 5000] returns index 1.
  Entry e = rows_[index];
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  auto at = std::upper_bound(rows_.begin(), rows_.end(), e.row.altitude,
                             [](int32_t alt, const Entry& x) { return alt < x.row.altitude; });
  return static_cast<size_t>(rows_.insert(at, e) - rows_.begin());
}

size_t WindTableEdit::Add(const WindRow& row) {
  // oid 0 together with changed = true makes Save add this row.
  rows_.push_back(Entry{0, row, true});
  return Sort(rows_.size() - 1);
}

size_t WindTableEdit::Update(size_t index, const WindRow& row) {
  if (index >= rows_.size()) return index;
  rows_[index].row = row;
  rows_[index].changed = true;
  return Sort(index);
}

bool WindTableEdit::Delete(size_t index, Messages& messages) {
  if (index >= rows_.size()) return false;
  // Fewer rows than this and the table can no longer be interpolated.
  if (rows_.size() <= kMinWindRows) {
    messages.Error(kTooFewWindRowsText);
    return false;
  }
  // A row added and then deleted before Save never reaches the store.
  if (rows_[index].oid != 0) deleted_.push_back(rows_[index].oid);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool WindTableEdit::Save(Volume& store, Messages& messages) {
  Database table = OpenStoreDatabase(store, messages, kWindTableName, kWindAltitudeProp, nullptr);
  if (!table.Valid()) return false;
  Transaction tx(store.Sql());
  for (Oid oid : deleted_) {
    if (!table.Delete(oid)) {
      messages.Error("Record write failed");
      return false;
    }
  }
  // New oids are held back until the commit, so after a failure the working copy still marks those
  // rows as unsaved.
  std::vector<Oid> written(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Entry& e = rows_[i];
    written[i] = e.oid;
    if (!e.changed) continue;
    written[i] = e.oid == 0 ? AddWindRow(table, messages, e.row)
                            : UpdateWindRow(table, messages, e.oid, e.row);
    if (written[i] == 0) return false;  // "Record write failed" shown; nothing is kept
  }
  if (!tx.Commit()) {
    messages.Error("Record write failed");
    return false;
  }
  // The store now holds the working copy: later changes start from it.
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i] = Entry{written[i], rows_[i].row, false};
  deleted_.clear();
  return true;
}

}  // namespace glidex
