// The wind calculators of the E6B dialog: the crosswind and headwind
// components on a runway, and the outbound heading and time of a holding
// pattern flown with one-minute legs.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "utils/e6b_outputs.h"

namespace glidex {

// Entries of the crosswind calculator are read as at most this many
// characters, those of the holding calculator as at most kHoldingFieldChars.
inline constexpr size_t kCrosswindFieldChars = 9;
inline constexpr size_t kHoldingFieldChars = 14;

struct CrosswindComponents {
  double headwind;   // knots along the runway; negative for a tailwind
  double crosswind;  // knots across the runway, >= 0 for a wind speed >= 0
};

// The wind components on a runway.
//   runwayHeading: degrees, normally 0 to 360; any finite value.
//   windDirection: direction the wind blows from, degrees, normally 0 to 360;
//     any finite value.
//   windSpeed: knots, normally >= 0.
CrosswindComponents Crosswind(double runwayHeading, double windDirection, double windSpeed);

// The crosswind dialog's results from its entries (A runway heading, B wind
// direction, C wind speed, as typed): X "%1.0f kt" of the headwind's size
// under the label "Headwind" or "Tailwind", Y "%1.0f kt" of the crosswind.
E6bOutputs CrosswindTexts(std::string_view runwayHeading, std::string_view windDirection,
                          std::string_view windSpeed);

struct HoldingSolution {
  // Degrees true, [0, 360); empty when the wind across the inbound course is
  // stronger than the airspeed (no wind correction exists) or the airspeed is
  // negative.
  std::optional<double> outboundHeading;
  // Seconds, > 0; empty when a wind along the inbound course of 60 kt or more
  // would make the outbound time 0 or negative.
  std::optional<double> outboundSeconds;
};

// The outbound heading and time of a holding with a one-minute inbound leg.
//   tas: true airspeed, knots, > 0 (0 gives no result at all).
//   inboundCourse: degrees, 0 to 360.
//   windDirection: direction the wind blows from, degrees, 0 to 360.
//   windSpeed: knots, >= 0.
// Returns nothing when tas is 0: the dialog leaves its outputs unchanged.
std::optional<HoldingSolution> Holding(double tas, double inboundCourse, double windDirection,
                                       double windSpeed);

// The holding dialog's results from its entries (A TAS, B inbound course,
// C wind direction, D wind speed, as typed): X "%03.0f°" of the outbound
// heading, Y "%1.0f seconds" of the outbound time; each kNoSolutionText when
// it has no solution. Returns nothing when TAS reads as 0.
std::optional<E6bOutputs> HoldingTexts(std::string_view tas, std::string_view inboundCourse,
                                       std::string_view windDirection,
                                       std::string_view windSpeed);

}  // namespace glidex
