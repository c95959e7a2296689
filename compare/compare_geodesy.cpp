// Course and distance against the peer's rhumb-line solution on a sphere of
// the same radius, and the magnetic variation against the peer's magnetic
// model loaded with the same WMM-2000 coefficients on the same ellipsoid.
#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/MagneticModel.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

#include "compare.h"
#include "navmath/angles.h"
#include "navmath/course.h"
#include "navmath/magvar.h"

namespace glidex::compare {
namespace {

// A small deterministic generator, so that both sides and every run see the
// same cases.
struct Random {
  uint64_t x = 0x9E3779B97F4A7C15ull;
  double Uniform(double lo, double hi) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return lo + (hi - lo) * static_cast<double>(x >> 11) * 0x1.0p-53;
  }
};

struct Leg {
  double lat1, lon1, lat2, lon2;  // position units
};

// Legs as the program computes them: the aircraft to the route's points,
// mostly within a few hundred miles, some across an ocean, latitudes within
// 80 degrees. Every fourth leg runs along one meridian, where the nudge
// applies; those are compared apart.
std::vector<Leg> Legs(int count) {
  Random r;
  std::vector<Leg> legs;
  for (int i = 0; i < count; ++i) {
    Leg l;
    l.lat1 = std::round(r.Uniform(-80, 80) * 6000 * 100) / 100;
    l.lon1 = std::round(r.Uniform(-180, 180) * 6000 * 100) / 100;
    const double reach = i % 8 == 7 ? 60 : 4;  // degrees
    l.lat2 = std::clamp(l.lat1 + r.Uniform(-reach, reach) * 6000, -480000.0, 480000.0);
    l.lon2 = i % 4 == 3 ? l.lon1 : l.lon1 + r.Uniform(-reach, reach) * 6000;
    if (l.lon2 > 1080000) l.lon2 -= 2160000;
    if (l.lon2 < -1080000) l.lon2 += 2160000;
    legs.push_back(l);
  }
  return legs;
}

double CourseDifference(double a, double b) {
  double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

}  // namespace

int CompareCourse(int, char**) {
  const std::vector<Leg> legs = Legs(4096);
  // 1 nm is one arc-minute of the sphere: its radius is 10 800 / π nm.
  const GeographicLib::Rhumb rhumb(10800 / 3.141592653589793, 0, false);
  double maxDistance = 0, maxCourse = 0, maxNudgedCourse = 0;
  for (const Leg& l : legs) {
    const CourseAndDistance ours = CourseDistance(l.lat1, l.lon1, l.lat2, l.lon2);
    double s12 = 0, azi12 = 0;
    rhumb.Inverse(l.lat1 / 6000, l.lon1 / 6000, l.lat2 / 6000, l.lon2 / 6000, s12, azi12);
    const double course = azi12 < 0 ? azi12 + 360 : azi12;
    if (l.lon1 == l.lon2) {
      maxNudgedCourse = std::max(maxNudgedCourse, CourseDifference(ours.course, course));
      continue;
    }
    maxDistance = std::max(maxDistance, std::fabs(ours.distance - s12));
    maxCourse = std::max(maxCourse, CourseDifference(ours.course, course));
  }
  double sink = 0;
  const double oursPerCall = SecondsPerCall([&](int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      const Leg& l = legs[static_cast<size_t>(i) & 4095];
      const CourseAndDistance cd = CourseDistance(l.lat1, l.lon1, l.lat2, l.lon2);
      sink += cd.course + cd.distance;
    }
  });
  const double peerPerCall = SecondsPerCall([&](int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      const Leg& l = legs[static_cast<size_t>(i) & 4095];
      double s12 = 0, azi12 = 0;
      rhumb.Inverse(l.lat1 / 6000, l.lon1 / 6000, l.lat2 / 6000, l.lon2 / 6000, s12, azi12);
      sink += s12 + azi12;
    }
  });
  const double ratio = peerPerCall / oursPerCall;
  Row("Course and distance: `CourseDistance` vs `Rhumb::Inverse` (sphere), speed", PerSecond(oursPerCall),
      PerSecond(peerPerCall), ratio, "≥ 2× faster", ratio >= 2);
  Row("Course and distance: largest difference off one meridian",
      Format("%.2g nm", maxDistance) + ", " + Format("%.2g°", maxCourse), "reference", maxDistance / 1e-9,
      "< 1e-9 nm (ratio to 1e-9 nm)", maxDistance < 1e-9,
      Format("along one meridian the nudge moves the course by up to %.2g°", maxNudgedCourse));
  if (sink == 42) std::puts("");
  return 0;
}

int CompareMagVar(int argc, char** argv) {
  if (argc != 2) return 2;
  if (!ConvertWmmCof(argv[0], argv[1], "wmm2000")) return 1;
  // The same ellipsoid as MagVar (a = 6378.16 km, f = 1/298.25), metres.
  const GeographicLib::Geocentric earth(6378160.0, 1 / 298.25);
  const GeographicLib::MagneticModel model("wmm2000", argv[1], earth);
  struct Case {
    double latDeg, lonDeg;
    int32_t day;
  };
  Random r;
  std::vector<Case> cases;
  for (int i = 0; i < 1024; ++i)
    cases.push_back({r.Uniform(-89, 89), r.Uniform(-180, 180),
                     JulianDay(0, 1, 1) + static_cast<int32_t>(r.Uniform(0, 3652))});
  auto peerDegrees = [&](const Case& c) {
    const double years = 2000 + (c.day - JulianDay(0, 1, 1)) * 0.0027378507871321013;
    double bx = 0, by = 0, bz = 0;
    model(years, c.latDeg, c.lonDeg, 0, bx, by, bz);
    return std::atan2(bx, by) * kDegreesPerRadian;
  };
  auto oursDegrees = [&](const Case& c) {
    return MagVar(c.latDeg * kRadiansPerDegree, c.lonDeg * kRadiansPerDegree, 0, c.day) * kDegreesPerRadian;
  };
  double maxDiff = 0;
  for (const Case& c : cases) maxDiff = std::max(maxDiff, std::fabs(oursDegrees(c) - peerDegrees(c)));
  double sink = 0;
  const double oursPerCall = SecondsPerCall([&](int64_t n) {
    for (int64_t i = 0; i < n; ++i) sink += oursDegrees(cases[static_cast<size_t>(i) & 1023]);
  });
  const double peerPerCall = SecondsPerCall([&](int64_t n) {
    for (int64_t i = 0; i < n; ++i) sink += peerDegrees(cases[static_cast<size_t>(i) & 1023]);
  });
  const double ratio = peerPerCall / oursPerCall;
  Row("Magnetic variation: `MagVar` vs `MagneticModel` (WMM-2000), speed", PerSecond(oursPerCall),
      PerSecond(peerPerCall), ratio, "≥ 1× (at least as fast)", ratio >= 1);
  Row("Magnetic variation: largest difference", Format("%.2g°", maxDiff), "reference", maxDiff / 0.001,
      "< 0.001° (ratio to 0.001°)", maxDiff < 0.001);
  if (sink == 42) std::puts("");
  return 0;
}

}  // namespace glidex::compare
