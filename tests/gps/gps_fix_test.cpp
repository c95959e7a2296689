#include "gps/gps_fix.h"

#include <cmath>
#include <limits>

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
