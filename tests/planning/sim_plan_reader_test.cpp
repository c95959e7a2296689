#include "planning/sim_plan_reader.h"

#include <atomic>
#include <thread>

#include "plan_fixture.h"
#include "platform/sqlite.h"
#include "store/db_access.h"

namespace glidex {
namespace {

using test::kA;
using test::kB;
using test::kC;

class SimPlanReaderTest : public test::PlanFixture {};

TEST_F(SimPlanReaderTest, ReadsTheSectorsTheSimulatorFlies) {
  Append(kA, kB, kClimb);
  Append(kB, kC, kCruise);
  const std::vector<PlanSector> plan = Sectors();
  SimSectorReader read = MakeSimSectorReader(store.File(), "Plan1");
  for (int i = 0; i < 2; ++i) {
    SimSector s;
    int count = 0;
    ASSERT_TRUE(read(i, &s, &count)) << i;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(s.fromLat, plan[i].fromLat);
    EXPECT_EQ(s.fromLon, plan[i].fromLon);
    EXPECT_EQ(s.trueTrack, plan[i].trueTrack);
    EXPECT_EQ(s.tas, plan[i].tas);
    EXPECT_EQ(s.magVar, plan[i].magVar);
  }
  SimSector s;
  int count = 0;
  EXPECT_FALSE(read(2, &s, &count)) << "past the last sector";
  EXPECT_FALSE(MakeSimSectorReader(store.File(), "NoPlan")(0, &s, &count));
  EXPECT_FALSE(MakeSimSectorReader(tmp.Path() / "absent.gdb", "Plan1")(0, &s, &count));
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "absent.gdb")) << "no store is made";
}

// The simulator thread reads over its own connection while the interface
// thread rewrites the plan in transactions: every read sees one committed
// state (never a half-written sector), and the last state once the writes end.
TEST_F(SimPlanReaderTest, ReadsCommittedSectorsWhileThePlanIsRewritten) {
  Append(kA, kB);
  Append(kB, kC);
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  const std::vector<Oid> oids = plan.Oids();
  // Each write sets the airspeed and the variation of every sector together.
  auto write = [&](int16_t tas) {
    Transaction tx(store.Sql());
    for (Oid oid : oids) {
      PlanSector s;
      ReadPlanSector(plan, SeekFrom::kOid, oid, &s);
      s.tas = tas;
      s.magVar = tas / 10.0;
      WritePlanSector(plan, messages, oid, s);
    }
    return tx.Commit();
  };
  ASSERT_TRUE(write(99));
  std::atomic<bool> writing{true};
  std::atomic<int> good{0}, torn{0};
  std::thread simulator([&] {
    SimSectorReader read = MakeSimSectorReader(store.File(), "Plan1");
    while (writing.load()) {
      SimSector s;
      int count = 0;
      if (!read(1, &s, &count)) continue;  // the store was busy: the next step reads again
      ++good;
      if (count != 2 || s.magVar != s.tas / 10.0 || s.tas < 99 || s.tas > 299) ++torn;
    }
  });
  for (int16_t tas = 100; tas < 300; ++tas)
    if (!write(tas)) {
      ADD_FAILURE() << "write " << tas;
      break;
    }
  writing = false;
  simulator.join();
  EXPECT_GT(good.load(), 0);
  EXPECT_EQ(torn.load(), 0);
  SimSector last;
  int count = 0;
  ASSERT_TRUE(MakeSimSectorReader(store.File(), "Plan1")(1, &last, &count));
  EXPECT_EQ(last.tas, 299);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex
