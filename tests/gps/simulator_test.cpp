/*
 * Tests the simulated receiver. SimulatorLeg::SimulateStep moves a position from a leg start along
 * a course at a speed, with one 1000 ms clock pause per call. A call with the start flag set puts
 * the position back at the leg start. RunSimulator flies a plan's sectors into a SharedFix: it
 * reads each sector through a callback, moves to the next one when progress.sectorAdvanced is set,
 * and switches to a direct leg when one is offered. Each step covers speed / 1800 arc-minutes, at
 * 100 position units to the arc-minute.
 */
#include "navigation/nav_progress.h"
#include "gps/simulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fake_clock.h"

namespace glidex {
namespace {

constexpr int32_t kDeg = 6000;  // position units per degree

TEST(SimulateStep, FliesTheRhumbLineFromTheLegStart) {
  struct Case {
    const char* what;
    double course;
    int32_t speed;
    int steps;
    double dLat, dLon;  // position units from the start after `steps`
  } cases[] = {
      {"east at 51N", 90, 120, 1, 0, 120.0 / 1800 * 100 / std::cos(51 * M_PI / 180)},
      {"north", 0, 120, 1, 120.0 / 1800 * 100, 0},
      {"north, accumulated", 0, 90, 4, 4 * 90.0 / 1800 * 100, 0},
      {"no speed stays put", 45, 0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    test::FakeClock clock;
    SimulatorLeg leg;
    double lat = 0, lon = 0;
    // The starting call only places the position at the leg start; course and speed play no part.
    ASSERT_TRUE(leg.SimulateStep(51 * kDeg, 0, 0, 0, true, clock, {}, &lat, &lon));
    EXPECT_NEAR(lat, 51 * kDeg, 1e-6) << c.what;
    for (int i = 0; i < c.steps; ++i) leg.SimulateStep(51 * kDeg, 0, c.course, c.speed, false, clock, {}, &lat, &lon);
    EXPECT_NEAR(lat - 51 * kDeg, c.dLat, 1e-3) << c.what;
    EXPECT_NEAR(lon, c.dLon, 1e-3) << c.what;
    // The starting call pauses too, so the count of pauses is steps + 1.
    EXPECT_EQ(clock.Pauses(), std::vector<Millis>(c.steps + 1, Millis(1000))) << c.what;
  }
}

TEST(SimulateStep, StaysFiniteAtThePoleAndWrapsTheDateLine) {
  test::FakeClock clock;
  SimulatorLeg leg;
  double lat, lon;
  // 89°59' is 1 arc-minute from the pole. Fifty steps at 400 cover about 11 arc-minutes, far past
  // it.
  leg.SimulateStep(89 * kDeg + 5900, 0, 0, 0, true, clock, {}, &lat, &lon);
  for (int i = 0; i < 50; ++i) leg.SimulateStep(89 * kDeg + 5900, 0, 0, 400, false, clock, {}, &lat, &lon);
  EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon));
  SimulatorLeg east;
  east.SimulateStep(0, 179 * kDeg + 5990, 90, 0, true, clock, {}, &lat, &lon);
  // Starting 0.1' (10 units) short of 180E, one step east at 400 on the equator moves 22.2 units.
  // The longitude then wraps to about -1079988, which is below -179 degrees.
  east.SimulateStep(0, 179 * kDeg + 5990, 90, 400, false, clock, {}, &lat, &lon);
  EXPECT_LT(lon, -179 * kDeg) << "past 180E the longitude continues from 180W";
}

// A leg over a pole: the latitude turns back at 90 degrees, the longitude
// moves by 180 degrees once and then holds (no spinning round the pole), and
// the distance past the pole grows with every step.
TEST(SimulateStep, CrossesAPoleAsAGreatCircleDoes) {
  struct Case {
    const char* what;
    int32_t startLat, startLon;
    double course;
    double pastLon;  // degrees, the longitude beyond the pole (NAN: not checked)
  } cases[] = {
      {"due north from 89.99N 0E", 89 * kDeg + 5940, 0, 0, 180},
      {"track 10 from 89.99N", 89 * kDeg + 5940, 0, 10, NAN},
      {"due south from 89.99S 30E", -(89 * kDeg + 5940), 30 * kDeg, 180, -150},
  };
  for (const auto& c : cases) {
    test::FakeClock clock;
    SimulatorLeg leg;
    double lat = 0, lon = 0;
    leg.SimulateStep(c.startLat, c.startLon, 0, 0, true, clock, {}, &lat, &lon);
    // Flipping the sign for the southern case means moving away from the pole always reads as a
    // falling latitude.
    const double side = c.startLat > 0 ? 1 : -1;
    std::vector<double> lats, lons;
    std::vector<int> crossed;
    for (int i = 0; i < 8; ++i) {
      leg.SimulateStep(c.startLat, c.startLon, c.course, 400, false, clock, {}, &lat, &lon);
      lats.push_back(side * lat / kDeg);
      lons.push_back(lon / kDeg);
      crossed.push_back(leg.PolesCrossed());
    }
    // About 0.6 nm to the pole at 0.222 nm a step: over it at the third step.
    EXPECT_EQ(crossed, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1})) << c.what;
    for (int i = 0; i < 8; ++i) EXPECT_LE(lats[i], 90.0) << c.what << " step " << i;
    for (int i = 3; i < 8; ++i) {
      // 400/1800 nm (0.222 arc-minutes) further from the pole each step.
      EXPECT_NEAR(lats[i - 1] - lats[i], 400.0 / 1800 / 60, 1e-9) << c.what << " step " << i;
      EXPECT_NEAR(lons[i], lons[2], 1e-9) << c.what << " step " << i;
    }
    if (!std::isnan(c.pastLon)) {
      // std::remainder to 360 makes 180 and -180 equal. From 30E, crossing the pole lands at 30 -
      // 180 = -150.
      EXPECT_NEAR(std::remainder(lons[7] - c.pastLon, 360.0), 0, 1e-6) << c.what;
    }
  }
}

