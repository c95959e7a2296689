#include "shell/settings.h"

#include <string>

namespace glidex {
namespace {

// The nine display and recording switches, in the order they are stored.
struct Flag {
  const char* name;
  bool Settings::*member;
  bool firstRunDefault;
};

constexpr Flag kFlags[] = {
    {"shlinmap", &Settings::shlinmap, true},
    {"shlinhsi", &Settings::shlinhsi, false},
    {"shsinmap", &Settings::shsinmap, true},
    {"shsinhsi", &Settings::shsinhsi, false},
    {"EnableHotKeys", &Settings::enableHotKeys, true},
    {"showAirspace", &Settings::showAirspace, true},
    {"recordGPSdata", &Settings::recordGPSdata, false},
    {"overwriteGPSdata", &Settings::overwriteGPSdata, false},
    {"showTrkPointer", &Settings::showTrkPointer, true},
};

// Opens the settings key; on failure shows `failure`, followed (once per run)
// by the note that an unreadable registry file was left alone.
bool OpenKey(Registry& registry, RegistryKey* key, bool* created, Messages& messages,
             std::string_view failure) {
  if (key->CreateOrOpen(registry, kSettingsKey, created)) return true;
  messages.Error(failure);
  registry.ReportUnreadable(messages);
  return false;
}

// Shows `failure` when `ok` is false; returns `ok`.
bool Check(bool ok, Messages& messages, std::string_view failure) {
  if (!ok) messages.Error(failure);
  return ok;
}

}  // namespace

bool WriteDefaultSettings(Registry& registry, Settings* settings, Messages& messages) {
  RegistryKey key;
  bool created = false;
  if (!OpenKey(registry, &key, &created, messages, "Could not open/create key:")) return false;
  if (!created) {
    key.Close();
    return true;
  }
  bool ok = true;
  ok &= Check(key.SetString("AcReg", "G-CESS"), messages, "Could not save AcReg key");
  ok &= Check(key.SetString("CuDbase", ""), messages, "Could not save CuDbase key");
  ok &= Check(key.SetString("CuPlanName", ""), messages, "Could not save CuPlanName key");
  ok &= Check(key.SetNumber("CurrentPlan", 0), messages, "Could not save CurrentPlan key");
  settings->fuelCalc = 1;
  ok &= Check(key.SetByte("FuelCalc", settings->fuelCalc), messages, "Could not save key");
  settings->icaoSearch = 0;
  ok &= Check(key.SetByte("IcaoSearch", settings->icaoSearch), messages, "Could not save key");
  ok &= Check(key.SetString("CommPort", "COM1:"), messages, "Could not save CommPort key");
  settings->baudRate = 4800;
  ok &= Check(key.SetNumber("BaudRate", settings->baudRate), messages, "Could not save key");
  // The first-run flags are stored one byte long.
  for (const Flag& f : kFlags) {
    settings->*f.member = f.firstRunDefault;
    ok &= Check(key.SetByte(f.name, f.firstRunDefault ? 1 : 0), messages, "Could not save key");
  }
  // Nothing above is stored unless this commit succeeds; the key itself is
  // then not created either, so the next start writes the defaults again.
  ok &= Check(key.Close(), messages, "Could not close Key");
  return ok;
}

bool LoadSettings(Registry& registry, Settings* settings, Messages& messages) {
  RegistryKey key;
  if (!OpenKey(registry, &key, nullptr, messages, "Could not open key:")) return false;
  bool ok = true;
  ok &= Check(key.QueryString("AcReg", kAcRegMaxChars, &settings->acReg), messages,
              "Could not open AcReg key");
  ok &= Check(key.QueryString("CuDbase", kCuDbaseMaxChars, &settings->cuDbase), messages,
              "Could not open CuDbase key");
  ok &= Check(key.QueryString("CuPlanName", kCuPlanNameMaxChars, &settings->cuPlanName), messages,
              "Could not open CuPlanName key");
  ok &= Check(key.QueryNumber("CurrentPlan", &settings->currentPlan), messages,
              "Could not open Current Plan key");
  // The rest keep their values silently when missing.
  key.QueryString("CommPort", kCommPortMaxChars, &settings->commPort);
  key.QueryNumber("BaudRate", &settings->baudRate);
  for (const Flag& f : kFlags) {
    uint32_t value = 0;
    if (key.QueryNumber(f.name, &value)) settings->*f.member = value != 0;
  }
  key.Close();
  return ok;
}

bool SaveSettings(Registry& registry, const Settings& settings, Messages& messages) {
  RegistryKey key;
  if (!OpenKey(registry, &key, nullptr, messages, "Could not open/create key:")) return false;
  bool ok = true;
  ok &= Check(key.SetString("AcReg", settings.acReg), messages, "Could not save AcReg key");
  ok &= Check(key.SetString("CuDbase", settings.cuDbase), messages, "Could not save CuDbase key");
  ok &= Check(key.SetString("CuPlanName", settings.cuPlanName), messages,
              "Could not save CuPlan key");
  ok &= Check(key.SetNumber("CurrentPlan", settings.currentPlan), messages,
              "Could not CuPlanId key");
  ok &= Check(key.SetByte("FuelCalc", settings.fuelCalc), messages, "Could not save key");
  ok &= Check(key.SetByte("IcaoSearch", settings.icaoSearch), messages, "Could not save key");
  ok &= Check(key.SetString("CommPort", settings.commPort), messages,
              "Could not save CommPort key");
  ok &= Check(key.SetNumber("BaudRate", settings.baudRate), messages,
              "Could not save BaudRate key");
  for (const Flag& f : kFlags) {
    ok &= Check(key.SetNumber(f.name, settings.*f.member ? 1 : 0), messages,
                std::string("Could not save ") + f.name + " key");
  }
  // Every value above becomes visible at once, or none does.
  ok &= Check(key.Close(), messages, "Could not close Key");
  return ok;
}

}  // namespace glidex
