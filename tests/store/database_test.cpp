/*
 * Tests the record store: a mounted volume holds named databases, and handles opened on one of a
 * database's sort orders read, seek, write and delete records in that order. The fixture mounts a
 * new store file in a temporary directory and creates "Plan1" with number and name as its sort
 * properties. Each handle keeps a current position that Read advances and Seek moves, and deletes
 * and rewrites keep that position consistent. Transactions on the volume's SQL connection group
 * writes. The StoreFiles tests cover mounting a foreign, damaged or locked file, which is reported
 * through messages and left unchanged.
 */
#include "store/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Number and name are the two sort properties of the fixture's database. The value property is
// stored in records but is not a sort order, so opening a handle on it fails.
constexpr PropId kName = MakePropId(0x64, PropType::kText);
constexpr PropId kNumber = MakePropId(0x190, PropType::kInt16);
constexpr PropId kValue = MakePropId(0x195, PropType::kDouble);

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a new store file under its own temporary directory, so no records carry over
    // between tests.
    ASSERT_EQ(volume.Mount(tmp.Path() / "store.gdb", true), Volume::MountResult::Ok);
    // A nonzero result is the new database's identifier. The listed properties are the only ones a
    // handle on it can be sorted by.
    ASSERT_NE(volume.CreateDatabase("Plan1", 19901, {kNumber, kName}), 0u);
  }
  // Oid 0 adds a record. The value property is number × 1.5, so the record numbered 1 carries 1.5,
  // which the rewrite test expects to survive.
  Oid Add(Database& db, int16_t number, const std::string& name) {
    return db.Write(0, {Prop::I2(kNumber, number), Prop::Text(kName, name), Prop::R8(kValue, number * 1.5)});
  }
  // Reads every record from the position on, returning their numbers.
  static std::vector<int> ReadAll(Database& db) {
    std::vector<int> out;
    PropList props;
    // Read returns 0 once the position is past the last record, which ends the loop.
    while (db.Read(&props) != 0) {
      // A record without the number property leaves the preset, so it shows as -1.
      int16_t n = -1;
      GetProp(props, kNumber, &n);
      out.push_back(n);
    }
    return out;
  }

  // Members are destroyed in reverse order, so volume goes before tmp.
  test::TempDir tmp;
  Volume volume;
};

TEST_F(StoreTest, TraversesInSortOrderWhateverTheWriteOrder) {
  Database db = Database::Open(volume, "plan1", kNumber);  // names ignore case
  ASSERT_TRUE(db.Valid());
  // The writes are out of order and include a negative number, so only the handle's sort can
  // produce the ascending list.
  for (int n : {101, 1, 51, 26, -5}) Add(db, static_cast<int16_t>(n), "W" + std::to_string(n));
  EXPECT_EQ(db.RecordCount(), 5u);
  // ReadAll reads from the current position on, so the handle is rewound first.
  db.Seek(SeekFrom::kStart, 0);
  EXPECT_EQ(ReadAll(db), (std::vector<int>{-5, 1, 26, 51, 101}));

  // The same records by the text sort order: exact comparison, case matters.
  Add(db, 7, "a-lower");
  // A new handle starts at its first record. Byte order puts '-' before digits and 'W' before 'a',
  // so the names run W-5, W1, W101, W26, W51, a-lower, giving numbers -5, 1, 101, 26, 51, 7.
  Database byName = Database::Open(volume, "Plan1", kName);
  EXPECT_EQ(ReadAll(byName), (std::vector<int>{-5, 1, 101, 26, 51, 7}));
}

TEST_F(StoreTest, OpeningNeedsAnExistingDatabaseAndOneOfItsSortOrders) {
  EXPECT_FALSE(Database::Open(volume, "Nope", kNumber).Valid());
  EXPECT_FALSE(Database::Open(volume, "Plan1", kValue).Valid());
  EXPECT_EQ(volume.CreateDatabase("PLAN1", 19901, {kNumber}), 0u) << "a second database of that name";
  // A 32-character name is refused and a 31-character one is accepted, which marks the length
  // limit.
  EXPECT_EQ(volume.CreateDatabase(std::string(32, 'x'), 19901, {kNumber}), 0u);
  EXPECT_NE(volume.CreateDatabase(std::string(31, 'x'), 19901, {kNumber}), 0u);
}

