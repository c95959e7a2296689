/*
 * Tests for turning typed text into whole and decimal numbers, graph scale setup, coordinates and
 * tank burns, and for the shape checks and notes built from a computed load. Each reader returns
 * false with a problem sentence that names the field and its bounds. A refused read is checked to
 * leave its output, the record or the sheet exactly as it was. Scaled, TwoTanks and Points build
 * the records, sheets and envelope corners that the later tests share.
 */
#include "aircraft/loading_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace glidex {
namespace {

// The refused cases cover blanks, a sign, a value past the limit, text past the 32-bit range,
// trailing letters, a decimal point, nan, inf, exponent form and a bare sign. Surrounding spaces,
// leading zeros and a plus sign are accepted.
TEST(LoadingFields, WholeFieldsTakeOnlyWholeNumbersWithinLimits) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"170", true, 170},      {" 0042 ", true, 42},  {"+5", true, 5},       {"0", true, 0},
      {"99999", true, 99999},  {"", false, 0},        {"   ", false, 0},     {"-1", false, 0},
      {"100000", false, 0},    {"99999999999999", false, 0},               {"12abc", false, 0},
      {"1.5", false, 0},       {"nan", false, 0},     {"inf", false, 0},     {"1e3", false, 0},
      {"-", false, 0},
  };
  for (const Case& c : cases) {
    // The -7 sentinel shows that a refused read leaves the output untouched.
    int32_t v = -7;
    std::string problem;
    EXPECT_EQ(ReadWholeField(c.text, "Weight (Lb)", 0, kMaxLoadWeight, &v, &problem), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -7) << c.text;  // untouched
      EXPECT_EQ(problem, "Weight (Lb) must be a whole number from 0 to 99999.") << c.text;
    }
  }
}

// Negative values, a leading or trailing point and surrounding spaces are accepted. 1e300, nan,
// inf and text just past ±kMaxArm are refused with the same range sentence.
TEST(LoadingFields, DecimalFieldsRefuseWhatIsNotAFiniteNumberInRange) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"47.3", true, 47.3},   {"-12.5", true, -12.5}, {" 35 ", true, 35.0}, {".5", true, 0.5},
      {"5.", true, 5.0},      {"", false, 0},         {".", false, 0},      {"1.2.3", false, 0},
      {"1e300", false, 0},    {"nan", false, 0},      {"inf", false, 0},    {"100000", false, 0},
      {"-100000", false, 0},  {"4x", false, 0},
  };
  for (const Case& c : cases) {
    double v = -7;
    std::string problem;
    EXPECT_EQ(ReadDecimalField(c.text, "Arm (in)", -kMaxArm, kMaxArm, &v, &problem), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -7) << c.text;
      EXPECT_EQ(problem, "Arm (in) must be a number from -99999 to 99999.") << c.text;
    }
  }
}

// Only the four graph scale fields are set; every other field of the record keeps its default.
AircraftRecord Scaled(double armMin, double armMax, double weightMin, double weightMax) {
  AircraftRecord a;
  a.graphArmMin = armMin;
  a.graphArmMax = armMax;
  a.graphWeightMin = weightMin;
  a.graphWeightMax = weightMax;
  return a;
}

TEST(LoadingFields, GraphSetupSetsTheMaximumFromFiveIntervals) {
  AircraftRecord a = Scaled(0, 0, 0, 0);
  const GraphSetupEntries shown = GraphSetupEntriesOf(a);
  std::string problem;
  // Typed fields are weight min, weight interval, arm min and arm interval, and each maximum is
  // min plus five intervals: 1500 + 5 x 180 = 2400 and 34 + 5 x 2.8 = 48. Every typed field
  // differs from the shown text of a zero scale, so all four are read.
  ASSERT_TRUE(ReadGraphSetup(shown, {"1500", "180", "34", "2.8"}, &a, &problem)) << problem;
  EXPECT_DOUBLE_EQ(a.graphWeightMin, 1500);
  EXPECT_DOUBLE_EQ(a.graphWeightMax, 2400);
  EXPECT_DOUBLE_EQ(a.graphArmMin, 34);
  EXPECT_DOUBLE_EQ(a.graphArmMax, 48);
}

