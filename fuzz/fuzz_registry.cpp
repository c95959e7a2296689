// The settings file of a device, damaged or foreign: opening and loading it
// never faults, and a file that cannot be read is left byte for byte as it
// was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_files.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace glidex;
  const std::filesystem::path file = fuzz::WriteInput("Registry.db", data, size);
  std::filesystem::remove(file.string() + "-journal");
  SilentMessages messages;
  {
    Registry registry{DeviceRoot(fuzz::ScratchRoot())};
    Settings settings;
    WriteDefaultSettings(registry, &settings, messages);
    LoadSettings(registry, &settings, messages);
    if (registry.Unreadable()) {
      std::ifstream in(file, std::ios::binary);
      const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (now != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    }
  }
  return 0;
}
