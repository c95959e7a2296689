// glidexctl gps PORT: opens a receiver exactly as the program does and prints
// one row per accepted RMC sentence, "no fix" for each silent time-out, and
// the communications error when the port fails. PORT is any port name of the
// GPS setup: "COM1:", "NavM", a device path, "gpsd:HOST:PORT" (a gpsd daemon)
// or "tcp:HOST:PORT" (a server sending NMEA lines). For checking a receiver
// before flight.
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "navigation/nav_progress.h"
#include "gps/producer_controller.h"
#include "shell/ctl/ctl.h"
#include "shell/ctl/fix_row.h"

namespace glidex::ctl {
namespace {

constexpr const char* kGpsUsage = "gps PORT [--baud N] [--seconds S]";

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

}  // namespace

int CmdGps(Context&, const Args& args) {
  if (args.empty()) return Usage(kGpsUsage);
  GpsPortSettings port;
  port.commPort = args[0];
  double seconds = -1;
  for (size_t i = 1; i < args.size(); ++i) {
    long value = 0;
    double number = 0;
    if (args[i] == "--baud" && i + 1 < args.size() && ParseInt(args[i + 1], &value) && value > 0 &&
        IsSupportedBaud(static_cast<uint32_t>(value))) {
      port.baudRate = static_cast<uint32_t>(value);
      ++i;
    } else if (args[i] == "--seconds" && i + 1 < args.size() && ParseNumber(args[i + 1], &number) &&
               number >= 0 && number <= 1e7) {
      seconds = number;
      ++i;
    } else {
      return Usage(kGpsUsage);
    }
  }

  SharedFix fix;
  NavProgress progress;
  SystemClock clock;
  std::mutex mutex;
  std::condition_variable done;
  bool failed = false;
  ProducerEvents events;
  events.rmcParsed = [&fix](uint64_t line) {
    std::fputs(FixRow(line, fix.Snapshot()).c_str(), stdout);
    std::fflush(stdout);
  };
  events.silence = [] {
    std::fputs("no fix\n", stdout);
    std::fflush(stdout);
  };
  events.commError = [&](const std::string& report) {
    std::fprintf(stderr, "%s\n", WithoutCarriageReturns(report).c_str());
    std::lock_guard<std::mutex> lock(mutex);
    failed = true;
    done.notify_all();
  };
  ProducerController controller({fix, progress, clock, events}, "/dev/null");
  if (auto report = controller.ConnectGps(port)) {
    std::fprintf(stderr, "%s\n", WithoutCarriageReturns(*report).c_str());
    return kFailed;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<int64_t>(seconds < 0 ? 1e12 : seconds * 1000));
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!failed && !interrupted && std::chrono::steady_clock::now() < deadline)
      done.wait_for(lock, std::chrono::milliseconds(100));
  }
  controller.DisconnectGps();
  return failed ? kFailed : kOk;
}

}  // namespace glidex::ctl
