#include "platform/text.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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

// Short decimals take a quicker road than long ones; both must give the
// correctly rounded double, bit for bit, as the C library reads it.
TEST(ReadLeadingDouble, ShortAndLongDecimalsReadExactly) {
  std::vector<std::string> texts = {"4134.49821229", "09345.03351845", "0.1", "0.3", "9007199254740993",
                                    "9007199254740992.5", "123456789012345678", "1234567890123456789",
                                    "12345678901234567890", "0.00000000000000000000001", "-0.0",
                                    "179.99999999999999", "5e-324", "1.7976931348623157e308"};
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    std::string digits = std::to_string(x % 100000000000000000ull);
    const size_t point = x % (digits.size() + 1);
    texts.push_back(digits.substr(0, point) + "." + digits.substr(point));
  }
  for (const std::string& text : texts) {
    double expected = 0;
    std::from_chars(text.data() + (text[0] == '-'), text.data() + text.size(), expected);
    if (text[0] == '-') expected = -expected;
    const double got = ReadLeadingDouble(text);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " read " << got;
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

// FormatFixed must write what printf writes, digit for digit: the replay's
// rows and the position text are compared with printf-made files.
TEST(FormatFixed, WritesWhatPrintfWrites) {
  const double values[] = {
      0, -0.0, 1, -1, 0.5, 7.038, 48.1173, -33.86, 359.9999995, 59.9995, 59.99950000000001,
      0.0625, 0.1875, -0.0625, 2.5e-7, -4e-7,  // exact ties go to even; tiny negatives keep "-"
      1e15, 1e300, -1.7976931348623157e308, 5e-324, 123456789.123456789,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN()};
  for (double v : values) {
    for (int precision : {0, 3, 6, 8}) {
      char out[FixedCapacity(8)];
      const std::string_view text(out, static_cast<size_t>(FormatFixed(out, v, precision) - out));
      EXPECT_EQ(text, Printf("%.*f", precision, v)) << v << " with " << precision;
    }
  }
  // A sweep of values with three and eight decimals, the formats the fix uses.
  for (int i = -20000; i <= 20000; ++i) {
    const double v = i * 0.0390625 + i * 1e-9;
    char out[FixedCapacity(8)];
    EXPECT_EQ(std::string_view(out, static_cast<size_t>(FormatFixed(out, v, 3) - out)), Printf("%.3f", v)) << v;
    EXPECT_EQ(std::string_view(out, static_cast<size_t>(FormatFixed(out, v, 8) - out)), Printf("%.8f", v)) << v;
  }
}

TEST(Utf8, PrefixesNeverSplitACharacter) {
  std::string s = "N48\xC2\xB0" "07";  // N48°07
  EXPECT_EQ(Utf8Length(s), 6u);
  EXPECT_EQ(Utf8Prefix(s, 4), "N48\xC2\xB0");
  EXPECT_EQ(Utf8Prefix(s, 50), s);
  EXPECT_EQ(Utf8PrefixBytes(s, 4), "N48");
  EXPECT_EQ(Utf8PrefixBytes(s, 5), "N48\xC2\xB0");
}

TEST(Utf8, IsUtf8TellsUtf8FromEightBitText) {
  struct Case {
    std::string_view text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"EGLL Heathrow", true},
      {"Z\xC3\xBCrich", true},           // Zürich in UTF-8
      {"\xE2\x82\xAC 5", true},          // a three-byte character
      {"\xF0\x9F\x9B\xA9", true},        // a four-byte character
      {"Z\xFCrich", false},              // Zürich in Latin-1
      {"\xC0\x80", false},              // an overlong lead byte
      {"\xC3", false},                  // a sequence cut by the end
      {"\xE2\x82", false},
      {"\xC3(", false},                 // a lead byte without its continuation
      {"\x80", false},                  // a lone continuation byte
      {"\xF5\x80\x80\x80", false},        // past the last code point
  };
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << testing::PrintToString(std::string(c.text));
}

}  // namespace
}  // namespace glidex
