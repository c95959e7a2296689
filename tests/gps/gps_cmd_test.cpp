// `glidexctl gps` run as a pilot checks a receiver: over a pseudo-terminal,
// and fed by gpsfake from real receiver logs.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "pty_pair.h"
#include "support/test_support.h"

namespace glidex {
namespace {

constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

// Rows of glidexctl output without their first column (the line number),
// leaving out the "no fix" lines.
std::vector<std::string> Fixes(const std::string& output) {
  std::vector<std::string> rows;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line == "no fix" || line.empty()) continue;
    rows.push_back(line.substr(line.find('\t') + 1));
  }
  return rows;
}

TEST(GpsCommand, PrintsFixesAndSilenceThenTheErrorWhenUnplugged) {
  test::PtyPair pty;
  ASSERT_TRUE(pty.Ok());
  pty.ReleaseSlave();
  std::thread receiver([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pty.Write(std::string(kRmc) + "$GPGGA,1,2,3\r\n" + kRmc);
    std::this_thread::sleep_for(std::chrono::milliseconds(2400));  // a silent receiver
    pty.CloseMaster();                                             // unplugged
  });
  test::CommandResult run = test::RunCommand({GLIDEXCTL_PATH, "gps", pty.SlavePath(), "--seconds", "20"});
  receiver.join();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Communications Error 5 \nReading comms port.\n");
  std::istringstream out(run.out);
  std::string first, second, third;
  std::getline(out, first);
  std::getline(out, second);
  std::getline(out, third);
  EXPECT_EQ(first.substr(0, 2), "1\t");
  EXPECT_EQ(second.substr(0, 2), "3\t");
  EXPECT_EQ(third, "no fix");
}

TEST(GpsCommand, RefusesBadArgumentsAndMissingPorts) {
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"COM1:", "--baud", "4801"},
                                        {"COM1:", "--seconds", "x"}, {"COM1:", "extra"}}) {
    args.insert(args.begin(), {GLIDEXCTL_PATH, "gps"});
    test::CommandResult run = test::RunCommand(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: glidexctl gps PORT"), std::string::npos);
  }
  test::CommandResult run = test::RunCommand({GLIDEXCTL_PATH, "gps", "/nonexistent/ttyUSB7"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Communications Error 2 \nOpening Comms Port.\n");
}

// gpsfake plays a log into a pseudo-terminal as a receiver would; a stand-in
// for the daemon it normally feeds hands that terminal to glidexctl gps. The
// fixes must be those that glidexctl nmea reads from the same file.
TEST(GpsCommand, ReadsRealReceiverLogsPlayedByGpsfake) {
  std::filesystem::path data = test::SharedDataDir();
  if (data.empty()) GTEST_SKIP() << "../shared/data is absent: no receiver logs to play";
  if (!std::filesystem::exists("/usr/bin/gpsfake")) GTEST_SKIP() << "gpsfake is not installed";
  for (const char* log : {"garmin17n.log", "ch-4711.log", "blumax-gps009.log"}) {
    SCOPED_TRACE(log);
    std::filesystem::path file = data / "nmea" / log;
    test::TempDir tmp;
    std::filesystem::path out = tmp.Path() / "fixes.txt";
    test::RunCommand({"/usr/bin/env", std::string("GLIDEXCTL=") + GLIDEXCTL_PATH,
                      "GLIDEX_GPSFAKE_OUT=" + out.string(), "GLIDEX_GPSFAKE_SECONDS=3",
                      "/usr/bin/gpsfake", "-1", "-n", "-q", "-m", GPSFAKE_MONITOR, file.string()});
    // gpsfake reports the stand-in daemon's end as a failure; only the fixes count.
    std::string played = test::ReadFileBytes(out);
    if (played.empty()) GTEST_SKIP() << "gpsfake could not run here";
    test::CommandResult replay = test::RunCommand({GLIDEXCTL_PATH, "nmea", file.string()});
    ASSERT_EQ(replay.status, 0);
    EXPECT_EQ(Fixes(played), Fixes(replay.out));
    EXPECT_FALSE(Fixes(played).empty());
  }
}

}  // namespace
}  // namespace glidex
