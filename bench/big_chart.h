// Big charts for the benchmarks, written at run time into a temporary folder
// and never kept: an 8-bit palette BMP of side x side pixels whose file is
// mostly a hole (no disk blocks), with two real rows every 64, so that reading
// it costs what reading a real chart from the page cache costs without filling
// the disk.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "maps/map_georef.h"

namespace glidex::bench {

inline bool WriteSparseChart(const std::filesystem::path& file, int32_t side) {
  const uint64_t rowBytes = (static_cast<uint64_t>(side) + 3) / 4 * 4;
  const uint32_t offset = 14 + 40 + 256 * 4;
  const uint64_t size = offset + rowBytes * static_cast<uint64_t>(side);
  std::string h = "BM";
  auto put32 = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&h](uint32_t v) {
    for (int i = 0; i < 2; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
  };
  put32(static_cast<uint32_t>(size)), put32(0), put32(offset);
  put32(40), put32(static_cast<uint32_t>(side)), put32(static_cast<uint32_t>(side));
  put16(1), put16(8), put32(0), put32(0), put32(2835), put32(2835), put32(256), put32(0);
  for (uint32_t i = 0; i < 256; ++i) {  // pale chart colours
    h.push_back(static_cast<char>(160 + i % 96));
    h.push_back(static_cast<char>(200 + i % 56));
    h.push_back(static_cast<char>(180 + (i * 7) % 76));
    h.push_back(0);
  }
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, h.data(), h.size()) == static_cast<ssize_t>(h.size()) &&
            ftruncate(fd, static_cast<off_t>(size)) == 0;
  std::vector<uint8_t> row(rowBytes);
  for (int32_t y = 0; ok && y < side; ++y) {
    const bool band = y % 64 < 2;
    if (!band) continue;  // a hole: reads as palette colour 0
    for (int32_t x = 0; x < side; ++x) row[x] = static_cast<uint8_t>(x * 7 + y);
    ok = pwrite(fd, row.data(), rowBytes, static_cast<off_t>(offset + rowBytes * y)) ==
         static_cast<ssize_t>(rowBytes);
  }
  close(fd);
  return ok;
}

// A calibration for a side x side chart of 4 by 4 degrees over southern
// England: north-east reference at (side - 100, 100), 52.5 N 2 E; south-west
// at (100, side - 100), 48.5 N 2 W.
inline MapGeoref SparseChartGeoref(int32_t side) {
  MapGeoref g;
  g.neX = side - 100, g.neY = 100, g.swX = 100, g.swY = side - 100;
  g.neLon = 2.0, g.swLon = -2.0, g.neLat = 52.5, g.swLat = 48.5;
  ComputeDerivedValues(&g, side, side);
  return g;
}

}  // namespace glidex::bench