TEST_F(StoreTest, SeeksFindRecordsByPositionIdentifierAndValue) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  Oid o1 = Add(db, 1, "A"), o51 = Add(db, 51, "B"), o101 = Add(db, 101, "C");
  // kStart counts from the first record and kEnd back from the last. With three records, start 2
  // and end 0 both name o101. Any index outside 0..2 gives 0, and so does an unknown oid.
  struct Case {
    SeekFrom type;
    int64_t value;
    Oid expected;
  } cases[] = {
      {SeekFrom::kStart, 0, o1}, {SeekFrom::kStart, 2, o101}, {SeekFrom::kStart, 3, 0},
      {SeekFrom::kStart, -1, 0}, {SeekFrom::kEnd, 0, o101},       {SeekFrom::kEnd, 2, o1},
      {SeekFrom::kEnd, 3, 0},        {SeekFrom::kOid, o51, o51},    {SeekFrom::kOid, 999, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(db.Seek(c.type, c.value), c.expected) << static_cast<uint32_t>(c.type) << " " << c.value;

  // Equal needs an exact key, greater is strictly above it, and not-less is the lower bound: 52
  // lands on 101, and 102 is past every key.
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstEqualKey, int16_t{51}), o51);
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstEqualKey, int16_t{50}), 0u);
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstGreaterKey, int16_t{51}), o101);
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstGreaterKey, int16_t{101}), 0u);
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstKeyNotLess, int16_t{51}), o51);
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstKeyNotLess, int16_t{52}), o101);
  EXPECT_EQ(db.SeekValue(SeekFrom::kFirstKeyNotLess, int16_t{102}), 0u);

  Database byName = Database::Open(volume, "Plan1", kName);
  EXPECT_EQ(byName.SeekValue(SeekFrom::kFirstGreaterKey, std::string("A")), o51) << "strictly greater";
  EXPECT_EQ(byName.SeekValue(SeekFrom::kFirstEqualKey, std::string("c")), 0u) << "case matters";
}

TEST_F(StoreTest, ReadsMoveOnAndRelativeSeeksStepBothWays) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  Oid o1 = Add(db, 1, "A"), o2 = Add(db, 2, "B");
  Oid o3 = Add(db, 3, "C");
  db.Seek(SeekFrom::kStart, 0);
  PropList props;
  EXPECT_EQ(db.Read(&props), o1);
  // Read returned o1 and moved on, so a relative seek of 0 reports o2 without moving.
  EXPECT_EQ(db.Seek(SeekFrom::kCurrent, 0), o2);
  EXPECT_EQ(db.Read(&props), o2);
  EXPECT_EQ(db.Read(&props), o3);
  EXPECT_EQ(db.Read(&props), 0u) << "past the last record";
  // From past the end, two back is the second-to-last record.
  EXPECT_EQ(db.Seek(SeekFrom::kCurrent, -2), o2);
  // From past the end the position is index 3. Then -2 gives index 1 (o2), -1 gives index 0 (o1),
  // +2 gives index 2 (o3), and +1 gives index 3, which has no record.
  EXPECT_EQ(db.Seek(SeekFrom::kCurrent, -1), o1);
  EXPECT_EQ(db.Seek(SeekFrom::kCurrent, 2), o3);
  EXPECT_EQ(db.Seek(SeekFrom::kCurrent, 1), 0u);
}

TEST_F(StoreTest, LongSequentialReadsSeeEveryRecordOnce) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  {
    // All 300 adds share one transaction, committed as a whole. They are written in descending
    // order, so the store must reorder them.
    Transaction tx(volume.Sql());
    for (int n = 300; n > 0; --n) Add(db, static_cast<int16_t>(n), "W");
    ASSERT_TRUE(tx.Commit());
  }
  db.Seek(SeekFrom::kStart, 0);
  auto all = ReadAll(db);
  ASSERT_EQ(all.size(), 300u);
  // Position i must hold number i + 1. A record read twice or skipped would shift every later
  // entry.
  for (int i = 0; i < 300; ++i) EXPECT_EQ(all[i], i + 1);
}

TEST_F(StoreTest, RewritesKeepTheIdentifierAndOtherProperties) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  Oid a = Add(db, 1, "A");
  Oid b = Add(db, 51, "B");
  // A write with an existing oid merges the given properties into the record. Only the number
  // changes, and the same oid comes back.
  EXPECT_EQ(db.Write(a, {Prop::I2(kNumber, 99)}), a);
  PropList props;
  db.Seek(SeekFrom::kOid, a);
  ASSERT_EQ(db.Read(&props), a);
  std::string name;
  double value = 0;
  EXPECT_TRUE(GetProp(props, kName, &name));
  EXPECT_TRUE(GetProp(props, kValue, &value));
  EXPECT_EQ(name, "A");
  EXPECT_EQ(value, 1.5);
  db.Seek(SeekFrom::kStart, 0);
  // Key 99 now sorts after 51, so b comes first. A null list is accepted when only the oid is
  // wanted.
  EXPECT_EQ(db.Read(nullptr), b) << "the rewritten key moved the record";
  EXPECT_EQ(db.Write(12345, {Prop::I2(kNumber, 1)}), 0u) << "no such record";
  // The number property is declared 16-bit, so a 32-bit value is refused and nothing is added.
  EXPECT_EQ(db.Write(0, {Prop{kNumber, int32_t{5}}}), 0u) << "value of the wrong type";
}

