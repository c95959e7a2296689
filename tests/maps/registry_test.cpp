// The map lookup with registration from calibration files, and the list of
// calibrated maps with removal.
#include <gtest/gtest.h>

#include <fstream>

#include "maps/map_registry.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// S separates the fields of a calibration line. kChartLine names the bitmap, then gives the georef
// test's example chart as thirteen values with six decimals.
const std::string S = "\xB8";
// Going by the values, the order is the scale, the north-east then south-west x, the same for y,
// the two longitudes, the two latitudes, then the south, north, west and east limits.
const std::string kChartLine = "chart.bmp" + S + "800.000000" + S + "900.000000" + S +
                               "100.000000" + S + "40.000000" + S + "700.000000" + S + "-0.500000" +
                               S + "-1.500000" + S + "51.500000" + S + "51.000000" + S +
                               "50.950758" + S + "51.503788" + S + "-1.581250" + S + "-0.418750\n";

// The parent folders are created first, so a test can write into card and device folders that do
// not exist yet.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Each test starts with a maps database holding the default records and a Storage Card folder
// under the device root. That folder's .storagecard file makes ListStorageCards list it as a card.
class MapRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
    ASSERT_NE(CreateStoreDatabase(store, kMapsName, kMapsDbType, kMapPathProp), 0u);
    // Seeding leaves four maps, Europe, Miami, Usa and World1, so the counts below compare against
    // 4.
    SeedDefaultMaps(store, messages);
    WriteBytes(tmp.Path() / "Storage Card" / ".storagecard", "");
    ASSERT_TRUE(messages.shown.empty());
  }
  // No mounted-media folder is passed, so only marked folders under the device root are cards.
  MapFiles Files() { return MapFiles(DeviceRoot(tmp.Path()), ListStorageCards({tmp.Path(), {}})); }
  // n starts at 0 and is returned as OpenStoreDatabase leaves it.
  uint32_t MapCount() {
    uint32_t n = 0;
    OpenStoreDatabase(store, messages, kMapsName, kMapPathProp, &n);
    return n;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
};

// Europe is a seeded record, so the lookup returns kFound with its stored scale of 16.966 and
// shows nothing.
TEST_F(MapRegistryTest, ARegisteredMapBecomesCurrentSilently) {
  MapFiles files = Files();
  CurrentMap map;
  EXPECT_EQ(LookupMapGeoref({store, files, messages}, "\\My Documents\\Vyra\\Europe.bmp", &map),
            MapLookup::kFound);
  EXPECT_EQ(map.georef.pixelsPerDegLon, 16.966);
  EXPECT_EQ(map.georef.eastLimit, 30.015);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MapRegistryTest, ACardBitmapWithItsCalibrationFileRegistersOnce) {
  WriteBytes(tmp.Path() / "Storage Card" / "chart.bmp", "BM");
  // The calibration file is written in other letter case than the bitmap, and the lookup still
  // finds it.
  WriteBytes(tmp.Path() / "Storage Card" / "CHART.NDX", kChartLine);  // found ignoring case
  MapFiles files = Files();
  MapContext ctx{store, files, messages};
  CurrentMap map;
  map.path = "\\Storage Card\\chart.bmp";

  // No record exists yet, so the file is read, the calibration announced once, and a fifth record
  // stored.
  EXPECT_EQ(LookupMapGeoref(ctx, map.path, &map), MapLookup::kAutoCalibrated);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Information);
  EXPECT_EQ(messages.shown[0].caption, "Information");
  EXPECT_EQ(messages.shown[0].text, "Map auto-calibrated");
  EXPECT_EQ(map.georef.pixelsPerDegLon, 800.0);
  EXPECT_EQ(map.georef.eastLimit, -0.41875);
  EXPECT_EQ(MapCount(), 5u);

  // The record is under the full path; the next load finds it and says nothing.
  messages.Clear();
  CurrentMap again;
  // The same full path now finds the record, and the count stays 5: the first lookup stored it and
  // nothing was added on the second.
  EXPECT_EQ(LookupMapGeoref(ctx, "\\Storage Card\\chart.bmp", &again), MapLookup::kFound);
  EXPECT_EQ(again.georef.westLimit, -1.58125);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(MapCount(), 5u);
}

