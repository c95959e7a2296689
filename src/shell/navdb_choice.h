// The start-up picker's choice of a navigation database file: a file in the
// device's Vyra folder names its database; a file elsewhere is copied there
// first, since a database is always opened from that folder by name.
#pragma once

#include <filesystem>
#include <string>

#include "platform/device_root.h"
#include "platform/messages.h"

namespace glidex {

// Makes the chosen file a database of the device and returns its name ("" when
// nothing can be opened; the reason has been shown).
// - A file that does not end in ".CDB" (any case): "FILE is not a navigation
//   database (.CDB)" (Warning).
// - A file in the Vyra folder: its database name.
// - A file elsewhere whose name cannot name a database, or whose name the
//   Vyra folder already holds (any case): "Cannot copy FILE: REASON"
//   (Warning), nothing copied.
// - Otherwise asks "Copy FILE into the device's Vyra folder?"; on No nothing
//   is copied and nothing more is said; on Yes the file is copied beside its
//   place and renamed into it, and a failure is shown as "Could not copy
//   FILE: REASON" (no caption).
//   root: the device; messages: the question and the refusals.
//   chosen: the file the user chose, a path on disk.
std::string AdoptNavDatabaseFile(const DeviceRoot& root, Messages& messages,
                                 const std::filesystem::path& chosen);

}  // namespace glidex