TEST_F(StoreTest, DeletingKeepsCountsAndPositionRight) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  Add(db, 1, "A");
  Oid b = Add(db, 2, "B");
  Oid c = Add(db, 3, "C");
  // DeleteRecordAt takes a position index. Index 1 of the numbers 1, 2, 3 is b.
  EXPECT_TRUE(DeleteRecordAt(db, 1));
  EXPECT_EQ(db.RecordCount(), 2u);
  EXPECT_EQ(db.Read(nullptr), c) << "the position moved past the deleted record";
  EXPECT_FALSE(db.Delete(b));
  // Only indices 0 and 1 remain after the delete.
  EXPECT_FALSE(DeleteRecordAt(db, 2));
  // Identifiers are never handed out again.
  Oid d = Add(db, 4, "D");
  EXPECT_GT(d, c);
}

// The one-pass reading visits every record of its database once, damaged
// ones too, in the order of their identifiers (which readers that sort what
// they keep use to break ties), and nothing of another database.
TEST_F(StoreTest, ForEachRecordVisitsEveryRecordOnceInIdentifierOrder) {
  Database db = Database::Open(volume, "Plan1", kName);
  std::vector<Oid> oids;
  // All the records have number 1. The repeated name "a" shows that two records may share a sort
  // key.
  for (const char* name : {"c", "a", "b", "a"}) oids.push_back(Add(db, 1, name));
  ASSERT_TRUE(db.Delete(oids[2]));
  oids.erase(oids.begin() + 2);
  oids.push_back(Add(db, 2, "0"));
  ASSERT_NE(volume.CreateDatabase("Other", 0, {kName}), 0u);
  Database other = Database::Open(volume, "Other", kName);
  Add(other, 9, "z");
  // Replaces the stored bytes of the first "a" with the single byte 0xFF, straight through SQL.
  ASSERT_TRUE(volume.Sql().Exec("UPDATE recs SET props = x'FF' WHERE oid = " + std::to_string(oids[1])));
  db.Seek(SeekFrom::kStart, 1);
  // The oid at the current position is recorded so the pass can be shown to leave it alone.
  const Oid position = db.Seek(SeekFrom::kCurrent, 0);

  std::vector<std::string> seen;
  db.ForEachRecord([&seen](std::string_view record) { seen.emplace_back(record); });
  // Four records in oid order: c, the damaged a, the second a, and 0. The deleted b and the other
  // database's z are absent.
  ASSERT_EQ(seen.size(), oids.size());
  EXPECT_EQ(seen[1], "\xFF");
  for (size_t i = 0; i < oids.size(); ++i) {
    if (i == 1) continue;
    const std::optional<PropList> props = DecodeProps(seen[i]);
    ASSERT_TRUE(props);
    std::string name;
    GetProp(*props, kName, &name);
    // Index 1 is skipped above, so its empty entry is never compared.
    EXPECT_EQ(name, (std::vector<std::string>{"c", "", "a", "0"}[i]));
  }
  EXPECT_EQ(db.Seek(SeekFrom::kCurrent, 0), position) << "the position moved";
}

TEST_F(StoreTest, RecordsWithoutTheSortPropertyComeFirst) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  Add(db, 1, "A");
  // This record has a name but no number.
  Oid bare = db.Write(0, {Prop::Text(kName, "no number")});
  db.Seek(SeekFrom::kStart, 0);
  EXPECT_EQ(db.Read(nullptr), bare);
  Database byName = Database::Open(volume, "Plan1", kName);
  // The record counts the same through the name order, so it is not lost to either handle.
  EXPECT_EQ(byName.RecordCount(), 2u);
}

TEST_F(StoreTest, AnUncommittedTransactionLeavesTheOldState) {
  Database db = Database::Open(volume, "Plan1", kNumber);
  Oid a = Add(db, 1, "A");
  {
    // The destructor runs without Commit, and the checks below show both the rewrite and the add
    // rolled back.
    Transaction tx(volume.Sql());
    db.Write(a, {Prop::Text(kName, "changed")});
    Add(db, 2, "B");
    // No commit: as if the program died in the middle of a pass.
  }
  EXPECT_EQ(db.RecordCount(), 1u);
  PropList props;
  db.Seek(SeekFrom::kOid, a);
  db.Read(&props);
  std::string name;
  GetProp(props, kName, &name);
  EXPECT_EQ(name, "A");
}

