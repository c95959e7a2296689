#include "shell/settings.h"

#include <string>
#include <vector>

namespace glidex {
namespace {

// The value that holds the magnetic model.
constexpr const char* kMagModelValue = "MagModel";

// The nine display and recording switches, in the order they are stored.
struct Flag {
  const char* name;
  bool Settings::*member;
  bool firstRunDefault;
};

constexpr Flag kFlags[] = {
    {"shlinmap", &Settings::showLatLongInMap, true},
    {"shlinhsi", &Settings::showLatLongInInstruments, false},
    {"shsinmap", &Settings::showScaleInMap, true},
    {"shsinhsi", &Settings::showScaleInInstruments, false},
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

// The failed writes of one pass over the key. A registry that refuses every
// write would otherwise show eighteen messages in a row; the pass shows one
// that lists them all, one failure a line, before it commits.
class WriteFailures {
 public:
  // Notes `failure` when `ok` is false; returns `ok`.
  bool Check(bool ok, std::string_view failure) {
    if (!ok) failures_.emplace_back(failure);
    return ok;
  }

  // Shows the failures noted so far as one message, if there are any.
  // Returns true when there were none.
  bool Report(Messages& messages) const {
    if (failures_.empty()) return true;
    std::string text;
    for (const std::string& f : failures_) text += (text.empty() ? "" : "\n") + f;
    messages.Error(text);
    return false;
  }

 private:
  std::vector<std::string> failures_;
};

}  // namespace

bool WriteDefaultSettings(Registry& registry, Settings* settings, Messages& messages) {
  RegistryKey key;
  bool created = false;
  if (!OpenKey(registry, &key, &created, messages, "Could not open/create key:")) return false;
  if (!created) {
    key.Close();
    return true;
  }
  WriteFailures failed;
  failed.Check(key.SetString("AcReg", "G-CESS"), "Could not save AcReg key");
  failed.Check(key.SetString("CuDbase", ""), "Could not save CuDbase key");
  failed.Check(key.SetString("CuPlanName", ""), "Could not save CuPlanName key");
  failed.Check(key.SetNumber("CurrentPlan", 0), "Could not save CurrentPlan key");
  settings->fuelCalc = 1;
  failed.Check(key.SetByte("FuelCalc", settings->fuelCalc), "Could not save key");
  settings->icaoSearch = 0;
  failed.Check(key.SetByte("IcaoSearch", settings->icaoSearch), "Could not save key");
  failed.Check(key.SetString("CommPort", "COM1:"), "Could not save CommPort key");
  settings->baudRate = 4800;
  failed.Check(key.SetNumber("BaudRate", settings->baudRate), "Could not save key");
  // The first-run flags are stored one byte long.
  for (const Flag& f : kFlags) {
    settings->*f.member = f.firstRunDefault;
    failed.Check(key.SetByte(f.name, f.firstRunDefault ? 1 : 0), "Could not save key");
  }
  settings->magModel = MagModel::kWmm2000;
  failed.Check(key.SetString(kMagModelValue, InfoOf(settings->magModel).key), "Could not save key");
  bool ok = failed.Report(messages);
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
  ok &= Check(key.QueryString("CuDbase", kNavDatabaseNameMaxChars, &settings->navDatabaseName),
              messages, "Could not open CuDbase key");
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
  // A model this program does not know (a later one, a damaged value) leaves
  // the model as it was.
  std::string model;
  if (key.QueryString(kMagModelValue, 32, &model))
    if (std::optional<MagModel> m = MagModelOfKey(model)) settings->magModel = *m;
  key.Close();
  return ok;
}

bool SaveSettings(Registry& registry, const Settings& settings, Messages& messages) {
  RegistryKey key;
  if (!OpenKey(registry, &key, nullptr, messages, "Could not open/create key:")) return false;
  WriteFailures failed;
  failed.Check(key.SetString("AcReg", settings.acReg), "Could not save AcReg key");
  failed.Check(key.SetString("CuDbase", settings.navDatabaseName), "Could not save CuDbase key");
  failed.Check(key.SetString("CuPlanName", settings.cuPlanName), "Could not save CuPlan key");
  failed.Check(key.SetNumber("CurrentPlan", settings.currentPlan), "Could not CuPlanId key");
  failed.Check(key.SetByte("FuelCalc", settings.fuelCalc), "Could not save key");
  failed.Check(key.SetByte("IcaoSearch", settings.icaoSearch), "Could not save key");
  failed.Check(key.SetString("CommPort", settings.commPort), "Could not save CommPort key");
  failed.Check(key.SetNumber("BaudRate", settings.baudRate), "Could not save BaudRate key");
  for (const Flag& f : kFlags) {
    failed.Check(key.SetNumber(f.name, settings.*f.member ? 1 : 0),
                 std::string("Could not save ") + f.name + " key");
  }
  failed.Check(key.SetString(kMagModelValue, InfoOf(settings.magModel).key),
               "Could not save MagModel key");
  bool ok = failed.Report(messages);
  // Every value above becomes visible at once, or none does.
  ok &= Check(key.Close(), messages, "Could not close Key");
  return ok;
}

}  // namespace glidex
