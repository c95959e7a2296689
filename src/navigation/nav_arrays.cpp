#include "navigation/nav_arrays.h"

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

// Copies the properties an entry holds; absent ones leave the entry's
// empty text or 0.
void FillEntry(const PropList& props, NavArrayEntry* e) {
  for (const Prop& p : props) {
    switch (p.id) {
      case kWaypointNameProp:
        if (auto s = std::get_if<std::string>(&p.value)) e->name.Assign(*s);
        break;
      case kWaypointIdentProp:
        if (auto s = std::get_if<std::string>(&p.value)) e->ident.Assign(*s);
        break;
      case kLatProp:
        if (auto v = std::get_if<int32_t>(&p.value)) e->lat = *v;
        break;
      case kLonProp:
        if (auto v = std::get_if<int32_t>(&p.value)) e->lon = *v;
        break;
      case kTypeProp:
        if (auto v = std::get_if<int16_t>(&p.value)) e->type = *v;
        break;
      case kFreq1Prop:
        if (auto s = std::get_if<std::string>(&p.value)) e->text.Assign(*s);
        break;
      default:
        break;
    }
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
  std::vector<NavArrayEntry> entries;
  if (box) {
    // One pass through the file keeps the waypoints in the box; only those
    // are then put in name order.
    std::vector<NavArrayEntry> inBox;
    NavArrayEntry e;
    const std::vector<size_t> order = db.KeptInSortOrder([&](const PropList& props) {
      e = NavArrayEntry{};
      FillEntry(props, &e);
      if (!(e.lat >= box->minLat && e.lat <= box->maxLat && e.lon >= box->minLon && e.lon <= box->maxLon))
        return false;
      inBox.push_back(e);
      return true;
    });
    entries.reserve(order.size());
    for (size_t i : order) entries.push_back(inBox[i]);
  }
  arrays->entries = std::move(entries);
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
