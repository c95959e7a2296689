/*
 * Lists storage cards from two sources and names them by index. Folders in the device root that
 * carry a marker file are taken first, then mounted media folders. Each source is walked in sorted
 * order. A shared list of names already used, compared without regard to ASCII case, keeps a
 * medium from taking a name that the device root or an earlier card already uses. The total is
 * capped at kMaxStorageCards.
 */
#include "maps/storage_cards.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace glidex {
namespace {

// Sub-folders of `folder`, sorted by name.
std::vector<fs::directory_entry> SortedFolders(const fs::path& folder) {
  std::vector<fs::directory_entry> out;
  std::error_code ec;
  // A directory that cannot be opened or read simply ends the walk, giving no folders rather than
  // an error.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code dirEc;
    // Entries whose type cannot be read are skipped like files.
    if (it->is_directory(dirEc)) out.push_back(*it);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    // A plain byte comparison, so the order is case-sensitive ("B" comes before "a").
    return a.path().filename().string() < b.path().filename().string();
  });
  return out;
}

bool IsMarkedCard(const fs::path& folder) {
  std::error_code ec;
  // An error while checking the marker counts as "not a card".
  return fs::is_regular_file(folder / kStorageCardMarker, ec);
}

bool NameTaken(const std::vector<std::string>& taken, const std::string& name) {
  return std::any_of(taken.begin(), taken.end(),
                     [&](const std::string& t) { return EqualsIgnoreCaseAscii(t, name); });
}

}  // namespace

std::vector<fs::path> DefaultMediaFolders() {
  std::string user;
  // An empty USER value is ignored just like an unset one, and the login name is used instead.
  if (const char* u = std::getenv("USER"); u && *u) {
    user = u;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) {
    user = pw->pw_name;
  }
  // Without a user name, no media folders are searched.
  if (user.empty()) return {};
  return {fs::path("/media") / user, fs::path("/run/media") / user};
}

std::vector<StorageCard> ListStorageCards(const StorageCardSources& sources) {
  std::vector<StorageCard> cards;
  // Every entry name of the device root: a medium of the same name would make
  // "\\Name\\..." mean two places.
  std::vector<std::string> taken;
  std::error_code ec;
  // Collects files as well as folders, since any device-root entry name would clash with a card of
  // that name.
  for (fs::directory_iterator it(sources.deviceRoot, ec), end; !ec && it != end; it.increment(ec))
    taken.push_back(it->path().filename().string());

  for (const auto& entry : SortedFolders(sources.deviceRoot)) {
    // Tested before each addition, so the result stops at exactly kMaxStorageCards.
    if (cards.size() == kMaxStorageCards) return cards;
    if (IsMarkedCard(entry.path()))
      cards.push_back({entry.path().filename().string(), entry.path()});
  }
  for (const auto& media : sources.mediaFolders) {
    for (const auto& entry : SortedFolders(media)) {
      if (cards.size() == kMaxStorageCards) return cards;
      std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || NameTaken(taken, name)) continue;
      // Recorded so that a later medium with the same name, ignoring case, is skipped.
      taken.push_back(name);
      cards.push_back({name, entry.path()});
    }
  }
  return cards;
}

std::string StorageCardName(const std::vector<StorageCard>& cards, size_t index, int* count) {
  // With no cards, *count is left untouched.
  if (cards.empty()) return std::string(kNoCardText);
  *count = static_cast<int>(cards.size());
  if (index >= cards.size()) return std::string(kNoCardText);
  return cards[index].name;
}

}  // namespace glidex
