/*
 * DeviceRoot maps device-style paths, written with backslashes or slashes and an optional leading
 * separator, onto a host folder, matching each existing component without regard to case. Resolve
 * only computes the host path, while ResolveForWriting also creates the missing folders.
 */
#include "platform/device_root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_support.h"

namespace glidex {
namespace {

TEST(DeviceRoot, ResolvesEachComponentWithoutRegardToCase) {
  test::TempDir tmp;
  std::filesystem::create_directories(tmp.Path() / "My Documents" / "Vyra");
  std::ofstream(tmp.Path() / "My Documents" / "Vyra" / "Europe.BMP") << "x";
  DeviceRoot root(tmp.Path());

  auto expected = tmp.Path() / "My Documents" / "Vyra" / "Europe.BMP";
  EXPECT_EQ(root.Resolve("\\My Documents\\Vyra\\Europe.bmp"), expected);
  EXPECT_EQ(root.Resolve("\\my documents\\vyra\\EUROPE.bmp"), expected);
  EXPECT_EQ(root.Resolve("My Documents/Vyra/Europe.bmp"), expected);
  // A missing part keeps its spelling, so the path can be created.
  EXPECT_EQ(root.Resolve("\\My Documents\\vyra\\New\\A.ndx"),
            tmp.Path() / "My Documents" / "Vyra" / "New" / "A.ndx");
}

TEST(DeviceRoot, NeverLeavesTheRoot) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  // The ".." components are dropped, so the result stays under the root.
  EXPECT_EQ(root.Resolve("\\..\\..\\etc\\passwd"), tmp.Path() / "etc" / "passwd");
}

TEST(DeviceRoot, ResolveForWritingCreatesTheFolders) {
  test::TempDir tmp;
  DeviceRoot root(tmp.Path());
  auto p = root.ResolveForWriting("\\My Documents\\GpsData.txt");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / "My Documents"));
  EXPECT_EQ(p, tmp.Path() / "My Documents" / "GpsData.txt");
}

}  // namespace
}  // namespace glidex
