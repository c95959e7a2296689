#include "gps/shared_fix.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gps/rmc_parser.h"

namespace glidex {
namespace {

// Two sentences that differ in every field the parser writes.
constexpr char kMunich[] =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
constexpr char kSydney[] =
    "$GPRMC,000000,A,3351.600,S,15112.000,W,105.0,271.0,010100,12.5,E*4B";

GpsFix Parsed(const char* sentence) {
  GpsFix fix;
  ParseRmcSentence(sentence, fix);
  return fix;
}

TEST(SharedFixTest, NoFixWarningIsTakenOnce) {
  SharedFix shared;
  shared.Update([](GpsFix& f) { ParseRmcSentence(kMunich, f); });
  EXPECT_FALSE(shared.TakeNoFix());
  shared.SetNoFix();
  EXPECT_TRUE(shared.Snapshot().noFix);
  EXPECT_TRUE(shared.TakeNoFix());
  EXPECT_FALSE(shared.TakeNoFix());
  // Raising and taking the warning leaves the rest of the fix alone.
  EXPECT_EQ(shared.Snapshot(), Parsed(kMunich));
}

// The count of refused sentences is the running source's: a producer's start
// sets it back to 0 (the last source's position stays, awaiting the new one).
TEST(SharedFixTest, AStartingSourceCountsItsOwnRefusedSentences) {
  constexpr char kBadChecksum[] =
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B";
  SharedFix shared;
  shared.Update([](GpsFix& f) { ParseRmcSentence(kMunich, f); });
  for (int i = 0; i < 3; ++i) shared.Update([&](GpsFix& f) { ParseRmcSentence(kBadChecksum, f); });
  EXPECT_EQ(shared.Snapshot().droppedSentences, 3u);

  shared.BeginSource();
  GpsFix begun = shared.Snapshot();
  EXPECT_EQ(begun.droppedSentences, 0u);
  EXPECT_TRUE(begun.awaitingSource);
  EXPECT_EQ(begun.positionText, Parsed(kMunich).positionText);

  shared.Update([&](GpsFix& f) { ParseRmcSentence(kBadChecksum, f); });
  shared.Update([](GpsFix& f) { ParseRmcSentence(kSydney, f); });
  EXPECT_EQ(shared.Snapshot().droppedSentences, 1u);
}

// A producer parses sentence after sentence while readers copy the fix: every
// copy must be one whole fix, never fields of two sentences.
TEST(SharedFixTest, ReadersSeeOnlyWholeFixes) {
  const GpsFix munich = Parsed(kMunich);
  const GpsFix sydney = Parsed(kSydney);
  SharedFix shared;
  shared.Update([](GpsFix& f) { ParseRmcSentence(kMunich, f); });

  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<long> reads{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!done.load()) {
        GpsFix copy = shared.Snapshot();
        if (copy != munich && copy != sydney) torn.fetch_add(1);
        reads.fetch_add(1);
      }
    });
  }
  std::thread producer([&] {
    for (int i = 0; i < 20000; ++i)
      shared.Update([i](GpsFix& f) { ParseRmcSentence(i % 2 ? kSydney : kMunich, f); });
    done.store(true);
  });
  producer.join();
  for (auto& t : readers) t.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(reads.load(), 0);
}

// Several views may race to show one warning; exactly one of them wins.
TEST(SharedFixTest, EachWarningIsTakenByExactlyOneReader) {
  constexpr int kWarnings = 500;
  SharedFix shared;
  std::atomic<bool> done{false};
  std::atomic<int> taken{0};
  std::vector<std::thread> views;
  for (int v = 0; v < 3; ++v) {
    views.emplace_back([&] {
      while (!done.load())
        if (shared.TakeNoFix()) taken.fetch_add(1);
        else std::this_thread::yield();
    });
  }
  for (int i = 0; i < kWarnings; ++i) {
    shared.SetNoFix();
    while (taken.load() <= i) std::this_thread::yield();
  }
  done.store(true);
  for (auto& t : views) t.join();
  EXPECT_EQ(taken.load(), kWarnings);
}

}  // namespace
}  // namespace glidex
