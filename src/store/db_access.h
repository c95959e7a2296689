// The database operations the program uses, with their failure messages:
// mounting the object store and the navigation volumes, opening databases,
// creating them, writing and deleting records. Every caller opens, works and
// closes within one user action; no handle lives across actions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_root.h"
#include "platform/messages.h"
#include "store/database.h"
#include "store/volume.h"

namespace glidex {

// Database types.
inline constexpr uint32_t kMapsDbType = 19900;
inline constexpr uint32_t kPlanDbType = 19901;
inline constexpr uint32_t kWindDbType = 19905;
inline constexpr uint32_t kAircraftDbType = 20001;
inline constexpr uint32_t kStationsDbType = 20002;
inline constexpr uint32_t kEnvelopesDbType = 20003;

// The object store's file below the device root.
inline constexpr std::string_view kObjectStoreFile = "ObjectStore.gdb";

// Mounts the object store of the device, creating it on first use. A file
// under that name that is not a store is reported and left as it is.
bool MountObjectStore(const DeviceRoot& root, Messages& messages, Volume* out);

// Opens `name` in the object store sorted on `sortProp`. On failure shows
// "Could not open database" and returns an invalid handle; `count` is then
// left untouched, else it receives the number of records.
Database OpenStoreDatabase(Volume& store, Messages& messages, std::string_view name,
                           PropId sortProp, uint32_t* count);
// The "Envelopes" database in point-number order.
Database OpenEnvelopeDatabase(Volume& store, Messages& messages, uint32_t* count);

// The volume file of navigation database `name`:
// "\\My Documents\\Vyra\\" + name + ".CDB".
std::string NavVolumePath(std::string_view name);
// Mounts that volume, creating an empty one when absent. On failure shows
// "Could not create database volume" (or, for a file that is not a volume,
// a message naming it) and returns false; the caller goes on.
bool MountNavVolume(const DeviceRoot& root, Messages& messages, std::string_view name, Volume* out);
// Opens the navigation database `name` in its mounted volume. On failure
// shows "Could not open Nav database".
Database OpenNavDatabase(Volume& navVolume, Messages& messages, PropId sortProp,
                         std::string_view name, uint32_t* count);

// Creates a database in the object store with one ascending sort order (or
// the given list). Returns its object identifier, 0 when it exists already or
// cannot be created.
Oid CreateStoreDatabase(Volume& store, std::string_view name, uint32_t type, PropId sortProp);
Oid CreateStoreDatabase(Volume& store, std::string_view name, uint32_t type,
                        const std::vector<PropId>& sorts);

// Writes a record (`oid` 0 creates one). On failure shows "Record write
// failed" and returns 0.
Oid WriteRecord(Database& db, Messages& messages, Oid oid, const PropList& props);

// Deletes the record at 0-based `position` in the handle's sort order.
bool DeleteRecordAt(Database& db, uint32_t position);

bool DeleteStoreDatabase(Volume& store, Oid dbOid);

}  // namespace glidex
