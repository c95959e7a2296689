// The program-wide settings, kept in one registry key: their built-in values,
// the defaults written at the first start, the load at start-up and the save
// at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "navmath/magvar.h"
#include "platform/messages.h"
#include "platform/registry.h"

namespace glidex {

// The key that holds every setting.
inline constexpr std::string_view kSettingsKey = "Software\\Corvane\\Vyra";

// The most characters each text setting holds (and loads).
inline constexpr size_t kAcRegMaxChars = 23;
inline constexpr size_t kNavDatabaseNameMaxChars = 89;
inline constexpr size_t kCuPlanNameMaxChars = 49;
// Port names include device paths such as "/dev/serial/by-id/usb-...".
inline constexpr size_t kCommPortMaxChars = 255;

// The settings, holding their built-in values until loaded.
struct Settings {
  std::string acReg;            // registration of the current aircraft ("AcReg")
  std::string navDatabaseName;  // name of the current navigation database ("CuDbase")
  std::string cuPlanName;       // name of the current flight plan
  uint32_t currentPlan = 0;     // identifier of the current plan's database; 0 none
  uint8_t fuelCalc = 0;         // fuel plan mode: 1 calculate fuel, other values fuel loaded
  uint8_t icaoSearch = 0;       // kept and saved, used nowhere
  std::string commPort = "COM1:";  // GPS port name, device path, or "NavM"
  uint32_t baudRate = 4800;        // GPS line speed, bits per second
  // The display switches of the Preferences dialog, by the registry value
  // each is stored under.
  bool showLatLongInMap = true;           // "shlinmap": position text in the MAP view
  bool showLatLongInInstruments = false;  // "shlinhsi": position text in the HSI and VYRA views
  bool showScaleInMap = true;             // "shsinmap": scale in the MAP view
  bool showScaleInInstruments = false;    // "shsinhsi": scale in the HSI and VYRA views
  bool enableHotKeys = true;       // hardware buttons change views
  bool showAirspace = true;        // airspace in the HSI and VYRA views
  bool recordGPSdata = false;      // record received GPS sentences
  bool overwriteGPSdata = false;   // start a new recording instead of appending
  bool showTrkPointer = true;      // track pointer in the MAP view
  // The magnetic model of the proposed variations ("MagModel", stored as its
  // key, "wmm2000" or "wmm2025"): WMM-2000 unless the pilot chooses the
  // current model.
  MagModel magModel = MagModel::kWmm2000;

  bool operator==(const Settings&) const = default;
};

// At start-up, before LoadSettings: creates the settings key in `registry`
// when it does not exist and only then writes every setting's first-run
// default, setting the numeric and flag members of `settings` to those
// defaults as it goes (the texts arrive through the load). An existing key is
// left as it is. Failures are shown through `messages`. Returns true when no
// failure was shown.
bool WriteDefaultSettings(Registry& registry, Settings* settings, Messages& messages);

// At start-up: reads the settings from `registry` into `settings`. A value
// that is missing, too long or unreadable leaves its member as it was (some
// with a message through `messages`). "FuelCalc" and "IcaoSearch" are not
// read. Returns true when no failure was shown.
bool LoadSettings(Registry& registry, Settings* settings, Messages& messages);

// At exit and when the current plan is reset: writes every setting of
// `settings` to `registry` as one change, committed at the end. A failed write
// is shown through `messages` and the save goes on. Returns true when no
// failure was shown.
bool SaveSettings(Registry& registry, const Settings& settings, Messages& messages);

}  // namespace glidex
