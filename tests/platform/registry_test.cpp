/*
 * Registry keeps keys and typed values in one Registry.db file under the device root, and
 * RegistryKey opens a key by backslash path, sets and queries its values, and commits them on
 * Close. Key paths and value names match without regard to case. Values, and keys, from an open
 * that is never closed are gone on the next open. A file that cannot be read as a registry is left
 * byte for byte as it is, flagged by Unreadable and reported once.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// The key path most cases open.
constexpr std::string_view kKey = "Software\\Corvane\\Vyra";

void WriteAll(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class RegistryTest : public ::testing::Test {
 protected:
  test::TempDir tmp_;
  // Members are initialized in declaration order, so tmp_ exists before root_ takes its path, and
  // root_ exists before registry_ is built on it.
  DeviceRoot root_{tmp_.Path()};
  Registry registry_{root_};
};

TEST_F(RegistryTest, KeyIsCreatedOnceAndFoundInAnyLetterCase) {
  {
    RegistryKey key;
    bool created = false;
    ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, &created));
    EXPECT_TRUE(created);
    ASSERT_TRUE(key.SetString("AcReg", "G-ABCD"));
    ASSERT_TRUE(key.Close());
  }
  EXPECT_EQ(registry_.File(), tmp_.Path() / "Registry.db");
  EXPECT_TRUE(fs::is_regular_file(registry_.File()));

  RegistryKey key;
  bool created = true;
  ASSERT_TRUE(key.CreateOrOpen(registry_, "SOFTWARE\\corvane\\vyra", &created));
  EXPECT_FALSE(created);
  std::string text;
  // The limit 23 counts characters of the value; "G-ABCD" fits within it.
  ASSERT_TRUE(key.QueryString("acreg", 23, &text));
  EXPECT_EQ(text, "G-ABCD");
  // Another key does not see the value.
  ASSERT_TRUE(key.Close());
  // Creating the longer path earlier did not create this parent as a key, so created comes back
  // true.
  ASSERT_TRUE(key.CreateOrOpen(registry_, "Software\\Corvane", &created));
  EXPECT_TRUE(created);
  EXPECT_FALSE(key.QueryString("AcReg", 23, &text));
}

TEST_F(RegistryTest, MalformedKeyPathsAreRefused) {
  // An empty path, a leading or trailing backslash and an empty component are each refused,
  // without marking the file unreadable.
  for (std::string_view path : {"", "\\Software", "Software\\", "Software\\\\Vyra"}) {
    RegistryKey key;
    EXPECT_FALSE(key.CreateOrOpen(registry_, path, nullptr)) << path;
    EXPECT_FALSE(registry_.Unreadable());
  }
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytes) {
  struct Case {
    const char* name;
    RegistryType type;
    std::string bytes;
  };
  // The values include NUL bytes and a zero-length string, and every byte must come back exactly.
  const Case cases[] = {
      {"Empty", RegistryType::kString, ""},
      {"Text", RegistryType::kString, "COM1:"},
      {"OneByte", RegistryType::kNumber, std::string(1, '\0')},
      {"FourBytes", RegistryType::kNumber, std::string("\xC0\x12\0\0", 4)},
      {"Binary", RegistryType::kNumber, std::string("\0\xFF\0", 3)},
  };
  {
    RegistryKey key;
    ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
    for (const Case& c : cases) ASSERT_TRUE(key.Set(c.name, c.type, c.bytes)) << c.name;
    ASSERT_TRUE(key.Close());
  }
  RegistryKey key;
  ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
  for (const Case& c : cases) {
    RegistryValue v;
    ASSERT_TRUE(key.Query(c.name, c.bytes.size(), &v)) << c.name;
    EXPECT_EQ(v.type, c.type) << c.name;
    EXPECT_EQ(v.bytes, c.bytes) << c.name;
    if (!c.bytes.empty()) {
      // Stored data longer than the caller's room fails and leaves `v` alone.
      RegistryValue untouched{RegistryType::kString, "keep"};
      EXPECT_FALSE(key.Query(c.name, c.bytes.size() - 1, &untouched)) << c.name;
      EXPECT_EQ(untouched.bytes, "keep");
    }
  }
  RegistryValue v;
  // A value that was never set fails.
  EXPECT_FALSE(key.Query("Missing", 1000, &v));
}

TEST_F(RegistryTest, TypedReads) {
  RegistryKey key;
  ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
  ASSERT_TRUE(key.SetByte("Byte", 0x2A));
  ASSERT_TRUE(key.SetNumber("Number", 0xDEADBEEF));
  ASSERT_TRUE(key.Set("TwoBytes", RegistryType::kNumber, std::string("\x01\x02", 2)));
  ASSERT_TRUE(key.Set("FiveBytes", RegistryType::kNumber, std::string(5, '\x01')));
  ASSERT_TRUE(key.SetString("Name", "\xC3\x85\xC3\x84\xC3\x96"));  // three letters, six bytes
  ASSERT_TRUE(key.Set("Cut", RegistryType::kString, std::string("ab\0cd", 5)));

  uint32_t n = 7;
  EXPECT_TRUE(key.QueryNumber("Byte", &n));
  EXPECT_EQ(n, 0x2Au);
  EXPECT_TRUE(key.QueryNumber("number", &n));
  EXPECT_EQ(n, 0xDEADBEEFu);
  EXPECT_TRUE(key.QueryNumber("TwoBytes", &n));
  // Number values of up to four bytes read little-endian, so bytes 01 02 give 0x0201.
  EXPECT_EQ(n, 0x0201u);
  n = 7;
  // Five bytes do not fit a 32-bit number, and a string value is not a number. Both reads fail and
  // leave n as it was.
  EXPECT_FALSE(key.QueryNumber("FiveBytes", &n));
  EXPECT_FALSE(key.QueryNumber("Name", &n));
  EXPECT_EQ(n, 7u);

  std::string s = "keep";
  EXPECT_FALSE(key.QueryString("Name", 2, &s));  // limits count characters, not bytes
  EXPECT_EQ(s, "keep");
  // A number value does not read as a string.
  EXPECT_FALSE(key.QueryString("Byte", 10, &s));
  // Three characters fit a limit of 3 even though they take six bytes.
  EXPECT_TRUE(key.QueryString("Name", 3, &s));
  EXPECT_EQ(s, "\xC3\x85\xC3\x84\xC3\x96");
  // A string with an embedded NUL reads only up to the NUL, so "ab" fits a limit of 2.
  EXPECT_TRUE(key.QueryString("Cut", 2, &s));
  EXPECT_EQ(s, "ab");
}

TEST_F(RegistryTest, ChangesCountOnlyOnceTheKeyIsClosed) {
  {
    RegistryKey key;
    ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
    ASSERT_TRUE(key.SetNumber("A", 1));
    ASSERT_TRUE(key.Close());
  }
  {
    RegistryKey key;  // abandoned without Close, as by a crash
    ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
    ASSERT_TRUE(key.SetNumber("A", 2));
    ASSERT_TRUE(key.SetNumber("B", 2));
  }
  {
    RegistryKey fresh;
    ASSERT_TRUE(fresh.CreateOrOpen(registry_, "Software\\Other", nullptr));
  }
  RegistryKey key;
  ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
  uint32_t n = 0;
  EXPECT_TRUE(key.QueryNumber("A", &n));
  EXPECT_EQ(n, 1u);
  // B was set only in the abandoned key, so it never reached the file, and A keeps the committed
  // 1.
  EXPECT_FALSE(key.QueryNumber("B", &n));
  ASSERT_TRUE(key.Close());
  // A key made by an abandoned open does not exist afterwards.
  bool created = false;
  ASSERT_TRUE(key.CreateOrOpen(registry_, "Software\\Other", &created));
  EXPECT_TRUE(created);
}

// Writes a registry with one value, then spoils the bytes after its header.
std::string DamagedRegistry(Registry& registry) {
  {
    RegistryKey key;
    EXPECT_TRUE(key.CreateOrOpen(registry, kKey, nullptr));
    EXPECT_TRUE(key.SetString("AcReg", "G-CESS"));
    EXPECT_TRUE(key.Close());
  }
  std::string bytes = test::ReadFileBytes(registry.File());
  // Rewrites every byte from offset 100 onward with a pattern that changes with position, so only
  // the first 100 bytes of a real registry file stay as written.
  for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
  return bytes;
}

// Another program's SQLite database.
std::string ForeignDatabase(const fs::path& dir) {
  fs::path p = dir / "foreign.db";
  {
    SqliteDb db;
    // A database made with its own id argument and its own table, not by Registry.
    EXPECT_EQ(db.Open(p, SqliteDb::OpenMode::CreateIfMissing, 0x12345678,
                      "CREATE TABLE t(x); INSERT INTO t VALUES(1);"),
              SqliteDb::OpenResult::Ok);
  }
  std::string bytes = test::ReadFileBytes(p);
  // Only the bytes are kept; the file is removed so each case can write them into its own folder.
  fs::remove(p);
  return bytes;
}

TEST_F(RegistryTest, UnreadableFileIsLeftAsItIs) {
  test::TempDir scratch;
  test::TempDir otherRoot;
  DeviceRoot other(otherRoot.Path());
  // Built on a separate root, so making the damaged bytes touches neither registry_ nor the case
  // folders.
  Registry damagedSource(other);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"text", "AcReg=G-CESS\r\n"},
      {"database of another program", ForeignDatabase(scratch.Path())},
      {"damaged registry", DamagedRegistry(damagedSource)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    DeviceRoot root(dir.Path());
    Registry registry(root);
    WriteAll(registry.File(), c.bytes);

    RegistryKey key;
    // Both attempts fail; the second shows the file was not rebuilt or replaced after the first
    // failure.
    EXPECT_FALSE(key.CreateOrOpen(registry, kKey, nullptr));
    EXPECT_FALSE(key.CreateOrOpen(registry, kKey, nullptr));
    EXPECT_TRUE(registry.Unreadable());
    EXPECT_EQ(test::ReadFileBytes(registry.File()), c.bytes);
    // Only the settings file remains in the folder, with no journal, copy or new file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    test::RecordingMessages messages;
    // Reporting happens once: the first call shows a message and returns true, and later calls
    // return false and show nothing.
    EXPECT_TRUE(registry.ReportUnreadable(messages));
    EXPECT_FALSE(registry.ReportUnreadable(messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(messages.shown[0].text, "The settings file " + registry.File().string() +
                                          " is not readable; it has been left as it is. "
                                          "Built-in settings are used.");
  }
}

TEST_F(RegistryTest, NothingIsReportedForAReadableFile) {
  RegistryKey key;
  ASSERT_TRUE(key.CreateOrOpen(registry_, kKey, nullptr));
  test::RecordingMessages messages;
  // A readable file gives false and shows nothing.
  EXPECT_FALSE(registry_.ReportUnreadable(messages));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex
