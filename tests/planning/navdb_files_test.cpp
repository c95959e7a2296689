// Navigation database files: new, the pickers' list, open, delete, list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "navdb_fixture.h"
#include "planning/navdb_files.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

class NavDbFilesTest : public ::testing::Test {
 protected:
  // Resolves a file path under \My Documents\Vyra for writing and takes its parent, the host
  // folder where database files are listed and created.
  fs::path Folder() { return root.ResolveForWriting("\\My Documents\\Vyra\\x").parent_path(); }
  // Writes a one-byte file of that name there; its content is no database.
  void Touch(const std::string& file) { std::ofstream(Folder() / file) << "x"; }

  test::TempDir tmp;
  DeviceRoot root{tmp.Path()};
  test::RecordingMessages messages;
};

// Names run to 31 characters, and 32 is refused. A name must not be empty, "..", end in a dot, or
// start or end with a space. It must hold no path separators, colon, wildcards, quote, angle
// brackets, bar or tab. A two-byte letter is accepted.
TEST(NavDbNameTest, RefusesNamesThatCannotNameAFile) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"Alps", true},
      {"UK 2024-03 (south)", true},
      {"\xC3\x89" "cosse", true},
      {"1234567890123456789012345678901", true},  // 31 characters
      {"12345678901234567890123456789012", false},
      {"", false},
      {"a/b", false},
      {"a\\b", false},
      {"..", false},
      {"Alps.", false},
      {" Alps", false},
      {"Alps ", false},
      {"a:b", false},
      {"a*b", false},
      {"a?b", false},
      {"a\"b", false},
      {"a<b>", false},
      {"a|b", false},
      {"a\tb", false},
  };
  // An empty problem text means the name is accepted.
  for (const auto& c : cases) EXPECT_EQ(NavDatabaseNameProblem(c.name).empty(), c.ok) << c.name;
}

TEST_F(NavDbFilesTest, NewCreatesAnEmptyDatabaseWithBothSortOrdersAndMakesItCurrent) {
  std::string cuDbase = "Old";
  bool stale = false;
  // Creating succeeds, makes Alps current and raises the stale flag.
  ASSERT_TRUE(NewNavDatabase(root, messages, "Alps", &cuDbase, &stale));
  EXPECT_EQ(cuDbase, "Alps");
  EXPECT_TRUE(stale);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(fs::is_regular_file(Folder() / "Alps.CDB"));

  // The new volume holds one database named Alps of the navigation type, sorted first by name and
  // then by ident, with no records.
  Volume volume;
  ASSERT_EQ(volume.Mount(Folder() / "Alps.CDB", false), Volume::MountResult::Ok);
  auto info = volume.FindByName("Alps");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->type, kNavDbType);
  EXPECT_EQ(info->sorts, (std::vector<PropId>{kWaypointNameProp, kWaypointIdentProp}));
  EXPECT_EQ(info->records, 0u);
}

TEST_F(NavDbFilesTest, NewRefusesBadNamesAndExistingDatabasesAndKeepsTheirData) {
  test::MakeNavDb(root, "Alps", {test::MakeWaypoint("GENEVA", "LSGG")});
  std::string cuDbase = "Old";
  bool stale = false;
  // Each refused name gives exactly one warning. "alps" is refused because Alps exists, so the
  // existing-name check ignores letter case.
  for (const char* name : {"", "a/b", "alps", "Alps"}) {
    messages.Clear();
    EXPECT_FALSE(NewNavDatabase(root, messages, name, &cuDbase, &stale)) << name;
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].caption, "Warning");
  }
  // Messages are cleared each turn, so only the refusal of Alps is left.
  EXPECT_EQ(messages.shown[0].text, "A database named Alps already exists");
  // Refusals leave the current database, the stale flag and the existing records alone, and "a/b"
  // creates no folder "a".
  EXPECT_EQ(cuDbase, "Old");
  EXPECT_FALSE(stale);
  EXPECT_EQ(test::ReadNavDb(root, "Alps").size(), 1u);
  EXPECT_FALSE(fs::exists(Folder() / "a"));
}

