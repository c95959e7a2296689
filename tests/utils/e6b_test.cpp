// The E6B calculators, from the texts the pilot types to the texts shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "support/test_support.h"
#include "utils/e6b_altitude.h"
#include "utils/e6b_dialog.h"
#include "utils/e6b_wind.h"
#include "utils/field_text.h"
#include "utils/logbook.h"

namespace glidex {
namespace {

TEST(Crosswind, ComponentsAndLabel) {
  struct Case {
    const char* runway;
    const char* windDir;
    const char* windSpeed;
    const char* label;
    const char* head;
    const char* cross;
  } cases[] = {
      {"240", "270", "20", "Headwind", "17 kt", "10 kt"},
      {"060", "330", "20", "Headwind", "0 kt", "20 kt"},  // 270° folded to 90°
      {"090", "270", "15", "Tailwind", "15 kt", "0 kt"},  // straight behind
      {"350", "010", "20", "Headwind", "19 kt", "7 kt"},  // across north
      {"010", "460", "20", "Headwind", "0 kt", "20 kt"},  // 460° is 100°: no negative crosswind
      {"240", "", "x", "Headwind", "0 kt", "0 kt"},       // not numbers: 0
      {"000", "090", "0000000020", "Headwind", "0 kt", "2 kt"},  // only 9 characters are read
  };
  for (const auto& c : cases) {
    const E6bOutputs out = CrosswindTexts(c.runway, c.windDir, c.windSpeed);
    const std::string what = std::string(c.runway) + "/" + c.windDir + "/" + c.windSpeed;
    EXPECT_EQ(out.xLabel, c.label) << what;
    EXPECT_EQ(out.x, c.head) << what;
    EXPECT_EQ(out.y, c.cross) << what;
  }
}

TEST(Holding, HeadingAndTime) {
  struct Case {
    const char* tas;
    const char* inbound;
    const char* windDir;
    const char* windSpeed;
    const char* heading;
    const char* time;
  } cases[] = {
      // Triple correction 3 × 11.5° limited to 30°.
      {"100", "090", "180", "20", "240°", "60 seconds"},
      // Wind along the outbound leg: double correction, here 0.
      {"100", "090", "270", "20", "270°", "80 seconds"},
      // Wind within 30° of the outbound heading uses the double correction:
      // w = 5.9°, 270 − 17.7 = 252.3 is 2° off the wind, so 270 − 11.8.
      {"100", "090", "250", "30", "258°", "88 seconds"},
      {"100", "000", "000", "10", "180°", "50 seconds"},
      // An inbound course far below 0 still gives a heading in 0 to 360.
      {"100", "-200", "000", "0", "340°", "60 seconds"},
      // Crosswind stronger than the airspeed: no wind correction exists.
      {"20", "090", "180", "30", "no solution", "60 seconds"},
      // 60 kt along the inbound course would leave 0 seconds outbound.
      {"100", "090", "090", "60", "270°", "no solution"},
      {"100", "090", "090", "75", "270°", "no solution"},
      {"-100", "090", "180", "20", "no solution", "60 seconds"},
  };
  for (const auto& c : cases) {
    const std::optional<E6bOutputs> out = HoldingTexts(c.tas, c.inbound, c.windDir, c.windSpeed);
    const std::string what =
        std::string(c.tas) + "/" + c.inbound + "/" + c.windDir + "/" + c.windSpeed;
    ASSERT_TRUE(out.has_value()) << what;
    EXPECT_EQ(out->x, c.heading) << what;
    EXPECT_EQ(out->y, c.time) << what;
  }
}

// A wind direction typed beyond one turn is the same wind: whether it blows
// along the outbound leg is judged the short way round (700 used to count as
// along an outbound heading of 252, though 340 is 88 degrees off it).
TEST(Holding, AWindDirectionBeyondOneTurnIsTheSameWind) {
  struct Case {
    const char* windDir;
    const char* sameWindDir;
  } cases[] = {{"700", "340"}, {"610", "250"}, {"-20", "340"}, {"360", "0"}};
  for (const auto& c : cases) {
    const std::optional<E6bOutputs> out = HoldingTexts("100", "090", c.windDir, "30");
    const std::optional<E6bOutputs> same = HoldingTexts("100", "090", c.sameWindDir, "30");
    ASSERT_TRUE(out.has_value() && same.has_value()) << c.windDir;
    EXPECT_EQ(out->x, same->x) << c.windDir;
    EXPECT_EQ(out->y, same->y) << c.windDir;
  }
}

TEST(Holding, ZeroAirspeedLeavesTheOutputs) {
  EXPECT_FALSE(HoldingTexts("0", "090", "180", "20").has_value());
  EXPECT_FALSE(HoldingTexts("", "090", "180", "20").has_value());
}

TEST(PressureDensity, Altitudes) {
  const AltitudeUnits mbC{true, true}, inC{false, true}, mbF{true, false}, inF{false, false};
  struct Case {
    const char* elevation;
    const char* qnh;
    const char* temperature;
    AltitudeUnits units;
    const char* pressure;
    const char* density;
  } cases[] = {
      {"1000", "1013", "25", mbC, "1000 ft", "2386 ft"},
      {"1000", "1013", "77", mbF, "1000 ft", "2386 ft"},  // 77 °F is 25 °C
      {"1000", "29.92", "25", inC, "994 ft", "2379 ft"},
      {"1000", "29.92", "77", inF, "994 ft", "2379 ft"},
      {"0", "1013", "15", mbC, "0 ft", "1 ft"},           // the standard atmosphere
      {"5000", "993", "-10", mbC, "5600 ft", "3898 ft"},  // cold air: density below pressure
      // At or below absolute zero the density altitude has no value.
      {"1000", "1013", "-273.15", mbC, "1000 ft", "no solution"},
      {"1000", "1013", "-459.67", mbF, "1000 ft", "no solution"},
      {"1000", "1013", "-400", mbC, "1000 ft", "no solution"},
      // So high that the standard temperature would be below absolute zero.
      {"200000", "1013", "15", mbC, "200000 ft", "no solution"},
      // Too large for a double.
      {"1e308", "-1e308", "15", mbC, "no solution", "no solution"},
  };
  for (const auto& c : cases) {
    const std::optional<E6bOutputs> out =
        PressureDensityTexts(c.elevation, c.qnh, c.temperature, c.units);
    const std::string what = std::string(c.elevation) + "/" + c.qnh + "/" + c.temperature;
    ASSERT_TRUE(out.has_value()) << what;
    EXPECT_EQ(out->x, c.pressure) << what;
    EXPECT_EQ(out->y, c.density) << what;
  }
}

TEST(PressureDensity, ZeroQnhLeavesTheOutputs) {
  EXPECT_FALSE(PressureDensityTexts("1000", "0", "25", AltitudeUnits{}).has_value());
  EXPECT_FALSE(PressureDensityTexts("1000", "abc", "25", AltitudeUnits{}).has_value());
}

TEST(TrueAltitude, CorrectsForTemperature) {
  struct Case {
    const char* calibrated;
    const char* elevation;
    const char* isa;
    const char* oat;
    const char* shown;
  } cases[] = {
      {"5000", "1000", "10", "25", "5134 ft"},
      {"5000", "1000", "-10", "-5", "4851 ft"},
      {"5000", "1000", "0", "15", "5000 ft"},
      {"5000", "1000", "10", "-273", "no solution"},  // would divide by zero
      {"5000", "1000", "10", "-300", "no solution"},  // below absolute zero
  };
  for (const auto& c : cases) {
    const E6bOutputs out = TrueAltitudeTexts(c.calibrated, c.elevation, c.isa, c.oat);
    EXPECT_EQ(out.x, c.shown) << c.calibrated << "/" << c.elevation << "/" << c.isa << "/"
                              << c.oat;
    EXPECT_EQ(out.y, "");
  }
}

TEST(TrueAltitude, ProductsBeyond32BitsStayRight) {
  const std::optional<double> altitude =
      TrueAltitude(2000000000, -2000000000, 2000000000, 0);
  ASSERT_TRUE(altitude.has_value());
  EXPECT_DOUBLE_EQ(*altitude, 2e9 + 4e9 * 2e9 / 273.0);
}

TEST(Logbook, SumsEntriesAndCarriesMinutesForDisplay) {
  LogbookTotals totals;
  E6bOutputs out = AddToLogbook(&totals, "1", "45");
  EXPECT_EQ(out.x, "1");
  EXPECT_EQ(out.y, "45");
  EXPECT_TRUE(out.clearInputs);
  out = AddToLogbook(&totals, "2", "30");
  EXPECT_EQ(out.x, "4");
  EXPECT_EQ(out.y, "15");
  // The totals keep the minutes as summed.
  EXPECT_EQ(totals.hours, 3);
  EXPECT_EQ(totals.minutes, 75);
}

TEST(Logbook, HugeTotalsSaturateInsteadOfWrapping) {
  LogbookTotals totals;
  AddToLogbook(&totals, "2147483647", "0");
  const E6bOutputs out = AddToLogbook(&totals, "5", "2147483647");
  EXPECT_EQ(totals.hours, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(totals.minutes, std::numeric_limits<int32_t>::max());
  // 2147483647 + 35791394 hours carried from the minutes, and 7 minutes.
  EXPECT_EQ(out.x, "2183275041");
  EXPECT_EQ(out.y, "7");
}

TEST(FieldLimit, NegativeOrAboveTheLimitIsReset) {
  struct Case {
    const char* typed;
    int32_t limit;
    bool ok;
    const char* after;
  } cases[] = {
      {"360", 360, true, "360"}, {"400", 360, false, "360"}, {"-5", 360, false, "360"},
      {"", 360, true, ""},       {"59", 59, true, "59"},     {"60", 59, false, "59"},
      {"99999999999", 59, false, "59"},
  };
  for (const auto& c : cases) {
    test::RecordingMessages messages;
    std::string field = c.typed;
    EXPECT_EQ(CheckFieldLimit(&field, c.limit, messages), c.ok) << c.typed;
    EXPECT_EQ(field, c.after) << c.typed;
    if (c.ok) {
      EXPECT_TRUE(messages.shown.empty()) << c.typed;
    } else {
      ASSERT_EQ(messages.shown.size(), 1u) << c.typed;
      EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
      EXPECT_EQ(messages.shown[0].caption, "");
      EXPECT_EQ(messages.shown[0].text, "Max " + std::string(c.after));
    }
  }
}

TEST(E6bDialog, ConfiguresItselfForTheCalculator) {
  const AltitudeUnits units;
  const E6bLayout holding = E6bLayoutFor(E6bMode::kHolding, units);
  EXPECT_EQ(holding.title, "Holding pattern");
  EXPECT_EQ(holding.inputs[0].limit, 0);
  EXPECT_EQ(holding.inputs[1].limit, 360);
  EXPECT_EQ(holding.inputs[2].limit, 360);
  EXPECT_EQ(holding.inputs[3].list, E6bList::kSpeeds);

  const E6bLayout logbook = E6bLayoutFor(E6bMode::kLogbook, units);
  EXPECT_EQ(logbook.inputs[1].limit, 59);
  EXPECT_FALSE(logbook.inputs[2].shown);
  EXPECT_EQ(logbook.buttonText, "Add to total");

  const E6bLayout trueAltitude = E6bLayoutFor(E6bMode::kTrueAltitude, units);
  EXPECT_TRUE(trueAltitude.inputs[3].shown);
  EXPECT_FALSE(trueAltitude.outputs[1].shown);
  EXPECT_TRUE(trueAltitude.outputXFieldRect.has_value());

  EXPECT_EQ(E6bLayoutFor(E6bMode::kCrosswind, units).groupTitle, "Components");
  EXPECT_FALSE(E6bLayoutFor(E6bMode::kCrosswind, units).inputs[3].shown);
}

TEST(E6bDialog, UnitButtonsRelabelWithoutConverting) {
  AltitudeUnits units;
  E6bLayout layout = E6bLayoutFor(E6bMode::kPressureDensity, units);
  EXPECT_TRUE(layout.unitButtons);
  EXPECT_EQ(layout.inputs[1].label, "QNH (mb)");
  EXPECT_EQ(layout.inputs[2].label, "Temperature (°C)");
  units.millibars = false;
  units.celsius = false;
  EXPECT_EQ(QnhLabel(units), "QNH (in)");
  EXPECT_EQ(TemperatureLabel(units), "Temperature (°F)");
  // The typed 1013 is now read as inches: a pressure altitude far below sea level.
  const std::optional<E6bOutputs> out =
      E6bCalculate(E6bMode::kPressureDensity, {"1000", "1013", "25", ""}, units, nullptr);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->x, "-997729 ft");
}

TEST(E6bDialog, Lists) {
  const auto directions = E6bDirectionList();
  ASSERT_EQ(directions.size(), 36u);
  EXPECT_EQ(directions.front(), "010");
  EXPECT_EQ(directions[8], "090");
  EXPECT_EQ(directions.back(), "360");
  EXPECT_EQ(E6bSpeedList(),
            (std::vector<std::string>{"05", "10", "15", "20", "25", "30", "35", "40"}));
}

TEST(E6bDialog, LogbookTotalsComeFromTheCaller) {
  LogbookTotals totals;
  E6bCalculate(E6bMode::kLogbook, {"1", "50", "", ""}, AltitudeUnits{}, &totals);
  const std::optional<E6bOutputs> out =
      E6bCalculate(E6bMode::kLogbook, {"0", "20", "", ""}, AltitudeUnits{}, &totals);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->x, "2");
  EXPECT_EQ(out->y, "10");
  EXPECT_FALSE(E6bCalculate(E6bMode::kLogbook, {"1", "0", "", ""}, AltitudeUnits{}, nullptr));
}

}  // namespace
}  // namespace glidex
