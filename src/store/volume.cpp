/*
 * Keeps a volume's databases in an SQLite file, opened or created by Mount with the schema and an
 * application identifier. The dbs table holds one row per database, and meta holds the next object
 * identifier. CreateDatabase and DeleteDatabase each work inside one transaction, and
 * CreateDatabase takes its identifier from NextOid within it. Info, FindByName and List read dbs
 * rows through the shared column list kInfoColumns and InfoFrom.
 */
#include "store/volume.h"

#include "platform/text.h"

namespace glidex {
namespace {

constexpr uint32_t kVolumeAppId = 0x476C4456;  // "GlDV"

// A database has up to four sort orders, sort1 to sort4, NULL where unused. Each recs_kN index
// orders one database's records by one key, with ties broken by oid. meta starts at 1, so the
// first identifier handed out is 1.
constexpr const char* kSchema = R"sql(
CREATE TABLE meta(next_oid INTEGER NOT NULL);
INSERT INTO meta VALUES(1);
CREATE TABLE dbs(
  oid INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  type INTEGER NOT NULL,
  sort1 INTEGER, sort2 INTEGER, sort3 INTEGER, sort4 INTEGER,
  count INTEGER NOT NULL DEFAULT 0);
CREATE TABLE recs(oid INTEGER PRIMARY KEY, db INTEGER NOT NULL, props BLOB NOT NULL,
  k1, k2, k3, k4);
CREATE INDEX recs_k1 ON recs(db, k1, oid);
CREATE INDEX recs_k2 ON recs(db, k2, oid);
CREATE INDEX recs_k3 ON recs(db, k3, oid);
CREATE INDEX recs_k4 ON recs(db, k4, oid);
)sql";

// Column positions follow kInfoColumns: 0 oid, 1 name, 2 type, 3 to 6 the sort orders, 7 count.
// NULL sort columns are skipped, so sort1 = A, sort2 = B and the rest NULL give sorts {A, B}.
std::optional<DatabaseInfo> InfoFrom(Statement& q) {
  DatabaseInfo info;
  info.oid = static_cast<Oid>(q.Int(0));
  info.name = q.Text(1);
  info.type = static_cast<uint32_t>(q.Int(2));
  for (int i = 0; i < 4; ++i)
    if (!q.IsNull(3 + i)) info.sorts.push_back(static_cast<PropId>(q.Int(3 + i)));
  info.records = static_cast<uint32_t>(q.Int(7));
  return info;
}

// Ends in a space so that a WHERE clause can be appended.
constexpr const char* kInfoColumns = "SELECT oid, name, type, sort1, sort2, sort3, sort4, count FROM dbs ";

}  // namespace

// Any volume already open is closed first, and file_ is set even when the open then fails.
Volume::MountResult Volume::Mount(const std::filesystem::path& file, bool createIfMissing) {
  Unmount();
  file_ = file;
  switch (sql_.Open(file, createIfMissing ? SqliteDb::OpenMode::CreateIfMissing
                                          : SqliteDb::OpenMode::ExistingOnly,
                    kVolumeAppId, kSchema)) {
    case SqliteDb::OpenResult::Ok: return MountResult::Ok;
    case SqliteDb::OpenResult::Missing: return MountResult::Missing;
    case SqliteDb::OpenResult::NotOurs: return MountResult::NotOurs;
    case SqliteDb::OpenResult::Busy: return MountResult::Busy;
    case SqliteDb::OpenResult::Failed: break;
  }
  return MountResult::Failed;
}

void Volume::Unmount() { sql_.Close(); }

Oid Volume::NextOid() {
  // RETURNING next_oid - 1 yields the value from before the increment, so identifiers come out 1,
  // 2, 3 and none repeats. A value outside 1 to 0xFFFFFFFF gives 0, the "none" identifier.
  Statement q(sql_, "UPDATE meta SET next_oid = next_oid + 1 RETURNING next_oid - 1");
  if (!q.Step()) return 0;
  int64_t oid = q.Int(0);
  q.Step();  // finish the statement
  return oid > 0 && oid <= 0xFFFFFFFFLL ? static_cast<Oid>(oid) : 0;
}

Oid Volume::CreateDatabase(std::string_view name, uint32_t type, const std::vector<PropId>& sorts) {
  if (!Mounted() || name.empty() || Utf8Length(name) > kMaxDatabaseName || sorts.empty() ||
      sorts.size() > kMaxSortOrders)
    return 0;
  Transaction tx(sql_);
  if (!tx.Active()) return 0;
  // The name column has COLLATE NOCASE, so this also finds an existing name that differs only in
  // case.
  if (FindByName(name)) return 0;
  Oid oid = NextOid();
  if (oid == 0) return 0;
  Statement ins(sql_, "INSERT INTO dbs(oid, name, type, sort1, sort2, sort3, sort4) VALUES(?,?,?,?,?,?,?)");
  ins.Bind(1, static_cast<int64_t>(oid)).Bind(2, name).Bind(3, static_cast<int64_t>(type));
  // Sort slots beyond the list's length are bound to NULL, which InfoFrom skips when reading back.
  for (size_t i = 0; i < kMaxSortOrders; ++i) {
    if (i < sorts.size())
      ins.Bind(static_cast<int>(4 + i), static_cast<int64_t>(sorts[i]));
    else
      ins.BindNull(static_cast<int>(4 + i));
  }
  if (!ins.Run() || !tx.Commit()) return 0;
  return oid;
}

bool Volume::DeleteDatabase(Oid oid) {
  if (!Mounted() || oid == 0) return false;
  Transaction tx(sql_);
  Statement recs(sql_, "DELETE FROM recs WHERE db = ?");
  Statement db(sql_, "DELETE FROM dbs WHERE oid = ?");
  if (!recs.Bind(1, static_cast<int64_t>(oid)).Run()) return false;
  // Records are deleted first, inside the same transaction. If the dbs delete changes no rows,
  // there is no such database, and false is returned without committing.
  if (!db.Bind(1, static_cast<int64_t>(oid)).Run() || sql_.Changes() == 0) return false;
  return tx.Commit();
}

std::optional<DatabaseInfo> Volume::Info(Oid oid) {
  Statement q(sql_, std::string(kInfoColumns) + "WHERE oid = ?");
  q.Bind(1, static_cast<int64_t>(oid));
  if (!q.Step()) return std::nullopt;
  return InfoFrom(q);
}

std::optional<DatabaseInfo> Volume::FindByName(std::string_view name) {
  Statement q(sql_, std::string(kInfoColumns) + "WHERE name = ?");
  q.Bind(1, name);
  if (!q.Step()) return std::nullopt;
  return InfoFrom(q);
}

std::vector<DatabaseInfo> Volume::List(uint32_t type) {
  std::vector<DatabaseInfo> out;
  // ?1 = 0 makes the type test pass for every row, and the name ordering uses the column's
  // case-insensitive collation.
  Statement q(sql_, std::string(kInfoColumns) + "WHERE ?1 = 0 OR type = ?1 ORDER BY name");
  q.Bind(1, static_cast<int64_t>(type));
  while (q.Step())
    if (auto info = InfoFrom(q)) out.push_back(std::move(*info));
  return out;
}

}  // namespace glidex
