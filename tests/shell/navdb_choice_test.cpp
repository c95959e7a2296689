// The start-up picker's choice of a database file: one in the device's Vyra
// folder is taken by name; one elsewhere is copied in after a question, or
// refused with its reason.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/navdb_choice.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// Creates folders as needed, so the fixture can place files both in the device's database folder
// and outside the device.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class NavDbChoiceTest : public ::testing::Test {
 protected:
  // Outside the device there are a lower-case ".cdb", a name that differs from the device's "Alps"
  // only in case, a non-database file and a name that starts with a space.
  void SetUp() override {
    Write(vyra / "Alps.CDB", "alps");
    Write(outside / "Fens.cdb", "fens");
    Write(outside / "alps.CDB", "other alps");
    Write(outside / "notes.txt", "x");
    Write(outside / " Bad.CDB", "x");
  }
  // Returns the database name to use, or "" when nothing was adopted.
  std::string Adopt(const fs::path& file) { return AdoptNavDatabaseFile(root, messages, file); }

  test::TempDir tmp;
  DeviceRoot root{tmp.Path() / "device"};
  fs::path vyra = tmp.Path() / "device" / "My Documents" / "Vyra";
  fs::path outside = tmp.Path() / "Downloads";
  test::RecordingMessages messages;
};

TEST_F(NavDbChoiceTest, AFileInTheVyraFolderIsTakenByName) {
  EXPECT_EQ(Adopt(vyra / "Alps.CDB"), "Alps");
  // A path with a "." step still counts as inside the folder, and no question is asked.
  EXPECT_EQ(Adopt(vyra / "." / "Alps.CDB"), "Alps");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NavDbChoiceTest, AFileElsewhereIsCopiedInAfterAQuestion) {
  // The recorder answers questions from this queue; false declines the copy, so no file appears.
  messages.answers = {false};
  EXPECT_EQ(Adopt(outside / "Fens.cdb"), "");
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Copy Fens.cdb into the device's Vyra folder?"});
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Question);
  EXPECT_FALSE(fs::exists(vyra / "Fens.cdb"));

  messages.Clear();
  messages.answers = {true};
  EXPECT_EQ(Adopt(outside / "Fens.cdb"), "Fens");
  EXPECT_EQ(test::ReadFileBytes(vyra / "Fens.cdb"), "fens");
  // No ".part" file is left behind after a completed copy.
  EXPECT_FALSE(fs::exists(vyra / "Fens.cdb.part"));
  EXPECT_EQ(test::ReadFileBytes(outside / "Fens.cdb"), "fens");  // the original stays
}

TEST_F(NavDbChoiceTest, FilesThatCannotBecomeADatabaseAreRefused) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"notes.txt", "notes.txt is not a navigation database (.CDB)"},
      {"alps.CDB", "Cannot copy alps.CDB: the device already has a database named Alps"},
      {" Bad.CDB", "Cannot copy  Bad.CDB: "},
      {"Gone.CDB", "Cannot copy Gone.CDB: it is not a file"},
  };
  for (const Case& c : cases) {
    messages.Clear();
    // Every question is answered yes, so each refusal comes from the file itself and not from the
    // user.
    messages.answers = {true};
    EXPECT_EQ(Adopt(outside / c.file), "") << c.file;
    ASSERT_EQ(messages.shown.size(), 1u) << c.file;
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Warning) << c.file;
    EXPECT_EQ(messages.shown[0].text.rfind(c.text, 0), 0u) << messages.shown[0].text;
  }
  // The name clash leaves the device's own database untouched.
  EXPECT_EQ(test::ReadFileBytes(vyra / "Alps.CDB"), "alps");
}

}  // namespace
}  // namespace glidex
