// A thin RAII layer over SQLite: a connection, prepared statements and a
// transaction guard. Errors come back as return values, never exceptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace glidex {

class SqliteDb {
 public:
  enum class OpenMode { ExistingOnly, CreateIfMissing };
  // Busy: another process holds the file locked past the busy timeout.
  enum class OpenResult { Ok, Missing, NotOurs, Failed, Busy };

  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  SqliteDb(SqliteDb&& other) noexcept;
  SqliteDb& operator=(SqliteDb&& other) noexcept;

  // Opens `file` and checks that it carries `applicationId`; a new file is
  // stamped with it and given `schema` (SQL statements). A file that exists but
  // is not an SQLite database, or belongs to another program, gives NotOurs
  // and is left exactly as it was.
  OpenResult Open(const std::filesystem::path& file, OpenMode mode, uint32_t applicationId,
                  std::string_view schema);

  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }
  void Close();

  bool Exec(std::string_view sql);
  std::string LastError() const;
  int64_t LastInsertRowId() const;
  int Changes() const;

 private:
  friend class Statement;
  // Prepared statements are kept for reuse, keyed by their SQL text: a
  // statement is compiled once per connection instead of once per use.
  sqlite3_stmt* Acquire(std::string_view sql) const;
  void Release(std::string_view sql, sqlite3_stmt* stmt) const;

  sqlite3* db_ = nullptr;
  mutable std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
};

class Statement {
 public:
  Statement(const SqliteDb& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);

  // Returns true while a row is available.
  bool Step();
  // Runs a statement that returns no rows; true on success.
  bool Run();
  void Reset();

  bool IsNull(int col) const;
  int ColumnType(int col) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
  int64_t Int(int col) const;
  double Real(int col) const;
  std::string Text(int col) const;
  std::string_view Blob(int col) const;

  bool Failed() const { return failed_; }

 private:
  const SqliteDb* db_ = nullptr;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless Commit()
// succeeded. Nested guards on one connection join the outer transaction.
class Transaction {
 public:
  explicit Transaction(SqliteDb& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool Commit();
  bool Active() const { return active_; }

 private:
  SqliteDb& db_;
  bool active_ = false;
  bool outer_ = false;
};

}  // namespace glidex
