// The report of a failed step of the serial connection.
#pragma once

#include <string>
#include <string_view>

namespace glidex {

// The failure texts of the connection steps.
inline constexpr const char* kOpeningNavmanPort = "Opening Navman Port.";
inline constexpr const char* kOpeningCommsPort = "Opening Comms Port.";
inline constexpr const char* kSettingTimeouts = "Setting comm. timeouts.";
inline constexpr const char* kGettingCommsState = "Getting Comms. State.";
inline constexpr const char* kSettingCommsState = "Setting Comms. State.";
inline constexpr const char* kCreatingThread = "Creating Thread.";
inline constexpr const char* kReadingCommsPort = "Reading comms port.";

// "Communications Error %d \r\n%s" with the system's error number and the
// step's failure text.
std::string FormatCommError(int errorNumber, std::string_view text);

}  // namespace glidex
