/*
 * Wraps the volume and database calls the program makes so that each failure becomes a message for
 * the user. Mounting maps each Volume::MountResult to a report, with one wording for a file that
 * is damaged or is not a database and one for a file held by another program. Opening returns the
 * Database handle even when it is invalid, so callers test Valid themselves, and fills the
 * optional record count only on success. Creation, writing and deletion pass straight to Volume
 * and Database, and WriteRecord adds a message when the write yields object identifier 0.
 */
#include "store/db_access.h"

namespace glidex {
namespace {

void ReportNotOurs(Messages& messages, const std::filesystem::path& file) {
  messages.Error("The file " + file.string() +
                 " is damaged or is not a Glidex database. It has been left as it is.");
}

void ReportBusy(Messages& messages, const std::filesystem::path& file) {
  messages.Error("The file " + file.string() +
                 " is in use by another program. It has been left as it is; close that program and try again.");
}

}  // namespace

bool MountObjectStore(const DeviceRoot& root, Messages& messages, Volume* out) {
  std::error_code ec;
  // The error_code overload keeps a failure to make the folder from throwing; the mount is
  // attempted regardless.
  std::filesystem::create_directories(root.Root(), ec);
  std::filesystem::path file = root.Root() / kObjectStoreFile;
  switch (out->Mount(file, true)) {
    case Volume::MountResult::Ok: return true;
    case Volume::MountResult::NotOurs: ReportNotOurs(messages, file); return false;
    case Volume::MountResult::Busy: ReportBusy(messages, file); return false;
    // Any result besides the three named ones lands here with a generic message that still names
    // the file.
    default: messages.Error("Could not open the object store " + file.string()); return false;
  }
}

Database OpenStoreDatabase(Volume& store, Messages& messages, std::string_view name,
                           PropId sortProp, uint32_t* count) {
  Database db = Database::Open(store, name, sortProp);
  if (!db.Valid()) {
    messages.Error("Could not open database");
    return db;
  }
  // A null count is allowed; callers that only need the handle pass nullptr.
  if (count) *count = db.RecordCount();
  return db;
}

Database OpenEnvelopeDatabase(Volume& store, Messages& messages, uint32_t* count) {
  return OpenStoreDatabase(store, messages, "Envelopes", 0x03200002, count);
}

std::string NavVolumePath(std::string_view name) {
  return std::string(kVyraFolder) + std::string(name) + ".CDB";
}

bool MountNavVolume(const DeviceRoot& root, Messages& messages, std::string_view name, Volume* out) {
  // Unlike the object store, no folder is created here before mounting.
  std::filesystem::path file = root.ResolveForWriting(NavVolumePath(name));
  switch (out->Mount(file, true)) {
    case Volume::MountResult::Ok: return true;
    case Volume::MountResult::NotOurs: ReportNotOurs(messages, file); return false;
    case Volume::MountResult::Busy: ReportBusy(messages, file); return false;
    default: messages.Error("Could not create database volume"); return false;
  }
}

Database OpenNavDatabase(Volume& navVolume, Messages& messages, PropId sortProp,
                         std::string_view name, uint32_t* count) {
  Database db = Database::Open(navVolume, name, sortProp);
  if (!db.Valid()) {
    messages.Error("Could not open Nav database");
    return db;
  }
  if (count) *count = db.RecordCount();
  return db;
}

Oid CreateStoreDatabase(Volume& store, std::string_view name, uint32_t type, PropId sortProp) {
  return store.CreateDatabase(name, type, {sortProp});
}

Oid CreateStoreDatabase(Volume& store, std::string_view name, uint32_t type,
                        const std::vector<PropId>& sorts) {
  return store.CreateDatabase(name, type, sorts);
}

Oid WriteRecord(Database& db, Messages& messages, Oid oid, const PropList& props) {
  Oid written = db.Write(oid, props);
  if (written == 0) messages.Error("Record write failed");
  return written;
}

bool DeleteRecordAt(Database& db, uint32_t position) {
  Oid oid = db.Seek(SeekFrom::kStart, position);
  // Seek returns 0 when no record sits at that position, which short-circuits so Delete is never
  // called with 0.
  return oid != 0 && db.Delete(oid);
}

bool DeleteStoreDatabase(Volume& store, Oid dbOid) { return store.DeleteDatabase(dbOid); }

}  // namespace glidex
