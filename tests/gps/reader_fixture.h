// The GPS reader on its own thread over an open byte source, on a test
// clock, counting what it reports: the common part of the serial and the
// network reader tests, which open their own source and hand it to
// StartReader.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gps/gps_reader.h"
#include "navigation/nav_progress.h"
#include "support/fake_clock.h"

namespace glidex::test {

// Asks `pred` every 2 ms until it holds or `ms` have passed; its last answer.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 5000) {
  for (int i = 0; i < ms / 2; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return pred();
}

class ReaderFixture : public ::testing::Test {
 protected:
  // Runs the reader over `source`, which is open, on a clock that moves
  // `autoStep` at each look.
  void StartReader(ByteSource& source, Millis autoStep, GpsRecorder* recorder = nullptr,
                   bool overwrite = false) {
    clock = std::make_unique<FakeClock>(autoStep);
    events.repaint = [this] { ++repaints; };
    events.keepAwake = [this] { ++keepAwakes; };
    events.rmcParsed = [this](uint64_t) { ++parsed; };
    events.silence = [this] { ++silences; };
    events.commError = [this](const std::string& report) {
      std::lock_guard<std::mutex> lock(mutex);
      errors.push_back(report);
    };
    source_ = &source;
    ctx = std::make_unique<GpsReaderContext>(
        GpsReaderContext{source, fix, progress, *clock, events, recorder, overwrite});
    reader = std::jthread([this](std::stop_token st) {
      RunGpsReader(*ctx, st);
      ended = true;
    });
  }
  void Stop() {
    reader.request_stop();
    if (source_) source_->Interrupt();
    if (reader.joinable()) reader.join();
  }
  void TearDown() override { Stop(); }

  SharedFix fix;
  NavProgress progress;
  std::unique_ptr<FakeClock> clock;
  ProducerEvents events;
  std::unique_ptr<GpsReaderContext> ctx;
  std::jthread reader;
  std::atomic<int> repaints{0}, keepAwakes{0}, parsed{0}, silences{0};
  std::atomic<bool> ended{false};
  std::mutex mutex;
  std::vector<std::string> errors;

 private:
  ByteSource* source_ = nullptr;  // the source the reader runs over, woken by Stop
};

}  // namespace glidex::test
