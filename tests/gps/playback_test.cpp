/*
 * Runs RunPlayback over a recorded file on a fake clock and checks the pause taken for each line,
 * the repaint and playback-ended callbacks, the shared fix and the active sector. The fixture
 * writes the file in binary mode and hooks counters onto the events. Each Play call builds a fresh
 * PlaybackContext, so a test sets the fast flag, the clock hooks or a stop token before playing.
 */
#include "navigation/nav_progress.h"
#include "gps/gps_playback.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fake_clock.h"
#include "support/test_support.h"

namespace glidex {
namespace {

constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

class PlaybackTest : public ::testing::Test {
 protected:
  void Write(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
  void Play(std::stop_token stop = {}) {
    events.repaint = [this] { ++repaints; };
    events.playbackEnded = [this] { ++ended; };
    PlaybackContext ctx{file, fix, progress, fast, clock, events};
    RunPlayback(ctx, stop);
  }

  test::TempDir tmp;
  std::filesystem::path file = tmp.Path() / "GpsData.txt";
  SharedFix fix;
  NavProgress progress;
  std::atomic<bool> fast{false};
  test::FakeClock clock;
  ProducerEvents events;
  int repaints = 0, ended = 0;
};

TEST_F(PlaybackTest, PausesAfterEveryLineAndAsksToStopAtTheEnd) {
  // Four terminated lines give four 1000 ms pauses, and the GGA and comment lines are counted
  // among them. The last line has no line feed, so it is never read. Only the two RMC lines
  // repaint.
  Write(std::string(kRmc) + "$GPGGA,1,2,3,4\r\n" + "# a note\r\n" + kRmc + "$GPRMC,no line feed");
  progress.activeSector = 2;
  Play();
  EXPECT_EQ(clock.Pauses(), std::vector<Millis>(4, Millis(1000)));
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(ended, 1);
  // Playback resets the active sector to 0. The longitude 69100 is 11 degrees 31 minutes at 6000
  // units per degree: 66000 + 3100.
  EXPECT_EQ(progress.activeSector, 0);
  EXPECT_DOUBLE_EQ(fix.Snapshot().longitude, 69100);
}

// A recorded file is read by the receiver's rule: a sentence with a wrong
// checksum or a position off the globe keeps the last good fix, is counted,
// and still takes its second of playback.
TEST_F(PlaybackTest, CorruptedSentencesInTheFileKeepTheLastGoodFix) {
  // The second sentence carries the first one's checksum, so its checksum is wrong. The third has
  // no checksum but lies off the globe.
  Write(std::string(kRmc) +
        "$GPRMC,123520,A,3351.600,S,15112.000,E,022.4,084.4,230394,003.1,W*6A\r\n" +
        "$GPRMC,1,A,9500.000,N,19000.000,E,1,2,3,4,W\r\n");
  Play();
  EXPECT_EQ(clock.Pauses(), std::vector<Millis>(3, Millis(1000)));
  EXPECT_EQ(repaints, 1);
  const GpsFix last = fix.Snapshot();
  EXPECT_DOUBLE_EQ(last.latitude, 288703.8);
  EXPECT_DOUBLE_EQ(last.longitude, 69100);
  EXPECT_EQ(last.droppedSentences, 2u);
}

TEST_F(PlaybackTest, TheFastFlagIsReadAtEveryLine) {
  std::string lines;
  for (int i = 0; i < 6; ++i) lines += kRmc;
  Write(lines);
  // The fast flag is set after the second pause and cleared after the fourth, so only the third
  // and fourth lines take 100 ms.
  clock.afterPause = [this](size_t n) { fast = n >= 2 && n < 4; };
  Play();
  EXPECT_EQ(clock.Pauses(), (std::vector<Millis>{Millis(1000), Millis(1000), Millis(100), Millis(100),
                                                 Millis(1000), Millis(1000)}));
}

TEST_F(PlaybackTest, SixtyLinesTakeAMinuteOrSixSecondsFast) {
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += kRmc;
  Write(lines);
  for (bool isFast : {false, true}) {
    // A fresh clock on each pass keeps the two totals apart: 60 lines at 1000 ms, or 60 lines at
    // 100 ms.
    test::FakeClock c;
    fast = isFast;
    PlaybackContext ctx{file, fix, progress, fast, c, events};
    RunPlayback(ctx, {});
    Millis total{0};
    for (Millis p : c.Pauses()) total += p;
    EXPECT_EQ(total, isFast ? Millis(6000) : Millis(60000));
  }
}

TEST_F(PlaybackTest, AMissingFileEndsAtOnceWithoutAMessage) {
  Play();
  EXPECT_TRUE(clock.Pauses().empty());
  EXPECT_EQ(ended, 1);
}

TEST_F(PlaybackTest, AStopEndsItWithoutAskingAgain) {
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += kRmc;
  Write(lines);
  std::stop_source stop;
  clock.afterPause = [&](size_t n) {
    // A stop requested after the third pause ends playback before a fourth line, and the
    // playback-ended event never fires.
    if (n == 3) stop.request_stop();
  };
  Play(stop.get_token());
  EXPECT_EQ(clock.Pauses().size(), 3u);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace glidex
