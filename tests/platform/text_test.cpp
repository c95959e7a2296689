#include "platform/text.h"

#include <gtest/gtest.h>

namespace glidex {
namespace {

TEST(ReadLeadingDouble, ReadsTheLongestLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
    size_t used;
  } cases[] = {
      {"4807.038", 4807.038, 8},  {"  -12.5xyz", -12.5, 7}, {"+3", 3.0, 2},
      {"1e3,", 1000.0, 3},        {"2e", 2.0, 1},           {".5", 0.5, 2},
      {"7.", 7.0, 2},             {"", 0.0, 0},             {"abc", 0.0, 0},
      {"-", 0.0, 0},              {".", 0.0, 0},            {"022.4", 22.4, 5},
  };
  for (const auto& c : cases) {
    size_t used = 99;
    EXPECT_DOUBLE_EQ(ReadLeadingDouble(c.text, &used), c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
}

TEST(ReadLeadingDouble, NeverYieldsInfinityOrNotANumber) {
  for (const char* text : {"inf", "INF", "nan", "NaN", "-infinity", "1e999", "-1e400"})
    EXPECT_EQ(ReadLeadingDouble(text), 0.0) << text;
  EXPECT_EQ(ReadLeadingDouble("1e-400"), 0.0);
}

TEST(ReadLeadingInt32, ClampsLikeA32BitLong) {
  EXPECT_EQ(ReadLeadingInt32("2500ft"), 2500);
  EXPECT_EQ(ReadLeadingInt32(" -40"), -40);
  EXPECT_EQ(ReadLeadingInt32("FL65"), 0);
  EXPECT_EQ(ReadLeadingInt32("99999999999"), 2147483647);
  EXPECT_EQ(ReadLeadingInt32("-99999999999"), -2147483647 - 1);
}

TEST(Printf, UsesAPointAndGrowsPastItsBuffer) {
  EXPECT_EQ(Printf("%05.1f", 7.25), "007.2");
  EXPECT_EQ(Printf("%03d/%02d", 5, 7), "005/07");
  std::string big = Printf("%300d", 1);
  EXPECT_EQ(big.size(), 300u);
  EXPECT_EQ(big.back(), '1');
}

TEST(Utf8, PrefixesNeverSplitACharacter) {
  std::string s = "N48\xC2\xB0" "07";  // N48°07
  EXPECT_EQ(Utf8Length(s), 6u);
  EXPECT_EQ(Utf8Prefix(s, 4), "N48\xC2\xB0");
  EXPECT_EQ(Utf8Prefix(s, 50), s);
  EXPECT_EQ(Utf8PrefixBytes(s, 4), "N48");
  EXPECT_EQ(Utf8PrefixBytes(s, 5), "N48\xC2\xB0");
}

}  // namespace
}  // namespace glidex