// Each bitmap lacks a usable calibration in a different way: no file, an empty file, a line cut
// after 60 bytes, or a folder carrying the calibration file's name. "ab" has no folder or
// extension at all.
TEST_F(MapRegistryTest, WithoutAUsableCalibrationNothingIsRegistered) {
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Bare.bmp", "BM");
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Empty.bmp", "BM");
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Empty.ndx", "");
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Cut.bmp", "BM");
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Cut.ndx", kChartLine.substr(0, 60));
  std::filesystem::create_directories(tmp.Path() / "My Documents" / "Vyra" / "Folder.ndx");
  MapFiles files = Files();
  MapContext ctx{store, files, messages};
  // The previous map's calibration stays current and is never stored under
  // the new path.
  CurrentMap map;
  // Loading Usa first puts a calibration in use, so the loop can check that each failure leaves it
  // in place.
  ASSERT_EQ(LookupMapGeoref(ctx, "\\My Documents\\Vyra\\Usa.bmp", &map), MapLookup::kFound);
  const MapGeoref usa = map.georef;
  for (const char* path :
       {"\\My Documents\\Vyra\\Bare.bmp", "\\My Documents\\Vyra\\Empty.bmp",
        "\\My Documents\\Vyra\\Cut.bmp", "\\My Documents\\Vyra\\Folder.bmp", "ab"}) {
    messages.Clear();
    // Every one of these paths gives kNotCalibrated and the same plain warning, with no reason
    // added.
    EXPECT_EQ(LookupMapGeoref(ctx, path, &map), MapLookup::kNotCalibrated) << path;
    ASSERT_EQ(messages.shown.size(), 1u) << path;
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(messages.shown[0].caption, "Warning");
    EXPECT_EQ(messages.shown[0].text, "Map not calibrated");
    EXPECT_EQ(map.georef.pixelsPerDegLon, usa.pixelsPerDegLon) << path;
    EXPECT_EQ(map.georef.eastLimit, usa.eastLimit) << path;
  }
  // The count stays at the four seeded maps: no failed path was registered.
  EXPECT_EQ(MapCount(), 4u);
}

// A calibration file that cannot place anything is refused with its reason:
// nothing is registered and the map in use keeps its calibration.
TEST_F(MapRegistryTest, ImpossibleCalibrationFilesAreRefused) {
  // The thirteen values, separated by spaces here.
  auto line = [](const std::string& values) {
    // Each space becomes S after the name x.bmp, giving a line in the same field order as
    // kChartLine.
    std::string l = "x.bmp" + S;
    for (char c : values) c == ' ' ? l += S : l += c;
    return l + "\n";
  };
  // OneMeridian has both longitudes at -1. AllZero has both points on pixel column 0. In
  // SwappedLatitudes the north-east latitude 50.583333 lies south of 50.916667.
  struct Case {
    const char* name;
    std::string bytes;
    const char* text;
  } cases[] = {
      // One longitude, 5000 px/deg, limits taken from the file around Shoreham.
      {"OneMeridian", line("5000 836 76 45 645 -1 -1 50.9 50.6 50.5 51 -1.7 -0.2"),
       "Map not calibrated: its two reference points share a longitude"},
      {"AllZero", line("0 0 0 0 0 0 0 0 0 0 0 0 0"),
       "Map not calibrated: its two reference points lie on one pixel column"},
      {"SwappedLatitudes", line("1140 836 76 45 645 -1 -1.666667 50.583333 50.916667 50 51 -2 -1"),
       "Map not calibrated: the north-east point is not north-east of the south-west point"},
  };
  MapFiles files = Files();
  MapContext ctx{store, files, messages};
  CurrentMap map;
  // Europe is loaded first, so each refusal can be checked against the calibration it must leave
  // in use.
  ASSERT_EQ(LookupMapGeoref(ctx, "\\My Documents\\Vyra\\Europe.bmp", &map), MapLookup::kFound);
  const MapGeoref europe = map.georef;
  for (const Case& c : cases) {
    WriteBytes(tmp.Path() / "My Documents" / "Vyra" / (std::string(c.name) + ".bmp"), "BM");
    WriteBytes(tmp.Path() / "My Documents" / "Vyra" / (std::string(c.name) + ".ndx"), c.bytes);
    messages.Clear();
    const std::string path = "\\My Documents\\Vyra\\" + std::string(c.name) + ".bmp";
    // A file that is read but fails the check gives kRefused, not kNotCalibrated, and its warning
    // carries the CheckGeoref reason.
    EXPECT_EQ(LookupMapGeoref(ctx, path, &map), MapLookup::kRefused) << c.name;
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(messages.shown[0].text, c.text);
    EXPECT_EQ(map.georef.pixelsPerDegLon, europe.pixelsPerDegLon) << c.name;
    EXPECT_EQ(map.georef.neLon, europe.neLon) << c.name;
  }
  EXPECT_EQ(MapCount(), 4u);
}

// A record stored before such calibrations were refused is passed over, and
// the calibration file beside its bitmap replaces it.
TEST_F(MapRegistryTest, AStoredImpossibleRecordIsPassedOverAndReplaced) {
  // This record has both longitudes at -1. WriteMapRecord accepts it, so the register holds a
  // calibration the check refuses.
  MapGeoref bad;
  bad.pixelsPerDegLon = 5000;
  bad.neX = 836, bad.swX = 76, bad.neY = 45, bad.swY = 645;
  bad.neLon = bad.swLon = -1;
  bad.neLat = 50.9, bad.swLat = 50.6;
  ASSERT_NE(WriteMapRecord(store, "\\Storage Card\\chart.bmp", bad), 0u);
  WriteBytes(tmp.Path() / "Storage Card" / "chart.bmp", "BM");
  MapFiles files = Files();
  MapContext ctx{store, files, messages};
  CurrentMap map;
  // With no calibration file beside the bitmap, the stored record is refused with its reason. The
  // fresh map's scale stays at 1.0.
  EXPECT_EQ(LookupMapGeoref(ctx, "\\Storage Card\\chart.bmp", &map), MapLookup::kNotCalibrated);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                  "Map not calibrated: its two reference points share a longitude"});
  EXPECT_EQ(map.georef.pixelsPerDegLon, 1.0);

  WriteBytes(tmp.Path() / "Storage Card" / "chart.ndx", kChartLine);
  messages.Clear();
  // Once chart.ndx exists, its calibration is registered. The count of 5, which is the four seeded
  // plus the bad record, shows that it replaced that record rather than adding another.
  EXPECT_EQ(LookupMapGeoref(ctx, "\\Storage Card\\chart.bmp", &map), MapLookup::kAutoCalibrated);
  EXPECT_EQ(map.georef.pixelsPerDegLon, 800.0);
  EXPECT_EQ(MapCount(), 5u);
}

