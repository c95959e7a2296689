// The register of calibrated maps as the program uses it: making a bitmap's
// calibration the current one (from its record, or by registering it from
// its calibration file), and the list of calibrated maps with removal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maps/current_map.h"
#include "maps/map_files.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

// What the map operations work on.
struct MapContext {
  Volume& store;          // the object store holding "Maps"
  const MapFiles& files;  // bitmaps and calibration files
  Messages& messages;     // failures, warnings and questions
};

enum class MapLookup {
  kFound,           // the bitmap's record was found; its calibration is current
  kAutoCalibrated,  // registered from its calibration file: "Map auto-calibrated"
  kNotCalibrated,   // no record and no calibration to read: "Map not calibrated"
  kRefused,         // the calibration file's calibration cannot be used (CheckGeoref):
                    // "Map not calibrated: " and the reason; nothing stored
  kFileUnreadable,  // the calibration file could not be read; its error was shown
  kNotRegistered,   // the file's calibration is current but its record could not
                    // be written: "Record write failed"
  kNoDatabase,      // "Maps" could not be opened: "Could not open database"
};

// Makes the calibration of the bitmap at `bitmapPath` the current one.
// 1. The record whose path equals `bitmapPath` (case and all): its values
//    replace those of current->georef (absent properties leave theirs). A
//    record that fails CheckGeoref is passed over as if absent.
// 2. Else the calibration file beside the bitmap (CalibrationFilePath), when
//    it exists, is read and its calibration made current; the map is then
//    registered under `bitmapPath` and "Map auto-calibrated" (caption
//    "Information") is shown.
//    A calibration that fails CheckGeoref is refused instead: "Map not
//    calibrated: " and the reason (caption "Warning"), nothing stored and
//    the current calibration unchanged.
//    Without a calibration file, the first of GeorefFileCandidates that
//    exists (a world file of the bitmap's kind, then a .map file) is read
//    the same way, with the bitmap's pixel size from its header; one that
//    cannot be used (rotated, not north-up, not in degrees, too few points)
//    is refused with "Map not calibrated: ", the file and the reason.
// 3. Else "Map not calibrated" (caption "Warning") is shown and the current
//    calibration stays as it was; after a record passed over, its reason
//    follows as in 2. This also applies to a calibration file that holds no
//    complete calibration line.
// A record is written only from a calibration actually read from the file,
// never from the calibration left over from the previous map.
//   ctx: store, files and messages.
//   bitmapPath: the bitmap's device path, the record's key.
//   current: the map in use; only its georef is changed.
MapLookup LookupMapGeoref(const MapContext& ctx, std::string_view bitmapPath, CurrentMap* current);

// Caption of the calibrated-maps dialog and the title shown while it is open.
inline constexpr std::string_view kCalibratedMapsCaption = "Bitmaps";
inline constexpr std::string_view kCalibratedMapsTitle = "Calibrated maps";
inline constexpr std::string_view kRemoveFromListText = "Remove from list";

// The lines of the calibrated-maps list: for each record of "Maps", in path
// order, the part of its path after the last backslash. Empty when "Maps" is
// empty or cannot be opened ("Could not open database" is then shown).
//   store, messages: the object store and where failures go.
std::vector<std::string> CalibratedMapLines(Volume& store, Messages& messages);

// "Remove from list": when an entry is selected, asks "Delete this map from
// list" (caption "Warning", Yes and No); on Yes deletes the record at the same
// 0-based position in path order and the list line. The bitmap and its
// calibration file are not touched.
//   store, messages: the object store and where the question goes.
//   selected: the selected entry, 0-based; negative or past the end when none
//     (nothing is asked).
//   lines: the list shown (CalibratedMapLines); the removed line is erased.
// Returns true when a record was deleted.
bool RemoveCalibratedMap(Volume& store, Messages& messages, int selected,
                         std::vector<std::string>* lines);

}  // namespace glidex
