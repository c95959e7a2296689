// The default charts installed into a fresh device: every missing file
// copied, the device's own files kept, failures reported once each.
#include <gtest/gtest.h>

#include <fstream>

#include "maps/default_charts.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(DefaultChartsTest, CopiesWhatTheDeviceLacksAndKeepsWhatItHas) {
  test::TempDir tmp;
  const fs::path from = tmp.Path() / "charts";
  for (std::string_view name : kDefaultChartNames)
    for (const char* ext : {".bmp", ".ndx"}) Write(from / (std::string(name) + ext), "new");
  const fs::path vyra = tmp.Path() / "device" / "My Documents" / "Vyra";
  Write(vyra / "WORLD1.BMP", "the device's own");  // names ignore case
  test::RecordingMessages messages;
  DeviceRoot root(tmp.Path() / "device");

  EXPECT_EQ(InstallDefaultCharts(root, messages, from), 7);
  EXPECT_TRUE(messages.shown.empty()) << messages.Texts()[0];
  EXPECT_EQ(test::ReadFileBytes(vyra / "WORLD1.BMP"), "the device's own");
  EXPECT_FALSE(fs::exists(vyra / "World1.bmp.part"));
  for (const char* file : {"World1.ndx", "Europe.bmp", "Europe.ndx", "Usa.bmp", "Miami.ndx"})
    EXPECT_EQ(test::ReadFileBytes(vyra / file), "new") << file;
  EXPECT_EQ(InstallDefaultCharts(root, messages, from), 0);  // nothing left to copy
}

TEST(DefaultChartsTest, MissingChartsAreReportedOnce) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path() / "device");
  test::RecordingMessages messages;
  EXPECT_EQ(InstallDefaultCharts(root, messages, tmp.Path() / "absent"), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Default charts not installed: " + (tmp.Path() / "absent").string() + " not found");

  // One chart missing from the program's folder: that one is named, the
  // others are installed.
  messages.Clear();
  const fs::path from = tmp.Path() / "charts";
  for (std::string_view name : kDefaultChartNames)
    for (const char* ext : {".bmp", ".ndx"})
      if (name != "Usa") Write(from / (std::string(name) + ext), "c");
  EXPECT_EQ(InstallDefaultCharts(root, messages, from), 6);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text.rfind("Default chart Usa.bmp not installed: ", 0), 0u)
      << messages.shown[0].text;
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
}

}  // namespace
}  // namespace glidex
