/*
 * Exercises the sector-slot and sector-deletion functions on the fixture's plan "Plan1", and the
 * creation, opening and deletion of whole plans in the store. Sector tests build a plan with
 * Append, read it back through Numbers and Route, and force sector numbers with SetNumbers to set
 * up gaps and overflows. PlanManagementTest starts from a one-sector "Plan1" and passes Current()
 * so each call can change curName and curOid, which the checks then read. Several table-driven
 * tests run their cases in order and rely on the store state left by earlier cases.
 */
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
  // Sector numbers of the plan in stored order, read through the fixture's Sectors().
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (const auto& s : Sectors()) out.push_back(s.sectorNumber);
    return out;
  }
  // Overwrites the stored sector numbers in the order the plan's sort gives them; numbers needs
  // one entry per sector, and each value is narrowed to int16 as it is stored.
  void SetNumbers(const std::vector<int>& numbers) {
    Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
    std::vector<Oid> oids;
    // Read returns a zero oid past the last record, which ends the loop.
    for (plan.Seek(SeekFrom::kStart, 0); Oid o = plan.Read(nullptr);) oids.push_back(o);
    for (size_t i = 0; i < oids.size(); ++i)
      plan.Write(oids[i], {Prop::I2(kSectorNumberProp, static_cast<int16_t>(numbers[i]))});
  }
};

TEST_F(PlanEditTest, AppendedSectorsStepByFiftyAndChain) {
  SectorSlot slot;
  // On an empty plan the slot is the first one, numbered 1, with no previous end to start from.
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  EXPECT_TRUE(slot.first);
  EXPECT_EQ(slot.number, 1);
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  // Each append takes the last number plus 50: 1, 51, 101.
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 51, 101}));
  EXPECT_EQ(Route(), (std::vector<std::string>{"A-B", "B-C", "C-D"}));
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  EXPECT_FALSE(slot.first);
  // A later slot starts where the last sector ends, at D.
  EXPECT_EQ(slot.fromIdent, "DDDD");
}

TEST_F(PlanEditTest, InsertionsTakeTheMiddleOfTheGap) {
  Append(kA, kB);
  Append(kB, kC);
  SectorSlot slot;
  // Inserting after sector 0 (number 1), with the next sector at 51, takes (1 + 51) / 2 = 26 and
  // starts from the end of sector 0.
  ASSERT_EQ(SlotForInsert(ctx, 0, &slot), SlotResult::Ok);
  EXPECT_EQ(slot.number, 26);
  EXPECT_EQ(slot.fromIdent, "BBBB");
  SetNumbers({26, 51});
  ASSERT_EQ(SlotForInsert(ctx, 0, &slot), SlotResult::Ok);
  // With 26 and 51 the middle is (26 + 51) / 2 = 38, the division rounding down.
  EXPECT_EQ(slot.number, 38);
}

TEST_F(PlanEditTest, NoGapLeftRenumbersThePlanFirst) {
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  SetNumbers({7, 8, 9});
  SectorSlot slot;
  // Between 8 and 9 there is no free number, so the plan is renumbered to 1, 51, 101 first with
  // the route unchanged, and the insert after the second sector then takes (51 + 101) / 2 = 76.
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
  // 32750 + 50 would pass the int16 limit of 32767, so the plan is renumbered to 1, 51 and the new
  // slot takes 101.
  ASSERT_EQ(SlotForAppend(ctx, &slot), SlotResult::Ok);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 51}));
  EXPECT_EQ(slot.number, 101);
}

TEST_F(PlanEditTest, InsertingAfterTheLastSectorPointsToNewSector) {
  Append(kA, kB);
  SectorSlot slot;
  // Position 0 is the last sector of a one-sector plan, so there is no gap to insert into; the
  // caller is pointed to appending instead and nothing is renumbered.
  EXPECT_EQ(SlotForInsert(ctx, 0, &slot), SlotResult::UseNewSector);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Use 'New Sector'"});
  EXPECT_EQ(Numbers(), std::vector<int>{1});
}

TEST_F(PlanEditTest, DeletingAMiddleSectorRechainsTheRest) {
  Append(kA, kB);
  Append(kB, kC);
  Append(kC, kD);
  // Removing B-C makes the third sector start at B, the new previous end.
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
  // No aircraft with this registration is in the store, so the recomputation that re-chaining
  // needs cannot run.
  ctx.acReg = "G-NONE";
  messages.Clear();
  EXPECT_FALSE(DeletePlanSector(ctx, 1));
  EXPECT_EQ(Route(), whole);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Aircraft G-NONE not found: the sector was not deleted, as the "
                                     "plan cannot be recomputed without it."});

  ctx.acReg = "G-CESS";
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  // The third sector is the one re-chaining would rewrite (its start moving from C to B), so its
  // write fails and the deletion is undone.
  RefuseChangesTo(plan.Oids()[2]);
  messages.Clear();
  EXPECT_FALSE(DeletePlanSector(ctx, 1));
  EXPECT_EQ(Route(), whole);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"Record write failed", "The sector was not deleted."}));

  // The first and the last sector need no re-chaining, aircraft or not.
  ctx.acReg = "G-NONE";
  // The refusal on the third record is still in place, but deleting position 0 never writes that
  // record.
  EXPECT_TRUE(DeletePlanSector(ctx, 0));
  EXPECT_EQ(Route(), (std::vector<std::string>{"B-C", "C-D"}));
}

