// The recorded demo flight sequences its sectors the same whichever moving
// view is shown: every recorded fix goes through the navigation step, and
// the HSI and VYRA views compose their frames (twice, as if painted twice)
// from its snapshot. The sequence of active sectors must be the same for
// MAP, HSI and VYRA, and the flight must reach the plan's last sector.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "display/instrument_frame.h"
#include "gps/line_to_fix.h"
#include "gps/sentence_lines.h"
#include "navigation/nav_step.h"
#include "platform/device_root.h"
#include "store/db_access.h"
#include "support/test_support.h"

namespace glidex {
namespace {

struct ViewKind {
  const char* name;
  bool instrument;
  RoseGeometry rose;
};

// The active sector after every recorded RMC sentence.
std::vector<int32_t> FlyTheRecording(const std::string& file, const NavPlan& plan,
                                     const ViewKind& view) {
  SharedFix fix;
  NavProgress progress;
  fix.BeginSource();  // a playback starts
  progress.RestartAtFirstSector();
  auto shared = std::make_shared<const NavPlan>(plan);
  std::vector<int32_t> sequence;
  std::ifstream in(file, std::ios::binary);
  LineAssembler lines;
  char byte;
  while (in.get(byte)) {
    std::optional<AssembledLine> line = lines.Push(byte);
    if (!line || !ApplyLineToFix(*line, fix).repaint) continue;
    const NavSnapshot snap = RunNavStep(shared, {}, true, fix, progress);
    if (view.instrument) {
      InstrumentFrameInputs frame;
      frame.fix = snap.fix;
      frame.rose = view.rose;
      frame.plan = snap.plan.get();
      frame.activeSector = snap.activeSector;
      frame.direct = snap.direct;
      for (int paint = 0; paint < 2; ++paint) ComposeInstrumentFrame(frame);
    }
    sequence.push_back(progress.activeSector.load());
  }
  return sequence;
}

TEST(DemoSequencingTest, EveryMovingViewSequencesTheDemoFlightAlike) {
  test::TempDir tmp;
  const auto root = tmp.Path() / "device";
  const test::CommandResult made = test::RunCommand(
      {"/usr/bin/env", std::string("GLIDEXCTL=") + GLIDEXCTL_PATH, "GLIDEX=/nonexistent", "bash",
       std::string(GLIDEX_SOURCE_DIR) + "/scripts/demo-device", root.string()});
  ASSERT_EQ(made.status, 0) << made.err;
  test::RecordingMessages messages;
  Volume store;
  ASSERT_TRUE(MountObjectStore(DeviceRoot(root), messages, &store));
  const NavPlan plan = ReadNavPlan(store, messages, "Plan1");
  ASSERT_EQ(plan.size(), 3u);
  const std::string recording = (root / "My Documents" / "GpsData.txt").string();

  const ViewKind views[] = {
      {"MAP", false, {}},
      {"HSI", true, {120, 140, 100}},
      {"VYRA", true, {120, 215, 193}},
  };
  const std::vector<int32_t> map = FlyTheRecording(recording, plan, views[0]);
  ASSERT_FALSE(map.empty());
  // One sector at a time, never back, to the last one.
  for (size_t i = 1; i < map.size(); ++i) {
    EXPECT_GE(map[i], map[i - 1]) << "fix " << i;
    EXPECT_LE(map[i], map[i - 1] + 1) << "fix " << i;
  }
  EXPECT_EQ(map.front(), 0);
  EXPECT_EQ(map.back(), 2);
  for (const ViewKind& v : {views[1], views[2]})
    EXPECT_EQ(FlyTheRecording(recording, plan, v), map) << v.name;
}

}  // namespace
}  // namespace glidex
