/*
 * Widget-free logic behind the small dialogs. It covers the start-up memory check parsed from
 * /proc/meminfo, the GPS port and speed lists with their mapping to and from stored names, the GPS
 * data texts that show dashes until a source sends, and the stopwatch's carry.
 */
#include "shell/small_dialogs.h"

#include "gps/network_source.h"

#include "platform/text.h"

namespace glidex {

const char* const kDisclaimerTexts[3] = {
    "This software may contain errors and ommissions. Glidex should not be used as a primary aid to "
    "navigation.",
    "Corvane does not validate the data outputs from this program.It is the sole responsibility of the "
    "commander to verify the output of this program",
    "",
};

std::optional<int> MemoryLoadFromMeminfo(std::string_view meminfo) {
  // Counts a key only at the start of a line and skips matches inside other text. The key must be
  // followed by a readable integer, or the search goes on past it.
  auto value = [&](std::string_view key) -> std::optional<long long> {
    size_t at = 0;
    while ((at = meminfo.find(key, at)) != std::string_view::npos) {
      if (at == 0 || meminfo[at - 1] == '\n') {
        size_t used = 0;
        int32_t v = ReadLeadingInt32(meminfo.substr(at + key.size()), &used);
        if (used > 0) return v;
      }
      at += key.size();
    }
    return std::nullopt;
  };
  auto total = value("MemTotal:");
  auto available = value("MemAvailable:");
  // Rejects a zero total and an available figure outside 0..total, so the load is always 0 to 100.
  // For example, MemTotal 1000 with MemAvailable 300 gives 700*100/1000 = 70, which is below
  // kMaxMemoryLoad.
  if (!total || !available || *total <= 0 || *available < 0 || *available > *total) return std::nullopt;
  return static_cast<int>((*total - *available) * 100 / *total);
}

std::vector<PortEntry> GpsPortEntries(const std::vector<std::string>& serialDevices) {
  std::vector<PortEntry> out;
  // COM1: to COM9: are shown and stored alike; together with Navman, stored as "NavM", they make
  // the ten fixed entries.
  for (int i = 1; i <= 9; ++i) {
    std::string name = "COM" + std::to_string(i) + ":";
    out.push_back({name, name});
  }
  out.push_back({"Navman", "NavM"});
  for (const auto& d : serialDevices) out.push_back({d, d});
  out.push_back({kGpsdEntryText, kGpsdDefaultPortName});
  // Stores an empty name; ChosenPortName takes the name from the address field instead.
  out.push_back({kNetworkEntryText, "", true});
  return out;
}

std::optional<std::string> ChosenPortName(const PortEntry& entry, std::string_view addressField) {
  if (!entry.networkAddress) return entry.stored;
  while (!addressField.empty() && addressField.front() == ' ') addressField.remove_prefix(1);
  while (!addressField.empty() && addressField.back() == ' ') addressField.remove_suffix(1);
  // Only the trimmed text is checked and returned; inner spaces are kept and left to the parser.
  if (!ParseNetworkPortName(addressField)) return std::nullopt;
  return std::string(addressField);
}

int PortSelection(const std::vector<PortEntry>& entries, std::string_view port) {
  // An exact match comes first, so "gpsd:localhost:2947" selects the gpsd entry; any other network
  // name falls to "Network address".
  for (size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].networkAddress && entries[i].stored == port) return static_cast<int>(i);
  if (IsNetworkPortName(port))
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].networkAddress) return static_cast<int>(i);
  return -1;
}

int SpeedSelection(uint32_t baud) {
  for (size_t i = 0; i < std::size(kGpsSpeeds); ++i)
    if (kGpsSpeeds[i] == baud) return static_cast<int>(i);
  return -1;
}

std::string GroundSpeedText(const GpsFix& fix) {
  return fix.awaitingSource ? kGpsDataDashes : Printf("%1.0f Kts", fix.groundSpeed);
}
std::string MagTrackText(const GpsFix& fix) {
  return fix.awaitingSource ? kGpsDataDashes : Printf("%03.0f\u00B0m", fix.magTrack);
}
std::string PositionDataText(const GpsFix& fix) {
  return fix.awaitingSource ? kGpsDataDashes : fix.positionText;
}
std::string DroppedSentencesText(const GpsFix& fix) {
  if (fix.droppedSentences == 0) return {};
  return "Bad GPS sentences ignored: " + std::to_string(fix.droppedSentences);
}

void Stopwatch::Tick() {
  // Carries upward: 00:59:59 ticks to 01:00:00. Hours have no upper bound.
  if (++seconds > 59) {
    seconds = 0;
    ++minutes;
  }
  if (minutes > 59) {
    minutes = 0;
    ++hours;
  }
}

std::string Stopwatch::Text() const { return Printf("%02d:%02d:%02d", hours, minutes, seconds); }

}  // namespace glidex