TEST_F(PlanEditTest, DeletingTheFirstOrLastLeavesTheOthersUntouched) {
  for (int position : {0, 2}) {
    Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
    // Empties the plan so that each pass starts from the same three sectors.
    for (plan.Seek(SeekFrom::kStart, 0); Oid o = plan.Read(nullptr);) plan.Delete(o);
    Append(kA, kB);
    Append(kB, kC);
    Append(kC, kD);
    ASSERT_TRUE(DeletePlanSector(ctx, position));
    EXPECT_EQ(Route(), position == 0 ? (std::vector<std::string>{"B-C", "C-D"})
                                     : (std::vector<std::string>{"A-B", "B-C"}));
  }
  // After the last pass two sectors remain, so position 5 is past the end and is refused.
  EXPECT_FALSE(DeletePlanSector(ctx, 5));
}

// Plan management: new, open and delete, on a device whose current plan is
// "Plan1" with one sector.
class PlanManagementTest : public test::PlanFixture {
 protected:
  // Each test starts with Plan1 current and holding one sector A-B, with no messages left over
  // from the setup.
  void SetUp() override {
    PlanFixture::SetUp();
    Append(kA, kB);
    curName = "Plan1";
    curOid = store.FindByName("Plan1")->oid;
    messages.Clear();
  }
  // The functions given Current() change curName and curOid through it, as the checks after each
  // call show.
  CurrentPlan Current() { return CurrentPlan{curName, curOid}; }

  std::string curName;
  uint32_t curOid = 0;
};

TEST_F(PlanManagementTest, NewPlanNamesAndRefusals) {
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 characters
  // In the character-count case the prefix counts as one of the 23 characters, so only 22 letters
  // of longName remain; a taken name fails whatever its case, and any control character, NUL
  // included, is refused.
  struct Case {
    const char* what;
    std::string text;
    NewPlanResult result;
    std::string current;  // the current plan afterwards
    std::vector<std::string> shown;
  } cases[] = {
      {"plain name", "Alps", NewPlanResult::Created, "Alps", {}},
      {"blanks around dropped", "  Alps tour \t", NewPlanResult::Created, "Alps tour", {}},
      {"bounded to 23 characters", longName, NewPlanResult::Created, longName.substr(0, 23), {}},
      {"23 characters counted, not bytes", "\xC3\x84" + longName, NewPlanResult::Created,
       "\xC3\x84" + longName.substr(0, 22), {}},
      {"empty", "", NewPlanResult::Empty, "Plan1", {}},
      {"blanks only", "   ", NewPlanResult::Empty, "Plan1", {}},
      {"name taken", "Plan1", NewPlanResult::Failed, "Plan1", {"Could not create new plan"}},
      {"name taken in other case", "PLAN1", NewPlanResult::Failed, "Plan1", {"Could not create new plan"}},
      {"control character", "Al\nps", NewPlanResult::Refused, "Plan1",
       {"A plan name cannot contain control characters"}},
      {"NUL", std::string("Al\0ps", 5), NewPlanResult::Refused, "Plan1",
       {"A plan name cannot contain control characters"}},
  };
  // Every case starts with Plan1 current; a created plan is deleted at the end of its case, so the
  // plan count and the free names are the same for the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    curName = "Plan1";
    curOid = store.FindByName("Plan1")->oid;
    messages.Clear();
    // Counted before the call, to check that exactly one plan is added on success and none
    // otherwise.
    const size_t plansBefore = ListPlanNames(store).size();
    EXPECT_EQ(CreatePlan(store, messages, c.text, Current()), c.result);
    EXPECT_EQ(curName, c.current);
    EXPECT_EQ(messages.Texts(), c.shown);
    // A refusal is the pilot's to mend (a warning); a failure is the store's.
    if (!messages.shown.empty()) {
      EXPECT_EQ(messages.shown[0].kind,
                c.result == NewPlanResult::Refused ? MsgKind::Warning : MsgKind::Error);
    }
    if (c.result == NewPlanResult::Created) {
      auto info = store.FindByName(c.current);
      ASSERT_TRUE(info);
      // The created plan became current: curOid now names its database.
      EXPECT_EQ(info->oid, curOid);
      // A new plan is an empty plan-type database sorted by sector number.
      EXPECT_EQ(info->type, kPlanDbType);
      EXPECT_EQ(info->records, 0u);
      EXPECT_EQ(info->sorts, std::vector<PropId>{kSectorNumberProp});
      EXPECT_EQ(ListPlanNames(store).size(), plansBefore + 1);
      ASSERT_TRUE(store.DeleteDatabase(info->oid));
    } else {
      // Any result but Created leaves Plan1 current.
      EXPECT_EQ(curOid, store.FindByName("Plan1")->oid);
      EXPECT_EQ(ListPlanNames(store).size(), plansBefore);
    }
  }
}

