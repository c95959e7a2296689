// The logic of the shell's small dialogs, without widgets: the start-up
// texts, the memory check, the GPS setup lists, the GPS data texts and the
// stopwatch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gps/gps_fix.h"

namespace glidex {

// The disclaimer's three fields, in order.
extern const char* const kDisclaimerTexts[3];
inline constexpr const char* kMemoryLowText =
    "Memory low - close down some applications or delete some files before running Glidex";
// Start-up refuses to run at this memory load (percent) or more.
inline constexpr int kMaxMemoryLoad = 75;

// The memory load in percent from the text of /proc/meminfo:
// (MemTotal - MemAvailable) / MemTotal, truncated. nullopt when the text does
// not have both values.
std::optional<int> MemoryLoadFromMeminfo(std::string_view meminfo);

// GPS setup: the ten fixed port entries (shown text, stored name), then the
// serial devices present, each shown and stored as its path, then the network
// sources: gpsd on this computer ("gpsd:localhost:2947") and "Network
// address", whose name is the one typed in the dialog's address field
// ("gpsd:HOST:PORT" or "tcp:HOST:PORT").
struct PortEntry {
  std::string shown;
  std::string stored;
  bool networkAddress = false;  // the name comes from the address field
};
inline constexpr const char* kGpsdEntryText = "gpsd (this computer)";
inline constexpr const char* kNetworkEntryText = "Network address";
std::vector<PortEntry> GpsPortEntries(const std::vector<std::string>& serialDevices);
// The port name OK stores for `entry`, given the address field's text:
// the entry's own name, or for "Network address" the field's text when it is
// a well-formed network port name (spaces around it dropped); nullopt when it
// is not, and OK then waits for a good one.
std::optional<std::string> ChosenPortName(const PortEntry& entry, std::string_view addressField);
inline constexpr uint32_t kGpsSpeeds[] = {1200, 2400, 4800, 9600, 38400, 57600};
// The entry whose stored name is `port`, or for any other network port name
// "Network address" (-1: none, and OK keeps the old name).
int PortSelection(const std::vector<PortEntry>& entries, std::string_view port);
// The position of `baud` in kGpsSpeeds (-1: none, and OK keeps the old speed).
int SpeedSelection(uint32_t baud);

// GPS data: "%1.0f Kts", "%03.0f°m" and the position text; each is
// kGpsDataDashes while a source has started and not yet sent a good sentence
// (GpsFix::awaitingSource), so that the last source's values never pass for
// live ones.
inline constexpr const char* kGpsDataDashes = "---";
std::string GroundSpeedText(const GpsFix& fix);
std::string MagTrackText(const GpsFix& fix);
std::string PositionDataText(const GpsFix& fix);
// The sentences the running source sent that were refused (a wrong checksum
// or a position off the globe), so that a position that stops moving is
// explained: "Bad GPS sentences ignored: N". Empty while none was refused,
// and the dialog then shows no line.
std::string DroppedSentencesText(const GpsFix& fix);

// The stopwatch: ticks every 975 ms while its dialog is open.
inline constexpr int kStopwatchTickMs = 975;
struct Stopwatch {
  int hours = 0, minutes = 0, seconds = 0;
  void Reset() { hours = minutes = seconds = 0; }
  void Tick();
  std::string Text() const;  // "%02d:%02d:%02d"
};

}  // namespace glidex
