// Maps a record struct to its property list: one row per property, in the
// order the record is written. Readers copy only the properties present, so
// a record missing some leaves those members as the caller preset them.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "store/database.h"
#include "store/prop.h"

namespace glidex {

template <class R>
struct RecordField {
  PropId id;
  std::variant<int16_t R::*, int32_t R::*, double R::*, bool R::*, std::string R::*> member;
};

template <class R>
PropList RecordToProps(const R& record, std::span<const RecordField<R>> fields) {
  PropList props;
  props.reserve(fields.size());
  for (const auto& f : fields)
    std::visit([&](auto m) { props.push_back(Prop{f.id, record.*m}); }, f.member);
  return props;
}

template <class R>
void PropsToRecord(const PropList& props, R* record, std::span<const RecordField<R>> fields) {
  for (const auto& f : fields)
    std::visit([&](auto m) { GetProp(props, f.id, &(record->*m)); }, f.member);
}

// Seeks with `type`/`value` and reads the record there into `record`.
// Returns its object identifier, 0 (and `record` untouched) when none.
template <class R>
Oid ReadRecordAt(Database& db, SeekFrom type, int64_t value, R* record,
                 std::span<const RecordField<R>> fields) {
  if (db.Seek(type, value) == 0) return 0;
  PropList props;
  Oid oid = db.Read(&props);
  if (oid != 0) PropsToRecord<R>(props, record, fields);
  return oid;
}

}  // namespace glidex
