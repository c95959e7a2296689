#include "navigation/nav_arrays.h"

#include <algorithm>
#include <array>
#include <utility>
#include <string>

#include "store/database.h"
#include "store/db_access.h"
#include "store/volume.h"
#include "store/waypoint.h"

namespace glidex {
namespace {

constexpr PropId kLatProp = 0x00660003;
constexpr PropId kLonProp = 0x00670003;
constexpr PropId kTypeProp = 0x00690002;
constexpr PropId kFreq1Prop = 0x006C001F;

// What a kept record gives its entry, and its place in name order. Its name,
// ident and text lie one after the other in a shared buffer (so that one look
// brings all three) until the entries are made. The ident and the text are
// kept only as far as the entry can use them, and one byte more, which tells
// Assign whether the cut falls inside a character; the name is kept whole,
// as the order needs it.
struct Candidate {
  uint64_t texts = 0;  // offset of the name in the buffer
  uint32_t nameSize = 0;
  int32_t lat = 0, lon = 0;
  int16_t type = 0;
  uint8_t identSize = 0, textSize = 0;
};

// A named candidate's place in the sort: the first eight bytes of its name
// (big-endian, zero-padded), which settle most comparisons.
struct Ranked {
  uint64_t prefix = 0;
  uint32_t index = 0;  // into the candidates
};

template <size_t MaxChars>
std::string_view HeldPart(std::string_view text, const FixedText<MaxChars>&) {
  static_assert(MaxChars * 4 + 1 <= UINT8_MAX, "a held part's size is kept in a byte");
  return text.substr(0, MaxChars * 4 + 1);
}

// The properties an entry holds, read from a record's stored bytes without
// building its whole property list; absent ones leave the empty text or 0.
struct Fields {
  int32_t lat = 0, lon = 0;
  int16_t type = 0;
  bool named = false;
  std::string_view name, ident, text;
};

// Reads the fields of an entry from `record`. The walk stops once all six
// have been seen (a waypoint record holds 19, these first), so a record is
// damaged here only when the part holding them cannot be read.
bool ReadFields(std::string_view record, Fields* f) {
  unsigned seen = 0;
  return WalkProps(record, [f, &seen](const PropView& p) {
    switch (p.id) {
      case kWaypointNameProp: f->name = p.text, f->named = true, seen |= 1; break;
      case kWaypointIdentProp: f->ident = p.text, seen |= 2; break;
      case kLatProp: f->lat = static_cast<int32_t>(p.integer), seen |= 4; break;
      case kLonProp: f->lon = static_cast<int32_t>(p.integer), seen |= 8; break;
      case kTypeProp: f->type = static_cast<int16_t>(p.integer), seen |= 16; break;
      case kFreq1Prop: f->text = p.text, seen |= 32; break;
      default: break;
    }
    return seen != 63;
  });
}

uint64_t PrefixOf(std::string_view name) {
  uint64_t prefix = 0;
  for (size_t b = 0; b < 8; ++b) prefix = prefix << 8 | (b < name.size() ? static_cast<unsigned char>(name[b]) : 0u);
  return prefix;
}

// Sorts `items` by prefix, stably: a least-significant-digit radix sort of
// 11-bit digits, skipping the digits that every prefix shares (names in
// capitals share many of their high bits).
void SortByPrefix(std::vector<Ranked>* items) {
  constexpr int kBits = 11;
  constexpr uint64_t kMask = (1u << kBits) - 1;
  constexpr int kDigits = (64 + kBits - 1) / kBits;
  std::vector<std::array<uint32_t, kMask + 1>> counts(kDigits);
  for (const Ranked& r : *items)
    for (int d = 0; d < kDigits; ++d) ++counts[d][(r.prefix >> (d * kBits)) & kMask];
  std::vector<Ranked> out(items->size());
  for (int d = 0; d < kDigits; ++d) {
    std::array<uint32_t, kMask + 1>& starts = counts[d];
    if (std::find(starts.begin(), starts.end(), items->size()) != starts.end()) continue;  // all alike
    uint32_t at = 0;
    for (uint32_t& c : starts) at += std::exchange(c, at);
    for (const Ranked& r : *items) out[starts[(r.prefix >> (d * kBits)) & kMask]++] = r;
    items->swap(out);
  }
}

}  // namespace

bool LoadNavArrays(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                   const std::optional<PlanBox>& box, NavArrays* arrays) {
  Volume volume;
  // A failed mount has been reported; the open below then fails as well.
  MountNavVolume(root, messages, dbName, &volume);
  Database db = Database::Open(volume, dbName, kWaypointNameProp);
  if (!db.Valid()) {
    messages.Error("Could not open nav database. Error: no database named " + std::string(dbName));
    return false;
  }
  // The entries are rebuilt in place: arrays rebuilt at about the same size
  // keep their memory.
  std::vector<NavArrayEntry>& entries = arrays->entries;
  entries.clear();
  if (!box) {
    entries.shrink_to_fit();
    return true;
  }
  // One pass through the file keeps the waypoints in the box; only those
  // are then put in name order.
  std::vector<Candidate> kept;
  std::vector<Ranked> named;
  std::vector<uint32_t> unnamed;
  // Untouched, and so free, where the box keeps few; bounded, as the count
  // is only what the file says.
  kept.reserve(std::min<size_t>(db.RecordCount(), size_t{1} << 21));
  named.reserve(kept.capacity());
  std::string texts;
  texts.reserve(kept.capacity() * 24);  // about a name, an ident and a frequency each
  const NavArrayEntry shape;
  size_t damaged = 0;
  // Storage order is the order of the records' identifiers, which breaks
  // ties between equal names: every step below keeps it among equals.
  db.ForEachRecord([&](std::string_view record) {
    Fields f;
    if (!ReadFields(record, &f)) {
      ++damaged;
      return;
    }
    if (!(f.lat >= box->minLat && f.lat <= box->maxLat && f.lon >= box->minLon && f.lon <= box->maxLon)) return;
    const std::string_view ident = HeldPart(f.ident, shape.ident), text = HeldPart(f.text, shape.text);
    Candidate c;
    c.texts = texts.size();
    c.nameSize = static_cast<uint32_t>(f.name.size());
    c.lat = f.lat, c.lon = f.lon, c.type = f.type;
    c.identSize = static_cast<uint8_t>(ident.size());
    c.textSize = static_cast<uint8_t>(text.size());
    texts.append(f.name).append(ident).append(text);
    const auto index = static_cast<uint32_t>(kept.size());
    if (f.named)
      named.push_back({PrefixOf(f.name), index});
    else
      unnamed.push_back(index);
    kept.push_back(c);
  });
  // The order the database reads them in: records without a name first,
  // then by name byte by byte (a name before its longer continuations), then
  // by identifier.
  const std::string_view all(texts);
  auto nameOf = [&](const Ranked& r) {
    const Candidate& c = kept[r.index];
    return all.substr(c.texts, c.nameSize);
  };
  SortByPrefix(&named);
  for (auto run = named.begin(); run != named.end();) {
    auto end = std::find_if(run, named.end(), [&](const Ranked& r) { return r.prefix != run->prefix; });
    if (end - run > 1)
      std::stable_sort(run, end, [&](const Ranked& a, const Ranked& b) { return nameOf(a) < nameOf(b); });
    run = end;
  }
  // Drop the memory of a much larger earlier set.
  if (entries.capacity() > 2 * kept.size()) entries.shrink_to_fit();
  entries.resize(kept.size());
  auto indexAt = [&](size_t k) { return k < unnamed.size() ? unnamed[k] : named[k - unnamed.size()].index; };
  for (size_t k = 0; k < kept.size(); ++k) {
    // The candidates are visited in name order, scattered through memory:
    // ask for those a little ahead while this one is copied.
    constexpr size_t kAhead = 8;
    if (k + 2 * kAhead < kept.size()) __builtin_prefetch(&kept[indexAt(k + 2 * kAhead)]);
    if (k + kAhead < kept.size()) __builtin_prefetch(all.data() + kept[indexAt(k + kAhead)].texts);
    const Candidate& c = kept[indexAt(k)];
    NavArrayEntry& e = entries[k];
    e.name.Assign(all.substr(c.texts, c.nameSize));
    e.ident.Assign(all.substr(c.texts + c.nameSize, c.identSize));
    e.text.Assign(all.substr(c.texts + c.nameSize + c.identSize, c.textSize));
    e.lat = c.lat, e.lon = c.lon, e.type = c.type;
    e.screenX = e.screenY = kNotDrawn;
  }
  if (damaged > 0) {
    // Each good waypoint is still shown; the pilot learns that some are not.
    const bool one = damaged == 1;
    messages.Warning(std::to_string(damaged) + (one ? " waypoint record" : " waypoint records") +
                     " of nav database " + std::string(dbName) + (one ? " is" : " are") +
                     " damaged and cannot be shown on the instruments.");
  }
  return true;
}

void ClearScreenPositions(NavArrays* arrays) {
  for (NavArrayEntry& e : arrays->entries) e.screenX = e.screenY = kNotDrawn;
}

int HitTestNavArrays(const NavArrays& arrays, int32_t px, int32_t py) {
  for (size_t i = 0; i < arrays.entries.size(); ++i) {
    const NavArrayEntry& e = arrays.entries[i];
    if (e.screenX == kNotDrawn || e.screenY == kNotDrawn) continue;
    const int64_t x = e.screenX, y = e.screenY;
    if (px - 9LL < x && x < px + 9LL && py - 9LL < y && y < py + 9LL) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace glidex
