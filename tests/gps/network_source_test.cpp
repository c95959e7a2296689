// The network GPS sources: port names, line endings, and the reader over a
// real loopback connection to a server in the test, through the controller
// as the program connects.
#include "gps/network_source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "gps/comm_error.h"
#include "gps/gps_reader.h"
#include "gps/producer_controller.h"
#include "navigation/nav_progress.h"
#include "support/fake_clock.h"
#include "support/test_support.h"
#include "reader_fixture.h"
#include "tcp_server.h"

namespace glidex {
namespace {

// A valid RMC sentence ending in CR LF; its latitude 4807.038 is 48 times 6000 plus 703.8, the
// 288703.8 checked after the burst.
constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

using test::WaitFor;

// gpsd defaults to localhost and port 2947, tcp needs a host and defaults to port 10110, an IPv6
// host comes in brackets that the parse strips, and a port must be digits from 1 to 65535.
TEST(NetworkPortNames, ReadHostAndPortWithTheirDefaults) {
  using A = NetworkAddress;
  struct Case {
    const char* name;
    std::optional<NetworkAddress> address;
  } cases[] = {
      {"gpsd", A{A::kGpsd, "localhost", 2947}},
      {"gpsd:", A{A::kGpsd, "localhost", 2947}},
      {"gpsd:localhost:2947", A{A::kGpsd, "localhost", 2947}},
      {"GPSD:pi.local", A{A::kGpsd, "pi.local", 2947}},
      {"gpsd:192.168.1.5:3000", A{A::kGpsd, "192.168.1.5", 3000}},
      {"gpsd:[::1]:2947", A{A::kGpsd, "::1", 2947}},
      {"tcp:10.0.0.2:10110", A{A::kTcp, "10.0.0.2", 10110}},
      {"tcp:phone", A{A::kTcp, "phone", 10110}},
      {"Tcp:[fe80::1]", A{A::kTcp, "fe80::1", 10110}},
      // Malformed: no host, a port that is no port, stray text.
      {"tcp:", std::nullopt},
      {"tcp::10110", std::nullopt},
      {"gpsd:host:0", std::nullopt},
      {"gpsd:host:65536", std::nullopt},
      {"gpsd:host:29x", std::nullopt},
      {"gpsd:host:", std::nullopt},
      {"tcp:a:1:2", std::nullopt},
      {"tcp:[::1", std::nullopt},
      {"tcp:[::1]x", std::nullopt},
      {"tcp:my host:1", std::nullopt},
      // Not network names at all.
      {"COM1:", std::nullopt},
      {"/dev/ttyUSB0", std::nullopt},
      {"NavM", std::nullopt},
      {"gpsdx", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNetworkPortName(c.name), c.address) << c.name;
    const std::string_view n = c.name;
    // IsNetworkPortName looks only at the prefix, so a malformed name such as tcp: still counts as
    // a network name and fails as an address, while gpsdx and COM1: do not count.
    const bool network = n.starts_with("gpsd:") || n.starts_with("GPSD:") || n == "gpsd" ||
                         n.starts_with("tcp:") || n.starts_with("Tcp:");
    EXPECT_EQ(IsNetworkPortName(c.name), network) << c.name;
  }
  // Text puts an IPv6 host back in brackets so the colon before the port stays unambiguous.
  EXPECT_EQ((A{A::kTcp, "::1", 10110}).Text(), "[::1]:10110");
  EXPECT_EQ((A{A::kGpsd, "localhost", 2947}).Text(), "localhost:2947");
}

// The conversion works in place on one chunk at a time; last carries the chunk's final byte to the
// next call, so a CR ending one chunk and the LF opening the next get no second CR.
TEST(NetworkLineEndings, EveryLineFeedGetsItsCarriageReturn) {
  struct Case {
    std::string in;
    char before;
    std::string out;
  } cases[] = {
      {"$GPRMC,1*6A\n", 0, "$GPRMC,1*6A\r\n"},
      {"$A\r\n$B\n", 0, "$A\r\n$B\r\n"},
      {"\n\n", 0, "\r\n\r\n"},
      {"\n", '\r', "\n"},  // the CR came at the end of the last chunk
      {"\nx", 'y', "\r\nx"},
      {"no line end", 0, "no line end"},
      {"", 'q', ""},
  };
  for (const auto& c : cases) {
    std::string buffer = c.in;
    // Twice the input is the worst case, when every byte is a line feed and each gains a CR.
    buffer.resize(2 * c.in.size());
    char last = c.before;
    const size_t n = EndLinesWithCrLf(buffer.data(), c.in.size(), &last);
    EXPECT_EQ(buffer.substr(0, n), c.out) << c.in;
    EXPECT_EQ(last, c.in.empty() ? c.before : c.in.back()) << c.in;
  }
}

// Open returns nothing on success and otherwise the full report, naming the failed step and, for
// gpsd, saying so; a failed Open leaves the source closed.
TEST(NetworkSourceOpen, NamesTheStepThatFailed) {
  NetworkSource source;
  const uint16_t closed = test::ClosedPort();
  ASSERT_NE(closed, 0);
  const std::string refused = FormatCommError(
      ECONNREFUSED, "Connecting to 127.0.0.1:" + std::to_string(closed) + ": Connection refused.");
  EXPECT_EQ(source.Open({NetworkAddress::kTcp, "127.0.0.1", closed}), refused);
  EXPECT_EQ(source.Open({NetworkAddress::kGpsd, "127.0.0.1", closed}),
            FormatCommError(ECONNREFUSED, "Connecting to gpsd at 127.0.0.1:" +
                                              std::to_string(closed) + ": Connection refused."));
  EXPECT_FALSE(source.IsOpen());
  // The reserved top-level domain ".invalid" never resolves.
  std::optional<std::string> unknown = source.Open({NetworkAddress::kTcp, "nosuch.invalid", 10110});
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->starts_with("Communications Error ")) << *unknown;
  EXPECT_NE(unknown->find("\r\nLooking up host nosuch.invalid: "), std::string::npos) << *unknown;
  EXPECT_FALSE(source.IsOpen());
}

// The reader over a network source, against a server in the test.
class NetworkReaderTest : public test::ReaderFixture {
 protected:
  // Connects before accepting, since Accept takes the connection Open made, and starts the reader
  // once both ends exist; autoStep is how far each look at the fake clock moves it.
  void Start(NetworkAddress::Kind kind, Millis autoStep = Millis(0)) {
    ASSERT_TRUE(server.Ok());
    std::optional<std::string> failed = source.Open({kind, "127.0.0.1", server.Port()});
    ASSERT_FALSE(failed) << *failed;
    ASSERT_TRUE(server.Accept());
    StartReader(source, autoStep);
  }

