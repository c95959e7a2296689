#include "planning/direct_to.h"

#include <gtest/gtest.h>

#include <cmath>

#include "navmath/course.h"
#include "navmath/magvar.h"
#include "platform/text.h"

namespace glidex {
namespace {

GpsFix FixAt(double lat, double lon) {
  GpsFix f;
  f.latitude = lat;
  f.longitude = lon;
  return f;
}

// A waypoint one degree north-east of 51°N 1°W.
const DirectToWaypoint kWpt{"SOUTHAMPTON", "EGHI", 52 * 6000, 0, 1, "120.225"};

TEST(DirectTo, GotoThenResume) {
  DirectToState state;
  const GpsFix fix = FixAt(51 * 6000 + 0.9, -6000.7);
  EXPECT_FALSE(state.Active());

  EXPECT_TRUE(PressDirectToButton(state, kWpt, fix));
  DirectToLeg leg = state.Snapshot();
  EXPECT_TRUE(leg.active);
  EXPECT_EQ(leg.directFromLat, 306000);  // truncated towards zero
  EXPECT_EQ(leg.directFromLon, -6000);
  EXPECT_EQ(leg.directToLat, kWpt.lat);
  EXPECT_EQ(leg.directToLon, kWpt.lon);
  EXPECT_EQ(leg.directToName, "SOUTHAMPTON");
  const double course = CourseDistance(fix.latitude, fix.longitude, kWpt.lat, kWpt.lon).course;
  EXPECT_EQ(leg.directTrack, static_cast<int32_t>(course));
  EXPECT_GT(leg.directTrack, 0);
  EXPECT_LT(leg.directTrack, 90);

  EXPECT_FALSE(PressDirectToButton(state, kWpt, fix));
  EXPECT_FALSE(state.Active());
  EXPECT_EQ(state.Snapshot().directFromLat, 0);
}

TEST(DirectTo, CancelEndsItAndTheEquatorIsNoException) {
  DirectToState state;
  // Started exactly on the equator: still a direct-to.
  EXPECT_TRUE(PressDirectToButton(state, kWpt, FixAt(0, 1000)));
  EXPECT_TRUE(state.Active());
  EXPECT_EQ(state.Snapshot().directFromLat, 0);
  // A simulation start or the PLAN view cancels it.
  state.Cancel();
  EXPECT_FALSE(state.Active());
  // Cancelling when nothing is active changes nothing.
  state.Cancel();
  EXPECT_FALSE(state.Active());
}

TEST(DirectTo, TrackTextsRoundToWholeDegrees) {
  struct Case {
    double trueTrack, variation;
    double mag;
    const char* text;
  } cases[] = {
      {355.0, 10.0, 5.0, "005°M"},
      {5.0, -10.0, 355.0, "355°M"},
      {359.6, 0.0, 359.6, "360°M"},
      {0.4, 0.0, 0.4, "000°M"},
      {360.0, 0.0, 0.0, "000°M"},
      {NAN, 2.0, 0.0, "000°M"},
      // A tiny negative sum is one whole turn: 0, never 360 (the copy this
      // window used to have kept 360 here).
      {0.0, -1e-20, 0.0, "000°M"},
  };
  for (const auto& c : cases) {
    const double mag = TrueToMagnetic(c.trueTrack, c.variation);
    EXPECT_NEAR(mag, c.mag, 1e-9) << c.trueTrack;
    EXPECT_EQ(DirectTrackText(mag), c.text) << c.trueTrack;
  }
}

TEST(DirectTo, InformationWindowValues) {
  const GpsFix fix = FixAt(51 * 6000, -6000);
  const UtcDate date{2004, 6, 15};
  WaypointInfo info = BuildWaypointInfo(kWpt, fix, date, false, true);
  EXPECT_EQ(info.title, "SOUTHAMPTON EGHI");
  EXPECT_EQ(info.frequency, "120.225");
  EXPECT_EQ(info.type, "Airfield");
  EXPECT_TRUE(info.buttonVisible);
  EXPECT_EQ(info.buttonText, "Goto waypoint");
  // The variation is the one at the present position on the given date.
  const auto [course, distance] = CourseDistance(fix.latitude, fix.longitude, kWpt.lat, kWpt.lon);
  const double variation = MagVarDegreesWest(fix.latitude, fix.longitude, 2004, 6, 15);
  EXPECT_GT(variation, 1.0);  // west in southern England
  EXPECT_DOUBLE_EQ(info.magTrack, TrueToMagnetic(course, variation));
  EXPECT_EQ(info.trackText, DirectTrackText(info.magTrack));
  EXPECT_EQ(info.distanceText, Printf("%1.1fnm", distance));

  info = BuildWaypointInfo(kWpt, fix, date, true, false);
  EXPECT_FALSE(info.buttonVisible);
  EXPECT_EQ(info.buttonText, "Resume plan");

  // One degree due north: 60 nm; a type outside 1 to 9 shows nothing.
  DirectToWaypoint north{"N", "N", 52 * 6000, -6000, 12, ""};
  info = BuildWaypointInfo(north, fix, date, false, true);
  EXPECT_EQ(info.distanceText, "60.0nm");
  EXPECT_EQ(info.type, "");
  EXPECT_EQ(kWaypointInfoCloseMs, 5000);

  // The chosen magnetic model gives the track's variation.
  const UtcDate now{2026, 7, 2};
  info = BuildWaypointInfo(kWpt, fix, now, false, true, MagModel::kWmm2025);
  const double current = MagVarDegreesWest(MagModel::kWmm2025, fix.latitude, fix.longitude, 2026, 7, 2);
  EXPECT_DOUBLE_EQ(info.magTrack, TrueToMagnetic(course, current));
  EXPECT_GT(std::fabs(current - MagVarDegreesWest(fix.latitude, fix.longitude, 2026, 7, 2)), 0.3);
}

TEST(DirectTo, TodayIsARealDate) {
  UtcDate d = TodayUtc();
  EXPECT_GE(d.year, 2024);
  EXPECT_GE(d.month, 1);
  EXPECT_LE(d.month, 12);
  EXPECT_GE(d.day, 1);
  EXPECT_LE(d.day, 31);
}

}  // namespace
}  // namespace glidex
