/*
 * Tests the plan passes that recompute winds, re-chain, reverse and renumber a plan, along with
 * the wind text reader and the renumbering step. Each test builds sectors through the fixture's
 * Append, sometimes edits records or the wind table directly, runs a pass and reads the stored
 * sectors back. Expected values are derived with the same navigation helpers, WindTriangle and
 * CourseDistance, so the checks follow their results rather than fixed numbers. Failures are set
 * up by removing the aircraft, emptying the plan, shortening the wind table or refusing writes to
 * a record.
 */
#include "planning/plan_passes.h"

#include <cmath>

#include "navmath/course.h"
#include "planning/new_sector.h"
#include "planning/plan_edit.h"
#include "plan_fixture.h"
#include "store/db_access.h"
#include "store/wind_table.h"

namespace glidex {
namespace {

using test::kA;
using test::kB;
using test::kC;
using test::kD;

class PlanPassesTest : public test::PlanFixture {};

TEST_F(PlanPassesTest, WindPassTakesTheTableWindUnlessTheSectorIsNilWind) {
  // The first sector asks for a wind, so the table's wind replaces 270/15; the second is nil wind
  // and keeps calm.
  Append(kA, kB, kClimb, "1000", "270/15");
  Append(kA, kC, kCruise, "4000", "");
  ASSERT_TRUE(RecomputePlanWinds(ctx, false));
  auto s = Sectors();
  EXPECT_EQ(s[0].windText, "105/12");  // the default table at 1000 ft
  EXPECT_EQ(s[1].windText, "000/00");
  EXPECT_EQ(s[0].tas, 76);
  // Heading, ground speed and time follow the table's wind.
  double heading, gs;
  WindTriangle(76, s[0].trueTrack, 105, 12, &heading, &gs);
  // The stored ground speed is the triangle's result rounded to the nearest whole number.
  EXPECT_EQ(s[0].groundSpeed, static_cast<int>(gs + 0.5));
  // Leg time is distance over ground speed times 60, and leg fuel is that time times the climb
  // consumption of 15, divided by 60.
  EXPECT_DOUBLE_EQ(s[0].legTime, s[0].distance / s[0].groundSpeed * 60);
  EXPECT_DOUBLE_EQ(s[0].legFuel, s[0].legTime * 15.0 * 0.016666666666666666);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlanPassesTest, AircraftSpeedsReplaceStoredTasOnlyWhenAsked) {
  Append(kA, kB, kCruise, "2000", "");
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  PlanSector s;
  Oid oid = ReadPlanSector(plan, SeekFrom::kStart, 0, &s);
  // A stored speed that differs from the aircraft's cruise speed of 114.
  s.tas = 90;
  WritePlanSector(plan, messages, oid, s);
  RecomputePlanWinds(ctx, false);
  EXPECT_EQ(Sectors()[0].tas, 90);
  // With nil wind the ground speed equals the kept TAS.
  EXPECT_EQ(Sectors()[0].groundSpeed, 90);
  // Asking for aircraft speeds takes the cruise speed back.
  RecomputePlanWinds(ctx, true);
  EXPECT_EQ(Sectors()[0].tas, 114);
}

TEST_F(PlanPassesTest, FullPassRechainsAfterAMiddleSectorIsRemoved) {
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  // DeleteRecordAt removes the middle record without re-chaining, leaving C-D after A-B until the
  // pass runs.
  DeleteRecordAt(plan, 1);
  ASSERT_TRUE(RecomputePlan(ctx, false));
  auto s = Sectors();
  ASSERT_EQ(Route(), (std::vector<std::string>{"A-B", "B-D"}));
  // Course and distance from B to D in the stored 1/6000-degree units, as the pass computes them.
  const auto [course, distance] =
      CourseDistance(kB.latDeg * 6000, kB.lonDeg * 6000, kD.latDeg * 6000, kD.lonDeg * 6000);
  EXPECT_DOUBLE_EQ(s[1].trueTrack, course);
  EXPECT_DOUBLE_EQ(s[1].distance, distance);
  // The re-chained start takes the previous sector's end name as well as its position.
  EXPECT_EQ(s[1].fromName, "BBBB field");
}

TEST_F(PlanPassesTest, ReversalSwapsEndsAndPhasesAndRenumbers) {
  Append(kA, kB, kClimb);
  Append(kB, kC, kCruise);
  Append(kC, kD, kDescent);
  // Ends swap and the order reverses, but phases stay by position, so the first sector is still
  // the climb and takes the aircraft's climb speed.
  ASSERT_TRUE(ReversePlan(ctx));
  auto s = Sectors();
  ASSERT_EQ(Route(), (std::vector<std::string>{"D-C", "C-B", "B-A"}));
  EXPECT_EQ(s[0].sectorNumber, 1);
  EXPECT_EQ(s[1].sectorNumber, 51);
  EXPECT_EQ(s[2].sectorNumber, 101);
  EXPECT_EQ(s[0].phase, kClimb);
  EXPECT_EQ(s[1].phase, kCruise);
  EXPECT_EQ(s[2].phase, kDescent);
  EXPECT_EQ(s[0].tas, 76);  // the aircraft's climb speed
  // A second reversal restores the original route.
  ASSERT_TRUE(ReversePlan(ctx));
  EXPECT_EQ(Route(), (std::vector<std::string>{"A-B", "B-C", "C-D"}));
}

TEST_F(PlanPassesTest, PassesSkipAMissingAircraftOrAnEmptyPlan) {
  // An empty plan has nothing to recompute and reports false.
  EXPECT_FALSE(RecomputePlanWinds(ctx, true));  // empty plan
  Append(kA, kB);
  auto before = Sectors();
  ctx.acReg = "G-NONE";
  EXPECT_FALSE(RecomputePlan(ctx, true));
  EXPECT_FALSE(ReversePlan(ctx));
  // Nothing was rewritten, so the leg time is as before.
  EXPECT_EQ(Sectors()[0].legTime, before[0].legTime);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown[0].text, "Aircraft G-NONE not found: the plan was not recomputed.");
}

TEST_F(PlanPassesTest, AWindStrongerThanTheAircraftIsFlaggedOnceAndStoresNoInfinity) {
  Append(kA, kB, kCruise, "2000", "");
  Append(kB, kC, kCruise, "2000", "");
  Append(kC, kD, kCruise, "2000", "");
  Database wind = OpenStoreDatabase(store, messages, "WindTable", kWindAltitudeProp, nullptr);
  WindRow row;
  Oid oid = ReadWindRow(wind, SeekFrom::kStart, 1, &row);  // the 2000 ft row
  // A wind speed of 300 against a cruise TAS of 114 leaves no ground speed on any sector.
  row.windSpeed = 300;
  UpdateWindRow(wind, messages, oid, row);
  // Make the sectors take the table's wind.
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  for (int i = 0; i < 3; ++i) {
    PlanSector s;
    Oid so = ReadPlanSector(plan, SeekFrom::kStart, i, &s);
    s.windText = "200/10";
    WritePlanSector(plan, messages, so, s);
  }
  messages.Clear();
  RecomputePlanWinds(ctx, false);
  // Zero ground speed gives zero time and fuel instead of a division by zero, and the heading
  // stays finite.
  for (const auto& s : Sectors()) {
    EXPECT_EQ(s.groundSpeed, 0);
    EXPECT_EQ(s.legTime, 0);
    EXPECT_EQ(s.legFuel, 0);
    EXPECT_TRUE(std::isfinite(s.magHeading));
  }
  // One message names every affected sector by number, not one message per sector.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("No ground speed on sector 1, 51, 101:", 0), 0u)
      << messages.shown[0].text;
}

// A table of fewer than 3 rows gives no wind. The sectors must keep asking
// for the table's wind (never take the calm fallback as "000/00", the mark of
// a deliberate nil wind), so the first pass after the table is mended fills
// them in again.
TEST_F(PlanPassesTest, AShortWindTableWarnsOncePerPassAndLeavesTheSectorsOnTheTable) {
  Append(kA, kB, kCruise, "2000", "200/10");  // a wind the table gave earlier
  Append(kB, kC, kCruise, "2000", "");        // nil wind
  Database wind = OpenStoreDatabase(store, messages, "WindTable", kWindAltitudeProp, nullptr);
  WindRow removed[2];
  for (WindRow& row : removed) {
    // Row 0 is read and deleted twice, so the first two rows are removed and kept in removed for
    // restoring later.
    ASSERT_NE(ReadWindRow(wind, SeekFrom::kStart, 0, &row), 0u);
    DeleteRecordAt(wind, 0);
  }
  // A sector made while the table is short, as "plan append" makes it.
  SectorSlot slot;
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  NewSectorEntries e;
  e.toName = "DDDD field", e.toIdent = "DDDD";
  e.toLat = static_cast<int32_t>(kD.latDeg * 6000), e.toLon = static_cast<int32_t>(kD.lonDeg * 6000);
  e.tas = 114, e.consumption = 8.5, e.altitudeText = "2000";
  WindAtAltitude calm;
  // WindAt fails on the short table, so the new sector is marked as waiting for the table's wind.
  e.windUnknown = !WindAt(store, messages, 2000, &calm);
  ASSERT_TRUE(e.windUnknown);
  PlanSector made;
  ComputeNewSector(slot, e, &made);
  EXPECT_EQ(made.windText, kTableWindText);
  ASSERT_NE(AddNewSector(ctx, made), 0u);

  messages.Clear();
  ASSERT_TRUE(RecomputePlanWinds(ctx, false));
  // A single warning for the whole pass, not one per sector.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Wind table has less than 3 records!"});
  auto s = Sectors();
  EXPECT_EQ(s[0].windText, "200/10");  // kept, and flown with
  double heading, gs;
  WindTriangle(114, s[0].trueTrack, 200, 10, &heading, &gs);
  EXPECT_EQ(s[0].groundSpeed, static_cast<int>(gs + 0.5));
  EXPECT_EQ(s[1].windText, kNilWindText);
  EXPECT_EQ(s[2].windText, kTableWindText);
  // The table-wind sector flies with calm meanwhile, so its ground speed equals its TAS of 114.
  EXPECT_EQ(s[2].groundSpeed, 114);  // calm meanwhile

  // Putting the two rows back restores the table's full size.
  for (const WindRow& row : removed) AddWindRow(wind, messages, row);
  messages.Clear();
  ASSERT_TRUE(RecomputePlanWinds(ctx, false));
  EXPECT_TRUE(messages.shown.empty()) << ::testing::PrintToString(messages.Texts());
  s = Sectors();
  // Both sectors that ask for the table now take its wind, replacing the wind the first one held
  // before.
  EXPECT_EQ(s[0].windText, "110/15");  // the default table at 2000 ft
  EXPECT_EQ(s[1].windText, kNilWindText);
  EXPECT_EQ(s[2].windText, "110/15");
}

TEST(ReadWindText, ReadsDirectionAndSpeedOrNothing) {
  struct Case {
    const char* text;
    bool ok;
    int dir, speed;
  } cases[] = {
      {"270/15", true, 270, 15}, {"000/00", true, 0, 0},  {"005/120", true, 5, 120},
      {"---/--", false, 0, 0},   {"", false, 0, 0},       {"270", false, 0, 0},
      {"27x/15", false, 0, 0},   {"-10/5", false, 0, 0},  {"270/", false, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 shows that a failed read sets both outputs to 0 rather than leaving them
    // untouched.
    int dir = -1, speed = -1;
    EXPECT_EQ(ReadWindText(c.text, &dir, &speed), c.ok) << c.text;
    EXPECT_EQ(dir, c.dir) << c.text;
    EXPECT_EQ(speed, c.speed) << c.text;
  }
}

TEST_F(PlanPassesTest, ASectorThatCannotBeWrittenRollsThePassBack) {
  Append(kA, kB, kCruise, "2000", "270/15");
  Append(kB, kC, kCruise, "2000", "270/15");
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  // The second sector cannot be rewritten, so the pass fails after having already changed the
  // first.
  RefuseChangesTo(plan.Oids()[1]);
  messages.Clear();
  EXPECT_FALSE(RecomputePlanWinds(ctx, false));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Record write failed"});
  EXPECT_EQ(Sectors()[0].windText, "270/15") << "the first sector's new wind is rolled back";

  // Reversing: the first sector reversed is rolled back with the rest.
  const std::vector<PlanSector> before = Sectors();
  messages.Clear();
  EXPECT_FALSE(ReversePlan(ctx));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Record write failed"});
  const std::vector<PlanSector> after = Sectors();
  ASSERT_EQ(after.size(), before.size());
  // The whole reversal, first sector included, is undone: ends and numbers match the earlier read.
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].fromIdent, before[i].fromIdent) << i;
    EXPECT_EQ(after[i].sectorNumber, before[i].sectorNumber) << i;
  }
}

TEST(RenumberStep, FiftyUntilThePlanNoLongerFits) {
  // Step 50 still fits 656 sectors; for 1000 the step is the largest, at most 50, that keeps 1 +
  // (n - 1) * step within 32767 (33 would give 33968), and 32767 sectors leave only step 1.
  EXPECT_EQ(RenumberStep(1), 50);
  EXPECT_EQ(RenumberStep(656), 50);   // 1 + 655 * 50 = 32751
  EXPECT_EQ(RenumberStep(1000), 32);  // 1 + 999 * 32 = 31969
  EXPECT_EQ(RenumberStep(32767), 1);
}

}  // namespace
}  // namespace glidex
