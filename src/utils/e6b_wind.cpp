#include "utils/e6b_wind.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text.h"
#include "navmath/angles.h"
#include "utils/field_text.h"

namespace glidex {
namespace {

// The outbound leg is flown with three times the inbound wind correction,
// or twice when the wind blows along the outbound leg, never more than this.
constexpr double kMaxOutboundCorrection = 30.0;
// A wind within this many degrees of the outbound heading counts as along it.
constexpr double kAlongWindSector = 30.0;
// Outbound seconds are one minute less one second per knot of wind along the
// inbound course.
constexpr double kInboundSeconds = 60.0;

}  // namespace

CrosswindComponents Crosswind(double runwayHeading, double windDirection, double windSpeed) {
  // The angle between wind and runway, [0, 180], the short way round, so that
  // the crosswind never comes out negative for directions outside 0 to 360.
  // A direction that is not a number gives no components.
  if (!std::isfinite(windDirection - runwayHeading))
    return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  const double angle = std::fabs(AngleDifference(runwayHeading, windDirection));
  const double radians = angle * kRadiansPerDegree;
  return {std::cos(radians) * windSpeed, std::sin(radians) * windSpeed};
}

E6bOutputs CrosswindTexts(std::string_view runwayHeading, std::string_view windDirection,
                          std::string_view windSpeed) {
  const CrosswindComponents c =
      Crosswind(ReadFieldDouble(runwayHeading, kCrosswindFieldChars),
                ReadFieldDouble(windDirection, kCrosswindFieldChars),
                ReadFieldDouble(windSpeed, kCrosswindFieldChars));
  E6bOutputs out;
  out.xLabel = c.headwind < 0 ? "Tailwind" : "Headwind";
  out.x = PrintfFinite("%1.0f kt", std::fabs(c.headwind), kNoSolutionText);
  out.y = PrintfFinite("%1.0f kt", c.crosswind, kNoSolutionText);
  return out;
}

std::optional<HoldingSolution> Holding(double tas, double inboundCourse, double windDirection,
                                       double windSpeed) {
  if (tas == 0.0) return std::nullopt;
  HoldingSolution solution;

  const double d = windDirection - inboundCourse;
  const double seconds = kInboundSeconds - std::cos(std::fabs(d) * kRadiansPerDegree) * windSpeed;
  if (std::isfinite(seconds) && seconds > 0.0) solution.outboundSeconds = seconds;

  // Sine of the inbound wind correction angle; beyond ±1 the wind across the
  // course is stronger than the airspeed.
  const double sineCorrection = std::sin(d * kRadiansPerDegree) * windSpeed / tas;
  if (tas < 0.0 || !std::isfinite(sineCorrection) || std::fabs(sineCorrection) > 1.0)
    return solution;
  const double w = std::asin(sineCorrection) * kDegreesPerRadian;
  const double w3 = std::clamp(3.0 * w, -kMaxOutboundCorrection, kMaxOutboundCorrection);
  const double w2 = std::clamp(2.0 * w, -kMaxOutboundCorrection, kMaxOutboundCorrection);

  // Reduced into [0, 360) also for an inbound course typed below -150.
  auto outbound = [inboundCourse](double correction) {
    return Normalize360(inboundCourse + 180.0 - correction);
  };
  double h = outbound(w3);
  if (std::fabs(AngleDifference(h, windDirection)) <= kAlongWindSector) h = outbound(w2);
  if (std::isfinite(h)) solution.outboundHeading = h;
  return solution;
}

std::optional<E6bOutputs> HoldingTexts(std::string_view tas, std::string_view inboundCourse,
                                       std::string_view windDirection,
                                       std::string_view windSpeed) {
  const std::optional<HoldingSolution> solution =
      Holding(ReadFieldDouble(tas, kHoldingFieldChars),
              ReadFieldDouble(inboundCourse, kHoldingFieldChars),
              ReadFieldDouble(windDirection, kHoldingFieldChars),
              ReadFieldDouble(windSpeed, kHoldingFieldChars));
  if (!solution) return std::nullopt;
  E6bOutputs out;
  out.x = solution->outboundHeading
              ? PrintfFinite("%03.0f°", *solution->outboundHeading, kNoSolutionText)
              : kNoSolutionText;
  out.y = solution->outboundSeconds
              ? PrintfFinite("%1.0f seconds", *solution->outboundSeconds, kNoSolutionText)
              : kNoSolutionText;
  return out;
}

}  // namespace glidex
