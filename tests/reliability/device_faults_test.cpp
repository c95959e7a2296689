// A device root on a full disk and on a read-only file system: every save
// and every recording fails with a clear message, nothing stored before is
// lost, and everything works again once there is room. The device is a small
// tmpfs mounted for the test; where this process may not mount one (not
// root, no CAP_SYS_ADMIN) the tests are skipped and say so.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "gps/gps_recorder.h"
#include "planning/navdb_import.h"
#include "planning/plan_passes.h"
#include "planning/wind_table_edit.h"
#include "shell/device_session.h"
#include "store/db_access.h"
#include "store/plan_sector.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// A tmpfs of `size` mounted on a folder of its own, unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const char* size) : dir_(tmp_.Path() / "disk") {
    fs::create_directories(dir_);
    const std::string options = std::string("size=") + size;
    if (mount("glidex-test", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted_ = true;
    else
      problem_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Problem() const { return problem_; }
  const fs::path& Dir() const { return dir_; }
  bool SetReadOnly(bool readOnly) {
    return mount("glidex-test", dir_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }
  // Fills what is left of the disk with one file; returns its path. (Files
  // already there may still grow into the rest of their last page.)
  fs::path Fill() {
    const fs::path filler = dir_ / "filler";
    std::FILE* f = std::fopen(filler.c_str(), "wb");
    static const std::string block(4096, 'x');
    while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    if (f) std::fclose(f);
    return filler;
  }

 private:
  test::TempDir tmp_;
  fs::path dir_;
  bool mounted_ = false;
  std::string problem_;
};

std::string Integrity(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

std::vector<CsvWaypoint> Waypoints(int n, const std::string& remarks) {
  std::vector<CsvWaypoint> out(n);
  for (int i = 0; i < n; ++i) {
    out[i].line = i + 2;
    out[i].wpt.name = "POINT " + std::to_string(i);
    out[i].wpt.ident = "P" + std::to_string(i);
    out[i].wpt.lat = 300000 + i;
    out[i].wpt.wptType = 6;
    out[i].wpt.remarks = remarks;
  }
  return out;
}

// What a device holds, to compare before and after a failed save.
struct Held {
  Settings settings;
  std::vector<std::string> windLines;
  std::vector<std::string> sectorWinds;
  uint32_t waypoints = 0;
  std::string recording;
  bool operator==(const Held&) const = default;
};

class DeviceFaultsTest : public ::testing::Test {
 protected:
  // A device with settings, a 3-sector plan, an imported database and a
  // recording, made while there is room.
  void MakeDevice(const fs::path& root) {
    DeviceSession s(root);
    ASSERT_TRUE(LoadSettingsAndData(s, messages));
    EnsurePlanNamed(s, messages);
    Database plan = OpenStoreDatabase(s.store, messages, s.settings.cuPlanName, kSectorNumberProp, nullptr);
    ASSERT_TRUE(plan.Valid());
    for (int i = 0; i < 3; ++i) {
      PlanSector sector;
      sector.sectorNumber = static_cast<int16_t>(1 + i * 50);
      sector.fromLat = 306000 + i * 600, sector.toLat = 306000 + (i + 1) * 600;
      sector.tas = 100, sector.phase = kCruise, sector.altitudeText = "3000", sector.windText = kTableWindText;
      ASSERT_NE(WritePlanSector(plan, messages, 0, sector), 0u);
    }
    PlanContext ctx = s.PlanCtx(messages);
    ASSERT_TRUE(RecomputePlan(ctx, false));
    ImportCounts counts;
    ASSERT_TRUE(ImportWaypoints(s.root, messages, "Local", Waypoints(200, "first"), false, &counts));
    s.settings.navDatabaseName = "Local";
    ASSERT_TRUE(SaveSettings(s.registry, s.settings, messages));
    GpsRecorder recorder(s.root.Resolve(kGpsDataPath));
    recorder.Open(true);
    recorder.Record("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r");
    recorder.Close();
    ASSERT_TRUE(messages.shown.empty()) << ::testing::PrintToString(messages.Texts());
  }

  Held Read(const fs::path& root) {
    Held held;
    test::RecordingMessages quiet;
    DeviceSession s(root);
    EXPECT_TRUE(LoadSettingsAndData(s, quiet)) << ::testing::PrintToString(quiet.Texts());
    held.settings = s.settings;
    WindTableEdit table;
    if (table.Load(s.store, quiet)) held.windLines = table.Lines();
    std::vector<PlanSector> sectors;
    if (ReadPlanSectors(s.store, quiet, s.settings.cuPlanName, &sectors))
      for (const PlanSector& sector : sectors) held.sectorWinds.push_back(sector.windText);
    Volume nav;
    if (MountNavVolume(s.root, quiet, "Local", &nav)) {
      Database db = OpenNavDatabase(nav, quiet, kWaypointNameProp, "Local", &held.waypoints);
    }
    held.recording = test::ReadFileBytes(s.root.Resolve(kGpsDataPath));
    return held;
  }

  // Tries every kind of save on `root`; each must fail with a message.
  void EverySaveFails(const fs::path& root, const char* reasonText) {
    DeviceSession s(root);
    test::RecordingMessages said;
    LoadSettingsAndData(s, said);

    said.Clear();
    Settings changed = s.settings;
    changed.baudRate = 9600, changed.commPort = "/dev/ttyUSB7";
    EXPECT_FALSE(SaveSettings(s.registry, changed, said));
    EXPECT_FALSE(said.shown.empty()) << "settings: a failed save must be told";

    said.Clear();
    WindTableEdit table;
    ASSERT_TRUE(table.Load(s.store, said));
    for (size_t i = 0; i < table.Count(); ++i) {
      WindRow row = table.Row(i);
      row.windSpeed = 77;
      table.Update(i, row);
    }
    EXPECT_FALSE(table.Save(s.store, said));
    EXPECT_FALSE(said.shown.empty()) << "wind table";

    said.Clear();
    PlanContext ctx = s.PlanCtx(said);
    EXPECT_FALSE(RecomputePlan(ctx, false));
    EXPECT_FALSE(said.shown.empty()) << "plan";

    said.Clear();
    ImportCounts counts;
    EXPECT_FALSE(ImportWaypoints(s.root, said, "Local", Waypoints(3000, "second"), true, &counts));
    EXPECT_FALSE(said.shown.empty()) << "import";

    std::vector<std::string> reports;
    GpsRecorder recorder(s.root.Resolve(kGpsDataPath));
    recorder.SetFailureReport([&reports](const std::string& text) { reports.push_back(text); });
    recorder.Open(false);
    for (int i = 0; i < 500 && recorder.IsOpen(); ++i)
      recorder.Record("$GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*69\r");
    ASSERT_EQ(reports.size(), 1u) << "the recording's failure is told once";
    EXPECT_NE(reports[0].find(reasonText), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("GpsData.txt"), std::string::npos) << reports[0];
    EXPECT_FALSE(recorder.IsOpen());
  }

  void EveryFileIsWhole(const fs::path& root) {
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".gdb" || ext == ".db" || ext == ".CDB") {
        EXPECT_EQ(Integrity(e.path()), "ok") << e.path();
      }
    }
  }

  test::RecordingMessages messages;
};

TEST_F(DeviceFaultsTest, OnAFullDiskEverySaveIsToldAndNothingStoredIsLost) {
  SmallDisk disk("3m");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Problem() << ")";
  const fs::path root = disk.Dir() / "device";
  MakeDevice(root);
  const Held before = Read(root);
  ASSERT_EQ(before.waypoints, 200u);

  const fs::path filler = disk.Fill();
  EverySaveFails(root, std::strerror(ENOSPC));
  fs::remove(filler);

  EveryFileIsWhole(root);
  Held after = Read(root);
  // The recording keeps every line written before the disk filled; the
  // lines of the failed attempt may have been cut anywhere after it.
  ASSERT_EQ(after.recording.rfind(before.recording, 0), 0u);
  after.recording = before.recording;
  EXPECT_EQ(after, before);

  // With room again, saving works as before.
  DeviceSession s(root);
  ASSERT_TRUE(LoadSettingsAndData(s, messages));
  s.settings.baudRate = 9600;
  EXPECT_TRUE(SaveSettings(s.registry, s.settings, messages));
  ImportCounts counts;
  EXPECT_TRUE(ImportWaypoints(s.root, messages, "Local", Waypoints(300, "third"), false, &counts));
  EXPECT_EQ(Read(root).waypoints, 300u);
}

TEST_F(DeviceFaultsTest, OnAReadOnlyDeviceTheProgramReadsAndEverySaveIsTold) {
  SmallDisk disk("8m");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Problem() << ")";
  const fs::path root = disk.Dir() / "device";
  MakeDevice(root);
  const Held before = Read(root);
  ASSERT_TRUE(disk.SetReadOnly(true));

  // The device still opens and shows what it holds.
  EXPECT_EQ(Read(root), before);
  EverySaveFails(root, std::strerror(EROFS));

  ASSERT_TRUE(disk.SetReadOnly(false));
  EveryFileIsWhole(root);
  EXPECT_EQ(Read(root), before);
}

}  // namespace
}  // namespace glidex
