// Reading a whole file within a size limit.
#include "platform/file_bytes.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace glidex {
namespace {

// A file over its limit is refused with the limit in words a pilot can use:
// a limit under a megabyte was once said as "0 MB".
TEST(ReadBoundedFile, ReadsWithinTheLimitAndNamesTheLimitWhenOver) {
  test::TempDir tmp;
  const auto file = tmp.Path() / "chart.pgw";
  std::ofstream(file, std::ios::binary) << std::string(70 * 1024, 'x');
  struct Case {
    size_t limit;
    bool ok;
    const char* error;
  } cases[] = {
      {70 * 1024, true, ""},
      {64 * 1024, false, "the file is larger than 64 KB"},
      {512, false, "the file is larger than 512 bytes"},
      {1024, false, "the file is larger than 1 KB"},
  };
  for (const Case& c : cases) {
    std::string bytes, error;
    EXPECT_EQ(ReadBoundedFile(file, c.limit, &bytes, &error), c.ok) << c.limit;
    EXPECT_EQ(error, c.error) << c.limit;
    EXPECT_EQ(bytes.size(), c.ok ? 70u * 1024 : 0u) << c.limit;
  }
  std::string bytes, error;
  EXPECT_FALSE(ReadBoundedFile(tmp.Path() / "absent.pgw", 1 << 20, &bytes, &error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace glidex
