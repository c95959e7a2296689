// The "Sector" dialog's entries: how the fields are read and refused, how
// the variation is shown and stored, and the edited sector's leg values.
#include <gtest/gtest.h>

#include <cmath>

#include "navmath/course.h"
#include "planning/new_sector.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Baseline entries that ReadSectorDialog accepts. Each case below changes only one field of a
// fresh copy, so a refusal can be blamed on that field alone.
SectorDialogTexts Texts() {
  SectorDialogTexts t;
  t.tas = "114";
  t.altitude = "2000";
  t.consumption = "8.5";
  t.windDir = "270";
  t.windSpeed = "15";
  t.magVar = "3";
  t.side = "W";
  return t;
}

TEST(SectorEntries, ReadsTheFieldsAndRefusesOutOfRangeNamingTheField) {
  struct Case {
    const char* what;
    std::string SectorDialogTexts::*field;
    const char* text;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"plain values", &SectorDialogTexts::tas, "114", nullptr},
      {"not a number reads as 0", &SectorDialogTexts::tas, "abc", nullptr},
      {"airspeed beyond the field", &SectorDialogTexts::tas, "5000", "True airspeed (kt)"},
      {"infinite airspeed", &SectorDialogTexts::tas, "inf", "True airspeed (kt)"},
      {"7-digit altitude", &SectorDialogTexts::altitude, "1234567", "Altitude (ft)"},
      {"not-a-number consumption", &SectorDialogTexts::consumption, "nan", "Fuel cons. (/hr)"},
      {"negative consumption", &SectorDialogTexts::consumption, "-3", "Fuel cons. (/hr)"},
      {"consumption longer than its field", &SectorDialogTexts::consumption, "123456789", "Fuel cons. (/hr)"},
      {"wind direction of 400", &SectorDialogTexts::windDir, "400", "Wind direction"},
      {"negative wind speed", &SectorDialogTexts::windSpeed, "-5", "Wind speed (kt)"},
      {"variation of 200", &SectorDialogTexts::magVar, "200", "Mag variation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectorDialogTexts t = Texts();
    t.*c.field = c.text;
    test::RecordingMessages messages;
    SectorDialogValues v;
    v.tas = -1;
    const bool ok = ReadSectorDialog(t, messages, &v);
    if (!c.refusal) {
      EXPECT_TRUE(ok);
      // An accepted read shows no message. "abc" in the airspeed field is accepted and reads as 0,
      // so it is not a refusal.
      EXPECT_TRUE(messages.shown.empty());
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(v.tas, -1);  // untouched
    // A refusal shows exactly one message, and its text must contain the label of the field at
    // fault, such as "Fuel cons. (/hr)" for "-3" or for a nine-digit entry too long for that
    // field.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(c.refusal), std::string::npos) << messages.shown[0].text;
  }
}

TEST(SectorEntries, VariationIsShownRoundedWithItsSideAndStoredWestPositive) {
  struct Case {
    double computed;  // west positive
    int shown;
    const char* side;
    double stored;
  };
  // The shown magnitude is the rounded absolute value, with side E for negative and W otherwise.
  // -3.6 shows 4 E and reads back as -4, while -0.4 shows 0 but keeps E and reads back as 0.
  const Case cases[] = {{-3.6, 4, "E", -4}, {3.4, 3, "W", 3}, {0, 0, "W", 0}, {-0.4, 0, "E", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.computed);
    const VariationShown v = ShowVariation(c.computed);
    EXPECT_EQ(v.magnitude, c.shown);
    EXPECT_EQ(v.side, c.side);
    SectorDialogTexts t = Texts();
    // Feeds the shown text back through the dialog reader, so display and storage must agree on
    // the west-positive sign.
    t.magVar = std::to_string(v.magnitude);
    t.side = v.side;
    test::RecordingMessages messages;
    SectorDialogValues read;
    ASSERT_TRUE(ReadSectorDialog(t, messages, &read));
    EXPECT_EQ(read.magVar, c.stored);
  }
}

TEST(SectorEntries, ConsumptionLabelFollowsTheFuelUnit) {
  EXPECT_EQ(ConsumptionLabel(1), "Cons. (Lb/hr)");
  EXPECT_EQ(ConsumptionLabel(2), "Cons. (Kg/hr)");
  EXPECT_EQ(ConsumptionLabel(3), "Cons. (Ltr/hr)");
  EXPECT_EQ(ConsumptionLabel(4), "Cons. (Impg/hr)");
  EXPECT_EQ(ConsumptionLabel(5), "Cons. (Usgal/hr)");
  // Unit codes 1 to 5 each get their unit; any other code, here 9, gets a label with no unit.
  EXPECT_EQ(ConsumptionLabel(9), "Cons. (/hr)");
}

TEST(SectorEntries, EditUsesTheExactGroundSpeedForTimeAndKeepsTheLeg) {
  PlanSector s;
  s.sectorNumber = 51;
  s.fromName = "A", s.toName = "B";
  s.trueTrack = 45;
  s.distance = 37.3;
  SectorDialogValues v;
  v.tas = 97;
  v.windDir = 300;
  v.windSpeed = 23;
  v.consumption = 9.5;
  v.magVar = -4;  // east
  v.phase = kClimb;
  v.altitudeText = "3500";
  ApplySectorEdit(v, &s);

  double heading = 0, gs = 0;
  // Recomputes the wind triangle independently: heading and ground speed from TAS 97, track 45 and
  // wind 300/23.
  WindTriangle(97, 45, 300, 23, &heading, &gs);
  // Leg time in minutes uses the unrounded ground speed. It need not equal distance over the
  // stored whole-number speed.
  const double time = 37.3 / gs * 60;
  EXPECT_DOUBLE_EQ(s.legTime, time);
  // The stored ground speed is rounded half up into an int16, so 87.5 would store 88.
  EXPECT_EQ(s.groundSpeed, static_cast<int16_t>(std::trunc(gs + 0.5)));
  // Magnetic heading is the true heading plus the west-positive variation, wrapped into 0 to 360.
  // An east variation of 4 therefore subtracts 4.
  EXPECT_DOUBLE_EQ(s.magHeading, std::fmod(heading - 4 + 360, 360));
  // Fuel is consumption per hour times the leg time in hours.
  EXPECT_DOUBLE_EQ(s.legFuel, time * 9.5 / 60);
  EXPECT_EQ(s.windText, "300/23");
  EXPECT_EQ(s.tas, 97);
  EXPECT_EQ(s.magVar, -4);
  EXPECT_EQ(s.phase, kClimb);
  EXPECT_EQ(s.altitudeText, "3500");
  // Fields the dialog does not edit, namely sector number, track and distance, come through the
  // edit unchanged.
  EXPECT_EQ(s.sectorNumber, 51);
  EXPECT_DOUBLE_EQ(s.trueTrack, 45);
  EXPECT_DOUBLE_EQ(s.distance, 37.3);
}

TEST(SectorEntries, EditWithNoGroundSpeedStoresNoTimeRatherThanInfinity) {
  PlanSector s;
  s.trueTrack = 90;
  s.distance = 20;
  SectorDialogValues v;
  // No wind is set, so ground speed is 0 and time as distance over speed would be infinite.
  v.tas = 0;  // an airspeed field that read as 0
  v.consumption = 8;
  ApplySectorEdit(v, &s);
  EXPECT_EQ(s.groundSpeed, 0);
  // Time and fuel are stored as 0 instead, and SectorHasNoSolution reports the sector as unsolved.
  EXPECT_EQ(s.legTime, 0);
  EXPECT_EQ(s.legFuel, 0);
  EXPECT_TRUE(std::isfinite(s.magHeading));
  EXPECT_TRUE(SectorHasNoSolution(s));
}

}  // namespace
}  // namespace glidex
