// Replays real receiver logs through the line assembly, the acceptance rule
// and the parser, and compares every RMC fix with an independent decoding of
// the same logs (expected-fixes.tsv beside them).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gps/gps_fix.h"
#include "gps/rmc_parser.h"
#include "gps/sentence_lines.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

constexpr double kUnitsPerDegree = 6000.0;

struct ExpectedFix {
  std::string lat, lon, speed, track;  // "-" where nothing is known
  std::string status;                   // "A" or "V"
};

// (log file name, 1-based line number) -> expected fix.
using ExpectedFixes = std::map<std::pair<std::string, uint64_t>, ExpectedFix>;

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  return out;
}

ExpectedFixes ReadExpected(const fs::path& path) {
  ExpectedFixes rows;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells = SplitTabs(line);
    if (cells.size() < 7) {
      ADD_FAILURE() << "short row in " << path << ": " << line;
      continue;
    }
    rows[{cells[0], std::stoull(cells[1])}] = {cells[2], cells[3], cells[4], cells[5], cells[6]};
  }
  return rows;
}

double Number(const std::string& text) { return std::stod(text); }

// Every value a view may show is finite and in its range.
void ExpectShowable(const GpsFix& fix, const std::string& where) {
  for (double v : {fix.latitude, fix.longitude, fix.groundSpeed, fix.trueTrack, fix.magVariation,
                   fix.magTrack})
    EXPECT_TRUE(std::isfinite(v)) << where;
  EXPECT_GE(fix.magTrack, 0.0) << where;
  EXPECT_LT(fix.magTrack, 360.0) << where;
  EXPECT_LE(Utf8Length(fix.positionText), kMaxPositionTextChars) << where;
}

void CheckFix(const GpsFix& before, const GpsFix& after, const ExpectedFix& want,
              const std::string& where) {
  ExpectShowable(after, where);
  if (want.status == "V") {
    // A void fix raises the warning and changes nothing else, even when the
    // sentence still carries a position.
    GpsFix unchanged = before;
    unchanged.noFix = true;
    EXPECT_EQ(after, unchanged) << where;
    return;
  }
  EXPECT_FALSE(after.noFix) << where;
  // "-": the reference decoder reported no position for this sentence, so
  // there is nothing to compare it with.
  if (want.lat == "-") return;
  EXPECT_NEAR(after.latitude / kUnitsPerDegree, Number(want.lat), 1e-6) << where;
  EXPECT_NEAR(after.longitude / kUnitsPerDegree, Number(want.lon), 1e-6) << where;
  // The reference went through metres per second with three decimals.
  EXPECT_NEAR(after.groundSpeed, Number(want.speed), 0.002) << where;
  // An empty track field reads as 0.
  EXPECT_NEAR(after.trueTrack, want.track == "-" ? 0.0 : Number(want.track), 1e-4) << where;
}

TEST(NmeaLogsTest, FixesMatchTheReferenceDecoding) {
  const fs::path shared = test::SharedDataDir();
  const fs::path dir = shared.empty() ? fs::path() : shared / "nmea";
  if (dir.empty() || !fs::is_regular_file(dir / "expected-fixes.tsv"))
    GTEST_SKIP() << "receiver logs not available: no nmea/expected-fixes.tsv in the shared "
                    "data folder";

  const ExpectedFixes expected = ReadExpected(dir / "expected-fixes.tsv");
  ASSERT_FALSE(expected.empty());
  std::set<std::pair<std::string, uint64_t>> seen;
  std::set<std::string> logs;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".log") continue;
    const std::string name = entry.path().filename().string();
    logs.insert(name);
    GpsFix fix;  // one fix per log, carried from sentence to sentence
    LineAssembler lines;
    lines.Feed(test::ReadFileBytes(entry.path()), [&](const AssembledLine& line) {
      if (line.verdict != LineVerdict::kRmc) return;
      const std::string where = name + ":" + std::to_string(line.number);
      const GpsFix before = fix;
      ParseRmcSentence(line.sentence, fix);
      auto it = expected.find({name, line.number});
      if (it == expected.end()) {
        ADD_FAILURE() << where << ": RMC sentence with no reference row";
        return;
      }
      seen.insert(it->first);
      CheckFix(before, fix, it->second, where);
    });
  }
  EXPECT_FALSE(logs.empty());
  for (const auto& [key, row] : expected) {
    if (!logs.count(key.first)) {
      ADD_FAILURE() << key.first << " is listed but missing";
      continue;
    }
    EXPECT_TRUE(seen.count(key)) << key.first << ":" << key.second
                                 << " is not read as an RMC sentence";
  }
}

}  // namespace
}  // namespace glidex
