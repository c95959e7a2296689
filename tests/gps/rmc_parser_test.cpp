/*
 * Tests ParseRmcSentence and NextField directly. Each table case starts from PreviousFix, a
 * southern fix with the no-fix warning raised, parses one sentence and compares the result with a
 * fix built from WorkedFix or PreviousFix. Because the two fixes differ, any field a sentence
 * should leave alone shows up. The return value tells whether a sentence was used, and
 * droppedSentences counts the refused ones. Positions are held at 6000 units per degree.
 */
#include "gps/rmc_parser.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace glidex {
namespace {

constexpr char kWorked[] =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
// The worked sentence without its checksum.
constexpr char kWorkedData[] =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
// The text is two leading spaces, the hemisphere, two-digit latitude and three-digit longitude
// degrees, minutes to three decimals, and a trailing space.
constexpr char kWorkedText[] = "  N48\u00B007.038 E011\u00B031.000 ";

// The fix before each case: a different position, motion and text, and a
// pending no-fix warning, so that every field a sentence leaves alone shows.
GpsFix PreviousFix() {
  GpsFix fix;
  ParseRmcSentence("$GPRMC,000000,A,3351.600,S,15112.000,E,5.0,200.0,010100,12.0,E*5B", fix);
  fix.noFix = true;
  return fix;
}

GpsFix WorkedFix() {
  GpsFix fix;
  // 48 degrees 7.038 minutes is 288000 + 703.8, and 11 degrees 31 minutes is 66000 + 3100. The
  // magnetic track is 84.4 true plus 3.1 west.
  fix.latitude = 288703.8;
  fix.longitude = 69100;
  fix.groundSpeed = 22.4;
  fix.trueTrack = 84.4;
  fix.magVariation = 3.1;
  fix.magTrack = 87.5;
  fix.noFix = false;
  fix.positionText = kWorkedText;
  return fix;
}

struct SentenceCase {
  const char* name;
  std::string sentence;
  std::function<GpsFix()> expected;
};

// The fix is taken by value, so only the copy of the base fix is changed.
GpsFix With(GpsFix fix, const std::function<void(GpsFix&)>& change) {
  change(fix);
  return fix;
}

// droppedSentences and any field not listed here are not compared. That lets the refused cases
// expect PreviousFix even though each refusal raises the count.
void ExpectSameFix(const GpsFix& actual, const GpsFix& expected, const char* name) {
  EXPECT_NEAR(actual.latitude, expected.latitude, 1e-6) << name;
  EXPECT_NEAR(actual.longitude, expected.longitude, 1e-6) << name;
  EXPECT_NEAR(actual.groundSpeed, expected.groundSpeed, 1e-9) << name;
  EXPECT_NEAR(actual.trueTrack, expected.trueTrack, 1e-9) << name;
  EXPECT_NEAR(actual.magVariation, expected.magVariation, 1e-9) << name;
  EXPECT_NEAR(actual.magTrack, expected.magTrack, 1e-9) << name;
  EXPECT_EQ(actual.noFix, expected.noFix) << name;
  EXPECT_EQ(actual.positionText, expected.positionText) << name;
}

TEST(ParseRmcSentenceTest, Sentences) {
  const SentenceCase cases[] = {
      {"worked example", kWorked, WorkedFix},
      {"east variation", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,E*78",
       [] { return With(WorkedFix(), [](GpsFix& f) { f.magVariation = -3.1, f.magTrack = 81.3; }); }},
      {"magnetic track wraps below 0",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,001.0,230394,003.1,E*71",
       [] {
         // An east variation is negative: 1.0 - 3.1 = -2.1, and adding 360 gives 357.9. The next
         // case wraps the other way: 359.0 + 3.1 = 362.1 gives 2.1.
         return With(WorkedFix(), [](GpsFix& f) {
           f.trueTrack = 1.0, f.magVariation = -3.1, f.magTrack = 357.9;
         });
       }},
      {"magnetic track wraps above 360",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,359.0,230394,003.1,W*6D",
       [] { return With(WorkedFix(), [](GpsFix& f) { f.trueTrack = 359.0, f.magTrack = 2.1; }); }},
      {"track kept as received, magnetic track reduced",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,-10.0,230394,,*05",
       [] {
         return With(WorkedFix(), [](GpsFix& f) {
           // The true track stays -10.0 as received. The empty variation reads as 0, and the
           // magnetic track of -10 becomes 350.
           f.trueTrack = -10.0, f.magVariation = 0, f.magTrack = 350.0;
         });
       }},
      {"status V raises the warning only",
       "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D", PreviousFix},
      {"empty status clears the warning only",
       "$GPRMC,123519,,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*2B",
       [] { return With(PreviousFix(), [](GpsFix& f) { f.noFix = false; }); }},
      {"unknown status clears the warning only",
       "$GPRMC,123519,X,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*73",
       [] { return With(PreviousFix(), [](GpsFix& f) { f.noFix = false; }); }},
      {"void sentence with every field empty", "$GPRMC,,V,,,,,,,,,,N*53", PreviousFix},
      {"wrong checksum drops the sentence",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*00", PreviousFix},
      {"lower-case checksum digits", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a",
       WorkedFix},
      // A line that ended in a bare line feed has lost its last character.
      {"a star without two hex digits is no checksum",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6", WorkedFix},
      {"latitude above 90 and longitude above 180 drop the sentence",
       "$GPRMC,1,A,9500.000,N,19000.000,E,022.4,084.4,230394,003.1,W*50", PreviousFix},
      {"longitude above 180 drops the sentence",
       "$GPRMC,123519,A,4807.038,N,18000.001,E,022.4,084.4,230394,003.1,W*60", PreviousFix},
      {"minutes of 60 or more drop the sentence",
       "$GPRMC,123519,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W*60", PreviousFix},
      {"an overlong latitude field drops the sentence",
       "$GPRMC,123519,A,57613150205762510.400,N,01131.000,E,022.4,084.4,230394,003.1,W*5C", PreviousFix},
      {"a signed latitude drops the sentence",
       "$GPRMC,123519,A,-4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*47", PreviousFix},
      {"the poles and the date line are on the globe",
       "$GPRMC,123519,A,9000.000,S,18000.000,W,022.4,084.4,230394,003.1,W*67",
       [] {
         return With(WorkedFix(), [](GpsFix& f) {
           // Exactly 90 and exactly 180 degrees are accepted, and south and west make both values
           // negative.
           f.latitude = -90 * 6000, f.longitude = -180 * 6000;
           f.positionText = "  S90\u00B000.000 W180\u00B000.000 ";
         });
       }},
      {"missing checksum is used", kWorkedData, WorkedFix},
      {"GN talker", "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*74",
       WorkedFix},
      {"empty variation", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*11",
       [] { return With(WorkedFix(), [](GpsFix& f) { f.magVariation = 0, f.magTrack = 84.4; }); }},
      {"variation sent as one field",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,0,A*60",
       [] { return With(WorkedFix(), [](GpsFix& f) { f.magVariation = 0, f.magTrack = 84.4; }); }},
      {"minutes rounding up to 60",
       "$GPRMC,123519,A,5159.9996,N,01131.000,E,022.4,084.4,230394,003.1,W*5D",
       [] {
         return With(WorkedFix(), [](GpsFix& f) {
           // 59.9996 minutes gives 306000 + 5999.96. The text rounds to three decimals and shows
           // 60.000 without carrying into the degrees.
           f.latitude = 311999.96;
           f.positionText = "  N51\u00B060.000 E011\u00B031.000 ";
         });
       }},
      {"south and west",
       "$GPRMC,123519,A,3351.600,S,15112.000,W,022.4,084.4,230394,003.1,W*63",
       [] {
         return With(WorkedFix(), [](GpsFix& f) {
           // 33 degrees 51.6 minutes south is -(198000 + 5160), and 151 degrees 12 minutes west is
           // -(906000 + 1200).
           f.latitude = -203160, f.longitude = -907200;
           f.positionText = "  S33\u00B051.600 W151\u00B012.000 ";
         });
       }},
      {"hemisphere other than S and W counts as north and east",
       "$GPRMC,123519,A,4807.038,s,01131.000,,022.4,084.4,230394,003.1,W*12", WorkedFix},
      {"many decimals of minutes",
       "$GPRMC,132820.60,A,4134.49821229,N,09345.03351845,W,3.252,92.308,180320,11.5985,E,D*1A",
       [] {
         GpsFix f;
         // The position keeps every decimal of the minutes, so 34.49821229 minutes gives
         // 3449.821229; only the text rounds them. The east variation makes the magnetic track
         // 92.308 - 11.5985.
         f.latitude = 41 * 6000 + 3449.821229;
         f.longitude = -(93 * 6000 + 4503.351845);
         f.groundSpeed = 3.252, f.trueTrack = 92.308, f.magVariation = -11.5985;
         f.magTrack = 92.308 - 11.5985;
         f.positionText = "  N41\u00B034.498 W093\u00B045.034 ";
         return f;
       }},
      // A valid status with no position must not move the aircraft to 0, 0.
      {"empty position keeps the last position",
       "$GPRMC,212618.000,A,,,,,0.00,,181207,0,A*54",
       [] {
         // Speed, track and variation are empty and read as 0, while the position and its text
         // stay those of the previous fix.
         return With(PreviousFix(), [](GpsFix& f) {
           f.noFix = false, f.groundSpeed = 0, f.trueTrack = 0, f.magVariation = 0,
           f.magTrack = 0;
         });
       }},
      {"too few fields", "$GPRMC,123519,A,4807.038,N",
       [] {
         return With(PreviousFix(), [](GpsFix& f) {
           // A sentence cut off before its longitude is treated the same way: the half position it
           // does give is not used.
           f.noFix = false, f.groundSpeed = 0, f.trueTrack = 0, f.magVariation = 0,
           f.magTrack = 0;
         });
       }},
      {"minutes too large for a finite position drop the sentence",
       "$GPRMC,123519,A,001.7e308,N,01131.000,E,022.4,084.4,230394,003.1,W*02", PreviousFix},
      // A tiny negative sum would become exactly 360 once a turn is added.
      {"magnetic track never reaches 360",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,0,230394,0.00000000000001,E*5D",
       [] {
         return With(WorkedFix(), [](GpsFix& f) {
           // 0 + (-1e-14) is negative, and adding 360 to it rounds to exactly 360.0 in a double,
           // so the result must come out as 0.
           f.trueTrack = 0, f.magVariation = -1e-14, f.magTrack = 0;
         });
       }},
      {"text after a NUL byte is not part of the sentence",
       kWorkedData + std::string("\0,9", 3),
       WorkedFix},
      {"NUL byte cuts the sentence short",
       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4" + std::string("\0,084.4,230394,003.1,W", 22),
       [] {
         return With(WorkedFix(), [](GpsFix& f) {
           // Everything from the NUL on is ignored, so the sentence ends after the speed. Track
           // and variation read as 0, and the speed of 22.4 is kept.
           f.trueTrack = 0, f.magVariation = 0, f.magTrack = 0;
         });
       }},
  };
  for (const auto& c : cases) {
    // Every case starts from the same previous fix and must leave the magnetic track within [0,
    // 360).
    GpsFix fix = PreviousFix();
    ParseRmcSentence(c.sentence, fix);
    ExpectSameFix(fix, c.expected(), c.name);
    EXPECT_GE(fix.magTrack, 0.0) << c.name;
    EXPECT_LT(fix.magTrack, 360.0) << c.name;
  }
}

TEST(ParseRmcSentenceTest, HugeNumbersGiveFiniteValuesInRange) {
  GpsFix fix;
  // Speed, track and variation near the largest double still leave the sentence used. Every
  // derived value must stay finite.
  ASSERT_TRUE(ParseRmcSentence("$GPRMC,1,A,4807.038,N,01131.000,E,1.7e308,1.7e308,1,1.7e308,W", fix));
  for (double v : {fix.latitude, fix.longitude, fix.groundSpeed, fix.trueTrack, fix.magVariation,
                   fix.magTrack})
    EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_GE(fix.magTrack, 0.0);
  EXPECT_LT(fix.magTrack, 360.0);
  EXPECT_LE(Utf8Length(fix.positionText), kMaxPositionTextChars);
}

// A coordinate is a number only when it reads as a finite one: 1e999 holds
// none (the position stays and the rest of the sentence is used), while a
// finite number with an exponent is read apart as degrees and minutes.
TEST(ParseRmcSentenceTest, CoordinatesWithAnExponent) {
  const struct {
    const char* sentence;
    bool used;
    double latitude;  // expected after the worked example's fix
  } cases[] = {
      {"$GPRMC,1,A,1e999,N,01131.000,E,5.0,1.0,1,,", true, 288703.8},
      {"$GPRMC,1,A,4807.038,N,1E999,E,5.0,1.0,1,,", true, 288703.8},
      {"$GPRMC,1,A,4.807038e3,N,01131.000,E,5.0,1.0,1,,", false, 288703.8},
      {"$GPRMC,1,A,4807e-1,N,01131.000,E,5.0,1.0,1,,", true, 288070.0},  // 48 degrees, 07e-1 minutes
      {"$GPRMC,1,A,4807.5e0,N,01131.000,E,5.0,1.0,1,,", true, 288750.0},
  };
  for (const auto& c : cases) {
    GpsFix fix;
    ASSERT_TRUE(ParseRmcSentence(kWorked, fix));
    // The speed shows whether the sentence was used: 5.0 when it was, the worked 22.4 when it was
    // not. 4807e-1 is 48 degrees and 0.7 minutes, giving 288000 + 70. 4807.5e0 is 48 degrees 7.5
    // minutes, giving 288000 + 750. 1e999 keeps 288703.8 even though the rest of the sentence is
    // used.
    EXPECT_EQ(ParseRmcSentence(c.sentence, fix), c.used) << c.sentence;
    EXPECT_NEAR(fix.latitude, c.latitude, 1e-6) << c.sentence;
    EXPECT_EQ(fix.groundSpeed, c.used ? 5.0 : 22.4) << c.sentence;
  }
}

// A refused sentence leaves the last good fix whole and is counted, so that
// a view can tell a pilot that sentences are arriving but not used.
TEST(ParseRmcSentenceTest, RefusedSentencesAreCountedAndKeepTheLastGoodFix) {
  GpsFix fix;
  ASSERT_TRUE(ParseRmcSentence(kWorked, fix));
  const GpsFix good = fix;
  // The refused sentences are one off the globe, then the worked sentence with a different
  // checksum digit, then a void sentence with a wrong checksum.
  EXPECT_FALSE(ParseRmcSentence("$GPRMC,1,A,9500.000,N,19000.000,E,1,2,1,3,W", fix));
  EXPECT_FALSE(ParseRmcSentence("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", fix));
  // A void sentence with a bad checksum does not raise the no-fix warning.
  EXPECT_FALSE(ParseRmcSentence("$GPRMC,,V,,,,,,,,,,N*54", fix));
  EXPECT_EQ(fix.droppedSentences, 3u);
  // Clearing the count shows the refusals changed nothing else. Restoring it then checks that a
  // used sentence leaves the count alone.
  fix.droppedSentences = 0;
  EXPECT_EQ(fix, good);
  fix.droppedSentences = 3;
  ASSERT_TRUE(ParseRmcSentence(kWorkedData, fix));  // no checksum: used
  EXPECT_EQ(fix.droppedSentences, 3u);
}

// Walks a sentence field by field from cursor 0.
struct FieldStep {
  std::string field;
  // This is the cursor expected after the field: an index just past its separator, or none once
  // the sentence is used up.
  FieldCursor next;
};

struct FieldCase {
  const char* name;
  std::string sentence;
  std::vector<FieldStep> steps;
};

TEST(NextFieldTest, SplitsAtCommasAndTheChecksumStar) {
  // The field is longer than the capacity, so its text is cut, but the cursor still skips all 25
  // characters and the comma and lands on 26.
  const std::string longField(25, 'x');
  // In "$GPRMC,1,,A*6A" the star ends the field "A" like a comma, so the next field starts at 12.
  // After the last field the cursor equals the length, 14, and one more call gives an empty field
  // and no cursor.
  const FieldCase cases[] = {
      {"fields, empty field and checksum",
       "$GPRMC,1,,A*6A",
       {{"$GPRMC", 7}, {"1", 9}, {"", 10}, {"A", 12}, {"6A", 14}, {"", std::nullopt}}},
      {"leading comma", ",x", {{"", 1}, {"x", 2}, {"", std::nullopt}}},
      {"trailing comma", "a,", {{"a", 2}, {"", std::nullopt}}},
      {"empty sentence", "", {{"", std::nullopt}}},
      {"over-long field is cut, the next one is whole",
       longField + ",b",
       {{std::string(SentenceField::kMaxChars, 'x'), 26}, {"b", 27}, {"", std::nullopt}}},
      {"field of exactly the capacity", std::string(19, 'y'), {{std::string(19, 'y'), 19}}},
      {"NUL ends the sentence", std::string("ab\0,cd", 6), {{"ab", 2}, {"", std::nullopt}}},
  };
  for (const auto& c : cases) {
    // NextField is called once per step, with the cursor it last returned fed back in and the same
    // field buffer reused.
    FieldCursor cursor = 0;
    SentenceField field;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      cursor = NextField(c.sentence, cursor, field);
      EXPECT_EQ(field.Text(), c.steps[i].field) << c.name << " step " << i;
      EXPECT_EQ(cursor, c.steps[i].next) << c.name << " step " << i;
    }
  }
}

TEST(NextFieldTest, NoCursorOrCursorPastTheEndGivesAnEmptyField) {
  SentenceField field;
  field.Append('z');
  // A missing cursor, or one past the end, returns none and empties the field, which held "z"
  // before each call.
  EXPECT_EQ(NextField("$GPRMC", std::nullopt, field), std::nullopt);
  EXPECT_TRUE(field.Empty());
  field.Append('z');
  EXPECT_EQ(NextField("$GPRMC", 100, field), std::nullopt);
  EXPECT_TRUE(field.Empty());
}

}  // namespace
}  // namespace glidex