TEST_F(StoreTest, DataSurvivesAReopen) {
  {
    Database db = Database::Open(volume, "Plan1", kNumber);
    Add(db, 1, "A");
  }
  volume.Unmount();
  // A second Volume mounts the same file with false, after the first has let go of it.
  Volume again;
  ASSERT_EQ(again.Mount(tmp.Path() / "store.gdb", false), Volume::MountResult::Ok);
  EXPECT_EQ(Database::Open(again, "Plan1", kNumber).RecordCount(), 1u);
  ASSERT_EQ(again.List(19901).size(), 1u);
  // Type 0 lists the database as well, while type 5 matches nothing.
  EXPECT_EQ(again.List(0).size(), 1u);
  EXPECT_TRUE(again.List(5).empty());
}

TEST(StoreFiles, AForeignOrDamagedFileIsReportedAndLeftAlone) {
  test::TempDir tmp;
  const std::string contents[] = {"just some text, not a database\n",
                                  std::string("SQLite format 3\0garbage-garbage-garbage", 40)};
  for (const auto& content : contents) {
    auto file = tmp.Path() / "My Documents" / "Vyra" / "Europe.CDB";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    test::RecordingMessages messages;
    Volume v;
    // Both kinds of file fail the mount with a single message saying the file is left as it is.
    EXPECT_FALSE(MountNavVolume(DeviceRoot(tmp.Path()), messages, "Europe", &v));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("left as it is"), std::string::npos);
    // The file must be unchanged byte for byte.
    EXPECT_EQ(test::ReadFileBytes(file), content);
  }
}

TEST(StoreFiles, OpenFailuresShowTheirMessages) {
  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
  ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
  // Preset to 77 so the check below shows a failed open leaves the count untouched.
  uint32_t count = 77;
  EXPECT_FALSE(OpenStoreDatabase(store, messages, "Aircraft", 0x0258001F, &count).Valid());
  EXPECT_EQ(count, 77u);
  Volume nav;
  ASSERT_TRUE(MountNavVolume(DeviceRoot(tmp.Path()), messages, "Europe", &nav));
  // The nav volume mount creates its file when none exists.
  EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "My Documents" / "Vyra" / "Europe.CDB"));
  // The new volume holds no database yet, so the open fails with its own message.
  EXPECT_FALSE(OpenNavDatabase(nav, messages, 0x0064001F, "Europe", &count).Valid());
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Could not open database", "Could not open Nav database"}));
}

// A store another program holds locked is neither damaged nor foreign: the
// message says so, and the file is left as it is (whether it is new or old).
TEST(StoreFiles, AFileLockedByAnotherProgramIsToldAsSuch) {
  test::TempDir tmp;
  const DeviceRoot root(tmp.Path());
  {
    test::RecordingMessages messages;
    Volume store;
    ASSERT_TRUE(MountObjectStore(root, messages, &store));
  }
  const auto file = root.Root() / kObjectStoreFile;
  const std::string before = test::ReadFileBytes(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive transaction on another connection keeps every other connection from reading or
  // writing the file.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  test::RecordingMessages messages;
  Volume store;
  EXPECT_FALSE(MountObjectStore(root, messages, &store));
  // The lock is released only after the failed mount, so the later remount shows the store opens
  // again.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("is in use by another program"), std::string::npos) << messages.shown[0].text;
  EXPECT_EQ(test::ReadFileBytes(file), before);
  // Once the other program lets go, the store opens as before.
  EXPECT_TRUE(MountObjectStore(root, messages, &store));
}

// A store file still empty while another program is writing to it: reading
// it works, making it ours does not, and that too is the other program's lock.
TEST(StoreFiles, ANewFileLockedByAnotherProgramIsToldAsSuch) {
  test::TempDir tmp;
  const DeviceRoot root(tmp.Path());
  const auto file = root.Root() / kObjectStoreFile;
  std::filesystem::create_directories(file.parent_path());
  // A zero-length file, as left by a program that has only just created it.
  std::ofstream(file, std::ios::binary).close();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes SQLite's reserved lock: others may still read, but no other connection can
  // start writing. The mount can read the empty file but cannot set it up.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  test::RecordingMessages messages;
  Volume store;
  EXPECT_FALSE(MountObjectStore(root, messages, &store));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("is in use by another program"), std::string::npos) << messages.shown[0].text;
  // Still zero bytes, so the failed mount wrote nothing.
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  EXPECT_TRUE(MountObjectStore(root, messages, &store));
}

}  // namespace
}  // namespace glidex
