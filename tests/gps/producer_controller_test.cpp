/*
 * Drives ProducerController through connecting to a receiver, playback and simulation. It checks
 * the mode, the title, error reports, the recorder, the shared fix and the progress. Serial device
 * lookup is pointed at by-id and dev folders inside a temporary directory, and a pseudo-terminal
 * stands in for a receiver. Producers run on their own threads, so tests spin on the counters or
 * flags set by events before checking. A test that needs an event other than repaint sets it first
 * and then builds a new controller.
 */
#include "navigation/nav_progress.h"
#include "gps/producer_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "gps/comm_error.h"
#include "pty_pair.h"
#include "support/fake_clock.h"
#include "support/test_support.h"

namespace glidex {
namespace {

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() {
    // Both device folders live in the temporary directory, so port names resolve to paths the test
    // controls rather than to the machine's own devices.
    dirs.byId = tmp.Path() / "by-id";
    dirs.dev = tmp.Path() / "dev";
    std::filesystem::create_directories(dirs.byId);
    std::filesystem::create_directories(dirs.dev);
    events.repaint = [this] { ++repaints; };
    controller = std::make_unique<ProducerController>(
        ProducerController::Shared{fix, progress, clock, events}, tmp.Path() / "GpsData.txt", dirs);
  }

  test::TempDir tmp;
  SerialDeviceDirs dirs;
  SharedFix fix;
  NavProgress progress;
  test::FakeClock clock;
  ProducerEvents events;
  std::atomic<int> repaints{0};
  std::unique_ptr<ProducerController> controller;
};

TEST_F(ControllerTest, FailedConnectionsReportTheStepAndLeaveItDisconnected) {
  struct Case {
    const char* port;
    std::string report;
  } cases[] = {
      {"COM3:", FormatCommError(ENOENT, kOpeningCommsPort)},  // no ttyS2 in the test's /dev
      {"/nonexistent/ttyUSB0", FormatCommError(ENOENT, kOpeningCommsPort)},
      {"NavM", FormatCommError(ENODEV, kOpeningNavmanPort)},  // no USB receiver plugged in
  };
  // Each failure returns a report with the error number and the step that failed. The mode stays
  // kNone and the speed stays at 4800.
  for (const auto& c : cases) {
    GpsPortSettings port;
    port.commPort = c.port;
    auto report = controller->ConnectGps(port);
    ASSERT_TRUE(report) << c.port;
    EXPECT_EQ(*report, c.report);
    EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
    EXPECT_EQ(port.baudRate, 4800u);
  }
  // The report is "Communications Error", the number, a space, CRLF and then the step text.
  EXPECT_EQ(FormatCommError(2, kOpeningCommsPort), "Communications Error 2 \r\nOpening Comms Port.");
}

TEST_F(ControllerTest, AUsbReceiverIsFoundAsNavmanAtItsFixedSpeed) {
  test::PtyPair pty;
  // "NavM" finds this by-id entry, which links to the pty slave. Connecting through it sets the
  // speed to 57600.
  std::filesystem::create_symlink(pty.SlavePath(), dirs.byId / "usb-GPS_Receiver-if00");
  GpsPortSettings port;
  port.commPort = "NavM";
  ASSERT_FALSE(controller->ConnectGps(port));
  EXPECT_EQ(port.baudRate, 57600u);
  EXPECT_EQ(controller->Mode(), ProducerMode::kLiveGps);
  EXPECT_STREQ(ProducerTitle(controller->Mode()), "Realtime GPS data");
  controller->StopProducer();
  EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
  EXPECT_STREQ(ProducerTitle(controller->Mode()), "Vyra");
}

TEST_F(ControllerTest, AnUnpluggedReceiverAsksForADisconnectThatEndsCleanly) {
  std::atomic<bool> failed{false};
  std::string report;
  events.commError = [&](const std::string& r) {
    report = r;
    failed = true;
  };
  controller = std::make_unique<ProducerController>(
      ProducerController::Shared{fix, progress, clock, events}, tmp.Path() / "GpsData.txt", dirs);
  test::PtyPair pty;
  // Releasing our slave end lets closing the master look like an unplugged device. Recording is on
  // so the file can be checked afterwards.
  pty.ReleaseSlave();
  GpsPortSettings port;
  port.commPort = pty.SlavePath();
  port.record = true;
  ASSERT_FALSE(controller->ConnectGps(port));
  pty.Write("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
  while (repaints < 1) std::this_thread::yield();
  // The master is closed only after the first repaint, so the sentence has been read and recorded
  // before the hang-up.
  pty.CloseMaster();
  while (!failed) std::this_thread::yield();
  EXPECT_EQ(report, "Communications Error 5 \r\nReading comms port.");
  // After a read error the mode stays live. Only DisconnectGps returns it to kNone and closes the
  // recorder.
  EXPECT_EQ(controller->Mode(), ProducerMode::kLiveGps) << "until the application disconnects";
  controller->DisconnectGps();
  EXPECT_EQ(controller->Mode(), ProducerMode::kNone);
  EXPECT_FALSE(controller->Recorder().IsOpen());
  EXPECT_EQ(test::ReadFileBytes(tmp.Path() / "GpsData.txt").substr(0, 6), "$GPRMC");
}

TEST_F(ControllerTest, AfterAStopReturnsTheFixNoLongerChanges) {
  // 51 * 6000 is 51 degrees at 6000 units per degree. The reader lambda fills in sector i and the
  // sector count, and returns false past the end.
  std::vector<SimSector> plan = {{51 * 6000, 0, 90, 120, 0}};
  auto reader = [&plan](int i, SimSector* s, int* count) {
    if (i >= static_cast<int>(plan.size())) return false;
    *s = plan[i];
    *count = 1;
    return true;
  };
  progress.activeSector = 5;
  ASSERT_TRUE(controller->StartSimulation(reader, {}));
  // Starting a simulation resets the active sector to 0.
  EXPECT_EQ(progress.activeSector, 0);
  EXPECT_STREQ(ProducerTitle(controller->Mode()), "Simulated GPS data");
  EXPECT_FALSE(controller->StartSimulation(reader, {})) << "one simulator at a time";
  while (repaints < 50) std::this_thread::yield();
  controller->StopSimulation();
  GpsFix before = fix.Snapshot();
  // 20 ms after StopSimulation returns, the fix must still equal the snapshot taken then, so no
  // simulator thread is writing to it any more.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(fix.Snapshot(), before);
  EXPECT_GT(before.longitude, 0);
}

// "The simulator skips legs after a playback": a playback's advance, which
// no simulator acknowledged, was taken by the next simulator for its own.
TEST_F(ControllerTest, ASimulatorStartedAfterAPlaybacksAdvanceFliesItsFirstLeg) {
  std::vector<SimSector> plan = {{51 * 6000, 0, 90, 120, 0}, {10 * 6000, 0, 90, 120, 0}};
  auto reader = [&plan](int i, SimSector* s, int* count) {
    if (i >= static_cast<int>(plan.size())) return false;
    *s = plan[i];
    *count = static_cast<int>(plan.size());
    return true;
  };
  progress.activeSector = 1;
  // MarkAdvanced leaves the advance flag set, as a finished playback does. StartSimulation must
  // clear it, or the simulator would fly the second leg at 10 degrees.
  progress.MarkAdvanced();  // left by the playback
  ASSERT_TRUE(controller->StartSimulation(reader, {}));
  EXPECT_FALSE(progress.SectorAdvanced());
  while (repaints < 5) std::this_thread::yield();
  controller->StopSimulation();
  const GpsFix f = fix.Snapshot();
  EXPECT_NEAR(f.latitude, 51 * 6000, 100) << "the simulator flies the first leg";
  EXPECT_FALSE(f.awaitingSource);
}

TEST_F(ControllerTest, EveryStartMarksTheFixAsAwaitingItsNewSource) {
  // A playback whose file holds only void sentences never sends a good one.
  std::ofstream(tmp.Path() / "GpsData.txt") << "$GPRMC,123519,V,,,,,,,230394,,*33\r\n";
  // The old fix holds a latitude that no sentence in the file supplies. The file's void sentences
  // never give a good fix, so only the start itself can set the awaiting mark.
  fix.Update([](GpsFix& f) { f.latitude = 1234; });
  controller->StartPlayback(true);
  while (repaints < 1) std::this_thread::yield();
  EXPECT_TRUE(fix.Snapshot().awaitingSource);
  controller->StopPlayback();
  GpsPortSettings port;
  port.commPort = "/nonexistent/ttyUSB0";
  fix.Update([](GpsFix& f) { f.awaitingSource = false; });
  // ConnectGps returns a report only when it fails, and the mark is set even then.
  EXPECT_TRUE(controller->ConnectGps(port));  // fails, but the old fix is not live either
  EXPECT_TRUE(fix.Snapshot().awaitingSource);
}

TEST_F(ControllerTest, PlaybackStopsByItselfAndClearsTheFastFlagOnStop) {
  std::atomic<bool> ended{false};
  events.playbackEnded = [&] { ended = true; };
  controller = std::make_unique<ProducerController>(
      ProducerController::Shared{fix, progress, clock, events}, tmp.Path() / "GpsData.txt", dirs);
  std::ofstream(tmp.Path() / "GpsData.txt")
      << "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
  controller->StartPlayback(true);
  EXPECT_EQ(controller->Mode(), ProducerMode::kPlayback);
  EXPECT_STREQ(ProducerTitle(controller->Mode()), "Recorded GPS data");
  while (!ended) std::this_thread::yield();
  // Playback that ends by itself leaves the fast flag set, and StopPlayback clears it.
  // StartPlayback(true) plays fast, so the one line takes a single 100 ms pause.
  EXPECT_TRUE(controller->Fast());
  controller->StopPlayback();
  EXPECT_FALSE(controller->Fast());
  EXPECT_EQ(clock.Pauses(), std::vector<Millis>{Millis(100)});
}

TEST(PortNames, MapToLinuxDevices) {
  test::TempDir tmp;
  SerialDeviceDirs dirs{tmp.Path() / "by-id", tmp.Path() / "dev"};
  struct Case {
    const char* name;
    std::string device;
  } cases[] = {
      {"COM1:", (dirs.dev / "ttyS0").string()}, {"com9:", (dirs.dev / "ttyS8").string()},
      {"COM2", (dirs.dev / "ttyS1").string()},  {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"COM10:", "COM10:"},                      {"/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x"},
  };
  // COMn, with or without the colon and in either case, maps to ttyS(n-1) in the dev folder: COM1
  // is ttyS0 and com9 is ttyS8. Paths and COM10: are returned as given.
  for (const auto& c : cases) EXPECT_EQ(DeviceOfPortName(c.name, dirs), c.device) << c.name;

  std::filesystem::create_directories(dirs.byId);
  std::filesystem::create_directories(dirs.dev);
  for (const char* f : {"ttyUSB1", "ttyUSB0", "ttyACM0", "ttyS0", "null"})
    std::ofstream(dirs.dev / f) << "";
  std::ofstream(dirs.byId / "usb-u-blox_GNSS-if00") << "";
  // The list puts by-id entries first, then the ttyUSB devices in name order, then ttyACM. ttyS0
  // and null are left out.
  EXPECT_EQ(ListSerialDevices(dirs),
            (std::vector<std::string>{(dirs.byId / "usb-u-blox_GNSS-if00").string(),
                                      (dirs.dev / "ttyUSB0").string(), (dirs.dev / "ttyUSB1").string(),
                                      (dirs.dev / "ttyACM0").string()}));
}

}  // namespace
}  // namespace glidex
