// Storage cards, device paths on them, file patterns, and the bitmap chooser.
#include <gtest/gtest.h>

#include <fstream>

#include "maps/bitmap_chooser.h"
#include "maps/map_files.h"
#include "maps/storage_cards.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

// Two bytes are written, so each touched file exists as a regular file.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "BM";
}

std::vector<std::string> Names(const std::vector<StorageCard>& cards) {
  std::vector<std::string> out;
  for (const auto& c : cards) out.push_back(c.name);
  return out;
}

// Root is the device root and Media the one folder of mounted media. Files builds a MapFiles over
// the root and every card ListStorageCards finds in both.
class StorageTest : public ::testing::Test {
 protected:
  fs::path Root() const { return tmp.Path() / "device"; }
  fs::path Media() const { return tmp.Path() / "media"; }
  MapFiles Files() const {
    return MapFiles(DeviceRoot(Root()), ListStorageCards({Root(), {Media()}}));
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
};

// Under the root only folders holding .storagecard are cards. Media folders are cards unless
// hidden or named, ignoring case, like a device folder or a card. Plain files are skipped, and the
// absent media folder causes no failure.
TEST_F(StorageTest, CardsAreMarkedRootFoldersThenMountedMedia) {
  Touch(Root() / "Storage Card" / ".storagecard");
  Touch(Root() / "SD2" / ".storagecard");
  fs::create_directories(Root() / "My Documents");
  fs::create_directories(Media() / "USBSTICK");
  fs::create_directories(Media() / ".hidden");
  fs::create_directories(Media() / "my documents");  // would shadow the device folder
  fs::create_directories(Media() / "sd2");           // would shadow a card
  Touch(Media() / "a-file");
  std::vector<StorageCard> cards = ListStorageCards({Root(), {Media(), tmp.Path() / "absent"}});
  EXPECT_EQ(Names(cards), (std::vector<std::string>{"SD2", "Storage Card", "USBSTICK"}));
  EXPECT_EQ(cards[2].folder, Media() / "USBSTICK");

  int count = -1;
  // An index inside the list gives that card's name, and the count becomes the number of cards, 3.
  EXPECT_EQ(StorageCardName(cards, 1, &count), "Storage Card");
  EXPECT_EQ(count, 3);
  // Index 3 is past the end and gives "No Card".
  EXPECT_EQ(StorageCardName(cards, 3, &count), "No Card");
  count = -1;
  // With no cards at all the count is left at -1.
  EXPECT_EQ(StorageCardName({}, 0, &count), "No Card");
  EXPECT_EQ(count, -1);
}

TEST_F(StorageTest, AtMostTenCardsAreListed) {
  // Twelve media folders, CARD10 to CARD21, are made. Only the first ten by name are kept.
  for (int i = 0; i < 12; ++i) fs::create_directories(Media() / ("CARD" + std::to_string(10 + i)));
  std::vector<StorageCard> cards = ListStorageCards({Root(), {Media()}});
  ASSERT_EQ(cards.size(), kMaxStorageCards);
  EXPECT_EQ(cards.front().name, "CARD10");
  EXPECT_EQ(cards.back().name, "CARD19");
}

// Device paths match folder and file names ignoring case, on a media card as in the device folder.
// A folder named like a bitmap is not a file, and an empty path exists nowhere.
TEST_F(StorageTest, DevicePathsResolveOnCardsAndInTheDeviceFolder) {
  Touch(Media() / "UsbStick" / "Charts" / "Alps.BMP");
  Touch(Root() / "My Documents" / "Vyra" / "Europe.bmp");
  fs::create_directories(Root() / "My Documents" / "Vyra" / "Folder.bmp");
  MapFiles files = Files();
  EXPECT_EQ(files.Resolve("\\USBSTICK\\charts\\alps.bmp"),
            Media() / "UsbStick" / "Charts" / "Alps.BMP");
  EXPECT_TRUE(files.FileExists("\\usbstick\\Charts\\Alps.bmp"));
  EXPECT_TRUE(files.FileExists("\\My Documents\\vyra\\EUROPE.BMP"));
  EXPECT_FALSE(files.FileExists("\\My Documents\\Vyra\\Folder.bmp"));
  EXPECT_FALSE(files.FileExists("\\My Documents\\Vyra\\Absent.bmp"));
  EXPECT_FALSE(files.FileExists(""));
}

// '*' matches any run of characters, including none, and '?' matches one. The pattern must cover
// the whole name, so "*.bmp" rejects "bmp", which has no dot, and "a.bmpx". Letter case is
// ignored, as "MAP.BMP" shows.
TEST(FilePatternTest, MatchesAsTheFileSearchDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.bmp", "Europe.bmp", true}, {"*.bmp", "MAP.BMP", true},
      {"*.bmp", "a.bmpx", false},    {"*.bmp", "bmp", false},
      {"*bmp", "xbmp", true},        {"*bmp", "bmp", true},
      {"*bmp", "a.bmp.txt", false},  {"?.bmp", "\xC3\xBC.bmp", true},
      {"?.bmp", "ab.bmp", false},    {"*", "", true},
      {"a*b*c", "aXbYbZc", true},    {"a*b*c", "aXbYcZ", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(StorageTest, TheChooserListsTheDeviceFolderAndTheCards) {
  Touch(Root() / "My Documents" / "Vyra" / "World1.bmp");
  Touch(Root() / "My Documents" / "Vyra" / "europe.BMP");
  Touch(Root() / "My Documents" / "Vyra" / "Notes.txt");
  Touch(Root() / "Storage Card" / ".storagecard");
  Touch(Root() / "Storage Card" / "chart.bmp");
  Touch(Root() / "Storage Card" / "Sub" / "deep.bmp");
  Touch(Media() / "EMPTY" / "readme.txt");
  MapFiles files = Files();

  BitmapChooser chooser = OpenBitmapChooser(files, messages);
  // The chooser opens on Memory, the device folder. Its bitmaps are sorted ignoring case, and
  // neither the text file nor a bitmap in a subfolder is listed.
  EXPECT_EQ(chooser.storageLines, (std::vector<std::string>{"Memory", "EMPTY", "Storage Card"}));
  EXPECT_EQ(chooser.selectedStorage, "Memory");
  EXPECT_EQ(chooser.fileLines, (std::vector<std::string>{"europe.BMP", "World1.bmp"}));
  EXPECT_EQ(ChosenMapPath(chooser, "World1.bmp"), "\\My Documents\\Vyra\\World1.bmp");

  // Index 2 is Storage Card, so the pattern moves to the card's root.
  SelectStorage(&chooser, 2, files, messages);
  EXPECT_EQ(chooser.pattern, "\\Storage Card\\*bmp");
  EXPECT_EQ(chooser.fileLines, std::vector<std::string>{"chart.bmp"});
  EXPECT_EQ(ChosenMapPath(chooser, "chart.bmp"), "\\Storage Card\\chart.bmp");
  EXPECT_TRUE(messages.shown.empty());

  // A card without bitmaps: the message once, then the device folder.
  SelectStorage(&chooser, 1, files, messages);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No maps on card"});
  EXPECT_EQ(messages.shown[0].caption, "");
  EXPECT_EQ(chooser.selectedStorage, "Memory");
  // The fallback pattern spells the folder "vyra", yet the chosen path carries the folder's real
  // name, Vyra.
  EXPECT_EQ(chooser.pattern, "\\My Documents\\vyra\\*bmp");
  EXPECT_EQ(chooser.fileLines, (std::vector<std::string>{"europe.BMP", "World1.bmp"}));
  EXPECT_EQ(ChosenMapPath(chooser, "europe.BMP"), "\\My Documents\\Vyra\\europe.BMP");

  // An index beyond the list adds no message.
  SelectStorage(&chooser, 9, files, messages);  // no such entry
  EXPECT_EQ(messages.shown.size(), 1u);
}

// Names ending .png, .jpg or .jpeg are listed with the bitmaps, but .jgw is not. A card whose only
// chart is a PNG counts as having maps.
TEST_F(StorageTest, PngAndJpegChartsAreListedAmongTheBitmaps) {
  Touch(Root() / "My Documents" / "Vyra" / "World1.bmp");
  Touch(Root() / "My Documents" / "Vyra" / "alps.PNG");
  Touch(Root() / "My Documents" / "Vyra" / "solent.jpg");
  Touch(Root() / "My Documents" / "Vyra" / "wight.jpeg");
  Touch(Root() / "My Documents" / "Vyra" / "wight.jgw");
  Touch(Root() / "Storage Card" / ".storagecard");
  Touch(Root() / "Storage Card" / "only.png");
  MapFiles files = Files();
  BitmapChooser chooser = OpenBitmapChooser(files, messages);
  EXPECT_EQ(chooser.fileLines,
            (std::vector<std::string>{"alps.PNG", "solent.jpg", "wight.jpeg", "World1.bmp"}));
  SelectStorage(&chooser, 1, files, messages);
  EXPECT_EQ(chooser.fileLines, std::vector<std::string>{"only.png"});
  EXPECT_TRUE(messages.shown.empty()) << "a card with a PNG chart has maps";
}

TEST_F(StorageTest, AnEmptyDeviceFolderGivesOneMessageAndAnEmptyList) {
  // The device root exists but holds no charts, so opening the chooser gives the empty-card
  // message once and only the Memory line.
  fs::create_directories(Root());
  MapFiles files = Files();
  BitmapChooser chooser = OpenBitmapChooser(files, messages);
  EXPECT_EQ(chooser.storageLines, std::vector<std::string>{"Memory"});
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No maps on card"});
  EXPECT_TRUE(chooser.fileLines.empty());
}

TEST_F(StorageTest, ACardNamedMemoryKeepsItsOwnPaths) {
  // A media card named Memory gets its own line after the device entry. Choosing it builds a path
  // on the card, and that path resolves to the card's file.
  Touch(Media() / "Memory" / "chart.bmp");
  MapFiles files = Files();
  BitmapChooser chooser = OpenBitmapChooser(files, messages);
  ASSERT_EQ(chooser.storageLines, (std::vector<std::string>{"Memory", "Memory"}));
  messages.Clear();
  SelectStorage(&chooser, 1, files, messages);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ChosenMapPath(chooser, "chart.bmp"), "\\Memory\\chart.bmp");
  EXPECT_TRUE(files.FileExists(ChosenMapPath(chooser, "chart.bmp")));
}

}  // namespace
}  // namespace glidex
