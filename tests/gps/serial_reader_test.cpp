// The serial reader over pseudo-terminals: the same code path as a receiver
// on a real serial device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "navigation/nav_progress.h"
#include "gps/comm_error.h"
#include "gps/gps_reader.h"
#include "gps/serial_port.h"
#include "pty_pair.h"
#include "reader_fixture.h"
#include "support/fake_clock.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// A 70-byte RMC sentence with its CR LF. It is not a divisor of the 97-byte write pieces below, so
// most sentences are split across writes.
constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

using test::WaitFor;

// Opens the slave side of a pseudo-terminal pair as a SerialPort and runs the fixture's reader on
// it. The test writes the receiver's bytes through pty.Write and reads results from the fixture's
// counters, fix and errors.
class SerialReaderTest : public test::ReaderFixture {
 protected:
  // An ASSERT failing in this helper only returns from Start. The test goes on but is already
  // marked failed.
  void Start(uint32_t baud = 4800, Millis autoStep = Millis(0), GpsRecorder* recorder = nullptr,
             bool overwrite = false) {
    ASSERT_TRUE(pty.Ok());
    PortOpenResult r = port.Open(pty.SlavePath(), baud);
    ASSERT_TRUE(r.ok) << r.failedStep << " " << r.error;
    StartReader(port, autoStep, recorder, overwrite);
  }

  test::PtyPair pty;
  SerialPort port;
};

TEST_F(SerialReaderTest, EverySentenceArrivesAtBothLineSpeeds) {
  for (uint32_t baud : {4800u, 57600u}) {
    SCOPED_TRACE(baud);
    // The reader is stopped and the counter cleared before each restart. Setting activeSector to 3
    // lets the test check that a new start resets it.
    Stop();
    parsed = 0;
    progress.activeSector = 3;
    Start(baud);
    std::string burst;
    for (int i = 0; i < 200; ++i) burst += kRmc;
    // Split awkwardly, so lines straddle the reads.
    for (size_t i = 0; i < burst.size(); i += 97) ASSERT_TRUE(pty.Write(burst.substr(i, 97)));
    EXPECT_TRUE(WaitFor([&] { return parsed == 200; })) << parsed;
    EXPECT_EQ(progress.activeSector, 0) << "a reader start resets the active sector";
  }
  GpsFix f = fix.Snapshot();
  // 4807.038 N is 48 degrees times 6000 plus 7.038 minutes times 100, which is 288703.8.
  EXPECT_DOUBLE_EQ(f.latitude, 288703.8);
  // The 084.4 true track plus the 3.1 W variation gives 87.5.
  EXPECT_DOUBLE_EQ(f.magTrack, 87.5);
}

TEST_F(SerialReaderTest, OnlyRmcRepaintsButEverySentenceKeepsAwake) {
  Start();
  ASSERT_TRUE(pty.Write("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"));
  ASSERT_TRUE(pty.Write("junk\r\n$GP\r\n"));
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  // Only the RMC repaints. The GGA and the RMC keep the device awake, while "junk" (no "$") and
  // "$GP" (too short) count for nothing.
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(keepAwakes, 2);
}

TEST_F(SerialReaderTest, TheFixAwaitsTheNewReceiverUntilItsFirstGoodSentence) {
  // The last source left a fix behind; a void sentence of the new receiver
  // does not make it live, a valid one does.
  fix.Update([](GpsFix& f) { f.latitude = 1234; });
  Start();
  // A void (status V) sentence is counted as parsed but leaves awaitingSource set and keeps the
  // earlier latitude.
  ASSERT_TRUE(pty.Write("$GPRMC,123519,V,,,,,,,230394,,*33\r\n"));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  EXPECT_TRUE(fix.Snapshot().awaitingSource);
  EXPECT_EQ(fix.Snapshot().latitude, 1234);
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 2; }));
  EXPECT_FALSE(fix.Snapshot().awaitingSource);
  EXPECT_DOUBLE_EQ(fix.Snapshot().latitude, 288703.8);
}

TEST_F(SerialReaderTest, SilenceRaisesTheNoFixWarningEveryTwoSeconds) {
  // Each look at the clock moves it 100 ms: twenty empty polls are 2 s.
  Start(4800, Millis(100));
  ASSERT_TRUE(WaitFor([&] { return repaints >= 2; }));
  // The warning stays raised until it is taken, even after the repaints that announced it.
  EXPECT_TRUE(fix.TakeNoFix());
  EXPECT_EQ(parsed, 0);
  // Data coming back clears it.
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  EXPECT_FALSE(fix.Snapshot().noFix);
}