class RunSimulatorTest : public ::testing::Test {
 protected:
  void Run(std::function<void(size_t)> hook) {
    // Each pause records the fix first and then runs the test's hook, which may advance the sector
    // or stop the run.
    clock.afterPause = [&, hook](size_t n) {
      snapshots.push_back(fix.Snapshot());
      hook(n);
    };
    events.repaint = [this] { ++repaints; };
    SimulatorContext ctx{fix, progress, clock, events,
                         [this](int index, SimSector* s, int* count) {
                           if (index >= static_cast<int>(sectors.size())) return false;
                           *s = sectors[index];
                           *count = static_cast<int>(sectors.size());
                           reads.push_back(index);
                           return true;
                         },
                         [this]() { return direct; }};
    RunSimulator(ctx, stop.get_token());
  }

  std::vector<SimSector> sectors = {
      {51 * kDeg, 0, 90, 120, 2},               // A: east, variation 2 W
      {52 * kDeg, 1 * kDeg, 359, 100, 3},       // B: north-ish, magnetic track wraps to 2
      {53 * kDeg, 2 * kDeg, 270, 0, 0},         // C: no speed
  };
  std::optional<SimDirectLeg> direct;
  SharedFix fix;
  NavProgress progress;
  test::FakeClock clock;
  ProducerEvents events;
  std::stop_source stop;
  std::vector<GpsFix> snapshots;  // the fix as each pause began
  std::vector<int> reads;
  int repaints = 0;
};

TEST_F(RunSimulatorTest, JumpsToEachSectorStartAsTheSectorAdvances) {
  Run([this](size_t n) {
    if (n == 4 || n == 7 || n == 10) progress.sectorAdvanced = true;
    if (n == 12) stop.request_stop();
  });
  // A's magnetic track is 90 + 2 W = 92; B's is 359 + 3 = 362, which wraps to 2.
  ASSERT_GE(snapshots.size(), 12u);
  EXPECT_NEAR(snapshots[1].latitude, 51 * kDeg, 1e-6);  // A's start
  EXPECT_EQ(snapshots[1].groundSpeed, 120);
  EXPECT_EQ(snapshots[1].magTrack, 92);
  EXPECT_GT(snapshots[2].longitude, 0);          // flying east
  EXPECT_NEAR(snapshots[5].latitude, 52 * kDeg, 1e-6);  // B's start
  EXPECT_NEAR(snapshots[5].longitude, 1 * kDeg, 1e-6);
  EXPECT_EQ(snapshots[5].magTrack, 2);
  EXPECT_FALSE(snapshots[5].positionText.empty());
  EXPECT_NEAR(snapshots[8].latitude, 53 * kDeg, 1e-6);  // C's start
  EXPECT_NEAR(snapshots[9].latitude, 53 * kDeg, 1e-6) << "no speed: stays at the start";
  // After the last sector the simulator keeps flying it.
  EXPECT_EQ(reads, (std::vector<int>{0, 1, 2, 2}));
  // The advance flag is cleared once the simulator has taken it.
  EXPECT_FALSE(progress.sectorAdvanced);
}

TEST_F(RunSimulatorTest, TheTrackTurnsBackOverAPole) {
  // 0.6' from the pole at 400 a step, the third step crosses it. The true track turns to 180 (182
  // magnetic with 2 W) and the longitude becomes ±180 degrees.
  sectors = {{89 * kDeg + 5940, 0, 0, 400, 2}};  // due north, variation 2 W
  Run([this](size_t n) {
    if (n == 7) stop.request_stop();
  });
  ASSERT_GE(snapshots.size(), 7u);
  EXPECT_EQ(snapshots[3].trueTrack, 0);  // before the pole
  EXPECT_EQ(snapshots[6].trueTrack, 180);  // beyond it
  EXPECT_EQ(snapshots[6].magTrack, 182);
  EXPECT_LT(snapshots[6].latitude, snapshots[5].latitude) << "flying south again";
  EXPECT_NEAR(std::fabs(snapshots[6].longitude), 180 * kDeg, 1e-6);
}

TEST_F(RunSimulatorTest, AnEmptyPlanEndsAtOnce) {
  sectors.clear();
  progress.activeSector = 4;
  Run([](size_t) {});
  EXPECT_TRUE(clock.Pauses().empty());
  // With no sector to read the run pauses never, yet it still resets the active sector.
  EXPECT_EQ(progress.activeSector, 0);
}

TEST_F(RunSimulatorTest, ADirectLegIsFlownWithTheLastSectorsSpeed) {
  Run([this](size_t n) {
    if (n == 2) {
      direct = SimDirectLeg{50 * kDeg, -1 * kDeg, 180};
      progress.sectorAdvanced = true;
    }
    if (n == 5) stop.request_stop();
  });
  EXPECT_NEAR(snapshots[3].latitude, 50 * kDeg, 1e-6);
  EXPECT_EQ(snapshots[3].trueTrack, 180);
  // One step south at A's speed of 120 is 6.667 units below 50N.
  EXPECT_NEAR(snapshots[4].latitude, 50 * kDeg - 120.0 / 1800 * 100, 1e-3);  // A's 120 kt
}

}  // namespace
}  // namespace glidex
