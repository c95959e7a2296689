/*
 * Wraps one SQLite connection with a cache of prepared statements, a scoped Statement that borrows
 * from that cache, and a Transaction guard. SqliteDb::Open accepts a file only when it is missing,
 * empty, or an SQLite database whose application_id matches. A new or empty file is stamped and
 * given its schema in one transaction. Statement takes a prepared statement from Acquire and hands
 * it back through Release when destroyed, so idle_ keeps a stack of idle statements for each SQL
 * text. Transaction begins its own immediate transaction or joins one already open.
 */
#include "platform/sqlite.h"

#include <sqlite3.h>

#include <fstream>
#include <system_error>

namespace glidex {
namespace {

// True when the first bytes of `file` are SQLite's header (or the file is empty).
bool LooksLikeSqlite(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char head[16] = {};
  in.read(head, sizeof head);
  // An empty file is accepted because SQLite treats it as a new database; a non-empty file shorter
  // than the 16-byte header is not.
  if (in.gcount() == 0) return true;
  return in.gcount() == 16 && std::string_view(head, 16) == std::string_view("SQLite format 3\0", 16);
}

}  // namespace

SqliteDb::~SqliteDb() { Close(); }

SqliteDb::SqliteDb(SqliteDb&& other) noexcept : db_(other.db_), idle_(std::move(other.idle_)) {
  // The source is emptied so that its destructor closes and finalizes nothing.
  other.db_ = nullptr;
  other.idle_.clear();
}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = other.db_;
    idle_ = std::move(other.idle_);
    other.db_ = nullptr;
    other.idle_.clear();
  }
  return *this;
}

void SqliteDb::Close() {
  for (auto& [sql, stmts] : idle_)
    for (sqlite3_stmt* st : stmts) sqlite3_finalize(st);
  idle_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqliteDb::OpenResult SqliteDb::Open(const std::filesystem::path& file, OpenMode mode,
                                    uint32_t applicationId, std::string_view schema) {
  Close();
  std::error_code ec;
  bool exists = std::filesystem::exists(file, ec);
  if (!exists && mode == OpenMode::ExistingOnly) return OpenResult::Missing;
  if (exists && !std::filesystem::is_regular_file(file, ec)) return OpenResult::NotOurs;
  if (exists && !LooksLikeSqlite(file)) return OpenResult::NotOurs;

  // CREATE is requested only when the file was missing.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Close();
    return OpenResult::Failed;
  }
  // Waits up to two seconds for another connection's lock before a call reports busy.
  sqlite3_busy_timeout(db_, 2000);
  // A file another process keeps locked is not damaged: say which it is.
  auto busy = [this] {
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
  };
  auto unreadable = [this, exists, &busy] {
    const bool locked = busy();
    Close();
    if (locked) return OpenResult::Busy;
    return exists ? OpenResult::NotOurs : OpenResult::Failed;
  };
  Statement id(*this, "PRAGMA application_id");
  if (!id.Ok()) return unreadable();
  int64_t stored = id.Step() ? id.Int(0) : 0;
  id.Reset();
  Statement tables(*this, "SELECT count(*) FROM sqlite_master");
  int64_t tableCount = tables.Ok() && tables.Step() ? tables.Int(0) : -1;
  if (tableCount < 0) return unreadable();
  // Only a file with no stamp and no tables is initialised. A stamped file with no tables, or an
  // unstamped file that has tables, is judged by the stamp check below.
  if (stored == 0 && tableCount == 0) {
    // A brand-new (or empty) file: make it ours.
    // The stamp and the schema commit together, so a crash never leaves a
    // file that is marked as ours but lacks its tables.
    std::string init = "BEGIN;";
    init += "PRAGMA application_id=" + std::to_string(applicationId) + ";";
    init += schema;
    init += "COMMIT;";
    if (!Exec(init)) {
      // Why it failed, taken before the rollback sets the error code afresh.
      const bool locked = busy();
      Exec("ROLLBACK");
      Close();
      return locked ? OpenResult::Busy : OpenResult::Failed;
    }
  } else if (static_cast<uint32_t>(stored) != applicationId) {
    Close();
    return OpenResult::NotOurs;
  }
  Exec("PRAGMA synchronous=FULL");
  return OpenResult::Ok;
}