  test::TcpServer server;
  NetworkSource source;
};

// The 61-byte writes are shorter than one 70-byte sentence, so sentences are sent cut at many
// points; all 51 must parse, the last with a bare line feed, and none count as dropped.
TEST_F(NetworkReaderTest, NmeaServerSentencesArriveWhateverTheirLineEnds) {
  Start(NetworkAddress::kTcp);
  std::string burst;
  for (int i = 0; i < 50; ++i) burst += kRmc;
  // The same sentence with a bare line feed, as some servers send it.
  burst += std::string(kRmc).substr(0, std::string(kRmc).size() - 2) + "\n";
  for (size_t i = 0; i < burst.size(); i += 61) ASSERT_TRUE(server.Write(burst.substr(i, 61)));
  EXPECT_TRUE(WaitFor([&] { return parsed == 51; })) << parsed;
  EXPECT_EQ(fix.Snapshot().droppedSentences, 0u);
  EXPECT_DOUBLE_EQ(fix.Snapshot().latitude, 288703.8);
}

// The reader first sends the watch request, read here whole before answering. The JSON lines are
// neither parsed nor counted as dropped, the GGA line brings no repaint, and only the RMC
// repaints.
TEST_F(NetworkReaderTest, GpsdIsAskedForNmeaAndItsReportsAreLeftAside) {
  Start(NetworkAddress::kGpsd);
  EXPECT_EQ(server.Read(kGpsdWatchRequest.size()), kGpsdWatchRequest);
  // gpsd answers in JSON, then relays the receiver's sentences ending in a
  // bare line feed.
  ASSERT_TRUE(server.Write(
      "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\n"
      "{\"class\":\"WATCH\",\"enable\":true,\"json\":false,\"nmea\":true}\n"
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n"));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(fix.Snapshot().droppedSentences, 0u);
}

// With the clock moving on each look, the no-fix timeout passes without real waiting. The chatter
// thread keeps bytes arriving with no sentence among them, and two more warnings must still
// follow.
TEST_F(NetworkReaderTest, SilenceAndBytesWithoutSentencesRaiseTheNoFixWarning) {
  // Each look at the clock moves it 100 ms.
  Start(NetworkAddress::kTcp, Millis(100));
  ASSERT_TRUE(WaitFor([&] { return silences >= 1; }));
  EXPECT_TRUE(fix.TakeNoFix());
  // A server that keeps talking but sends no sentence is no better.
  std::atomic<bool> talking{true};
  std::thread chatter([&] {
    while (talking && server.Write("{\"class\":\"DEVICES\",\"devices\":[]}\n"))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  const int before = silences;
  EXPECT_TRUE(WaitFor([&] { return silences >= before + 2; }));
  talking = false;
  chatter.join();
  EXPECT_EQ(parsed, 0);
}

// After one good sentence the server drops the client; the reader must report exactly one error
// naming the read from gpsd and its address, then end unasked.
TEST_F(NetworkReaderTest, ADroppedConnectionReportsTheReadAndEnds) {
  Start(NetworkAddress::kGpsd);
  // Read first: closing a socket with unread data resets the connection
  // instead of ending it.
  ASSERT_EQ(server.Read(kGpsdWatchRequest.size()), kGpsdWatchRequest);
  ASSERT_TRUE(server.Write(kRmc));
  ASSERT_TRUE(WaitFor([&] { return parsed == 1; }));
  server.CloseClient();
  ASSERT_TRUE(WaitFor([&] { return ended.load(); })) << "the reader must end by itself";
  // errors is filled from the reader thread, so it is read under the fixture's mutex.
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Communications Error 104 \r\nReading from gpsd at 127.0.0.1:" +
                           std::to_string(server.Port()) + ": the connection was closed.");
}

TEST_F(NetworkReaderTest, AStopEndsTheReaderPromptlyOnARealClock) {
  ASSERT_TRUE(server.Ok());
  ASSERT_FALSE(source.Open({NetworkAddress::kTcp, "127.0.0.1", server.Port()}));
  ASSERT_TRUE(server.Accept());
  SystemClock realClock;
  // The fixture's parts with a SystemClock, so the reader's waits take real time.
  GpsReaderContext real{source, fix, progress, realClock, events};
  std::jthread thread([&](std::stop_token st) { RunGpsReader(real, st); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The reader waits on a silent connection; after the stop request the source is interrupted too,
  // and the join must come within 500 ms of the request.
  const auto asked = std::chrono::steady_clock::now();
  thread.request_stop();
  source.Interrupt();
  thread.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
}

// Through the controller, as "Connect to GPS" and glidexctl gps do.
TEST(NetworkController, ConnectsReadsAndDisconnectsOrSaysWhyNot) {
  SharedFix fix;
  NavProgress progress;
  test::FakeClock clock;
  ProducerEvents events;
  std::atomic<int> parsed{0};
  events.rmcParsed = [&](uint64_t) { ++parsed; };
  test::TempDir tmp;
  // The controller's file path lies in the temporary directory, so the test writes nothing outside
  // it.
  ProducerController controller({fix, progress, clock, events}, tmp.Path() / "GpsData.txt");

  test::TcpServer server;
  ASSERT_TRUE(server.Ok());
  GpsPortSettings port;
  port.commPort = "tcp:127.0.0.1:" + std::to_string(server.Port());
  ASSERT_FALSE(controller.ConnectGps(port));
  EXPECT_EQ(controller.Mode(), ProducerMode::kLiveGps);
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Write(kRmc));
  EXPECT_TRUE(WaitFor([&] { return parsed == 1; }));
  // Disconnecting closes the socket, so the server's read meets the end of the stream and returns
  // nothing.
  controller.DisconnectGps();
  EXPECT_EQ(controller.Mode(), ProducerMode::kNone);
  EXPECT_EQ(server.Read(1, 2000), "") << "the connection is closed";

  // Each failing connect returns a report and leaves no mode set: a refused gpsd port, a port past
  // 65535 reported as a bad network address rather than tried as a serial port, and an unknown
  // host.
  struct Case {
    std::string port;
    std::string reportStart;
  } cases[] = {
      {"gpsd:127.0.0.1:" + std::to_string(test::ClosedPort()),
       "Communications Error 111 \r\nConnecting to gpsd at 127.0.0.1:"},
      {"tcp:127.0.0.1:99999",
       "Communications Error 22 \r\nReading the network address tcp:127.0.0.1:99999: "
       "not gpsd:HOST:PORT or tcp:HOST:PORT."},
      {"tcp:nosuch.invalid:10110", "Communications Error "},
  };
  for (const auto& c : cases) {
    port.commPort = c.port;
    std::optional<std::string> report = controller.ConnectGps(port);
    ASSERT_TRUE(report) << c.port;
    EXPECT_TRUE(report->starts_with(c.reportStart)) << *report;
    EXPECT_EQ(controller.Mode(), ProducerMode::kNone);
  }
}

}  // namespace
}  // namespace glidex
