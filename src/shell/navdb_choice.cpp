/*
 * Makes a chosen navigation database file usable on the device and returns its database name, or
 * "" when it is refused, declined or fails. A file already in the device's Vyra folder is taken as
 * it is. Any other file must have a valid name that no database on the device has, ignoring case,
 * and must be a regular file; after the user agrees it is copied to a ".part" file and renamed
 * into place, so the final name appears only once the copy is complete.
 */
#include "shell/navdb_choice.h"

#include <system_error>

#include "planning/navdb_files.h"
#include "platform/text.h"

namespace glidex {

std::string AdoptNavDatabaseFile(const DeviceRoot& root, Messages& messages,
                                 const std::filesystem::path& chosen) {
  namespace fs = std::filesystem;
  const std::string file = chosen.filename().string();
  const std::string name = NavDatabaseOfFile(file);
  if (name.empty()) {
    messages.Warning(file + " is not a navigation database (.CDB)");
    return "";
  }
  std::error_code ec;
  const fs::path folder = root.Resolve(kVyraFolder);
  const fs::path from = fs::weakly_canonical(chosen.parent_path(), ec);
  // An error from either weakly_canonical call counts as a different folder, so the file goes
  // through the checks and the copy.
  if (!ec && from == fs::weakly_canonical(folder, ec) && !ec) return name;

  std::string problem = NavDatabaseNameProblem(name);
  // The name check comes first; the duplicate search runs only when the name itself is acceptable.
  if (problem.empty())
    for (const std::string& present : ListNavDatabaseFiles(root))
      if (EqualsIgnoreCaseAscii(NavDatabaseOfFile(present), name))
        problem = "the device already has a database named " + NavDatabaseOfFile(present);
  if (problem.empty() && !fs::is_regular_file(chosen, ec)) problem = "it is not a file";
  if (!problem.empty()) {
    messages.Warning("Cannot copy " + file + ": " + problem);
    return "";
  }
  // A refusal by the user returns "" without a warning.
  if (!messages.Ask("Copy " + file + " into the device's Vyra folder?")) return "";

  const fs::path target = folder / file;
  const fs::path part = folder / (file + ".part");
  ec.clear();
  // create_directories reports no error when the folder exists, and ec is cleared first so an
  // earlier error cannot stop the copy.
  fs::create_directories(folder, ec);
  if (!ec && fs::copy_file(chosen, part, fs::copy_options::overwrite_existing, ec))
    fs::rename(part, target, ec);
  if (ec) {
    std::error_code ignored;
    // The .part file is removed with a separate error code, so the copy or rename error is the one
    // reported.
    fs::remove(part, ignored);
    messages.Error("Could not copy " + file + ": " + ec.message());
    return "";
  }
  return name;
}

}  // namespace glidex