TEST_F(PlanManagementTest, ListHoldsOnlyPlans) {
  // CreatePlan also makes each new plan current; only the listed names matter here.
  ASSERT_NE(CreatePlan(store, messages, "Zulu", Current()), NewPlanResult::Failed);
  ASSERT_NE(CreatePlan(store, messages, "Alpha", Current()), NewPlanResult::Failed);
  // The store's other databases (charts, winds, aircraft) are no plans.
  EXPECT_EQ(ListPlanNames(store), (std::vector<std::string>{"Alpha", "Plan1", "Zulu"}));
}

TEST_F(PlanManagementTest, OpenMakesThePlanCurrent) {
  ASSERT_EQ(CreatePlan(store, messages, "Other", Current()), NewPlanResult::Created);
  // CreatePlan made Other current, so curOid is its oid.
  const uint32_t otherOid = curOid;
  ASSERT_TRUE(MakePlanCurrent(store, messages, "Plan1", Current()));
  EXPECT_EQ(curName, "Plan1");
  EXPECT_EQ(curOid, store.FindByName("Plan1")->oid);
  ASSERT_TRUE(MakePlanCurrent(store, messages, "Other", Current()));
  EXPECT_EQ(curName, "Other");
  EXPECT_EQ(curOid, otherOid);
  // A plan deleted since the list was filled: reported, current plan kept.
  ASSERT_TRUE(store.DeleteDatabase(store.FindByName("Plan1")->oid));
  // Opening fails, so the current plan passed through Current() is left as it was.
  EXPECT_FALSE(MakePlanCurrent(store, messages, "Plan1", Current()));
  EXPECT_EQ(curName, "Other");
  EXPECT_EQ(curOid, otherOid);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open database"});
}

TEST_F(PlanManagementTest, DeleteRefusesTheActivePlanOnly) {
  ASSERT_EQ(CreatePlan(store, messages, "Other", Current()), NewPlanResult::Created);
  const uint32_t otherOid = curOid;
  const uint32_t plan1Oid = store.FindByName("Plan1")->oid;
  // The cases run in order: the first three keep Plan1 because its oid is the current one,
  // whatever current name is passed; the fourth deletes it, and the fifth then finds it gone.
  struct Case {
    const char* what;
    std::string name;
    std::string currentName;
    uint32_t currentOid;
    DeletePlanResult result;
    bool plan1Left;
  } cases[] = {
      {"the current plan", "Plan1", "Plan1", plan1Oid, DeletePlanResult::Active, true},
      {"the current plan written otherwise", "Plan1", "PLAN1", plan1Oid, DeletePlanResult::Active, true},
      {"the current plan under a stale name", "Plan1", "Gone", plan1Oid, DeletePlanResult::Active, true},
      {"another plan, no question", "Plan1", "Other", otherOid, DeletePlanResult::Deleted, false},
      {"a plan gone meanwhile", "Plan1", "Other", otherOid, DeletePlanResult::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.Clear();
    EXPECT_EQ(DeletePlanNamed(store, messages, c.name, c.currentName, c.currentOid), c.result);
    EXPECT_EQ(store.FindByName("Plan1").has_value(), c.plan1Left);
    switch (c.result) {
      case DeletePlanResult::Active:
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Cannot delete - active plan");
        // The refusal is shown as a warning.
        EXPECT_EQ(messages.shown[0].caption, "Warning");
        break;
      case DeletePlanResult::Deleted: EXPECT_TRUE(messages.shown.empty()); break;
      case DeletePlanResult::Failed:
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not open database"});
        break;
    }
  }
  // The deleted plan's sectors went with it; the other plan is untouched.
  EXPECT_TRUE(store.FindByName("Other").has_value());
  // Plan1 is gone, leaving Other as the only plan.
  EXPECT_EQ(ListPlanNames(store), std::vector<std::string>{"Other"});
}

}  // namespace
}  // namespace glidex
