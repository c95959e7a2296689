// The navigation database files: mounting one for a single action, creating
// a new empty one, the file pickers' list, making another one current,
// deleting one, and listing the waypoints of one ("List database").
//
// A navigation database NAME is the volume file
// "\\My Documents\\Vyra\\NAME.CDB" holding the database NAME (kNavDbType,
// sorted by Name and by ICAO/ident).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_root.h"
#include "platform/messages.h"
#include "store/database.h"
#include "store/volume.h"
#include "store/waypoint.h"

namespace glidex {

// Titles of the file pickers and the list dialog.
inline constexpr const char* kOpenDbTitle = "Open a database";
inline constexpr const char* kDeleteDbTitle = "Delete a database";
inline constexpr const char* kListDbTitle = "List database";

// One action's hold on a navigation database: mounts the volume (creating an
// empty one when absent) and opens the database in it, reporting failures
// ("Could not create database volume", "Could not open Nav database");
// closes and unmounts on destruction. Neither copied nor moved.
class MountedNavDb {
 public:
  // `root`: the device; `messages`: where failures go; `name`: the
  // database; `sortProp`: kWaypointNameProp or kWaypointIdentProp.
  MountedNavDb(const DeviceRoot& root, Messages& messages, std::string_view name, PropId sortProp);
  MountedNavDb(const MountedNavDb&) = delete;
  MountedNavDb& operator=(const MountedNavDb&) = delete;

  bool Valid() const { return db_.Valid(); }
  Database& Db() { return db_; }
  Volume& Vol() { return volume_; }
  // The number of waypoints when it opened (0 when it did not).
  uint32_t Count() const { return count_; }

 private:
  Volume volume_;
  Database db_;
  uint32_t count_ = 0;
};

// Why `name` cannot name a navigation database, or "" when it can: it must
// not be empty, be longer than 31 characters (kMaxDatabaseName), begin or
// end with a space, end with a dot, or contain \ / : * ? " < > | or a
// control character.
std::string NavDatabaseNameProblem(std::string_view name);

// Creates the empty navigation database `name` (UTF-8) with both sort
// orders: its volume file when absent, and the database inside. A bad name
// ("...", NavDatabaseNameProblem) or a database of that name that exists
// already is refused with a Warning; storage failures are shown as errors.
// Returns true when the database was created.
bool CreateNavDatabase(const DeviceRoot& root, Messages& messages, std::string_view name);

// The database menu's "New": CreateNavDatabase, then the new database
// becomes current (`cuDbase` = `name`) and `navArraysStale` is set. On
// failure both are left as they were. Returns true on success.
bool NewNavDatabase(const DeviceRoot& root, Messages& messages, std::string_view name,
                    std::string* cuDbase, bool* navArraysStale);

// The database files the pickers offer: the files of "\\My Documents\\Vyra\\"
// whose name ends in ".CDB" (any case), as file names without folder,
// sorted without regard to case. Empty when the folder is absent.
std::vector<std::string> ListNavDatabaseFiles(const DeviceRoot& root);

// The database of a chosen file name: the name without folder and without
// its ".CDB" ending (any case). "" when the name does not end in ".CDB" or
// nothing is left.
std::string NavDatabaseOfFile(std::string_view chosenFile);

// "Open a database" ended with `chosenFile` (a file name from the list, with
// or without folder; "" when the user cancelled). A database file makes its
// database current (`cuDbase`) and sets `navArraysStale`; returns 0. Returns
// -1, changing nothing, on cancel or a name that is not a database file.
int OpenNavDatabaseFile(std::string_view chosenFile, std::string* cuDbase, bool* navArraysStale);

enum class DeleteDbResult { kDeleted, kActive, kKept, kFailed, kNotADatabase };

// "Delete a database" ended with `chosenFile` (as above). The current
// database (`cuDbase`, compared without regard to case, as file names are)
// is refused with "Cannot delete - active database". Otherwise asks
// "Delete database - Are you sure?" and on Yes deletes the file.
DeleteDbResult DeleteNavDatabaseFile(const DeviceRoot& root, Messages& messages,
                                     std::string_view chosenFile, std::string_view cuDbase);

// "List database": one line per waypoint of `dbName` in Name order, name +
// two spaces + ident. Empty (after the failure message) when the database
// cannot be opened.
std::vector<std::string> ListDatabaseLines(const DeviceRoot& root, Messages& messages,
                                           std::string_view dbName);

}  // namespace glidex