TEST(LoadingFields, GraphSetupUnchangedFieldsKeepTheStoredScaleExactly) {
  // An arm range of 1.25 shows its interval as "0.2" (0.25 rounded); OK
  // without a change must not make the range 1.0.
  AircraftRecord a = Scaled(0.35, 1.6, 1000, 1800);
  const GraphSetupEntries shown = GraphSetupEntriesOf(a);
  // Read back, the shown interval would make another range.
  EXPECT_NE(5 * std::stod(shown.armInterval), 1.25);
  std::string problem;
  AircraftRecord same = a;
  // Passing the shown entries as the typed ones means nothing was changed, so the stored minima
  // and maxima must come back bit for bit.
  ASSERT_TRUE(ReadGraphSetup(shown, shown, &same, &problem)) << problem;
  EXPECT_EQ(same.graphArmMin, 0.35);
  EXPECT_EQ(same.graphArmMax, 1.6);
  EXPECT_EQ(same.graphWeightMax, 1800);
  // A changed minimum moves the stored range with it.
  GraphSetupEntries typed = shown;
  typed.armMin = "0.5";
  // The interval text is still unchanged, so the stored range width of 1.25 moves with the new
  // minimum: 0.5 + 1.25 = 1.75.
  ASSERT_TRUE(ReadGraphSetup(shown, typed, &same, &problem)) << problem;
  EXPECT_DOUBLE_EQ(same.graphArmMin, 0.5);
  EXPECT_DOUBLE_EQ(same.graphArmMax, 1.75);
}

// Each case spoils one field. A zero interval passes the range check and fails the more-than-zero
// check, while a negative one fails the range check first.
TEST(LoadingFields, GraphSetupRefusesEachBadFieldByName) {
  const AircraftRecord stored = Scaled(34, 48, 1500, 2400);
  const GraphSetupEntries shown = GraphSetupEntriesOf(stored);
  struct Case {
    GraphSetupEntries typed;
    const char* problem;
  } cases[] = {
      {{"", "180.0", "34.0", "2.8"}, "Weight min value must be a number from 0 to 99999."},
      {{"-100", "180.0", "34.0", "2.8"}, "Weight min value must be a number from 0 to 99999."},
      {{"1500.0", "0", "34.0", "2.8"}, "Weight grid interval must be more than 0."},
      {{"1500.0", "abc", "34.0", "2.8"}, "Weight grid interval must be a number from 0 to 99999."},
      {{"1500.0", "180.0", "1e300", "2.8"}, "Arm min value must be a number from -99999 to 99999."},
      {{"1500.0", "180.0", "34.0", "-2.8"}, "Arm grid interval must be a number from 0 to 99999."},
      {{"1500.0", "180.0", "34.0", "0.0"}, "Arm grid interval must be more than 0."},
  };
  for (const Case& c : cases) {
    AircraftRecord a = stored;
    std::string problem;
    EXPECT_FALSE(ReadGraphSetup(shown, c.typed, &a, &problem)) << c.problem;
    EXPECT_EQ(problem, c.problem);
    // The record is unchanged after any refusal, so no field is half-applied.
    EXPECT_EQ(a.graphArmMax, 48);  // unchanged
    EXPECT_EQ(a.graphWeightMin, 1500);
  }
  // A new aircraft's empty scale shows intervals of 0.0: OK alone is refused.
  AircraftRecord blank = Scaled(0, 0, 0, 0);
  std::string problem;
  // Both intervals are 0, and the weight interval is the one named, so the weight fields are
  // checked before the arm fields.
  EXPECT_FALSE(ReadGraphSetup(GraphSetupEntriesOf(blank), GraphSetupEntriesOf(blank), &blank, &problem));
  EXPECT_EQ(problem, "Weight grid interval must be more than 0.");
}

TEST(LoadingFields, CoordinatesNameTheirFieldsAndKeepAnUnchangedArm) {
  int32_t w = 0;
  double arm = 0;
  std::string problem;
  // Arguments are the weight and arm texts, the units (1 gives the lb label, 2 gives kg with the
  // M,cm arm label), the arm text last shown (nullptr when there is none), the stored arm, and the
  // outputs.
  EXPECT_TRUE(ReadCoordinates({"2400", "47.3"}, 1, nullptr, 0, &w, &arm, &problem));
  EXPECT_EQ(w, 2400);
  EXPECT_DOUBLE_EQ(arm, 47.3);
  EXPECT_FALSE(ReadCoordinates({"", "47.3"}, 1, nullptr, 0, &w, &arm, &problem));
  EXPECT_EQ(problem, "Weight (lb) must be a whole number from 0 to 99999.");
  EXPECT_FALSE(ReadCoordinates({"2400", "x"}, 2, nullptr, 0, &w, &arm, &problem));
  EXPECT_EQ(problem, "Arm (M,cm) must be a number from -99999 to 99999.");
  EXPECT_FALSE(ReadCoordinates({"-5", "1"}, 2, nullptr, 0, &w, &arm, &problem));
  EXPECT_EQ(problem, "Weight (kg) must be a whole number from 0 to 99999.");
  // Editing: the arm 1.25 is shown "1.2"; left as shown it stays 1.25.
  const std::string shown = "1.2";
  // The arm text equals the shown text, so the stored 1.25 is kept rather than "1.2" being parsed.
  EXPECT_TRUE(ReadCoordinates({"900", "1.2"}, 2, &shown, 1.25, &w, &arm, &problem));
  EXPECT_EQ(arm, 1.25);
  EXPECT_TRUE(ReadCoordinates({"900", "1.3"}, 2, &shown, 1.25, &w, &arm, &problem));
  EXPECT_DOUBLE_EQ(arm, 1.3);
}

