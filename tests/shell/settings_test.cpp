/*
 * Tests how settings are stored in the registry file: first-run defaults, loading, saving, and how
 * each kind of failure is reported. The fixture gives every test a registry in a fresh temporary
 * folder. Store and Stored read and write raw values under the settings key, and SQL triggers on
 * the file's reg_values table make chosen writes fail. Loaded settings are compared whole with ==.
 * The tests also show that a save is all or nothing: a crash or a failed commit leaves the
 * previous values.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sqlite.h"
#include "support/test_support.h"

namespace glidex {

// Readable failure output for whole settings.
void PrintTo(const Settings& s, std::ostream* os) {
  *os << "{acReg=\"" << s.acReg << "\" navDatabaseName=\"" << s.navDatabaseName
      << "\" cuPlanName=\"" << s.cuPlanName << "\" currentPlan=" << s.currentPlan
      << " fuelCalc=" << int{s.fuelCalc} << " icaoSearch=" << int{s.icaoSearch} << " commPort=\""
      << s.commPort << "\" baudRate=" << s.baudRate << " flags=" << s.showLatLongInMap
      << s.showLatLongInInstruments << s.showScaleInMap << s.showScaleInInstruments << s.enableHotKeys
      << s.showAirspace << s.recordGPSdata << s.overwriteGPSdata << s.showTrkPointer
      << " magModel=" << InfoOf(s.magModel).key << "}";
}

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Little-endian four bytes; for example, 4800 (0x12C0) becomes "\xC0\x12\0\0".
std::string Bytes4(uint32_t n) {
  return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                     static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)};
}
std::string Byte1(uint8_t b) { return std::string(1, static_cast<char>(b)); }

std::string Repeat(std::string_view s, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += s;
  return out;
}

// Every setting changed from its built-in value.
Settings Changed() {
  Settings s;
  // kAcRegMaxChars letters take twice as many bytes, which shows the limit is counted in
  // characters, not bytes.
  s.acReg = Repeat("\xC3\x89", kAcRegMaxChars);  // full length, two bytes a letter
  s.navDatabaseName = Repeat("d", kNavDatabaseNameMaxChars);
  s.cuPlanName = "EGKA \xE2\x86\x92 LFAT";
  // The high bit is set, so a value that lost its top bit or its sign on the way through would
  // show.
  s.currentPlan = 0x80000123;
  s.fuelCalc = 1;
  s.icaoSearch = 1;
  s.commPort = "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0";
  s.baudRate = 38400;
  s.showLatLongInMap = false;
  s.showLatLongInInstruments = true;
  s.showScaleInMap = false;
  s.showScaleInInstruments = true;
  s.enableHotKeys = false;
  s.showAirspace = false;
  s.recordGPSdata = true;
  s.overwriteGPSdata = true;
  s.showTrkPointer = false;
  s.magModel = MagModel::kWmm2025;
  return s;
}

class SettingsTest : public ::testing::Test {
 protected:
  // The stored value `name` of the settings key.
  RegistryValue Stored(std::string_view name) {
    // The preset type 0 and "<missing>" show up in a failure message when the value is absent. The
    // query accepts up to 1 MiB.
    RegistryKey key;
    RegistryValue v{static_cast<RegistryType>(0), "<missing>"};
    EXPECT_TRUE(key.CreateOrOpen(registry_, kSettingsKey, nullptr));
    key.Query(name, 1 << 20, &v);
    return v;
  }

  // Stores `bytes` of `type` as value `name`, creating the key if need be.
  void Store(std::string_view name, RegistryType type, std::string_view bytes) {
    RegistryKey key;
    ASSERT_TRUE(key.CreateOrOpen(registry_, kSettingsKey, nullptr));
    ASSERT_TRUE(key.Set(name, type, bytes));
    ASSERT_TRUE(key.Close());
  }

  // From now on every write of value `name` fails.
  void RefuseWritesOf(std::string_view name) {
    {  // make sure the file exists
      // Opening an unrelated key makes sure the registry file exists, because the open below
      // accepts only an existing file.
      RegistryKey key;
      ASSERT_TRUE(key.CreateOrOpen(registry_, "Software\\Other", nullptr));
      ASSERT_TRUE(key.Close());
    }
    SqliteDb db;
    ASSERT_EQ(db.Open(registry_.File(), SqliteDb::OpenMode::ExistingOnly, Registry::kApplicationId,
                      ""),
              SqliteDb::OpenResult::Ok);
    // The trigger aborts inserts of this one value name, so every other value still saves.
    ASSERT_TRUE(db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON reg_values WHEN NEW.name = '" +
                        std::string(name) + "' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }

  Settings Loaded() {
    Settings s;
    test::RecordingMessages quiet;
    // Loading into fresh settings must succeed without showing any message.
    EXPECT_TRUE(LoadSettings(registry_, &s, quiet));
    EXPECT_EQ(quiet.Texts(), Texts{});
    return s;
  }

  test::TempDir tmp_;
  DeviceRoot root_{tmp_.Path()};
  Registry registry_{root_};
  test::RecordingMessages messages_;
};

TEST_F(SettingsTest, FirstStartStoresTheDefaults) {
  Settings s;
  // Both the type and the width of each stored value are checked: CurrentPlan and BaudRate take
  // four bytes, the flags take one.
  ASSERT_TRUE(WriteDefaultSettings(registry_, &s, messages_));
  EXPECT_EQ(messages_.Texts(), Texts{});

  struct Expected {
    const char* name;
    RegistryType type;
    std::string bytes;
  };
  const RegistryType kStr = RegistryType::kString, kNum = RegistryType::kNumber;
  const Expected table[] = {
      {"AcReg", kStr, "G-CESS"},           {"CuDbase", kStr, ""},
      {"CuPlanName", kStr, ""},            {"CurrentPlan", kNum, Bytes4(0)},
      {"FuelCalc", kNum, Byte1(1)},        {"IcaoSearch", kNum, Byte1(0)},
      {"CommPort", kStr, "COM1:"},         {"BaudRate", kNum, Bytes4(4800)},
      {"shlinmap", kNum, Byte1(1)},        {"shlinhsi", kNum, Byte1(0)},
      {"shsinmap", kNum, Byte1(1)},        {"shsinhsi", kNum, Byte1(0)},
      {"EnableHotKeys", kNum, Byte1(1)},   {"showAirspace", kNum, Byte1(1)},
      {"recordGPSdata", kNum, Byte1(0)},   {"overwriteGPSdata", kNum, Byte1(0)},
      {"showTrkPointer", kNum, Byte1(1)},  {"MagModel", kStr, "wmm2000"},
  };
  for (const Expected& e : table) {
    RegistryValue v = Stored(e.name);
    EXPECT_EQ(v.type, e.type) << e.name;
    EXPECT_EQ(v.bytes, e.bytes) << e.name;
  }
  // The numbers and flags are set as they are written; the texts come with the load.
  Settings expected;
  expected.fuelCalc = 1;
  // After the defaults only fuelCalc differs from the built-in Settings, because text fields are
  // filled in only when the settings load.
  EXPECT_EQ(s, expected);
}

TEST_F(SettingsTest, FirstStartThenLoad) {
  Settings s;
  ASSERT_TRUE(WriteDefaultSettings(registry_, &s, messages_));
  ASSERT_TRUE(LoadSettings(registry_, &s, messages_));
  EXPECT_EQ(messages_.Texts(), Texts{});
  EXPECT_EQ(s.acReg, "G-CESS");
  EXPECT_EQ(s.navDatabaseName, "");
  EXPECT_EQ(s.cuPlanName, "");
  EXPECT_EQ(s.currentPlan, 0u);
  EXPECT_EQ(s.commPort, "COM1:");
  EXPECT_EQ(s.baudRate, 4800u);
  EXPECT_EQ(s.fuelCalc, 1);
  EXPECT_TRUE(s.enableHotKeys);
  EXPECT_TRUE(s.showLatLongInMap);
  EXPECT_TRUE(s.showScaleInMap);
  EXPECT_FALSE(s.showLatLongInInstruments);
  EXPECT_FALSE(s.showScaleInInstruments);
  EXPECT_TRUE(s.showAirspace);
  EXPECT_FALSE(s.recordGPSdata);
  EXPECT_FALSE(s.overwriteGPSdata);
  EXPECT_TRUE(s.showTrkPointer);
}

TEST_F(SettingsTest, SaveThenLoadGivesEveryValueBack) {
  const Settings changed = Changed();
  ASSERT_TRUE(SaveSettings(registry_, changed, messages_));
  EXPECT_EQ(messages_.Texts(), Texts{});

  // The next start: the key exists, so the defaults leave it alone.
  Settings s;
  ASSERT_TRUE(WriteDefaultSettings(registry_, &s, messages_));
  // The settings key already exists, so WriteDefaultSettings writes nothing and leaves s as it
  // was.
  EXPECT_EQ(s, Settings{});
  s = Loaded();
  // "FuelCalc" and "IcaoSearch" are saved but not read at start-up.
  Settings expected = changed;
  expected.fuelCalc = 0;
  expected.icaoSearch = 0;
  EXPECT_EQ(s, expected);

  EXPECT_EQ(Stored("FuelCalc").bytes, Byte1(1));
  EXPECT_EQ(Stored("IcaoSearch").bytes, Byte1(1));
  // Saving stores flags as four bytes, while the first-run defaults store them as one.
  EXPECT_EQ(Stored("shlinhsi").bytes, Bytes4(1));
  EXPECT_EQ(Stored("shlinmap").bytes, Bytes4(0));
  EXPECT_EQ(Stored("CurrentPlan").bytes, Bytes4(0x80000123));

  // A second save replaces the first.
  ASSERT_TRUE(SaveSettings(registry_, Settings{}, messages_));
  EXPECT_EQ(Loaded(), Settings{});
}

TEST_F(SettingsTest, FlagsLoadByTheirStoredBytes) {
  struct Case {
    std::string bytes;
    bool before;
    bool after;
  };
  // Bytes are read as a little-endian number, and any non-zero value is true, so "\0\x01" (256) is
  // true. A value of five bytes is ignored and the flag keeps its earlier value.
  const Case cases[] = {
      {Byte1(0), true, false},        {Byte1(1), false, true},
      {Byte1(0x80), false, true},     {Bytes4(0), true, false},
      {std::string("\0\x01", 2), false, true},
      {std::string(5, '\x01'), false, false},  // longer than a number: kept
      {std::string(5, '\0'), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // The flag read just before is all ones, so a read that did not start
    // from zero would show.
    Store("shlinmap", RegistryType::kNumber, Bytes4(0xFFFFFFFF));
    Store("shlinhsi", RegistryType::kNumber, c.bytes);
    Settings s;
    s.showLatLongInInstruments = c.before;
    test::RecordingMessages ignored;
    LoadSettings(registry_, &s, ignored);
    EXPECT_TRUE(s.showLatLongInMap);
    // The flag stored just before, all ones, must still load as true, which shows its read is not
    // disturbed by the case under test.
    EXPECT_EQ(s.showLatLongInInstruments, c.after);
  }
}

TEST_F(SettingsTest, MissingValuesKeepTheBuiltInValues) {
  {
    RegistryKey key;  // the key exists but holds nothing
    ASSERT_TRUE(key.CreateOrOpen(registry_, kSettingsKey, nullptr));
    ASSERT_TRUE(key.Close());
  }
  Settings s;
  // The key exists but holds no values. Only the four text values each show an error; the missing
  // numbers and flags keep their values silently.
  EXPECT_FALSE(LoadSettings(registry_, &s, messages_));
  EXPECT_EQ(messages_.Texts(), (Texts{"Could not open AcReg key", "Could not open CuDbase key",
                                      "Could not open CuPlanName key",
                                      "Could not open Current Plan key"}));
  for (const auto& m : messages_.shown) {
    EXPECT_EQ(m.kind, MsgKind::Error);
    EXPECT_EQ(m.caption, "");
  }
  EXPECT_EQ(s, Settings{});
}

TEST_F(SettingsTest, TheMagneticModelLoadsOnlyAsAModelItKnows) {
  struct Case {
    const char* stored;
    MagModel loaded;
  } cases[] = {
      {"wmm2025", MagModel::kWmm2025},
      {"WMM-2025", MagModel::kWmm2025},
      {"wmm2000", MagModel::kWmm2000},
      {"wmm2030", MagModel::kWmm2000},  // a later program's model: the default stays
      {"", MagModel::kWmm2000},
  };
  for (const auto& c : cases) {
    Settings saved;
    // Every case saves the defaults again first, so only MagModel differs from the previous case.
    ASSERT_TRUE(SaveSettings(registry_, saved, messages_));
    {
      RegistryKey key;
      ASSERT_TRUE(key.CreateOrOpen(registry_, kSettingsKey, nullptr));
      ASSERT_TRUE(key.SetString("MagModel", c.stored));
      ASSERT_TRUE(key.Close());
    }
    EXPECT_EQ(Loaded().magModel, c.loaded) << c.stored;
  }
  EXPECT_EQ(messages_.Texts(), Texts{});
}

TEST_F(SettingsTest, OverlongStoredTextIsRefusedAndTheValueKept) {
  struct Case {
    const char* name;
    size_t capacity;
    std::string Settings::*member;
    const char* message;  // "" when refused silently
  };
  const Case cases[] = {
      {"AcReg", kAcRegMaxChars, &Settings::acReg, "Could not open AcReg key"},
      {"CuDbase", kNavDatabaseNameMaxChars, &Settings::navDatabaseName, "Could not open CuDbase key"},
      {"CuPlanName", kCuPlanNameMaxChars, &Settings::cuPlanName, "Could not open CuPlanName key"},
      {"CommPort", kCommPortMaxChars, &Settings::commPort, ""},
  };
  SaveSettings(registry_, Settings{}, messages_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Full length in two-byte letters loads.
    Store(c.name, RegistryType::kString, Repeat("\xC3\xA9", c.capacity));
    Settings s;
    s.*c.member = "kept";
    messages_.Clear();
    LoadSettings(registry_, &s, messages_);
    // The capacity is in characters, so capacity two-byte letters load and fill the field exactly.
    EXPECT_EQ(s.*c.member, Repeat("\xC3\xA9", c.capacity));
    EXPECT_EQ(messages_.Texts(), Texts{});

    Store(c.name, RegistryType::kString, Repeat("x", c.capacity + 1));
    s.*c.member = "kept";
    LoadSettings(registry_, &s, messages_);
    EXPECT_EQ(s.*c.member, "kept");
    // One character too many is refused and the old value kept. Three names show an error;
    // CommPort is refused without one.
    EXPECT_EQ(messages_.Texts(), *c.message ? Texts{c.message} : Texts{});
    // Clears the overlong value, so it cannot affect the loads done for the next case.
    Store(c.name, RegistryType::kString, "");
  }
}

// Each value whose write fails, with the message of the save and of the
// first-run defaults.
struct WriteFailure {
  const char* name;
  const char* saveMessage;
  const char* defaultsMessage;
};

// Listed in the order the values are written; EveryWriteRefusedIsOneMessage joins the messages in
// this order. A save and the first-run defaults word some failures differently.
const WriteFailure kWriteFailures[] = {
    {"AcReg", "Could not save AcReg key", "Could not save AcReg key"},
    {"CuDbase", "Could not save CuDbase key", "Could not save CuDbase key"},
    {"CuPlanName", "Could not save CuPlan key", "Could not save CuPlanName key"},
    {"CurrentPlan", "Could not CuPlanId key", "Could not save CurrentPlan key"},
    {"FuelCalc", "Could not save key", "Could not save key"},
    {"IcaoSearch", "Could not save key", "Could not save key"},
    {"CommPort", "Could not save CommPort key", "Could not save CommPort key"},
    {"BaudRate", "Could not save BaudRate key", "Could not save key"},
    {"shlinmap", "Could not save shlinmap key", "Could not save key"},
    {"shlinhsi", "Could not save shlinhsi key", "Could not save key"},
    {"shsinmap", "Could not save shsinmap key", "Could not save key"},
    {"shsinhsi", "Could not save shsinhsi key", "Could not save key"},
    {"EnableHotKeys", "Could not save EnableHotKeys key", "Could not save key"},
    {"showAirspace", "Could not save showAirspace key", "Could not save key"},
    {"recordGPSdata", "Could not save recordGPSdata key", "Could not save key"},
    {"overwriteGPSdata", "Could not save overwriteGPSdata key", "Could not save key"},
    {"showTrkPointer", "Could not save showTrkPointer key", "Could not save key"},
    {"MagModel", "Could not save MagModel key", "Could not save key"},
};

// Makes the registry refuse to store the value `name`, or every value when
// `name` is null, as a registry on a read-only medium would.
void RefuseWrites(Registry& registry, const char* name) {
  RegistryKey other;
  ASSERT_TRUE(other.CreateOrOpen(registry, "Software\\Other", nullptr));
  ASSERT_TRUE(other.Close());
  SqliteDb db;
  ASSERT_EQ(db.Open(registry.File(), SqliteDb::OpenMode::ExistingOnly, Registry::kApplicationId, ""),
            SqliteDb::OpenResult::Ok);
  // With no name there is no WHEN clause, so the trigger refuses every insert.
  const std::string when = name ? std::string("WHEN NEW.name = '") + name + "' " : std::string();
  ASSERT_TRUE(db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON reg_values " + when +
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
}

TEST(SettingsWriteFailure, IsReportedAndTheRestIsStillWritten) {
  for (const WriteFailure& f : kWriteFailures) {
    SCOPED_TRACE(f.name);
    for (bool defaults : {false, true}) {
      // A fresh registry for each value and each mode, so a refusal set up by an earlier case
      // cannot remain.
      test::TempDir tmp;
      DeviceRoot root(tmp.Path());
      Registry registry(root);
      RefuseWrites(registry, f.name);
      test::RecordingMessages messages;
      Settings s;
      if (defaults) {
        EXPECT_FALSE(WriteDefaultSettings(registry, &s, messages));
        EXPECT_EQ(messages.Texts(), Texts{f.defaultsMessage});
      } else {
        EXPECT_FALSE(SaveSettings(registry, Changed(), messages));
        EXPECT_EQ(messages.Texts(), Texts{f.saveMessage});
      }
      // The values before and after the failed one were written.
      RegistryKey key;
      ASSERT_TRUE(key.CreateOrOpen(registry, kSettingsKey, nullptr));
      RegistryValue v;
      // Query returns whether the value exists: the first value written (AcReg) and a late one
      // (showTrkPointer) are present unless they are the refused one.
      EXPECT_EQ(key.Query("AcReg", 100, &v), std::string_view(f.name) != "AcReg");
      EXPECT_EQ(key.Query("showTrkPointer", 100, &v), std::string_view(f.name) != "showTrkPointer");
      EXPECT_FALSE(key.Query(f.name, 1000, &v));
    }
  }
}

// A registry that refuses every write (a read-only one): the save at exit and
// the first-run defaults each show one message listing every value that could
// not be saved, in the order they are written, instead of one message each.
TEST(SettingsWriteFailure, EveryWriteRefusedIsOneMessage) {
  for (bool defaults : {false, true}) {
    SCOPED_TRACE(defaults ? "defaults" : "save");
    test::TempDir tmp;
    DeviceRoot root(tmp.Path());
    Registry registry(root);
    RefuseWrites(registry, nullptr);
    test::RecordingMessages messages;
    Settings s;
    EXPECT_FALSE(defaults ? WriteDefaultSettings(registry, &s, messages)
                          : SaveSettings(registry, Changed(), messages));
    std::string listed;
    for (const WriteFailure& f : kWriteFailures)
      listed += (listed.empty() ? "" : "\n") + std::string(defaults ? f.defaultsMessage : f.saveMessage);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, listed);
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(messages.shown[0].caption, "");
  }
}

// Ends the process at the first message, as a crash would.
class CrashAtFirstMessage final : public Messages {
 public:
  // std::_Exit ends the process without unwinding or running destructors, so no code gets the
  // chance to finish or roll back the save.
  bool Show(MsgKind, std::string_view, std::string_view) override { std::_Exit(3); }
};

TEST_F(SettingsTest, SaveCutShortLeavesThePreviousSettings) {
  Settings defaults;
  ASSERT_TRUE(WriteDefaultSettings(registry_, &defaults, messages_));
  const Settings before = Loaded();
  // The save dies after writing the values ahead of "CommPort".
  RefuseWritesOf("CommPort");
  // EXPECT_EXIT runs the save in a child process. Values written before CommPort never reach the
  // file, so the save is committed in one piece or not at all.
  EXPECT_EXIT(
      {
        CrashAtFirstMessage crash;
        SaveSettings(registry_, Changed(), crash);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EQ(Loaded(), before);
}

TEST_F(SettingsTest, FailedCommitLeavesThePreviousSettings) {
  Settings defaults;
  ASSERT_TRUE(WriteDefaultSettings(registry_, &defaults, messages_));
  const Settings before = Loaded();
  {
    // Another reader keeps the file locked until the save gives up.
    SqliteDb reader;
    // An open transaction with a stepped SELECT holds a read lock, so the save cannot commit; it
    // reports "Could not close Key".
    ASSERT_EQ(reader.Open(registry_.File(), SqliteDb::OpenMode::ExistingOnly,
                          Registry::kApplicationId, ""),
              SqliteDb::OpenResult::Ok);
    ASSERT_TRUE(reader.Exec("BEGIN"));
    Statement read(reader, "SELECT count(*) FROM reg_values");
    ASSERT_TRUE(read.Step());
    EXPECT_FALSE(SaveSettings(registry_, Changed(), messages_));
    EXPECT_EQ(messages_.Texts(), Texts{"Could not close Key"});
  }
  EXPECT_EQ(Loaded(), before);
}

TEST_F(SettingsTest, CorruptRegistryIsReportedAndLeftAlone) {
  std::string garbage = "SQLite format 3";
  // The file starts with the SQLite header but the rest is not a valid database.
  garbage += std::string(1, '\0') + Repeat("\x5A\xA5", 3000);
  std::ofstream(registry_.File(), std::ios::binary) << garbage;

  // Start-up, then exit.
  Settings s;
  EXPECT_FALSE(WriteDefaultSettings(registry_, &s, messages_));
  EXPECT_FALSE(LoadSettings(registry_, &s, messages_));
  Settings edited = s;
  edited.commPort = "COM3:";
  EXPECT_FALSE(SaveSettings(registry_, edited, messages_));

  // The three calls together show these four messages. The second one says the file was left as it
  // is and that the built-in settings are used.
  EXPECT_EQ(messages_.Texts(),
            (Texts{"Could not open/create key:",
                   "The settings file " + registry_.File().string() +
                       " is not readable; it has been left as it is. Built-in settings are used.",
                   "Could not open key:", "Could not open/create key:"}));
  EXPECT_EQ(s, Settings{});
  EXPECT_EQ(test::ReadFileBytes(registry_.File()), garbage);
  // The file is unchanged byte for byte, and it is the only entry in the folder, so no journal or
  // replacement file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp_.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace glidex
