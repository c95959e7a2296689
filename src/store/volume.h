// A database volume: one file on disk holding named databases of records. The
// object store is one volume; each navigation database has a volume of its own.
//
// A database has a name (at most 31 characters, compared without regard to
// case), a numeric type and one to four sort orders, each a property
// identifier sorted ascending. Records get object identifiers that stay the
// same for their whole life and are never reused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite.h"
#include "store/prop.h"

namespace glidex {

inline constexpr size_t kMaxDatabaseName = 31;
inline constexpr size_t kMaxSortOrders = 4;

struct DatabaseInfo {
  Oid oid = 0;
  std::string name;
  uint32_t type = 0;
  uint32_t records = 0;
  std::vector<PropId> sorts;
};

class Volume {
 public:
  enum class MountResult { Ok, Missing, NotOurs, Failed, Busy };

  Volume() = default;
  Volume(Volume&&) = default;
  Volume& operator=(Volume&&) = default;

  // Opens the volume file. With `createIfMissing` an absent file is created
  // empty. A file that exists but is not a volume (corrupt, or another
  // program's) gives NotOurs and is left untouched.
  MountResult Mount(const std::filesystem::path& file, bool createIfMissing);
  void Unmount();
  bool Mounted() const { return sql_.IsOpen(); }
  const std::filesystem::path& File() const { return file_; }
  SqliteDb& Sql() { return sql_; }

  // Creates a database; returns its object identifier, or 0 when a database of
  // that name exists already, the name is empty or too long, or the sort list
  // is empty or longer than four.
  Oid CreateDatabase(std::string_view name, uint32_t type, const std::vector<PropId>& sorts);
  // Deletes a database and all its records.
  bool DeleteDatabase(Oid oid);

  std::optional<DatabaseInfo> Info(Oid oid);
  std::optional<DatabaseInfo> FindByName(std::string_view name);
  // Every database of `type`, or of every type when `type` is 0, by name.
  std::vector<DatabaseInfo> List(uint32_t type);

  // Allocates the next object identifier (within the caller's transaction).
  Oid NextOid();

 private:
  SqliteDb sql_;
  std::filesystem::path file_;
};

}  // namespace glidex