LoadingSheet TwoTanks() {
  LoadingSheet s;
  // Two tanks that each hold 120 at arm 48 with no burn, and a taxi fuel of 6.03.
  s.tanks = {{"LEFT", 48.0, 120, 0}, {"RIGHT", 48.0, 120, 0}};
  s.taxi = 6.03;
  return s;
}

TEST(LoadingFields, TankBurnsAreWholeNonNegativeNumbers) {
  LoadingSheet s = TwoTanks();
  std::string problem;
  TankBurnEntries e;
  // There are three burn rows for two tanks. The blank third row has no tank and is accepted. The
  // checked second box makes RIGHT, numbered from 1, the taxi tank.
  e.burns = {"40", " 30", ""};
  e.taxi = {false, true, false};
  ASSERT_TRUE(ReadTankBurns(e, &s, &problem)) << problem;
  EXPECT_EQ(s.tanks[0].burn, 40);
  EXPECT_EQ(s.tanks[1].burn, 30);
  EXPECT_EQ(s.taxiTank, 2u);
  // A blank is refused on RIGHT's row but not on the tankless third row. After a refusal LEFT's
  // burn and the taxi tank keep their prepared values, so a refusal applies nothing.
  for (const char* bad : {"", "-3", "abc", "100000", "2.5"}) {
    LoadingSheet t = TwoTanks();
    e.burns = {"10", bad, ""};
    EXPECT_FALSE(ReadTankBurns(e, &t, &problem)) << bad;
    EXPECT_EQ(problem, "Burn from RIGHT must be a whole number from 0 to 99999.");
    EXPECT_EQ(t.tanks[0].burn, 0);  // nothing taken
    EXPECT_EQ(t.taxiTank, 1u);
  }
}

// Corners are numbered from 1 in the order given.
std::vector<EnvelopePoint> Points(std::initializer_list<std::pair<double, int32_t>> corners) {
  std::vector<EnvelopePoint> out;
  int16_t n = 1;
  for (auto [arm, weight] : corners) out.push_back({"G-TEST", arm, weight, n++});
  return out;
}

TEST(LoadingFields, EnvelopeShapes) {
  struct Case {
    std::vector<EnvelopePoint> points;
    EnvelopeShape shape;
  } cases[] = {
      {{}, EnvelopeShape::kTooFewCorners},
      {Points({{35, 1500}}), EnvelopeShape::kTooFewCorners},
      {Points({{35, 1500}, {47, 2400}, {35, 1500}}), EnvelopeShape::kTooFewCorners},
      {Points({{35, 1500}, {41, 1950}, {47, 2400}, {35, 1500}}), EnvelopeShape::kOnOneLine},
      {Points({{35, 1500}, {35, 1950}, {35, 2400}, {35, 1500}}), EnvelopeShape::kOnOneLine},
      {Points({{35, 1500}, {35, 2400}, {47, 2400}, {35, 1500}}), EnvelopeShape::kPolygon},
      {Points({{0.3, 700}, {0.3, 1100}, {0.45, 1100}, {0.45, 700}, {0.3, 700}}), EnvelopeShape::kPolygon},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ShapeOf(cases[i].points), cases[i].shape) << i;

  const AircraftRecord scaled = Scaled(34, 48, 1500, 2400);
  EXPECT_EQ(EnvelopeNote(scaled, cases[5].points), "");
  EXPECT_NE(EnvelopeNote(scaled, cases[1].points).find("Fewer than three corners"), std::string::npos);
  EXPECT_NE(EnvelopeNote(scaled, cases[3].points).find("on one line"), std::string::npos);
  // A scale whose arm min equals its max gives the no-scale note even for a good polygon.
  EXPECT_NE(EnvelopeNote(Scaled(34, 34, 1500, 2400), cases[5].points).find("No graph scale"), std::string::npos);
}

