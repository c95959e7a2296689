// The logic of the "Wind Table" dialog and its "Add/Edit Wind data" dialog:
// the rows the list shows, in altitude order, as a working copy that Add,
// Edit and Delete change and OK writes back in one transaction (so closing
// with "X" leaves the table as it was), and the reading of the four typed
// fields. A window shows the lines and fields these produce.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "store/volume.h"
#include "store/wind_table.h"

namespace glidex {

inline constexpr const char* kWindTableTitle = "Wind Table";
inline constexpr const char* kWindDataTitle = "Add/Edit Wind data";
inline constexpr const char* kTooFewWindRowsText = "Cannot have less than 3 wind table records";
inline constexpr size_t kMinWindRows = 3;

// The four fields of "Add/Edit Wind data", in the order of the list's
// columns: altitude, direction, speed, temperature.
inline constexpr size_t kWindFieldCount = 4;
using WindFields = std::array<std::string, kWindFieldCount>;

struct WindFieldSpec {
  const char* label;  // the field's name, also the list's column head
  int min;            // the range a value is accepted in
  int max;
  int maxChars;       // the longest text the field takes (sign included)
};
// "Altitude (ft)" -9999 to 99999 (five characters); "Direction (°t)" 0 to
// 360; "Speed (kt)" 0 to 250; "Temp (°C)" -99 to 99.
extern const std::array<WindFieldSpec, kWindFieldCount> kWindFieldSpecs;

// One list line: "%05ld         %03d        %02d        %02d" of altitude,
// direction, speed and temperature.
std::string WindTableLine(const WindRow& row);

// The fields showing `row`, each value as a signed integer.
WindFields WindFieldsOf(const WindRow& row);

// Reads the typed fields into `row`. An empty field reads as 0. A field
// holding anything but a whole number, or a number outside its range, is
// refused: false, `row` untouched, and `problem` names the field and what it
// takes.
bool WindRowFromFields(const WindFields& fields, WindRow* row, std::string* problem);

// The wind table as the dialog edits it.
class WindTableEdit {
 public:
  // Reads every row in altitude order. False when "WindTable" cannot be
  // opened ("Could not open database" has been shown).
  bool Load(Volume& store, Messages& messages);

  size_t Count() const { return rows_.size(); }
  const WindRow& Row(size_t index) const { return rows_[index].row; }
  // The list's lines, in altitude order.
  std::vector<std::string> Lines() const;

  // Adds a row; returns its index in the list.
  size_t Add(const WindRow& row);
  // Overwrites the row at `index` (ignored when there is none); returns its
  // index once the list is in altitude order again.
  size_t Update(size_t index, const WindRow& row);
  // Deletes the row at `index`, at once. With 3 rows or fewer left the
  // deletion is refused with "Cannot have less than 3 wind table records".
  // False when refused or when there is no such row.
  bool Delete(size_t index, Messages& messages);

  // Writes the changes to "WindTable" in one transaction: all of them or,
  // on a failure (shown), none. True when written.
  bool Save(Volume& store, Messages& messages);

 private:
  struct Entry {
    Oid oid = 0;  // 0: added here, not in the store yet
    WindRow row;
    bool changed = false;
  };
  size_t Sort(size_t index);

  std::vector<Entry> rows_;
  std::vector<Oid> deleted_;
};

}  // namespace glidex
