/*
 * Finds the calibration for a bitmap path and keeps the "Maps" store in step with it. The lookup
 * tries three sources in turn: the bitmap's stored record, then its calibration file, then a world
 * or .map file beside it. Whatever it takes is checked with CheckGeoref before it replaces
 * current->georef. A calibration read from a file is then written back as a record. The list
 * functions read the same records from the start in storage order, and removal deletes by that
 * same position, so a list line's index is also its record's position.
 */
#include "maps/map_registry.h"

#include "maps/calibration_file.h"
#include "maps/map_georef.h"
#include "maps/world_file.h"
#include "platform/file_bytes.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {

MapLookup LookupMapGeoref(const MapContext& ctx, std::string_view bitmapPath, CurrentMap* current) {
  Database maps = OpenStoreDatabase(ctx.store, ctx.messages, kMapsName, kMapPathProp, nullptr);
  if (!maps.Valid()) return MapLookup::kNoDatabase;
  // A record that cannot place anything (written before such calibrations
  // were refused) counts as none: the calibration file may replace it.
  GeorefFault recordFault = GeorefFault::kNone;
  // Starts from the current calibration so that properties the record lacks keep their present
  // values.
  MapGeoref found = current->georef;
  if (FindMapGeoref(maps, bitmapPath, &found) != 0) {
    // A record that fails the check falls through to the files; its fault is kept so the final
    // warning can give the reason.
    recordFault = CheckGeoref(found);
    if (recordFault == GeorefFault::kNone) {
      current->georef = found;
      return MapLookup::kFound;
    }
  }
  // Shared by the "no file at all" case and the "calibration file without a complete line" case,
  // so both report the same way.
  auto notCalibrated = [&] {
    ctx.messages.Warning(recordFault == GeorefFault::kNone ? std::string("Map not calibrated")
                                                           : NotCalibratedText(recordFault));
    return MapLookup::kNotCalibrated;
  };

  const std::string calibrationPath = CalibrationFilePath(bitmapPath);
  MapGeoref read = current->georef;
  // An empty calibration path counts as no calibration file, and the world and .map files are
  // tried instead.
  if (calibrationPath.empty() || !ctx.files.FileExists(calibrationPath)) {
    // No calibration file: a world file or .map file beside the bitmap.
    std::string other;
    for (const std::string& candidate : GeorefFileCandidates(bitmapPath))
      if (ctx.files.FileExists(candidate)) {
        other = candidate;
        break;
      }
    if (other.empty()) return notCalibrated();
    std::string text, why;
    if (!ReadBoundedFile(ctx.files.Resolve(other), kMaxGeorefFileBytes, &text, &why)) {
      ctx.messages.Error("Could not read " + other + ": " + why);
      return MapLookup::kFileUnreadable;
    }
    int width = 0, height = 0;
    const bool sized = ReadImageSize(ctx.files.Resolve(bitmapPath), &width, &height, &why);
    // The suffix test ignores case, so "chart.MAP" counts as a .map file.
    const bool isMap = other.size() > 4 && EqualsIgnoreCaseAscii(other.substr(other.size() - 4), ".map");
    // A world file cannot be used without the bitmap's pixel size. A .map file may carry its own
    // size in an IWH line, so an unreadable header only passes 0 for width and height.
    if ((!sized && !isMap) ||
        !(isMap ? GeorefFromMapFile(text, sized ? width : 0, sized ? height : 0, &read, &why)
                : GeorefFromWorldFile(text, width, height, &read, &why))) {
      ctx.messages.Warning("Map not calibrated: " + other + ": " + why);
      return MapLookup::kRefused;
    }
  } else {
    switch (ReadCalibrationFile(ctx.messages, ctx.files.Resolve(calibrationPath), &read)) {
      case CalibrationRead::kCannotOpen:
        return MapLookup::kFileUnreadable;
      case CalibrationRead::kNoLine:
        return notCalibrated();
      case CalibrationRead::kRead:
        break;
    }
  }
  // Checked again whichever reader produced it, so every calibration made current has passed
  // CheckGeoref.
  if (GeorefFault fault = CheckGeoref(read); fault != GeorefFault::kNone) {
    ctx.messages.Warning(NotCalibratedText(fault));
    return MapLookup::kRefused;
  }
  current->georef = read;
  // The calibration is already current here, so a failed write still leaves it in use; only the
  // record is missing.
  if (WriteMapRecord(ctx.store, bitmapPath, read) == 0) {
    ctx.messages.Error("Record write failed");
    return MapLookup::kNotRegistered;
  }
  ctx.messages.Info("Map auto-calibrated");
  return MapLookup::kAutoCalibrated;
}

std::vector<std::string> CalibratedMapLines(Volume& store, Messages& messages) {
  std::vector<std::string> lines;
  uint32_t count = 0;
  Database maps = OpenStoreDatabase(store, messages, kMapsName, kMapPathProp, &count);
  // With no records there is nothing to seek, and the empty list is returned.
  if (!maps.Valid() || count == 0) return lines;
  maps.Seek(SeekFrom::kStart, 0);
  MapRecord record;
  // Reads one record after another from the start; the record is reset each pass so values from
  // one record cannot carry into the next.
  while (ReadMapRecord(maps, SeekFrom::kCurrent, 0, &record) != 0) {
    size_t cut = record.mapPath.find_last_of('\\');
    // "\\Storage Card\\chart.bmp" gives "chart.bmp"; a path without a backslash is used whole.
    lines.push_back(cut == std::string::npos ? record.mapPath : record.mapPath.substr(cut + 1));
    record = MapRecord{};
  }
  return lines;
}

bool RemoveCalibratedMap(Volume& store, Messages& messages, int selected,
                         std::vector<std::string>* lines) {
  // An out-of-range selection returns before the question, so nothing is asked.
  if (selected < 0 || static_cast<size_t>(selected) >= lines->size()) return false;
  if (!messages.Ask("Delete this map from list")) return false;
  Database maps = OpenStoreDatabase(store, messages, kMapsName, kMapPathProp, nullptr);
  // The list line is erased only after the record at the same position has been deleted, so the
  // two stay aligned.
  if (!maps.Valid() || !DeleteRecordAt(maps, static_cast<uint32_t>(selected))) return false;
  lines->erase(lines->begin() + selected);
  return true;
}

}  // namespace glidex
