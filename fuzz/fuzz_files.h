// A scratch device root for the fuzz targets that read files: one per
// process, in memory where the system offers it, and the input written to a
// file in it before each run.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace glidex::fuzz {

inline const std::filesystem::path& ScratchRoot() {
  static const std::filesystem::path root = [] {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/glidex-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    return std::filesystem::path(tmpl);
  }();
  return root;
}

// Writes the input to `relative` under the scratch root; returns its path.
inline std::filesystem::path WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
  const std::filesystem::path file = ScratchRoot() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return file;
}

}  // namespace glidex::fuzz
