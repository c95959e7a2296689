#include "gps/line_to_fix.h"

#include <gtest/gtest.h>

#include <string>

#include "gps/rmc_parser.h"

namespace glidex {
namespace {

constexpr char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

TEST(ApplyLineToFixTest, OutcomePerVerdictAndRender) {
  const struct {
    const char* bytes;  // one line with its ending
    bool rendering;
    bool resetIdleTimer;
    bool repaint;
  } cases[] = {
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", false, true,
       true},
      // Dropped so that the running render sees one fix; the device still stays awake.
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", true, true,
       false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", false, true, false},
      {"$GPRM\r\n", false, false, false},
      // A corrupted sentence (receiver or recorded file alike) keeps the fix
      // and asks for no repaint; it still shows the receiver is talking.
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n", false, true,
       false},
      {"GPRMC,123519,A,4807.038,N\r\n", false, false, false},
  };
  for (const auto& c : cases) {
    SharedFix shared;
    LineAssembler lines;
    int seen = 0;
    lines.Feed(c.bytes, [&](const AssembledLine& line) {
      ++seen;
      LineOutcome outcome = ApplyLineToFix(line, c.rendering, shared);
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

}  // namespace
}  // namespace glidex
