/*
 * Maps the port names of the GPS setting to device paths and lists the serial devices present,
 * reading only the two folders that SerialDeviceDirs names. Entries gives the sorted full paths of
 * one folder's entries that share a prefix. FindNavmanPort takes the first such path from the
 * by-id folder, and ListSerialDevices joins three such lists.
 */
#include "gps/port_names.h"

#include <algorithm>
#include <system_error>

namespace glidex {
namespace {

std::vector<std::string> Entries(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing or unreadable folder sets ec and gives an empty list, and an error partway through
  // keeps the paths gathered so far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back((dir / name).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string DeviceOfPortName(const std::string& portName, const SerialDeviceDirs& dirs) {
  std::string name = portName;
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name.size() == 4 && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'O' || name[1] == 'o') &&
      (name[2] == 'M' || name[2] == 'm') && name[3] >= '1' && name[3] <= '9')
    return (dirs.dev / ("ttyS" + std::to_string(name[3] - '1'))).string();
  return portName;
}

bool FindNavmanPort(std::string* device, const SerialDeviceDirs& dirs) {
  // An empty prefix takes every entry.
  auto found = Entries(dirs.byId, "");
  if (found.empty()) return false;
  *device = found.front();
  return true;
}

std::vector<std::string> ListSerialDevices(const SerialDeviceDirs& dirs) {
  std::vector<std::string> out = Entries(dirs.byId, "");
  for (const char* prefix : {"ttyUSB", "ttyACM"}) {
    auto more = Entries(dirs.dev, prefix);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace glidex
