/*
 * Maps device paths to files on disk. A path whose first component matches a storage card's name,
 * ignoring ASCII case, goes below that card's folder, and any other path goes below the device
 * root. MatchesFilePattern matches a name against wildcards, and FindFiles applies it to each
 * regular file in a folder and sorts what matches.
 */
#include "maps/map_files.h"

#include <algorithm>
#include <system_error>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace glidex {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Bytes of the code point that starts at `i`.
size_t CodePointBytes(std::string_view s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Splits "\\Card\\rest" into the first component and the rest.
void SplitFirst(std::string_view path, std::string_view* first, std::string_view* rest) {
  // Leading separators are skipped, so "\\Storage Card\\a.bmp" and "Storage Card/a.bmp" both give
  // the first component "Storage Card"; rest keeps its leading separator.
  size_t i = path.find_first_not_of("\\/");
  if (i == std::string_view::npos) {
    *first = {};
    *rest = {};
    return;
  }
  size_t j = path.find_first_of("\\/", i);
  *first = path.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
  *rest = j == std::string_view::npos ? std::string_view() : path.substr(j);
}

}  // namespace

bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CodePointBytes(name, n);
    } else if (p < pattern.size() && Upper(pattern[p]) == Upper(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      starN += CodePointBytes(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

MapFiles::MapFiles(DeviceRoot root, std::vector<StorageCard> cards)
    : root_(std::move(root)), cards_(std::move(cards)) {}

fs::path MapFiles::Resolve(std::string_view devicePath) const {
  std::string_view first, rest;
  SplitFirst(devicePath, &first, &rest);
  for (const auto& card : cards_) {
    if (EqualsIgnoreCaseAscii(card.name, first)) return DeviceRoot(card.folder).Resolve(rest);
  }
  return root_.Resolve(devicePath);
}

bool MapFiles::FileExists(std::string_view devicePath) const {
  std::error_code ec;
  return !devicePath.empty() && fs::is_regular_file(Resolve(devicePath), ec);
}

std::vector<std::string> MapFiles::FindFiles(std::string_view devicePattern,
                                             std::initializer_list<std::string_view> morePatterns) const {
  size_t cut = devicePattern.find_last_of("\\/");
  std::string_view folder =
      cut == std::string_view::npos ? std::string_view() : devicePattern.substr(0, cut);
  std::string_view pattern =
      cut == std::string_view::npos ? devicePattern : devicePattern.substr(cut + 1);
  std::vector<std::string> names;
  std::error_code ec;
  // If the folder cannot be opened, or iteration fails, the listing ends with what was found so
  // far and no message.
  for (fs::directory_iterator it(Resolve(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    std::string name = it->path().filename().string();
    const auto matches = [&name](std::string_view p) { return MatchesFilePattern(p, name); };
    if (matches(pattern) || std::any_of(morePatterns.begin(), morePatterns.end(), matches))
      names.push_back(std::move(name));
  }
  // Names are ordered ignoring case, with byte order as the tie-break, so "A.bmp" and "a.bmp" come
  // out in a fixed order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = ToUpperAscii(a), ub = ToUpperAscii(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

MapFiles DeviceMapFiles(const DeviceRoot& root) {
  return MapFiles(root, ListStorageCards({root.Root(), DefaultMediaFolders()}));
}

}  // namespace glidex
