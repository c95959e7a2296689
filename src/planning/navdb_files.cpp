/*
 * Handles the navigation database files of the Vyra folder: checking new names, creating a
 * database, listing, choosing and deleting files, and listing one database's waypoints.
 * NavDatabaseOfFile maps a file name to its database by dropping the folder and the ".CDB" ending
 * in any case; the open and delete paths both go through it. Making a database current only
 * updates the caller's cuDbase and sets navArraysStale.
 */
#include "planning/navdb_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text.h"
#include "store/db_access.h"

namespace fs = std::filesystem;

namespace glidex {
namespace {

constexpr std::string_view kDbExtension = ".CDB";

bool EndsWithIgnoreCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && EqualsIgnoreCaseAscii(s.substr(s.size() - tail.size()), tail);
}

std::string_view WithoutFolder(std::string_view path) {
  // Both slash kinds are accepted as folder separators.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool LessIgnoreCase(const std::string& a, const std::string& b) {
  const std::string ua = ToUpperAscii(a), ub = ToUpperAscii(b);
  // Names equal apart from case fall back to exact order, e.g. "Alps.CDB" before "alps.CDB",
  // keeping the order strict.
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

MountedNavDb::MountedNavDb(const DeviceRoot& root, Messages& messages, std::string_view name,
                           PropId sortProp) {
  // A failed mount has been reported; the open below then fails with its own
  // message, as every caller expects.
  MountNavVolume(root, messages, name, &volume_);
  db_ = OpenNavDatabase(volume_, messages, sortProp, name, &count_);
}

std::string NavDatabaseNameProblem(std::string_view name) {
  if (name.empty()) return "Enter a name for the new database";
  // The limit is in UTF-8 characters, not bytes.
  if (Utf8Length(name) > kMaxDatabaseName)
    return Printf("The name is too long: a database name has at most %zu characters",
                  kMaxDatabaseName);
  constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  // Bytes are read as unsigned, so UTF-8 bytes above 0x7F pass while control bytes and 0x7F are
  // refused.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || kForbidden.find(static_cast<char>(c)) != std::string_view::npos)
      return "A database name cannot contain \\ / : * ? \" < > | or control characters";
  }
  // front() and back() need a character, which the empty check at the start guarantees.
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
    return "A database name cannot begin or end with a space, nor end with a dot";
  return "";
}

bool CreateNavDatabase(const DeviceRoot& root, Messages& messages, std::string_view name) {
  if (std::string problem = NavDatabaseNameProblem(name); !problem.empty()) {
    messages.Warning(problem);
    return false;
  }
  Volume volume;
  if (!MountNavVolume(root, messages, name, &volume)) return false;
  // Existence is checked in the mounted volume first, so an existing name is refused with a
  // warning.
  if (volume.FindByName(name)) {
    messages.Warning("A database named " + std::string(name) + " already exists");
    return false;
  }
  // A zero result from CreateDatabase means failure; the new database gets both sort properties.
  if (volume.CreateDatabase(name, kNavDbType, {kWaypointNameProp, kWaypointIdentProp}) == 0) {
    messages.Error("Could not create database " + std::string(name));
    return false;
  }
  return true;
}

bool NewNavDatabase(const DeviceRoot& root, Messages& messages, std::string_view name,
                    std::string* cuDbase, bool* navArraysStale) {
  // cuDbase and navArraysStale are written only after creation succeeds.
  if (!CreateNavDatabase(root, messages, name)) return false;
  *cuDbase = std::string(name);
  *navArraysStale = true;
  return true;
}

std::vector<std::string> ListNavDatabaseFiles(const DeviceRoot& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // The error_code forms end the loop instead of throwing when the folder is missing or
  // unreadable.
  for (fs::directory_iterator it(root.Resolve(kVyraFolder), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fileEc;
    // An entry whose type cannot be read is skipped, not treated as an error.
    if (!it->is_regular_file(fileEc)) continue;
    std::string file = it->path().filename().string();
    if (!NavDatabaseOfFile(file).empty()) out.push_back(std::move(file));
  }
  std::sort(out.begin(), out.end(), LessIgnoreCase);
  return out;
}

std::string NavDatabaseOfFile(std::string_view chosenFile) {
  std::string_view file = WithoutFolder(chosenFile);
  if (!EndsWithIgnoreCase(file, kDbExtension)) return "";
  // E.g. "Alps.cdb" gives "Alps"; a name of just ".CDB" gives "", which callers treat as not a
  // database.
  return std::string(file.substr(0, file.size() - kDbExtension.size()));
}

int OpenNavDatabaseFile(std::string_view chosenFile, std::string* cuDbase, bool* navArraysStale) {
  std::string name = NavDatabaseOfFile(chosenFile);
  // A cancel arrives as "", which also fails here, so the outputs stay as they were.
  if (name.empty()) return -1;
  *cuDbase = std::move(name);
  *navArraysStale = true;
  return 0;
}

DeleteDbResult DeleteNavDatabaseFile(const DeviceRoot& root, Messages& messages,
                                     std::string_view chosenFile, std::string_view cuDbase) {
  const std::string name = NavDatabaseOfFile(chosenFile);
  if (name.empty()) return DeleteDbResult::kNotADatabase;
  // The file system ignores case, so "alps" is the file of the current "Alps".
  if (EqualsIgnoreCaseAscii(name, cuDbase)) {
    messages.Error("Cannot delete - active database");
    return DeleteDbResult::kActive;
  }
  if (!messages.Ask("Delete database - Are you sure?")) return DeleteDbResult::kKept;
  const std::string file(WithoutFolder(chosenFile));
  // The path is rebuilt from the Vyra folder and the bare file name, dropping any folder the
  // picker gave.
  const fs::path path = root.Resolve(std::string(kVyraFolder) + file);
  std::error_code ec;
  // The file must still be a regular file; fs::remove returns false when nothing was removed.
  if (!fs::is_regular_file(path, ec) || !fs::remove(path, ec)) {
    messages.Error("Could not delete the database file " + file);
    return DeleteDbResult::kFailed;
  }
  return DeleteDbResult::kDeleted;
}

std::vector<std::string> ListDatabaseLines(const DeviceRoot& root, Messages& messages,
                                           std::string_view dbName) {
  std::vector<std::string> lines;
  MountedNavDb nav(root, messages, dbName, kWaypointNameProp);
  if (!nav.Valid()) return lines;
  // Reserved from the count read at open; the loop stops when ListLineOfWaypoint returns false.
  lines.reserve(nav.Count());
  std::string line;
  while (ListLineOfWaypoint(nav.Db(), &line)) lines.push_back(line);
  return lines;
}

}  // namespace glidex
