// The navigation arrays: the waypoints of the current navigation database
// that lie inside the current plan's bounding box, copied into memory once
// so that the instrument views can draw them every frame without touching
// the database, and found again by a stylus tap.
//
// The arrays are rebuilt lazily: `stale` is set at start-up, when another
// navigation database becomes current and by every command that changes
// the current plan; entering the HSI or VYRA view while it is set rebuilds
// them (LoadNavArrays, then the airspace) and clears it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "planning/flight_log.h"
#include "platform/device_root.h"
#include "platform/messages.h"

namespace glidex {

// A text of at most `MaxChars` characters kept in place (UTF-8, so up to
// four bytes a character), so that an entry is one fixed-size block.
template <size_t MaxChars>
class FixedText {
 public:
  static constexpr size_t kMaxChars = MaxChars;
  // Keeps the first MaxChars characters of `text`; longer texts are cut.
  FixedText() { bytes_[0] = '\0'; }
  void Assign(std::string_view text);
  std::string_view View() const { return {bytes_, size_}; }
  const char* CStr() const { return bytes_; }

 private:
  // Only the bytes up to the terminating zero are ever set: an array of
  // many entries is not cleared byte by byte before it is filled.
  char bytes_[MaxChars * 4 + 1];
  uint8_t size_ = 0;
};

// The text of the small dialog shown while the arrays are rebuilt.
inline constexpr const char* kNavArraysLoadingText = "Initialising VYRA arrays - please wait";

// Screen position of an entry whose symbol was not drawn in the last frame.
inline constexpr int32_t kNotDrawn = INT32_MIN;

struct NavArrayEntry {
  FixedText<35> name;
  FixedText<5> ident;
  int32_t lat = 0;    // position units (1/6000 degree), north positive
  int32_t lon = 0;    // position units, east positive
  int32_t type = 0;   // waypoint type, 1 to 9 (0 when the record has none)
  FixedText<19> text; // the first frequency, shown beside the symbol
  // Top-left of the symbol last drawn, pixels; kNotDrawn when not drawn.
  int32_t screenX = kNotDrawn;
  int32_t screenY = kNotDrawn;
};

struct NavArrays {
  std::vector<NavArrayEntry> entries;  // in the database's name order
  bool stale = true;                   // rebuild before the next instrument view
};

// Rebuilds `arrays->entries` from navigation database `dbName` (UTF-8
// name, the current one): every waypoint whose latitude lies within
// [box.minLat, box.maxLat] and longitude within [box.minLon, box.maxLon]
// (position units, inclusive), in name order. Without a plan (`box` empty)
// the array is emptied. A volume that cannot be mounted shows "Could not
// create database volume"; a database that cannot be opened shows "Could
// not open nav database. Error: ..." and leaves the array as it was (false
// is returned). Names, idents and texts longer than an entry holds are cut.
// A record that cannot be decoded is left out, the others all kept, and one
// warning says how many were. The entries' memory is reused from the last
// rebuild when it fits.
// `stale` is left to the caller, which clears it after the whole rebuild.
bool LoadNavArrays(const DeviceRoot& root, Messages& messages, std::string_view dbName,
                   const std::optional<PlanBox>& box, NavArrays* arrays);

// Marks every entry as not drawn; the renderer calls it before each frame so
// that a tap finds only the symbols of the frame on the screen.
void ClearScreenPositions(NavArrays* arrays);

// The tap at (`px`, `py`), pixels of the instrument view: the index of the
// first entry, in array order, drawn with px - 9 < screenX < px + 9 and
// py - 9 < screenY < py + 9; -1 when there is none.
int HitTestNavArrays(const NavArrays& arrays, int32_t px, int32_t py);

template <size_t MaxChars>
void FixedText<MaxChars>::Assign(std::string_view text) {
  if (text.size() <= MaxChars) {  // no more bytes than characters allowed: all of it fits
    text.copy(bytes_, text.size());
    bytes_[text.size()] = '\0';
    size_ = static_cast<uint8_t>(text.size());
    return;
  }
  // Count characters by their lead bytes; stop before the first one too
  // many, and never past the buffer even for text that is not UTF-8.
  size_t chars = 0, end = 0;
  while (end < text.size() && end < MaxChars * 4) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && ++chars > MaxChars) break;
    ++end;
  }
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;  // never cut inside a character
  text.copy(bytes_, end);
  bytes_[end] = '\0';
  size_ = static_cast<uint8_t>(end);
}

}  // namespace glidex