TEST(LoadingFields, ResultNotesPointOutWhatCannotBeRead) {
  const AircraftRecord a = Scaled(34, 48, 1500, 2400);
  const GraphBox area{0, 0, 240, 140};
  LoadingSheet s = TwoTanks();
  s.tanks[0].burn = 60;
  // The taxi fuel of 6.03 counts as 6, so RIGHT loses 6 + 115 = 121 of its 120.
  s.tanks[1].burn = 115;  // with the taxi fuel of 6 it takes 121 of 120
  s.taxiTank = 2;
  s.zfwWeight = 1900;
  s.zfwMoment = 1900 * 40;
  WeightBalance wb = ComputeWeightBalance(s);
  EXPECT_EQ(ResultNotes(s, wb, a, area), std::vector<std::string>{"RIGHT: taxi fuel and burn (121) exceed the 120 it holds."});

  // Off the scale to the right, and an empty aircraft.
  LoadingSheet aft;
  aft.zfwWeight = 2000;
  // A CG of 80 lies past the arm maximum of 48, so both marks fall off the graph.
  aft.zfwMoment = 2000 * 80;
  EXPECT_EQ(ResultNotes(aft, ComputeWeightBalance(aft), a, area),
            (std::vector<std::string>{"Take off mark is off the graph.", "Landing mark is off the graph."}));
  // With no weight, each point gets a note instead of a division by zero.
  LoadingSheet empty;
  EXPECT_EQ(ResultNotes(empty, ComputeWeightBalance(empty), a, area),
            (std::vector<std::string>{"Take off weight is 0: no centre of gravity.",
                                      "Landing weight is 0: no centre of gravity."}));
}

// A load over its maximum weights or with its centre of gravity outside the
// envelope is said in words, not only drawn; a load within every limit, or an
// envelope that cannot judge, adds nothing.
TEST(LoadingFields, LimitNotesSayWhatIsOverOrOutside) {
  AircraftRecord a = Scaled(34, 48, 1500, 2400);
  // No case gives a zero-fuel note, including the 2250 lb case, when the zero-fuel limit is 0.
  a.maxRampWeight = 2407, a.maxTakeoffWeight = 2400, a.maxLandingWeight = 2300, a.maxZeroFuelWeight = 0;
  // A box from 35 to 47 in and 1500 to 2400 lb.
  const std::vector<EnvelopePoint> box = Points({{35, 1500}, {35, 2400}, {47, 2400}, {47, 1500}, {35, 1500}});
  // The tank sits at the same arm as the zero-fuel load, tank 2 is empty and there is no taxi
  // fuel, so every point has that arm and take-off equals ramp.
  auto load = [](int64_t zfw, double arm, int32_t tank, int32_t burn) {
    LoadingSheet s = TwoTanks();
    s.zfwWeight = zfw;
    s.zfwMoment = static_cast<int64_t>(zfw * arm);
    s.tanks[0].weight = tank, s.tanks[0].arm = arm;
    s.tanks[1].weight = 0;
    s.tanks[0].burn = burn;
    s.taxi = 0;
    return ComputeWeightBalance(s);
  };
  struct Case {
    const char* what;
    WeightBalance wb;
    std::vector<std::string> notes;
  } cases[] = {
      {"within every limit", load(2000, 40, 200, 100), {}},
      {"over take-off and landing", load(2250, 40, 160, 50),
       {"Over max: ramp 2410 > 2407, take-off 2410 > 2400, landing 2360 > 2300.",
        // above the envelope's top at take-off, back inside it at landing
        "CG outside the envelope: take-off 40.00."}},
      {"aft of the envelope", load(2000, 47.5, 200, 100), {"CG outside the envelope: take-off 47.50, landing 47.50."}},
      {"on the aft limit is inside", load(2000, 47, 200, 100), {}},
  };
  // An arm of exactly 47, on the aft edge, yields no note, so the edge counts as inside the
  // envelope.
  for (const Case& c : cases) EXPECT_EQ(LimitNotes(c.wb, a, box), c.notes) << c.what;
  // Fewer than three corners: the centre of gravity is not judged here.
  EXPECT_EQ(LimitNotes(load(2000, 47.5, 200, 100), a, Points({{35, 1500}})), std::vector<std::string>{});
}

}  // namespace
}  // namespace glidex
