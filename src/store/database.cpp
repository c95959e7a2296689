/*
 * Implements the sorted, positioned database handle on top of SQLite tables "recs" and "dbs". Each
 * record row holds its database, its encoded properties and one key column per sort order (k1 to
 * k4). A handle reads through the column of its chosen sort order, ordering by key and then object
 * identifier. The position is a (key, identifier) pair, so seeks can continue after writes and
 * deletions. Read serves rows from a read-ahead buffer that starts at the position. Write and
 * Delete clear that buffer and keep the per-database count in "dbs" in step with the rows.
 */
#include "store/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>

#include "platform/sqlite.h"

namespace glidex {
namespace {

// How many rows one Refill query fetches for sequential Read calls.
constexpr int kReadAhead = 64;
// Records without the sort property sort before every other record.
constexpr double kMissingKey = -std::numeric_limits<double>::infinity();

}  // namespace

// The index of `sortProp` in the volume's sort list selects the key column. For example, sorts {P,
// Q} opened on Q give column_ 2, and queries use k2. A name that is not found, or a property that
// is not one of its sort orders, leaves the handle invalid.
Database Database::Open(Volume& volume, std::string_view name, PropId sortProp) {
  Database db;
  if (!volume.Mounted()) return db;
  auto info = volume.FindByName(name);
  if (!info) return db;
  for (size_t i = 0; i < info->sorts.size(); ++i) {
    if (info->sorts[i] == sortProp) {
      db.volume_ = &volume;
      db.dbOid_ = info->oid;
      db.sortProp_ = sortProp;
      db.column_ = static_cast<int>(i) + 1;
      db.sorts_ = info->sorts;
      db.Seek(SeekFrom::kStart, 0);
      return db;
    }
  }
  return db;
}

// Returns the count kept in "dbs", which Write increments for new records and Delete decrements.
// Rows are not counted here.
uint32_t Database::RecordCount() const {
  if (!volume_) return 0;
  Statement q(volume_->Sql(), "SELECT count FROM dbs WHERE oid = ?");
  q.Bind(1, static_cast<int64_t>(dbOid_));
  return q.Step() ? static_cast<uint32_t>(q.Int(0)) : 0;
}

// Every capital K in `tail` is replaced, so the SQL passed here must contain no other capital K.
// For example, with column_ 2, "ORDER BY K, oid" becomes "ORDER BY k2, oid".
std::string Database::Sql(const char* tail) const {
  // `tail` uses K for this handle's key column.
  std::string out;
  std::string k = "k" + std::to_string(column_);
  for (const char* p = tail; *p; ++p) {
    if (*p == 'K')
      out += k;
    else
      out += *p;
  }
  return out;
}

// Both integer widths and bool become integer keys, with bool stored as 1 or 0. A NaN double takes
// the missing-key value, so it sorts with records that lack the property. Anything else is taken
// as a string.
Database::Key Database::KeyOfValue(const Prop::Value& v) {
  Key k;
  if (auto p = std::get_if<int16_t>(&v)) {
    k.kind = KeyKind::kInteger, k.i = *p;
  } else if (auto p4 = std::get_if<int32_t>(&v)) {
    k.kind = KeyKind::kInteger, k.i = *p4;
  } else if (auto b = std::get_if<bool>(&v)) {
    k.kind = KeyKind::kInteger, k.i = *b ? 1 : 0;
  } else if (auto d = std::get_if<double>(&v)) {
    k.kind = KeyKind::kReal, k.r = std::isnan(*d) ? kMissingKey : *d;
  } else {
    k.kind = KeyKind::kText, k.s = std::get<std::string>(v);
  }
  return k;
}

Database::Key Database::KeyOf(const PropList& props) const {
  if (const Prop* p = FindProp(props, sortProp_)) return KeyOfValue(p->value);
  Key k;
  k.kind = KeyKind::kReal;
  k.r = kMissingKey;
  return k;
}

void Database::BindKey(Statement& st, int index, const Key& key) const {
  switch (key.kind) {
    case KeyKind::kInteger: st.Bind(index, key.i); break;
    case KeyKind::kText: st.Bind(index, std::string_view(key.s)); break;
    case KeyKind::kReal: st.Bind(index, key.r); break;
  }
}

// Column 0 is the object identifier and column 1 the key. Any storage class other than integer or
// text, NULL included, is read as a real.
Database::Row Database::RowFrom(Statement& st) const {
  Row row;
  row.oid = static_cast<Oid>(st.Int(0));
  switch (st.ColumnType(1)) {
    case SQLITE_INTEGER: row.key.kind = KeyKind::kInteger, row.key.i = st.Int(1); break;
    case SQLITE_TEXT: row.key.kind = KeyKind::kText, row.key.s = st.Text(1); break;
    default: row.key.kind = KeyKind::kReal, row.key.r = st.Real(1); break;
  }
  return row;
}

// On a found row, the position moves to it. The read-ahead buffer is dropped because it started at
// the old position. When no row is found, nothing changes.
bool Database::SetFromQuery(Statement& st) {
  if (!st.Step()) return false;
  Row row = RowFrom(st);
  ahead_.clear();
  atEnd_ = false;
  posOid_ = row.oid;
  posKey_ = std::move(row.key);
  return true;
}

void Database::ForEachRecord(const std::function<void(std::string_view)>& visit) const {
  if (!volume_) return;
  // NOT INDEXED: through the table (keyed by identifier) in storage order,
  // not by a key index with a look-up in the table for every row.
  Statement st(volume_->Sql(), "SELECT props FROM recs NOT INDEXED WHERE db = ?");
  st.Bind(1, static_cast<int64_t>(dbOid_));
  while (st.Step()) visit(st.Blob(0));
}

std::vector<Oid> Database::Oids() const {
  std::vector<Oid> oids;
  if (!volume_) return oids;
  Statement st(volume_->Sql(), Sql("SELECT oid FROM recs WHERE db = ? ORDER BY K, oid"));
  st.Bind(1, static_cast<int64_t>(dbOid_));
  while (st.Step()) oids.push_back(static_cast<Oid>(st.Int(0)));
  return oids;
}

// Every query also matches db = dbOid_, so records of other databases in the same table are never
// reached.
Oid Database::Seek(SeekFrom type, int64_t value) {
  if (!volume_) return 0;
  SqliteDb& sql = volume_->Sql();
  const int64_t db = dbOid_;
  switch (type) {
    case SeekFrom::kOid: {
      Statement st(sql, Sql("SELECT oid, K FROM recs WHERE oid = ? AND db = ?"));
      st.Bind(1, value).Bind(2, db);
      return SetFromQuery(st) ? posOid_ : 0;
    }
    case SeekFrom::kStart: {
      // A value of 0 on an empty database marks the position past the end. A larger offset with no
      // record there leaves the position unchanged.
      if (value < 0) return 0;
      Statement st(sql, Sql("SELECT oid, K FROM recs WHERE db = ? ORDER BY K, oid LIMIT 1 OFFSET ?"));
      st.Bind(1, db).Bind(2, value);
      if (SetFromQuery(st)) return posOid_;
      if (value == 0) {  // an empty database: the position is past the end
        atEnd_ = true;
        ahead_.clear();
      }
      return 0;
    }
    case SeekFrom::kEnd: {
      Statement st(sql, Sql("SELECT oid, K FROM recs WHERE db = ? ORDER BY K DESC, oid DESC LIMIT 1 OFFSET ?"));
      // The sign of `value` is ignored: 0 finds the last record and 1 the one before it.
      st.Bind(1, db).Bind(2, value < 0 ? -value : value);
      return SetFromQuery(st) ? posOid_ : 0;
    }
    case SeekFrom::kCurrent: {
      // A zero move reports the record at the position without moving.
      if (value == 0) return atEnd_ ? 0 : posOid_;
      if (value > 0) {
        if (atEnd_) return 0;
        Statement st(sql, Sql("SELECT oid, K FROM recs WHERE db = ? AND (K, oid) > (?, ?) "
                              "ORDER BY K, oid LIMIT 1 OFFSET ?"));
        st.Bind(1, db);
        BindKey(st, 2, posKey_);
        // The offset is value - 1 because the row comparison already excludes the current record.
        // For example, value 1 gives offset 0, the next record.
        st.Bind(3, static_cast<int64_t>(posOid_)).Bind(4, value - 1);
        return SetFromQuery(st) ? posOid_ : 0;
      }
      // From past the end, one step back (value -1) is the last record, which is Seek(kEnd, 0).
      if (atEnd_) return Seek(SeekFrom::kEnd, -value - 1);
      Statement st(sql, Sql("SELECT oid, K FROM recs WHERE db = ? AND (K, oid) < (?, ?) "
                            "ORDER BY K DESC, oid DESC LIMIT 1 OFFSET ?"));
      st.Bind(1, db);
      BindKey(st, 2, posKey_);
      st.Bind(3, static_cast<int64_t>(posOid_)).Bind(4, -value - 1);
      return SetFromQuery(st) ? posOid_ : 0;
    }
    default:
      return 0;
  }
}

// Ties on the key are ordered by object identifier, so kFirstEqualKey finds the equal record with
// the lowest identifier. Any other SeekFrom value returns 0 and leaves the position unchanged.
Oid Database::SeekValue(SeekFrom type, const Prop::Value& keyValue) {
  if (!volume_) return 0;
  const char* op = type == SeekFrom::kFirstEqualKey ? "="
                   : type == SeekFrom::kFirstGreaterKey  ? ">"
                   : type == SeekFrom::kFirstKeyNotLess ? ">="
                                                     : nullptr;
  if (!op) return 0;
  Key key = KeyOfValue(keyValue);
  Statement st(volume_->Sql(), Sql((std::string("SELECT oid, K FROM recs WHERE db = ? AND K ") + op +
                                    " ? ORDER BY K, oid LIMIT 1")
                                       .c_str()));
  st.Bind(1, static_cast<int64_t>(dbOid_));
  BindKey(st, 2, key);
  return SetFromQuery(st) ? posOid_ : 0;
}

// With `inclusive`, the buffer starts with the record at the position itself. Without it, the
// buffer starts with the record after it, which is what Read needs once the current row has been
// taken.
bool Database::Refill(bool inclusive) {
  ahead_.clear();
  if (atEnd_) return false;
  Statement st(volume_->Sql(),
               Sql(inclusive ? "SELECT oid, K, props FROM recs WHERE db = ? AND (K, oid) >= (?, ?) "
                               "ORDER BY K, oid LIMIT ?"
                             : "SELECT oid, K, props FROM recs WHERE db = ? AND (K, oid) > (?, ?) "
                               "ORDER BY K, oid LIMIT ?"));
  st.Bind(1, static_cast<int64_t>(dbOid_));
  BindKey(st, 2, posKey_);
  st.Bind(3, static_cast<int64_t>(posOid_)).Bind(4, static_cast<int64_t>(kReadAhead));
  while (st.Step()) {
    Row row = RowFrom(st);
    row.blob = std::string(st.Blob(2));
    ahead_.push_back(std::move(row));
  }
  return !ahead_.empty();
}

// The buffer is valid only while its first row is the position. After a Write, a Delete or a seek
// it is empty, and the rows are fetched again from the position.
Oid Database::Read(PropList* props) {
  if (!volume_ || atEnd_) return 0;
  if (ahead_.empty() || ahead_.front().oid != posOid_) {
    if (!Refill(true) || ahead_.front().oid != posOid_) {
      // The record at the position has gone: the position is past it.
      atEnd_ = ahead_.empty();
      if (!atEnd_) {
        posOid_ = ahead_.front().oid;
        posKey_ = ahead_.front().key;
      }
      return 0;
    }
  }
  Row row = std::move(ahead_.front());
  ahead_.pop_front();
  // The position still holds the record just taken, so the exclusive refill fetches the ones after
  // it.
  if (ahead_.empty()) Refill(false);
  if (ahead_.empty()) {
    atEnd_ = true;
  } else {
    posOid_ = ahead_.front().oid;
    posKey_ = ahead_.front().key;
  }
  auto decoded = DecodeProps(row.blob);
  // The position has already moved on here, so a following Read continues with the next record
  // even when this one could not be decoded.
  if (!decoded) return 0;
  if (props) *props = std::move(*decoded);
  return row.oid;
}

// A single inconsistent property rejects the whole write before anything is touched. Clearing the
// buffer makes the next Read fetch rows again rather than return cached blobs this write may
// change.
Oid Database::Write(Oid oid, const PropList& props) {
  if (!volume_) return 0;
  for (const auto& p : props)
    if (!p.Consistent()) return 0;
  SqliteDb& sql = volume_->Sql();
  ahead_.clear();
  Transaction tx(sql);
  if (!tx.Active()) return 0;

  PropList merged;
  if (oid != 0) {
    Statement cur(sql, "SELECT props FROM recs WHERE oid = ? AND db = ?");
    cur.Bind(1, static_cast<int64_t>(oid)).Bind(2, static_cast<int64_t>(dbOid_));
    if (!cur.Step()) return 0;
    auto old = DecodeProps(cur.Blob(0));
    if (old) merged = std::move(*old);
    // Given properties replace stored ones with the same identifier, and new identifiers are
    // appended. For example, stored {A=1, B=2} written with {B=5, C=7} becomes {A=1, B=5, C=7}. A
    // stored blob that cannot be decoded leaves only the given properties.
    for (const auto& p : props) {
      bool replaced = false;
      for (auto& m : merged)
        if (m.id == p.id) m = p, replaced = true;
      if (!replaced) merged.push_back(p);
    }
  } else {
    merged = props;
  }

  // The record's key for every sort order of the database.
  Key keys[kMaxSortOrders];
  // sortProp_ is swapped temporarily so KeyOf computes the key of each sort order, then restored.
  // The key columns of other handles on this database therefore stay correct.
  PropId saved = sortProp_;
  for (size_t i = 0; i < sorts_.size(); ++i) {
    sortProp_ = sorts_[i];
    keys[i] = KeyOf(merged);
  }
  sortProp_ = saved;

  std::string blob = EncodeProps(merged);
  bool isNew = oid == 0;
  if (isNew) {
    oid = volume_->NextOid();
    if (oid == 0) return 0;
  }
  Statement st(sql, isNew ? "INSERT INTO recs(db, props, k1, k2, k3, k4, oid) VALUES(?,?,?,?,?,?,?)"
                          : "UPDATE recs SET db = ?, props = ?, k1 = ?, k2 = ?, k3 = ?, k4 = ? WHERE oid = ?");
  st.Bind(1, static_cast<int64_t>(dbOid_)).BindBlob(2, blob);
  // Columns for sort orders the database does not have are set to NULL.
  for (size_t i = 0; i < kMaxSortOrders; ++i) {
    if (i < sorts_.size())
      BindKey(st, static_cast<int>(3 + i), keys[i]);
    else
      st.BindNull(static_cast<int>(3 + i));
  }
  st.Bind(7, static_cast<int64_t>(oid));
  if (!st.Run()) return 0;
  // Only a new record raises the count, within the same transaction as the insert.
  if (isNew) {
    Statement count(sql, "UPDATE dbs SET count = count + 1 WHERE oid = ?");
    if (!count.Bind(1, static_cast<int64_t>(dbOid_)).Run()) return 0;
  }
  if (!tx.Commit()) return 0;
  return oid;
}

// The flag is taken before the row goes. A deletion that matches no row of this database
// (Changes() is 0) returns false without touching the count.
bool Database::Delete(Oid oid) {
  if (!volume_ || oid == 0) return false;
  SqliteDb& sql = volume_->Sql();
  ahead_.clear();
  bool wasAtPosition = !atEnd_ && posOid_ == oid;
  Transaction tx(sql);
  if (!tx.Active()) return false;
  Statement del(sql, "DELETE FROM recs WHERE oid = ? AND db = ?");
  del.Bind(1, static_cast<int64_t>(oid)).Bind(2, static_cast<int64_t>(dbOid_));
  if (!del.Run() || sql.Changes() == 0) return false;
  Statement count(sql, "UPDATE dbs SET count = count - 1 WHERE oid = ?");
  if (!count.Bind(1, static_cast<int64_t>(dbOid_)).Run()) return false;
  if (!tx.Commit()) return false;
  // posKey_ still holds the deleted record's key, so the next record can be found by the same
  // (key, identifier) comparison. If there is none, the position becomes past the end.
  if (wasAtPosition) {
    // Move on to the record after the deleted one (its key is still known).
    Statement st(sql, Sql("SELECT oid, K FROM recs WHERE db = ? AND (K, oid) > (?, ?) ORDER BY K, oid LIMIT 1"));
    st.Bind(1, static_cast<int64_t>(dbOid_));
    BindKey(st, 2, posKey_);
    st.Bind(3, static_cast<int64_t>(oid));
    if (!SetFromQuery(st)) atEnd_ = true;
  }
  return true;
}

}  // namespace glidex
