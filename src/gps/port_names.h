// Port names as the GPS setting holds them, mapped to Linux devices:
// "COM1:" to "COM9:" are the serial ports /dev/ttyS0 to /dev/ttyS8, "NavM"
// means a USB receiver found by itself, anything else is a device path used
// as it is (for example /dev/ttyUSB0 or a /dev/serial/by-id/ link).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glidex {

inline constexpr const char* kNavmanPortName = "NavM";
// A receiver found as "NavM" always runs at this speed.
inline constexpr uint32_t kNavmanBaud = 57600;

// The folders that hold the serial devices; tests point them elsewhere.
struct SerialDeviceDirs {
  std::filesystem::path byId = "/dev/serial/by-id";
  std::filesystem::path dev = "/dev";
};

// The device of a "COMn:" name (n from 1 to 9, case ignored, colon optional),
// or the name itself.
std::string DeviceOfPortName(const std::string& portName, const SerialDeviceDirs& dirs = {});

// Finds a USB receiver: the first entry of /dev/serial/by-id in name order.
// False when there is none.
bool FindNavmanPort(std::string* device, const SerialDeviceDirs& dirs = {});

// The serial devices present that the ten fixed entries ("COM1:" to "COM9:"
// and "NavM") do not name: the /dev/serial/by-id links, then /dev/ttyUSB* and
// /dev/ttyACM*, each list in name order.
std::vector<std::string> ListSerialDevices(const SerialDeviceDirs& dirs = {});

}  // namespace glidex