bool SqliteDb::Exec(std::string_view sql) {
  if (!db_) return false;
  std::string s(sql);
  return sqlite3_exec(db_, s.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDb::LastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }
int64_t SqliteDb::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int SqliteDb::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

sqlite3_stmt* SqliteDb::Acquire(std::string_view sql) const {
  if (!db_) return nullptr;
  auto it = idle_.find(std::string(sql));
  // A cached statement for the same SQL text is reused before a new one is prepared; each
  // statement is handed to only one Statement at a time.
  if (it != idle_.end() && !it->second.empty()) {
    sqlite3_stmt* st = it->second.back();
    it->second.pop_back();
    return st;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &st, nullptr) != SQLITE_OK) {
    if (st) sqlite3_finalize(st);
    return nullptr;
  }
  return st;
}

void SqliteDb::Release(std::string_view sql, sqlite3_stmt* stmt) const {
  // Resetting the statement and clearing its bindings makes it start fresh when it is next
  // acquired.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (db_) {
    idle_[std::string(sql)].push_back(stmt);
  } else {
    // With the connection already closed, the statement cannot be kept for reuse.
    sqlite3_finalize(stmt);
  }
}

Statement::Statement(const SqliteDb& db, std::string_view sql) : db_(&db), sql_(sql) {
  stmt_ = db.Acquire(sql);
  failed_ = stmt_ == nullptr;
}

Statement::~Statement() {
  if (stmt_) db_->Release(sql_, stmt_);
}

Statement& Statement::Bind(int index, int64_t value) {
  if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}
Statement& Statement::Bind(int index, double value) {
  if (stmt_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}
Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as an upper-cased name may
  // end after this call.
  if (stmt_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}
Statement& Statement::BindBlob(int index, std::string_view bytes) {
  if (stmt_ && sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}
Statement& Statement::BindNull(int index) {
  if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
  return *this;
}

bool Statement::Step() {
  // A failed prepare or bind makes every later step fail. False also means no more rows, and
  // Failed tells which of the two happened.
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) failed_ = true;
  return false;
}

bool Statement::Run() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  // SQLITE_ROW also counts as success, so a statement that returns rows can be run for its effect.
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) failed_ = true;
  return !failed_;
}

void Statement::Reset() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  // Resetting clears an earlier failure, except when no statement was prepared.
  failed_ = stmt_ == nullptr;
}

bool Statement::IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
int Statement::ColumnType(int col) const { return sqlite3_column_type(stmt_, col); }
int64_t Statement::Int(int col) const { return sqlite3_column_int64(stmt_, col); }
double Statement::Real(int col) const { return sqlite3_column_double(stmt_, col); }
std::string Statement::Text(int col) const {
  const unsigned char* t = sqlite3_column_text(stmt_, col);
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
           : std::string();
}
std::string_view Statement::Blob(int col) const {
  // The view points into SQLite's memory and stays valid only until the statement is stepped,
  // reset or released.
  const void* b = sqlite3_column_blob(stmt_, col);
  return b ? std::string_view(static_cast<const char*>(b),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
           : std::string_view();
}

Transaction::Transaction(SqliteDb& db) : db_(db) {
  if (!db_.Handle()) return;
  // Autocommit being off means a transaction is already open on this connection.
  if (!sqlite3_get_autocommit(db_.Handle())) {
    outer_ = true;  // already inside a transaction: join it
    active_ = true;
    return;
  }
  active_ = db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (active_ && !outer_) db_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
  if (!active_) return false;
  if (outer_) {
    // A joined transaction is never committed or rolled back by this guard; its outer owner does
    // that.
    active_ = false;
    return true;
  }
  active_ = false;
  if (db_.Exec("COMMIT")) return true;
  db_.Exec("ROLLBACK");
  return false;
}

}  // namespace glidex
