// The navigation step: the one place where the active sector advances, when
// it may and may not, the no-fix warning it takes for the views, the refresh
// after a command, and the progress a starting producer restarts.
#include "navigation/nav_step.h"

#include <gtest/gtest.h>

namespace glidex {
namespace {

// Three eastbound sectors of 6 nm each on the equator (100 position units a
// nautical mile): A -> B -> C -> D.
NavPlanLeg EastLeg(int32_t fromLon, int32_t toLon, std::string name) {
  NavPlanLeg leg;
  leg.fromLon = fromLon;
  leg.toLon = toLon;
  leg.trueTrack = 90;
  leg.toName = std::move(name);
  return leg;
}

std::shared_ptr<const NavPlan> ThreeLegs() {
  return std::make_shared<const NavPlan>(
      NavPlan{EastLeg(0, 600, "B"), EastLeg(600, 1200, "C"), EastLeg(1200, 1800, "D")});
}

void PutFixAt(SharedFix& fix, double lon) {
  fix.Update([lon](GpsFix& f) {
    f.latitude = 0;
    f.longitude = lon;
    f.groundSpeed = 100;
  });
}

TEST(NavStepTest, AdvancesOneSectorPerStepAndShowsTheNewTarget) {
  SharedFix fix;
  NavProgress progress;
  PutFixAt(fix, 1300);  // past B and C
  NavSnapshot snap = RunNavStep(ThreeLegs(), {}, true, fix, progress);
  EXPECT_EQ(progress.activeSector, 1);
  EXPECT_TRUE(progress.sectorAdvanced);
  EXPECT_EQ(snap.activeSector, 1);
  EXPECT_EQ(snap.nav.target.name, "C");  // the frame of this step shows the new sector

  progress.AcknowledgeAdvance();
  snap = RunNavStep(ThreeLegs(), {}, true, fix, progress);
  EXPECT_EQ(progress.activeSector, 2);
  EXPECT_TRUE(progress.sectorAdvanced);
  EXPECT_EQ(snap.nav.target.name, "D");

  // D is the last sector: the step stays there.
  progress.AcknowledgeAdvance();
  PutFixAt(fix, 1900);
  snap = RunNavStep(ThreeLegs(), {}, true, fix, progress);
  EXPECT_EQ(progress.activeSector, 2);
  EXPECT_FALSE(progress.sectorAdvanced);
  EXPECT_EQ(snap.nav.target.name, "D");
}

TEST(NavStepTest, NoAdvanceOutsideTheRulesOfTheStep) {
  DirectToLeg direct;
  direct.active = true;
  direct.directToLat = 600;
  direct.directToName = "NORTH";
  struct Case {
    const char* what;
    bool movingView;
    bool awaitingSource;
    DirectToLeg direct;
  };
  const Case cases[] = {
      // The PLAN view is shown: navigation waits for a moving view.
      {"no moving view", false, false, {}},
      // A producer started and its first sentence has not come: the fix is
      // the previous source's, behind which B may well lie.
      {"fix of the previous source", true, true, {}},
      // The plan waits while the pilot flies elsewhere.
      {"direct-to flown", true, false, direct},
  };
  for (const Case& c : cases) {
    SharedFix fix;
    NavProgress progress;
    PutFixAt(fix, 700);  // B behind
    if (c.awaitingSource) fix.BeginSource();
    const NavSnapshot snap = RunNavStep(ThreeLegs(), c.direct, c.movingView, fix, progress);
    EXPECT_EQ(progress.activeSector, 0) << c.what;
    EXPECT_FALSE(progress.sectorAdvanced) << c.what;
    EXPECT_EQ(snap.activeSector, 0) << c.what;
  }
}

TEST(NavStepTest, TheNoFixWarningIsTakenOnlyForAMovingView) {
  SharedFix fix;
  NavProgress progress;
  fix.SetNoFix();
  NavSnapshot snap = RunNavStep(ThreeLegs(), {}, false, fix, progress);
  EXPECT_FALSE(snap.invalidSignal);
  EXPECT_TRUE(fix.Snapshot().noFix);  // still waiting for a view to show it

  snap = RunNavStep(ThreeLegs(), {}, true, fix, progress);
  EXPECT_TRUE(snap.invalidSignal);
  EXPECT_FALSE(fix.Snapshot().noFix);  // taken once
  snap = RunNavStep(ThreeLegs(), {}, true, fix, progress);
  EXPECT_FALSE(snap.invalidSignal);
}

TEST(NavStepTest, ANullPlanIsAnEmptyPlan) {
  SharedFix fix;
  NavProgress progress;
  const NavSnapshot snap = RunNavStep(nullptr, {}, true, fix, progress);
  ASSERT_NE(snap.plan, nullptr);
  EXPECT_TRUE(snap.plan->empty());
  EXPECT_FALSE(snap.nav.target.valid);
}

TEST(NavStepTest, ARefreshFollowsACommandWithoutANewFixOrAnAdvance) {
  SharedFix fix;
  NavProgress progress;
  PutFixAt(fix, 100);
  fix.SetNoFix();
  NavSnapshot snap = RunNavStep(ThreeLegs(), {}, true, fix, progress);
  ASSERT_EQ(snap.nav.target.name, "B");
  // "Next wpt" between fixes, and a fix written since.
  progress.activeSector = 1;
  PutFixAt(fix, 1900);
  fix.SetNoFix();
  RefreshNavSnapshot({}, progress, &snap);
  EXPECT_EQ(snap.activeSector, 1);
  EXPECT_EQ(snap.nav.target.name, "C");
  EXPECT_EQ(snap.fix.longitude, 100);    // the step's copy
  EXPECT_TRUE(snap.invalidSignal);       // the banner of the step stays
  EXPECT_TRUE(fix.Snapshot().noFix);     // the new warning waits for the next step
  EXPECT_EQ(progress.activeSector, 1);   // C is behind the new fix: no advance
  EXPECT_FALSE(progress.sectorAdvanced);
}

// "The simulator skips legs after a playback": a playback advanced the
// sector with no simulator to acknowledge it, and the simulator started next
// took the left-over flag for its own first advance.
TEST(NavProgressTest, AStartingProducerForgetsTheLastProducersAdvance) {
  NavProgress progress;
  SharedFix fix;
  PutFixAt(fix, 700);
  RunNavStep(ThreeLegs(), {}, true, fix, progress);  // the playback's advance
  ASSERT_TRUE(progress.sectorAdvanced);
  SectorProgress& seen = progress;  // as the producers see it
  seen.RestartAtFirstSector();      // the simulator starts
  EXPECT_EQ(progress.activeSector, 0);
  EXPECT_FALSE(seen.SectorAdvanced());
}

}  // namespace
}  // namespace glidex
