// `glidexctl gps` run as a pilot checks a receiver: over a pseudo-terminal,
// and fed by gpsfake from real receiver logs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "pty_pair.h"
#include "support/test_support.h"
#include "tcp_server.h"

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

// gpsfake and the gpsd it starts, in a process group of their own that the
// test ends.
class GpsfakeDaemon {
 public:
  GpsfakeDaemon(uint16_t port, const std::filesystem::path& log) {
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      const std::string portText = std::to_string(port);
      execl("/usr/bin/gpsfake", "gpsfake", "-1", "-q", "-c", "0.05", "-P", portText.c_str(),
            log.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~GpsfakeDaemon() { Stop(); }

  // Ends gpsfake and its gpsd (which closes its clients' connections).
  void Stop() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(-pid_, SIGKILL);
    waitpid(pid_, &status, WNOHANG);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// True once something accepts connections on the loopback port.
bool Listening(uint16_t port, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A real gpsd, fed a receiver log by gpsfake, relays the sentences to
// glidexctl gps over its JSON protocol; the fixes are those glidexctl nmea
// reads from the same file (gpsd reads the first lines before any client
// asks, so the run starts somewhere in the log and goes to its end), silence
// follows the log's end, and gpsd ending is a dropped connection.
TEST(GpsCommand, ReadsARealGpsdFedByGpsfake) {
  std::filesystem::path data = test::SharedDataDir();
  if (data.empty()) GTEST_SKIP() << "../shared/data is absent: no receiver logs to play";
  if (!std::filesystem::exists("/usr/bin/gpsfake") || !std::filesystem::exists("/usr/sbin/gpsd"))
    GTEST_SKIP() << "gpsd and gpsfake are not installed";
  const std::filesystem::path log = data / "nmea" / "ch-4711.log";  // 87 lines, 4.4 s here
  const uint16_t port = test::ClosedPort();
  GpsfakeDaemon daemon(port, log);
  if (!Listening(port, 10000)) GTEST_SKIP() << "gpsfake could not start gpsd here";
  std::thread ender([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(7500));
    daemon.Stop();
  });
  const std::string portName = "gpsd:127.0.0.1:" + std::to_string(port);
  test::CommandResult run = test::RunCommand({GLIDEXCTL_PATH, "gps", portName, "--seconds", "30"});
  ender.join();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("Communications Error ")) << run.err;
  EXPECT_NE(run.err.find("Reading from gpsd at 127.0.0.1:" + std::to_string(port) + ": "),
            std::string::npos)
      << run.err;

  test::CommandResult replay = test::RunCommand({GLIDEXCTL_PATH, "nmea", log.string()});
  ASSERT_EQ(replay.status, 0);
  const std::vector<std::string> expected = Fixes(replay.out);
  const std::vector<std::string> got = Fixes(run.out);
  ASSERT_GE(got.size(), 3u) << run.out;
  ASSERT_LE(got.size(), expected.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.end() - got.size())) << run.out;
  EXPECT_TRUE(run.out.ends_with("no fix\n")) << run.out;
}

}  // namespace
}  // namespace glidex
