/*
 * Stores registry keys and values in SQLite tables whose `folded` columns hold the upper-cased
 * names used for lookup. RegistryKey::CreateOrOpen opens the file through SqliteDb, checks its
 * structure, takes the write lock, and then finds or inserts the key row. Query, Set and their
 * typed variants then work inside that one transaction. Close commits it, and Abandon, which the
 * destructor also runs, rolls it back. Registry holds the resolved path and the unreadable and
 * reported flags: CreateOrOpen sets the unreadable flag, and ReportUnreadable reads both.
 */
#include "platform/registry.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/text.h"

namespace glidex {
namespace {

// Keys and values are looked up by their upper-cased spelling, so that letter
// case does not matter; the spelling first written is kept for display.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    "  id INTEGER PRIMARY KEY,"
    "  path TEXT NOT NULL,"
    "  folded TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS reg_values("
    "  key_id INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  folded TEXT NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY(key_id, folded));";

bool ValidKeyPath(std::string_view path) {
  // Rejects "", "\\Software", "Software\\" and "Software\\\\Corvane"; "Software\\Corvane" passes.
  if (path.empty() || path.front() == '\\' || path.back() == '\\') return false;
  return path.find("\\\\") == std::string_view::npos;
}

// True when the last failure on `db` says the file is damaged or not a database.
bool FileDamaged(const SqliteDb& db) {
  if (!db.Handle()) return false;
  // The mask keeps the primary result code, so an extended code counts as its primary one.
  int code = sqlite3_errcode(db.Handle()) & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

enum class Check { kOk, kDamaged, kFailed };

// A quick structural check, so that a damaged file is recognised before
// anything is written to it.
Check CheckFile(const SqliteDb& db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.Ok()) return FileDamaged(db) ? Check::kDamaged : Check::kFailed;
  // quick_check yields the single row "ok" on a sound file; any other first row counts as damage.
  if (check.Step()) return check.Text(0) == "ok" ? Check::kOk : Check::kDamaged;
  return FileDamaged(db) ? Check::kDamaged : Check::kFailed;
}

}  // namespace

Registry::Registry(const DeviceRoot& root) : file_(root.Resolve(kFileName)) {}

bool Registry::ReportUnreadable(Messages& messages) {
  // Reports at most once per Registry, and only after an open has found the file unreadable.
  if (!unreadable_ || reported_) return false;
  reported_ = true;
  messages.Error("The settings file " + file_.string() +
                 " is not readable; it has been left as it is. Built-in settings are used.");
  return true;
}

RegistryKey::~RegistryKey() { Abandon(); }

void RegistryKey::Abandon() {
  if (open_) db_.Exec("ROLLBACK");
  db_.Close();
  open_ = false;
  keyId_ = 0;
}

bool RegistryKey::CreateOrOpen(Registry& registry, std::string_view path, bool* created) {
  Abandon();
  if (!ValidKeyPath(path)) return false;

  std::error_code ec;
  if (registry.file_.has_parent_path()) std::filesystem::create_directories(registry.file_.parent_path(), ec);
  switch (db_.Open(registry.file_, SqliteDb::OpenMode::CreateIfMissing, Registry::kApplicationId,
                   kSchema)) {
    case SqliteDb::OpenResult::Ok:
      break;
    case SqliteDb::OpenResult::NotOurs:
      registry.unreadable_ = true;
      return false;
    // Other outcomes, such as a lock held elsewhere, fail without marking the file unreadable.
    default:
      return false;
  }
  switch (CheckFile(db_)) {
    case Check::kOk:
      break;
    case Check::kDamaged:
      registry.unreadable_ = true;
      db_.Close();
      return false;
    case Check::kFailed:
      db_.Close();
      return false;
  }
  // The write lock is taken now, so that nothing can change the key between
  // this read and the commit at Close().
  if (!db_.Exec("BEGIN IMMEDIATE")) {
    db_.Close();
    return false;
  }
  // open_ is set before any further work so that Abandon rolls the transaction back on any later
  // failure.
  open_ = true;
  // Also completes a file whose creation was cut short after it was stamped.
  bool ok = db_.Exec(kSchema);

  std::string folded = ToUpperAscii(path);
  bool found = false;
  if (ok) {
    Statement find(db_, "SELECT id FROM reg_keys WHERE folded = ?");
    find.Bind(1, folded);
    if (find.Step()) {
      keyId_ = find.Int(0);
      found = true;
    }
    // Step returns false both when there is no row and on an error; Failed tells the two apart.
    ok = !find.Failed();
  }
  if (ok && !found) {
    Statement add(db_, "INSERT INTO reg_keys(path, folded) VALUES(?, ?)");
    add.Bind(1, path).Bind(2, folded);
    ok = add.Run();
    keyId_ = db_.LastInsertRowId();
  }
  if (!ok) {
    if (FileDamaged(db_)) registry.unreadable_ = true;
    Abandon();
    return false;
  }
  if (created) *created = !found;
  return true;
}

bool RegistryKey::Query(std::string_view name, size_t maxBytes, RegistryValue* value) const {
  if (!open_) return false;
  Statement get(db_, "SELECT type, data FROM reg_values WHERE key_id = ? AND folded = ?");
  get.Bind(1, keyId_).Bind(2, ToUpperAscii(name));
  if (!get.Step()) return false;
  std::string_view data = get.Blob(1);
  // The blob view points into SQLite's row memory, so it is copied below before `get` is
  // destroyed.
  if (data.size() > maxBytes) return false;
  value->type = static_cast<RegistryType>(static_cast<uint32_t>(get.Int(0)));
  value->bytes.assign(data.data(), data.size());
  return true;
}

bool RegistryKey::QueryString(std::string_view name, size_t maxChars, std::string* text) const {
  // A UTF-8 character takes at most four bytes.
  RegistryValue v;
  // The character limit becomes a byte limit at four bytes per character and saturates instead of
  // overflowing: 10 characters allow 40 bytes.
  size_t room = maxChars > (SIZE_MAX - 1) / 4 ? SIZE_MAX : maxChars * 4;
  if (!Query(name, room, &v) || v.type != RegistryType::kString) return false;
  size_t end = v.bytes.find('\0');
  if (end != std::string::npos) v.bytes.resize(end);
  // The exact limit is checked on the truncated text, counted in characters.
  if (Utf8Length(v.bytes) > maxChars) return false;
  *text = std::move(v.bytes);
  return true;
}

bool RegistryKey::QueryNumber(std::string_view name, uint32_t* number) const {
  RegistryValue v;
  if (!Query(name, 4, &v) || v.type != RegistryType::kNumber) return false;
  uint32_t n = 0;
  // Little-endian: the bytes 0x34 0x12 give 0x1234, and a single stored byte 0x07 gives 7.
  for (size_t i = 0; i < v.bytes.size(); ++i)
    n |= static_cast<uint32_t>(static_cast<unsigned char>(v.bytes[i])) << (8 * i);
  *number = n;
  return true;
}

bool RegistryKey::Set(std::string_view name, RegistryType type, std::string_view bytes) {
  if (!open_) return false;
  // An empty view may carry no pointer, which SQLite would store as NULL.
  static const char kNothing = 0;
  if (bytes.empty()) bytes = std::string_view(&kNothing, 0);
  Statement put(db_,
                "INSERT OR REPLACE INTO reg_values(key_id, name, folded, type, data) "
                "VALUES(?, ?, ?, ?, ?)");
  // INSERT OR REPLACE on the (key_id, folded) primary key replaces a value whatever the letter
  // case of its earlier name, and stores the new spelling.
  put.Bind(1, keyId_)
      .Bind(2, name)
      .Bind(3, ToUpperAscii(name))
      .Bind(4, static_cast<int64_t>(type))
      .BindBlob(5, bytes);
  return put.Run();
}

bool RegistryKey::SetString(std::string_view name, std::string_view text) {
  size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  return Set(name, RegistryType::kString, text);
}

bool RegistryKey::SetNumber(std::string_view name, uint32_t number) {
  char bytes[4];
  // Low byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return Set(name, RegistryType::kNumber, std::string_view(bytes, 4));
}

bool RegistryKey::SetByte(std::string_view name, uint8_t byte) {
  char b = static_cast<char>(byte);
  return Set(name, RegistryType::kNumber, std::string_view(&b, 1));
}

bool RegistryKey::Close() {
  if (!open_) return false;
  // Cleared first so that a later Abandon or the destructor does not roll back again.
  open_ = false;
  bool ok = db_.Exec("COMMIT");
  // A failed commit is followed by a rollback, so the file keeps the state it had before the key
  // was opened.
  if (!ok) db_.Exec("ROLLBACK");
  db_.Close();
  keyId_ = 0;
  return ok;
}

}  // namespace glidex
