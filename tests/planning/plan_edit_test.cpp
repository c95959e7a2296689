#include "planning/plan_edit.h"

#include "plan_fixture.h"
#include "store/db_access.h"

namespace glidex {
namespace {

using test::kA;
using test::kB;
using test::kC;
using test::kD;

class PlanEditTest : public test::PlanFixture {
 protected:
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (const auto& s : Sectors()) out.push_back(s.sectorNumber);
    return out;
  }
  void SetNumbers(const std::vector<int>& numbers) {
    Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
    std::vector<Oid> oids;
    for (plan.Seek(SeekFrom::kStart, 0); Oid o = plan.Read(nullptr);) oids.push_back(o);
    for (size_t i = 0; i < oids.size(); ++i)
      plan.Write(oids[i], {Prop::I2(kSectorNumberProp, static_cast<int16_t>(numbers[i]))});
  }
};

TEST_F(PlanEditTest, AppendedSectorsStepByFiftyAndChain) {
  SectorSlot slot;
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  EXPECT_TRUE(slot.first);
  EXPECT_EQ(slot.number, 1);
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 51, 101}));
  EXPECT_EQ(Route(), (std::vector<std::string>{"A-B", "B-C", "C-D"}));
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  EXPECT_FALSE(slot.first);
  EXPECT_EQ(slot.fromIdent, "DDDD");
}

TEST_F(PlanEditTest, InsertionsTakeTheMiddleOfTheGap) {
  Append(kA, kB);
  Append(kB, kC);
  SectorSlot slot;
  ASSERT_EQ(SlotForInsert(ctx, 0, &slot), SlotResult::Ok);
  EXPECT_EQ(slot.number, 26);
  EXPECT_EQ(slot.fromIdent, "BBBB");
  SetNumbers({26, 51});
  ASSERT_EQ(SlotForInsert(ctx, 0, &slot), SlotResult::Ok);
  EXPECT_EQ(slot.number, 38);
}

TEST_F(PlanEditTest, NoGapLeftRenumbersThePlanFirst) {
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  SetNumbers({7, 8, 9});
  SectorSlot slot;
  ASSERT_EQ(SlotForInsert(ctx, 1, &slot), SlotResult::Ok);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 51, 101}));
  EXPECT_EQ(Route(), (std::vector<std::string>{"A-B", "B-C", "C-D"}));
  EXPECT_EQ(slot.number, 76);
}

TEST_F(PlanEditTest, AnAppendThatWouldOverflowRenumbersFirst) {
  Append(kA, kB);
  Append(kB, kC);
  SetNumbers({100, 32750});
  SectorSlot slot;
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 51}));
  EXPECT_EQ(slot.number, 101);
}

TEST_F(PlanEditTest, InsertingAfterTheLastSectorPointsToNewSector) {
  Append(kA, kB);
  SectorSlot slot;
  EXPECT_EQ(SlotForInsert(ctx, 0, &slot), SlotResult::UseNewSector);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Use 'New Sector'"});
  EXPECT_EQ(Numbers(), std::vector<int>{1});
}

TEST_F(PlanEditTest, DeletingAMiddleSectorRechainsTheRest) {
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  ASSERT_TRUE(DeletePlanSector(ctx, 1));
  EXPECT_EQ(Route(), (std::vector<std::string>{"A-B", "B-D"}));
}

// A middle sector's deletion and the re-chaining after it go together: when
// the recomputation cannot run (the current aircraft is missing, or a sector
// cannot be written) the sector stays, rather than a plan A->B, C->D being
// reported as a success.
TEST_F(PlanEditTest, AMiddleSectorStaysWhenThePlanCannotBeRechained) {
  const std::vector<std::string> whole{"A-B", "B-C", "C-D"};
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  ctx.acReg = "G-NONE";
  messages.Clear();
  EXPECT_FALSE(DeletePlanSector(ctx, 1));
  EXPECT_EQ(Route(), whole);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Aircraft G-NONE not found: the sector was not deleted, as the "
                                     "plan cannot be recomputed without it."});

  ctx.acReg = "G-CESS";
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  RefuseChangesTo(plan.Oids()[2]);
  messages.Clear();
  EXPECT_FALSE(DeletePlanSector(ctx, 1));
  EXPECT_EQ(Route(), whole);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"Record write failed", "The sector was not deleted."}));

  // The first and the last sector need no re-chaining, aircraft or not.
  ctx.acReg = "G-NONE";
  EXPECT_TRUE(DeletePlanSector(ctx, 0));
  EXPECT_EQ(Route(), (std::vector<std::string>{"B-C", "C-D"}));
}

TEST_F(PlanEditTest, DeletingTheFirstOrLastLeavesTheOthersUntouched) {
  for (int position : {0, 2}) {
    Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
    for (plan.Seek(SeekFrom::kStart, 0); Oid o = plan.Read(nullptr);) plan.Delete(o);
    Append(kA, kB);
    Append(kB, kC);
    Append(kC, kD);
    ASSERT_TRUE(DeletePlanSector(ctx, position));
    EXPECT_EQ(Route(), position == 0 ? (std::vector<std::string>{"B-C", "C-D"})
                                     : (std::vector<std::string>{"A-B", "B-C"}));
  }
  EXPECT_FALSE(DeletePlanSector(ctx, 5));
}

}  // namespace
}  // namespace glidex
