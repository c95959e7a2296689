#include "planning/plan_passes.h"

#include <cmath>

#include "navmath/course.h"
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
  EXPECT_EQ(s[0].groundSpeed, static_cast<int>(gs + 0.5));
  EXPECT_DOUBLE_EQ(s[0].legTime, s[0].distance / s[0].groundSpeed * 60);
  EXPECT_DOUBLE_EQ(s[0].legFuel, s[0].legTime * 15.0 * 0.016666666666666666);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlanPassesTest, AircraftSpeedsReplaceStoredTasOnlyWhenAsked) {
  Append(kA, kB, kCruise, "2000", "");
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  PlanSector s;
  Oid oid = ReadPlanSector(plan, SeekFrom::kStart, 0, &s);
  s.tas = 90;
  WritePlanSector(plan, messages, oid, s);
  RecomputePlanWinds(ctx, false);
  EXPECT_EQ(Sectors()[0].tas, 90);
  EXPECT_EQ(Sectors()[0].groundSpeed, 90);
  RecomputePlanWinds(ctx, true);
  EXPECT_EQ(Sectors()[0].tas, 114);
}

TEST_F(PlanPassesTest, FullPassRechainsAfterAMiddleSectorIsRemoved) {
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  DeleteRecordAt(plan, 1);
  ASSERT_TRUE(RecomputePlan(ctx, false));
  auto s = Sectors();
  ASSERT_EQ(Route(), (std::vector<std::string>{"A-B", "B-D"}));
  const auto [course, distance] =
      CourseDistance(kB.latDeg * 6000, kB.lonDeg * 6000, kD.latDeg * 6000, kD.lonDeg * 6000);
  EXPECT_DOUBLE_EQ(s[1].trueTrack, course);
  EXPECT_DOUBLE_EQ(s[1].distance, distance);
  EXPECT_EQ(s[1].fromName, "BBBB field");
}

TEST_F(PlanPassesTest, ReversalSwapsEndsAndPhasesAndRenumbers) {
  Append(kA, kB, kClimb);
  Append(kB, kC, kCruise);
  Append(kC, kD, kDescent);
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
  ASSERT_TRUE(ReversePlan(ctx));
  EXPECT_EQ(Route(), (std::vector<std::string>{"A-B", "B-C", "C-D"}));
}

TEST_F(PlanPassesTest, PassesSkipAMissingAircraftOrAnEmptyPlan) {
  EXPECT_FALSE(RecomputePlanWinds(ctx, true));  // empty plan
  Append(kA, kB);
  auto before = Sectors();
  ctx.acReg = "G-NONE";
  EXPECT_FALSE(RecomputePlan(ctx, true));
  EXPECT_FALSE(ReversePlan(ctx));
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
  for (const auto& s : Sectors()) {
    EXPECT_EQ(s.groundSpeed, 0);
    EXPECT_EQ(s.legTime, 0);
    EXPECT_EQ(s.legFuel, 0);
    EXPECT_TRUE(std::isfinite(s.magHeading));
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("No ground speed on sector 1, 51, 101:", 0), 0u)
      << messages.shown[0].text;
}

TEST_F(PlanPassesTest, AShortWindTableWarnsOncePerPass) {
  Append(kA, kB, kCruise, "2000", "");
  Append(kB, kC, kCruise, "2000", "");
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  for (int i = 0; i < 2; ++i) {
    PlanSector s;
    Oid so = ReadPlanSector(plan, SeekFrom::kStart, i, &s);
    s.windText = "200/10";
    WritePlanSector(plan, messages, so, s);
  }
  Database wind = OpenStoreDatabase(store, messages, "WindTable", kWindAltitudeProp, nullptr);
  DeleteRecordAt(wind, 0);
  DeleteRecordAt(wind, 0);
  messages.Clear();
  RecomputePlanWinds(ctx, false);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Wind table has less than 3 records!"});
  EXPECT_EQ(Sectors()[0].windText, "000/00");
}

TEST(RenumberStep, FiftyUntilThePlanNoLongerFits) {
  EXPECT_EQ(RenumberStep(1), 50);
  EXPECT_EQ(RenumberStep(656), 50);   // 1 + 655 * 50 = 32751
  EXPECT_EQ(RenumberStep(1000), 32);  // 1 + 999 * 32 = 31969
  EXPECT_EQ(RenumberStep(32767), 1);
}

}  // namespace
}  // namespace glidex