TEST_F(MapRegistryTest, ARecordTheStoreRefusesIsReportedNotAnnounced) {
  WriteBytes(tmp.Path() / "Storage Card" / "chart.bmp", "BM");
  WriteBytes(tmp.Path() / "Storage Card" / "chart.ndx", kChartLine);
  // Every insert into recs aborts, so the new record cannot be written.
  ASSERT_TRUE(store.Sql().Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON recs BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  MapFiles files = Files();
  CurrentMap map;
  // kNotRegistered comes with the write-failure message only; the auto-calibrated announcement is
  // not shown.
  EXPECT_EQ(LookupMapGeoref({store, files, messages}, "\\Storage Card\\chart.bmp", &map),
            MapLookup::kNotRegistered);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Record write failed"});
  EXPECT_EQ(map.georef.pixelsPerDegLon, 800.0);  // shown for now, registered at the next load
  EXPECT_EQ(MapCount(), 4u);
}

TEST_F(MapRegistryTest, AMissingMapsDatabaseIsReported) {
  // This second store never gets CreateStoreDatabase, so it has no maps database to open.
  test::TempDir other;
  Volume empty;
  ASSERT_TRUE(MountObjectStore(DeviceRoot(other.Path()), messages, &empty));
  MapFiles files = Files();
  CurrentMap map;
  EXPECT_EQ(LookupMapGeoref({empty, files, messages}, "\\My Documents\\Vyra\\Europe.bmp", &map),
            MapLookup::kNoDatabase);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open database"});
  // The map keeps its start scale of 1.0 when no database can be read.
  EXPECT_EQ(map.georef.pixelsPerDegLon, 1.0);
}

TEST_F(MapRegistryTest, RemovingTheSecondEntryRemovesTheSecondRecordInPathOrder) {
  // The list shows file names only, in the order of their full device paths, so index 1 is
  // Miami.bmp.
  std::vector<std::string> lines = CalibratedMapLines(store, messages);
  EXPECT_EQ(lines, (std::vector<std::string>{"Europe.bmp", "Miami.bmp", "Usa.bmp", "World1.bmp"}));

  // Indexes -1 and 4 lie outside the four lines and are refused without asking anything.
  EXPECT_FALSE(RemoveCalibratedMap(store, messages, -1, &lines));
  EXPECT_FALSE(RemoveCalibratedMap(store, messages, 4, &lines));
  EXPECT_TRUE(messages.shown.empty());

  // The recorded answers go to the questions in turn: the first is declined and all four lines
  // stay, the second is accepted.
  messages.answers = {false, true};
  EXPECT_FALSE(RemoveCalibratedMap(store, messages, 1, &lines));
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_TRUE(RemoveCalibratedMap(store, messages, 1, &lines));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].kind, MsgKind::Question);
  EXPECT_EQ(messages.shown[1].caption, "Warning");
  EXPECT_EQ(messages.shown[1].text, "Delete this map from list");
  EXPECT_EQ(lines, (std::vector<std::string>{"Europe.bmp", "Usa.bmp", "World1.bmp"}));
  // The list updated in place matches a fresh read of the register.
  EXPECT_EQ(CalibratedMapLines(store, messages), lines);

  // The bitmap and its calibration file stay, so the next load registers it again.
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Miami.bmp", "BM");
  WriteBytes(tmp.Path() / "My Documents" / "Vyra" / "Miami.ndx", kChartLine);
  MapFiles files = Files();
  CurrentMap map;
  // Registering Miami again brings the list back to four maps.
  EXPECT_EQ(LookupMapGeoref({store, files, messages}, "\\My Documents\\Vyra\\Miami.bmp", &map),
            MapLookup::kAutoCalibrated);
  EXPECT_EQ(CalibratedMapLines(store, messages).size(), 4u);
}

TEST_F(MapRegistryTest, AnEmptyRegisterListsNothing) {
  // Deleting at index 0 until no record is left empties the register in any order. The listing is
  // then empty and shows no message.
  Database maps = Database::Open(store, kMapsName, kMapPathProp);
  while (maps.RecordCount() > 0) ASSERT_TRUE(DeleteRecordAt(maps, 0));
  EXPECT_TRUE(CalibratedMapLines(store, messages).empty());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex
