#include "gps/line_to_fix.h"

#include <gtest/gtest.h>

#include <string>

#include "gps/rmc_parser.h"

namespace glidex {
namespace {

constexpr char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

TEST(ApplyLineToFixTest, OutcomePerVerdict) {
  const struct {
    const char* bytes;  // one line with its ending
    bool resetIdleTimer;
    bool repaint;
  } cases[] = {
      // Always taken: the views draw the navigation step's copy of the fix,
      // so no sentence is dropped while a frame is composed.
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", true, true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true, false},
      {"$GPRM\r\n", false, false},
      // A corrupted sentence (receiver or recorded file alike) keeps the fix
      // and asks for no repaint; it still shows the receiver is talking.
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n", true, false},
      {"GPRMC,123519,A,4807.038,N\r\n", false, false},
  };
  for (const auto& c : cases) {
    SharedFix shared;
    LineAssembler lines;
    int seen = 0;
    lines.Feed(c.bytes, [&](const AssembledLine& line) {
      ++seen;
      LineOutcome outcome = ApplyLineToFix(line, shared);
      EXPECT_EQ(outcome.resetIdleTimer, c.resetIdleTimer) << c.bytes;
      EXPECT_EQ(outcome.repaint, c.repaint) << c.bytes;
    });
    EXPECT_EQ(seen, 1);
    GpsFix parsed;
    ParseRmcSentence(kRmc, parsed);
    EXPECT_EQ(shared.Snapshot() == parsed, c.repaint) << c.bytes;
    EXPECT_EQ(shared.Snapshot().droppedSentences, std::string(c.bytes).find("*6B") != std::string::npos ? 1u : 0u)
        << c.bytes;
  }
}

TEST(ApplyLineToFixTest, OnlyAValidRmcEndsTheWaitForANewSource) {
  const struct {
    const char* bytes;
    bool awaiting;  // after the line
  } cases[] = {
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", false},
      {"$GPRMC,123519,V,,,,,,,230394,,*33\r\n", true},  // the receiver has no fix yet
      {"$GPRMC,123519,,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true},
  };
  for (const auto& c : cases) {
    SharedFix shared;
    shared.BeginSource();
    LineAssembler lines;
    lines.Feed(c.bytes, [&](const AssembledLine& line) { ApplyLineToFix(line, shared); });
    EXPECT_EQ(shared.Snapshot().awaitingSource, c.awaiting) << c.bytes;
  }
}

}  // namespace
}  // namespace glidex