TEST_F(NavDbFilesTest, NewFillsAVolumeLeftEmptyByAnEarlierMount) {
  // Opening a database that does not exist creates its volume file empty.
  { MountedNavDb nav(root, messages, "Later", kWaypointNameProp); }
  EXPECT_TRUE(fs::exists(Folder() / "Later.CDB"));
  messages.Clear();
  // Creating over that empty volume file still succeeds. The ident sort it adds lets a mount by
  // ident work without a message.
  EXPECT_TRUE(CreateNavDatabase(root, messages, "Later"));
  MountedNavDb nav(root, messages, "Later", kWaypointIdentProp);
  EXPECT_TRUE(nav.Valid());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NavDbFilesTest, TheFileListOffersOnlyDatabaseFiles) {
  EXPECT_TRUE(ListNavDatabaseFiles(root).empty());  // no folder yet
  Touch("b.cdb");
  Touch("Alps.CDB");
  Touch("notes.txt");
  // Files match by a .cdb extension in any letter case. A file named just CDB, a text file and a
  // folder named Dir.CDB are left out.
  Touch("CDB");
  fs::create_directories(Folder() / "Dir.CDB");
  EXPECT_EQ(ListNavDatabaseFiles(root), (std::vector<std::string>{"Alps.CDB", "b.cdb"}));
}

// The chosen path loses its folder, written with backslashes or slashes, and its .CDB extension in
// any case, and the rest becomes current with result 0. An empty choice, another extension or an
// empty name return -1 and change nothing.
TEST(NavDbOpenTest, TheChosenFileBecomesTheCurrentDatabase) {
  const struct {
    const char* chosen;
    int result;
    const char* cuDbase;
  } cases[] = {
      {"Alps.CDB", 0, "Alps"},
      {"\\My Documents\\Vyra\\UK south.CDB", 0, "UK south"},
      {"/tmp/x/lower.cdb", 0, "lower"},
      {"", -1, "Old"},          // cancelled
      {"Alps.txt", -1, "Old"},
      {".CDB", -1, "Old"},
  };
  for (const auto& c : cases) {
    std::string cuDbase = "Old";
    bool stale = false;
    EXPECT_EQ(OpenNavDatabaseFile(c.chosen, &cuDbase, &stale), c.result) << c.chosen;
    EXPECT_EQ(cuDbase, c.cuDbase);
    // The stale flag is raised only on success.
    EXPECT_EQ(stale, c.result == 0);
  }
}

TEST_F(NavDbFilesTest, DeleteRefusesTheActiveDatabaseAndAsksFirst) {
  Touch("Alps.CDB");
  Touch("Uk.CDB");
  // The active database, in any letter case, is refused without a question.
  EXPECT_EQ(DeleteNavDatabaseFile(root, messages, "ALPS.CDB", "Alps"), DeleteDbResult::kActive);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(messages.shown[0].text, "Cannot delete - active database");

  messages.Clear();
  messages.answers = {false};
  // Any other database asks first, and a no answer keeps the file and reports kKept.
  EXPECT_EQ(DeleteNavDatabaseFile(root, messages, "Uk.CDB", "Alps"), DeleteDbResult::kKept);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Question);
  EXPECT_EQ(messages.shown[0].caption, "Warning");
  EXPECT_EQ(messages.shown[0].text, "Delete database - Are you sure?");
  EXPECT_TRUE(fs::exists(Folder() / "Uk.CDB"));

  messages.answers = {true};
  // A device path including the folder is accepted as well as a bare file name.
  EXPECT_EQ(DeleteNavDatabaseFile(root, messages, "\\My Documents\\Vyra\\Uk.CDB", "Alps"),
            DeleteDbResult::kDeleted);
  EXPECT_FALSE(fs::exists(Folder() / "Uk.CDB"));
  EXPECT_TRUE(fs::exists(Folder() / "Alps.CDB"));

  messages.Clear();
  messages.answers = {true};
  // With a yes answer queued, a file that does not exist fails and ends in an error message. A
  // file without the database extension is kNotADatabase.
  EXPECT_EQ(DeleteNavDatabaseFile(root, messages, "Gone.CDB", "Alps"), DeleteDbResult::kFailed);
  EXPECT_EQ(messages.shown.back().kind, MsgKind::Error);
  EXPECT_EQ(DeleteNavDatabaseFile(root, messages, "notes.txt", "Alps"), DeleteDbResult::kNotADatabase);
}

TEST_F(NavDbFilesTest, ListDatabaseGivesNameAndIdentInNameOrder) {
  test::MakeNavDb(root, "Uk", {test::MakeWaypoint("SHOREHAM", "EGKA"),
                               test::MakeWaypoint("BLACKBUSHE", "EGLK"),
                               test::MakeWaypoint("MIDHURST VOR/DME", "MID")});
  // Each line is the name, two spaces and the ident, in name order whatever the order written.
  EXPECT_EQ(ListDatabaseLines(root, messages, "Uk"),
            (std::vector<std::string>{"BLACKBUSHE  EGLK", "MIDHURST VOR/DME  MID", "SHOREHAM  EGKA"}));
  EXPECT_TRUE(messages.shown.empty());
  // A missing database lists nothing and shows the open failure once.
  EXPECT_TRUE(ListDatabaseLines(root, messages, "Absent").empty());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open Nav database"});
}

}  // namespace
}  // namespace glidex
