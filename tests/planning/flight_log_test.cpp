/*
 * Tests the flight log built from a stored plan: its bounding box, one list line per sector, the
 * sector text fields, and the totals texts. The fixture tests add sectors with the fixture's
 * Append and then call BuildFlightLog on the fixture's ctx. The text tests call the formatting
 * functions directly on a PlanSector filled in by hand. A leg with no ground speed is counted in
 * log.unsolvedLegs, and passing that count to the totals texts makes them end with a plus.
 */
#include "planning/flight_log.h"

#include "plan_fixture.h"
#include "store/db_access.h"

namespace glidex {
namespace {

class FlightLogTest : public test::PlanFixture {};

using test::kA;
using test::kB;
using test::kC;
using test::kD;

TEST_F(FlightLogTest, BoxSpansThePlanWidenedByOneAndAHalfDegrees) {
  // The points span 50 to 52 degrees north and -1 to 1 degrees east. Widening each side by 1.5
  // gives 48.5 to 53.5 and -2.5 to 2.5, scaled by 6000 units per degree.
  Append({"P", 50, -1}, {"Q", 51, 0});
  Append({"Q", 51, 0}, {"R", 52, 1});
  FlightLog log;
  ASSERT_TRUE(BuildFlightLog(ctx, &log));
  EXPECT_TRUE(log.hasBox);
  EXPECT_EQ(log.box.minLat, 48.5 * 6000);
  EXPECT_EQ(log.box.maxLat, 53.5 * 6000);
  EXPECT_EQ(log.box.minLon, -2.5 * 6000);
  EXPECT_EQ(log.box.maxLon, 2.5 * 6000);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(log.totalDistance, log.sectors[0].distance + log.sectors[1].distance);
}

TEST_F(FlightLogTest, AnEmptyPlanHasNoLinesAndNoBox) {
  FlightLog log;
  ASSERT_TRUE(BuildFlightLog(ctx, &log));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(log.hasBox);
  // An empty plan still builds. Only a plan name that does not exist makes BuildFlightLog fail.
  ctx.planName = "Missing";
  EXPECT_FALSE(BuildFlightLog(ctx, &log));
}

TEST(FlightLogText, ListLineAndDetails) {
  PlanSector s;
  s.tas = 114, s.trueTrack = 45.4, s.magHeading = 47.6, s.groundSpeed = 98, s.distance = 7.25;
  s.legTime = 4.4, s.legFuel = 0.6, s.phase = kClimb, s.altitudeText = "2500", s.windText = "270/15";
  s.fromIdent = "EGHH", s.fromName = "BOURNEMOUTH", s.toIdent = "SAM", s.toName = "SOUTHAMPTON";
  // The columns are tas, true track, magnetic heading, ground speed, distance, time and fuel,
  // zero-padded. Heading 47.6 shows as 048 and fuel 0.6 as 001, while distance keeps one decimal
  // (7.25 shows as 007.2).
  EXPECT_EQ(SectorListLine(s), "114  045  048  098  007.2   004   001");
  EXPECT_EQ(SectorBandText(s), "EGHH BOURNEMOUTH - SAM SOUTHAMPTON");
  EXPECT_EQ(SectorPhaseText(s), " Climb:");
  // The climb phase labels the altitude as an average; cruise does not.
  EXPECT_EQ(SectorAltitudeText(s), "Avg Alt:2500");
  EXPECT_EQ(SectorWindText(s), "W/v:270/15");
  s.phase = kCruise;
  EXPECT_EQ(SectorAltitudeText(s), "Alt:2500");
  s.phase = 7;
  // Phase 7 is shown as a descent.
  EXPECT_EQ(SectorPhaseText(s), " Descent:");
}

TEST(FlightLogText, Totals) {
  struct Case {
    double minutes;
    const char* text;
  } times[] = {{0, "0:00"}, {59.6, "1:00"}, {125.2, "2:05"}, {59.4, "0:59"}};
  for (const auto& c : times) EXPECT_EQ(TotalTimeText(c.minutes), c.text) << c.minutes;
  // The second argument picks the unit name: 4 gives ImpGall, 5 and 9 give UsGall.
  EXPECT_EQ(TripFuelText(23.26, 4), "23.3 ImpGall");
  EXPECT_EQ(TripFuelText(0, 9), "0.0 UsGall");
  EXPECT_EQ(TotalDistanceText(123.45), "123.5 nm");
  // Totals that leave out a leg with no solution say so.
  EXPECT_EQ(TotalTimeText(27.2, 1), "0:27+");
  EXPECT_EQ(TripFuelText(3.84, 5, 2), "3.8+ UsGall");
  EXPECT_EQ(UnsolvedLegsText(0), "");
  EXPECT_EQ(UnsolvedLegsText(1), "1 leg has no solution");
  EXPECT_EQ(UnsolvedLegsText(2), "2 legs have no solution");
  // The variation model, with its end once past it.
  EXPECT_EQ(MagModelText(MagModel::kWmm2025, 2029), "Var WMM-2025");
  // Once the year is past a model's end year, that end year is shown in brackets.
  EXPECT_EQ(MagModelText(MagModel::kWmm2025, 2030), "Var WMM-2025 (to 2029)");
  EXPECT_EQ(MagModelText(MagModel::kWmm2000, 2004), "Var WMM-2000");
  EXPECT_EQ(MagModelText(MagModel::kWmm2000, 2026), "Var WMM-2000 (to 2004)");
}

// A leg the aircraft cannot fly against the wind is stored with 0 minutes
// and 0 fuel; the log must not pass that off as a free leg.
TEST_F(FlightLogTest, ALegWithNoGroundSpeedIsMarkedAndTheTotalsFlagged) {
  Append(kA, kB, kCruise, "2000", "");
  Append(kB, kC, kCruise, "2000", "");
  Append(kC, kD, kCruise, "2000", "");
  // The middle leg into a wind stronger than the aircraft.
  Database plan = OpenStoreDatabase(store, messages, "Plan1", kSectorNumberProp, nullptr);
  PlanSector middle;
  // Reads the middle sector (index 1 from the start) and rewrites it with zero speed, time and
  // fuel, as stored for a leg flown into too strong a wind.
  Oid oid = ReadPlanSector(plan, SeekFrom::kStart, 1, &middle);
  middle.groundSpeed = 0, middle.legTime = 0, middle.legFuel = 0, middle.windText = "030/200";
  WritePlanSector(plan, messages, oid, middle);

  FlightLog log;
  ASSERT_TRUE(BuildFlightLog(ctx, &log));
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.unsolvedLegs, 1);
  // The time and fuel columns of the unsolved leg show dashes instead of zeros.
  EXPECT_EQ(log.lines[1].substr(log.lines[1].size() - 14), "   ----   ----") << log.lines[1];
  EXPECT_EQ(log.lines[0].find("----"), std::string::npos);
  // The total time leaves out the unsolved middle leg.
  EXPECT_DOUBLE_EQ(log.totalMinutes, log.sectors[0].legTime + log.sectors[2].legTime);
  EXPECT_EQ(TotalTimeText(log.totalMinutes, log.unsolvedLegs).back(), '+');

  // A sector of no length needs no time: nothing is missing.
  PlanSector nowhere;
  nowhere.tas = 100;
  // A default sector has zero distance, so zero ground speed here is not counted as a missing
  // solution.
  EXPECT_FALSE(SectorHasNoSolution(nowhere));
  EXPECT_EQ(SectorListLine(nowhere), "100  000  000  000  000.0   000   000");
}

}  // namespace
}  // namespace glidex
