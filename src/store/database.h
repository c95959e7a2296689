// An open database: a volume's database traversed in the order of one of its
// sort properties, with a seek position that every read moves on by one
// record (auto-increment), as all callers use it.
#pragma once

#include <cstdint>
#include <functional>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "store/prop.h"
#include "store/volume.h"

namespace glidex {

// Where a seek starts and what its value means. The numbers are those the
// store has always used.
enum class SeekFrom : uint32_t {
  kOid = 0x1,              // value: the record's object identifier
  kStart = 0x2,            // value: 0-based position in sort order
  kEnd = 0x4,              // value: records back from the last one (0 = last)
  kCurrent = 0x8,          // value: records forward (negative: back) from the position
  kFirstEqualKey = 0x20,   // the first record whose sort key equals a value
  kFirstGreaterKey = 0x40,  // the first record whose sort key is greater than a value
  kFirstKeyNotLess = 0x80,  // the first record whose sort key is not less than a value
};

class Database {
 public:
  Database() = default;
  Database(Database&&) = default;
  Database& operator=(Database&&) = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens database `name` of `volume` sorted on `sortProp`, which must be one
  // of its sort orders. The position starts at the first record. Check Valid().
  static Database Open(Volume& volume, std::string_view name, PropId sortProp);

  bool Valid() const { return volume_ != nullptr; }
  Oid DatabaseOid() const { return dbOid_; }
  PropId SortProp() const { return sortProp_; }
  uint32_t RecordCount() const;

  // Moves the position; returns the object identifier of the record found, 0
  // when there is none (the position is then unchanged).
  Oid Seek(SeekFrom type, int64_t value);
  // Value seeks compare `key` with each record's sort property (strings
  // exactly, case and all).
  Oid SeekValue(SeekFrom type, const Prop::Value& key);

  // Reads the record at the position into `props` and moves the position on
  // to the next record. Returns its object identifier, 0 when the position is
  // past the last record.
  Oid Read(PropList* props);

  // Writes a record: `oid` 0 creates one, otherwise the properties given
  // replace those of record `oid` of this database and the others stay.
  // Returns the record's identifier, 0 on failure.
  Oid Write(Oid oid, const PropList& props);

  // Every record's identifier, in sort order (the position is not moved).
  std::vector<Oid> Oids() const;

  // Every record's serialised properties (read them with WalkProps or
  // DecodeProps), in storage order, which is the order of the records'
  // identifiers: one pass through the file instead of a look-up per record,
  // for a reader that visits every record and puts what it keeps in order
  // itself. Damaged records are visited too. The position is not moved.
  void ForEachRecord(const std::function<void(std::string_view record)>& visit) const;

  // Deletes record `oid` of this database. The position, if it was on that
  // record, moves to the following one.
  bool Delete(Oid oid);

 private:
  // Which of a sort key's members holds its value.
  enum class KeyKind { kInteger, kReal, kText };
  struct Key {
    KeyKind kind = KeyKind::kReal;
    int64_t i = 0;
    double r = 0;
    std::string s;
  };
  struct Row {
    Oid oid = 0;
    Key key;
    std::string blob;
  };

  Key KeyOf(const PropList& props) const;
  static Key KeyOfValue(const Prop::Value& v);
  void BindKey(class Statement& st, int index, const Key& key) const;
  Row RowFrom(class Statement& st) const;
  std::string Sql(const char* tail) const;
  // Fills the read-ahead buffer with the rows from the position on.
  bool Refill(bool inclusive);
  bool SetFromQuery(class Statement& st);

  Volume* volume_ = nullptr;
  Oid dbOid_ = 0;
  PropId sortProp_ = 0;
  int column_ = 1;  // which k column holds this sort order
  std::vector<PropId> sorts_;

  bool atEnd_ = true;
  Oid posOid_ = 0;
  Key posKey_;
  std::deque<Row> ahead_;  // rows starting at the position, for sequential reads
};

}  // namespace glidex