// A receiver set to another line speed sends bytes that never make a
// sentence: the pilot gets the same no-fix warning as for silence.
TEST_F(SerialReaderTest, BytesThatNeverMakeASentenceRaiseTheNoFixWarning) {
  Start(4800, Millis(100));
  std::atomic<bool> done{false};
  std::thread sender([&] {
    // Garbage as a wrong line speed gives it: no "$", line feeds now and then.
    const char noise[] = "\xfe\x9a\x13x\xe0\x80\nq\xff\x07\xc3";
    while (!done) {
      // The size minus one leaves out the array's terminating null byte. Building the string with
      // a length keeps the embedded bytes.
      if (!pty.Write(std::string(noise, sizeof noise - 1))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  });
  // The result is stored and the sender joined before asserting: a failing ASSERT would otherwise
  // destroy a joinable std::thread, which terminates the program.
  const bool warned = WaitFor([&] { return repaints >= 1; });
  done = true;
  sender.join();
  ASSERT_TRUE(warned);
  EXPECT_TRUE(fix.TakeNoFix());
  EXPECT_EQ(parsed, 0);
  EXPECT_EQ(keepAwakes, 0) << "noise is not data that keeps the device awake";
}

TEST_F(SerialReaderTest, AClosedFarEndReportsTheReadErrorAndEnds) {
  Start();
  pty.ReleaseSlave();
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  pty.CloseMaster();
  ASSERT_TRUE(WaitFor([&] { return ended.load(); })) << "the reader must end by itself";
  // The reader thread appends to errors, so the test holds the fixture's mutex while reading it.
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], FormatCommError(EIO, kReadingCommsPort));
  // The message is "Communications Error", the errno value (EIO, here 5), " \r\n" and then the
  // failing step.
  EXPECT_EQ(errors[0], "Communications Error 5 \r\nReading comms port.");
}

TEST_F(SerialReaderTest, AFarEndClosedMidSentenceLosesOnlyThatSentence) {
  Start();
  pty.ReleaseSlave();
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  const GpsFix before = fix.Snapshot();
  // Half a sentence is sent, and the pause gives the reader time to take it in before the far end
  // closes.
  ASSERT_TRUE(pty.Write(std::string(kRmc).substr(0, 30)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pty.CloseMaster();
  ASSERT_TRUE(WaitFor([&] { return ended.load(); })) << "the reader must end by itself";
  EXPECT_EQ(parsed, 1) << "half a sentence is never parsed";
  EXPECT_DOUBLE_EQ(fix.Snapshot().latitude, before.latitude);
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], FormatCommError(EIO, kReadingCommsPort));
}

TEST_F(SerialReaderTest, RecordsRmcLinesAsReceivedAndAppendsOrStartsAfresh) {
  test::TempDir tmp;
  GpsRecorder recorder(tmp.Path() / "My Documents" / "GpsData.txt");
  const std::string gga = "$GPGGA,1,2,3,4,5,6\r\n";
  const std::string bareLf = "$GNRMC,999999,V,,,,,,,010101,,*00\n";
  // The receiver's CR is kept; a bare LF line keeps all its characters.
  const std::string one = std::string(kRmc) + bareLf;
  struct Connection {
    bool overwrite;
    std::string fileAfter;
  } connections[] = {{false, one}, {false, one + one}, {true, one}};
  for (const auto& c : connections) {
    Stop();
    parsed = 0;
    Start(4800, Millis(0), &recorder, c.overwrite);
    ASSERT_TRUE(pty.Write(kRmc + gga + bareLf));
    ASSERT_TRUE(WaitFor([&] { return parsed == 2; }));
    // The reader is stopped before the file is read, because the recorder is closed only when the
    // reader ends.
    Stop();
    EXPECT_FALSE(recorder.IsOpen()) << "closed when the reader ends";
    EXPECT_EQ(test::ReadFileBytes(recorder.File()), c.fileAfter) << c.overwrite;
  }
}

TEST_F(SerialReaderTest, SwitchingRecordingOffClosesTheFileAtOnce) {
  test::TempDir tmp;
  GpsRecorder recorder(tmp.Path() / "GpsData.txt");
  Start(4800, Millis(0), &recorder, true);
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  // After Close the second sentence is still parsed but is no longer written, so the file holds
  // one copy.
  recorder.Close();
  ASSERT_TRUE(pty.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 2; }));
  Stop();  // before the recorder goes
  EXPECT_EQ(test::ReadFileBytes(recorder.File()), kRmc);
}

TEST(SerialPortOpen, NamesTheFailingStep) {
  SerialPort port;
  // A missing device fails at the opening step with ENOENT.
  PortOpenResult r = port.Open("/nonexistent/ttyUSB9", 4800);
  EXPECT_FALSE(r.ok);
  EXPECT_STREQ(r.failedStep, kOpeningCommsPort);
  EXPECT_EQ(r.error, ENOENT);
  test::PtyPair pty;
  // 4801 is not a standard line speed, so the open fails at setting the port state and leaves the
  // port closed.
  r = port.Open(pty.SlavePath(), 4801);
  EXPECT_FALSE(r.ok);
  EXPECT_STREQ(r.failedStep, kSettingCommsState);
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace glidex
