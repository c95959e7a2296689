#include "gps/gps_fix.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace glidex {
namespace {

struct PositionCase {
  const char* name;
  double latitude;
  double longitude;
  const char* text;
};

TEST(FormatFixPositionTest, FormatsDegreesAndMinutesSeparately) {
  const PositionCase cases[] = {
      {"north east", 288703.8, 69100, "  N48\u00B007.038 E011\u00B031.000 "},
      {"south east", -203160, 907200, "  S33\u00B051.600 E151\u00B012.000 "},
      {"south west", -203160, -907200, "  S33\u00B051.600 W151\u00B012.000 "},
      {"zero", 0, 0, "  N00\u00B000.000 E000\u00B000.000 "},
      // Within a degree of the equator and the meridian the hemisphere still
      // comes from the sign, not from the (zero) whole degrees.
      {"just south and west of zero", -50, -1, "  S00\u00B000.500 W000\u00B000.010 "},
      {"minutes rounding up to 60", 311999.96, 0, "  N51\u00B060.000 E000\u00B000.000 "},
      {"whole degree", 288000, -1080000, "  N48\u00B000.000 W180\u00B000.000 "},
  };
  for (const auto& c : cases) {
    GpsFix fix;
    fix.latitude = c.latitude;
    fix.longitude = c.longitude;
    FormatFixPosition(fix);
    EXPECT_EQ(fix.positionText, c.text) << c.name;
    EXPECT_LE(Utf8Length(fix.positionText), kMaxPositionTextChars) << c.name;
  }
}

// The text is built without printf; it must read exactly as the printf
// formats of the position text would write it, wherever the aircraft is.
TEST(FormatFixPositionTest, ReadsAsItsPrintfFormats) {
  auto printfText = [](double lat, double lon) {
    const double latDegrees = std::fabs(std::trunc(lat * 0.00016666666666666666));
    const double lonDegrees = std::fabs(std::trunc(lon * 0.00016666666666666666));
    return Utf8Prefix(Printf("  %s%02.0f\u00B0%06.3f %s%03.0f\u00B0%06.3f ", lat >= 0 ? "N" : "S", latDegrees,
                             std::fabs(std::fmod(lat, 6000.0) * 0.01), lon >= 0 ? "E" : "W", lonDegrees,
                             std::fabs(std::fmod(lon, 6000.0) * 0.01)),
                      kMaxPositionTextChars);
  };
  std::vector<std::pair<double, double>> positions = {
      {5999.99995, -5999.99995}, {-0.0, -0.0}, {539999.9999, -1079999.9999},
      {6e9 - 1, 6e9 - 1},  // just below the degrees that take the long path
      {6e9, -6e9},         {6e9 + 6000, 1e12}};
  uint32_t x = 2463534242u;
  auto next = [&x] {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    return x;
  };
  // Minutes whose thousandths end in a half, or within a rounding error of
  // one: printf rounds the exact binary value, and so must the text.
  for (int i = 0; i < 12000; ++i) positions.push_back({288000 + i * 0.05, -69100 - i * 0.05 - 0.0625});
  for (int i = 0; i < 20000; ++i)
    positions.push_back({(static_cast<double>(next()) / 4294967296.0 - 0.5) * 1080000.0,
                         (static_cast<double>(next()) / 4294967296.0 - 0.5) * 2160000.0});
  for (const auto& [lat, lon] : positions) {
    GpsFix fix;
    fix.latitude = lat;
    fix.longitude = lon;
    FormatFixPosition(fix);
    ASSERT_EQ(fix.positionText, printfText(lat, lon)) << lat << " " << lon;
  }
}

TEST(FormatFixPositionTest, AbsurdCoordinatesStayWithinTheTextCapacity) {
  const double huge = std::numeric_limits<double>::max();
  const double values[] = {1e10, -1e10, 3e9, huge, -huge};
  for (double v : values) {
    GpsFix fix;
    fix.latitude = v;
    fix.longitude = v;
    FormatFixPosition(fix);
    EXPECT_LE(Utf8Length(fix.positionText), kMaxPositionTextChars) << v;
    EXPECT_EQ(fix.positionText.find("nan"), std::string::npos) << v;
  }
}

TEST(FormatFixPositionTest, NonFiniteCoordinatesLeaveNoText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> cases[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}};
  for (const auto& [lat, lon] : cases) {
    GpsFix fix;
    fix.positionText = "old";
    fix.latitude = lat;
    fix.longitude = lon;
    FormatFixPosition(fix);
    EXPECT_EQ(fix.positionText, "") << lat << " " << lon;
  }
}

}  // namespace
}  // namespace glidex
