// A long flight: the real main window on the offscreen platform, a receiver
// sending RMC at 10 Hz through a pseudo-terminal, the view switched at a
// fixed interval, recording on. Resident memory and open descriptors are
// sampled at a fixed interval and must stay flat once warm; the event loop
// must never stall; the recording must hold every sentence fed.
//
//   soak --root DEVICE [--seconds N] [--sample S] [--switch S]
//
// Prints one line per sample and a verdict; exit status 0 when every check
// held. scripts/soak runs it for an hour on a copy of the demo device.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gps/clock.h"
#include "gps/gps_recorder.h"
#include "navigation/nav_progress.h"
#include "shell/device_session.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup.h"

namespace {

using namespace glidex;

long ResidentKiB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == "VmRSS:") {
      in >> value;
      return value;
    }
    in.ignore(4096, '\n');
  }
  return -1;
}

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// One RMC sentence of a flight circling at 100 kt; `i` counts tenths of a
// second.
std::string Sentence(long i) {
  const double t = i / 10.0;
  const double lat = 50.8 + 0.05 * std::sin(t / 600.0), lon = -1.3 + 0.08 * std::cos(t / 600.0);
  const int secs = static_cast<int>(i / 10) % 86400;
  char body[128];
  std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d.%d,A,%02d%07.4f,N,%03d%07.4f,W,100.0,%05.1f,131226,,",
                secs / 3600, secs / 60 % 60, secs % 60, static_cast<int>(i % 10), static_cast<int>(lat),
                (lat - static_cast<int>(lat)) * 60, static_cast<int>(-lon), (-lon - static_cast<int>(-lon)) * 60,
                std::fmod(t / 600.0 * 57.3 + 90, 360.0));
  unsigned sum = 0;
  for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
  char line[160];
  std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
  return line;
}

struct Sample {
  double at;  // seconds since the start
  long rssKiB;
  int fds;
  long fed;
  qint64 worstStallMs;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::string root;
  double seconds = 3600, sampleEvery = 60, switchEvery = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--root") root = argv[i + 1];
    else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (a == "--sample") sampleEvery = std::atof(argv[i + 1]);
    else if (a == "--switch") switchEvery = std::atof(argv[i + 1]);
  }
  if (root.empty() || seconds < 1 || sampleEvery < 0.5 || switchEvery < 0.5) {
    std::fprintf(stderr, "usage: soak --root DEVICE [--seconds N] [--sample S] [--switch S]\n");
    return 2;
  }

  int master = -1, slave = -1;
  char name[256] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 2;
  }
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);

  ConsoleMessages messages;
  DeviceSession session(root);
  if (!LoadSettingsAndData(session, messages)) return 2;
  session.settings.commPort = name;
  session.settings.baudRate = 57600;
  session.settings.recordGPSdata = true;
  session.settings.overwriteGPSdata = true;
  SharedFix fix;
  NavProgress progress;
  SystemClock clock;
  DirectToState directTo;
  MainWindow window({session, messages, fix, progress, clock, directTo});
  if (!RunStartup(window, session, messages, StartOptions::Quiet())) return 2;
  window.show();
  window.Commands().Command(cmd::kHsi);
  window.Commands().Command(cmd::kConnectGps);

  std::atomic<bool> stop{false};
  std::atomic<long> fed{0};
  std::thread feeder([&] {
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; !stop; ++i) {
      const std::string s = Sentence(i);
      if (write(master, s.data(), s.size()) != static_cast<ssize_t>(s.size())) break;
      ++fed;
      next += std::chrono::milliseconds(100);
      std::this_thread::sleep_until(next);
    }
  });

  QElapsedTimer since;
  since.start();
  qint64 lastBeat = 0, worstStall = 0;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = since.elapsed();
    if (lastBeat) worstStall = std::max(worstStall, now - lastBeat);
    lastBeat = now;
  });
  heartbeat.start(50);

  // The moving views: the receiver runs only while one of them is shown.
  const CommandId views[] = {cmd::kHsi, cmd::kVyra, cmd::kMap};
  int view = 0;
  QTimer switcher;
  QObject::connect(&switcher, &QTimer::timeout, [&] {
    view = (view + 1) % 3;
    window.Commands().Command(views[view]);
    window.RenderClientArea();
  });
  switcher.start(static_cast<int>(switchEvery * 1000));

  std::vector<Sample> samples;
  std::printf("%8s %10s %5s %10s %12s\n", "seconds", "rss_kib", "fds", "fed", "stall_ms");
  auto takeSample = [&] {
    samples.push_back({since.elapsed() / 1000.0, ResidentKiB(), OpenDescriptors(), fed.load(), worstStall});
    const Sample& s = samples.back();
    std::printf("%8.0f %10ld %5d %10ld %12lld\n", s.at, s.rssKiB, s.fds, s.fed, static_cast<long long>(s.worstStallMs));
    std::fflush(stdout);
    worstStall = 0;
  };
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, takeSample);
  sampler.start(static_cast<int>(sampleEvery * 1000));
  QTimer::singleShot(static_cast<int>(seconds * 1000), &app, [&] {
    stop = true;
    feeder.join();
    // Let the reader take the last sentences before it stops.
    QTimer::singleShot(1000, &app, [&] {
      window.Commands().Command(cmd::kHsi);
      window.Commands().Command(cmd::kDisconnectGps);
      app.quit();
    });
  });
  app.exec();
  if (feeder.joinable()) {
    stop = true;
    feeder.join();
  }

  // The verdict.
  bool ok = true;
  const long fedTotal = fed.load();
  std::ifstream rec(session.root.Resolve(kGpsDataPath), std::ios::binary);
  long recorded = 0;
  for (std::string line; std::getline(rec, line);) ++recorded;
  std::printf("sentences fed %ld, recorded %ld\n", fedTotal, recorded);
  if (recorded != fedTotal) ok = false;
  // Warm after five minutes, or after a third of a shorter run. Memory is
  // judged on runs of ten minutes or more; a shorter one only shows it.
  const double warmAt = std::min(300.0, seconds / 3);
  const bool judgeMemory = seconds >= 600;
  const Sample* warm = nullptr;
  for (const Sample& s : samples)
    if (!warm && s.at >= warmAt) warm = &s;
  if (warm && !samples.empty()) {
    const Sample& last = samples.back();
    const double growth = 100.0 * (last.rssKiB - warm->rssKiB) / warm->rssKiB;
    std::printf("resident memory %ld KiB when warm, %ld KiB at the end (%+.1f %%); descriptors %d then %d\n",
                warm->rssKiB, last.rssKiB, growth, warm->fds, last.fds);
    if ((judgeMemory && growth >= 5.0) || last.fds > warm->fds) ok = false;
    if (!judgeMemory) std::printf("(memory not judged: the run is shorter than ten minutes)\n");
  }
  qint64 worst = 0;
  for (const Sample& s : samples) worst = std::max(worst, s.worstStallMs);
  std::printf("longest stall of the event loop: %lld ms\n", static_cast<long long>(worst));
  if (worst > 2000) ok = false;
  std::printf("%s\n", ok ? "soak: flat and whole" : "soak: FAILED");
  close(master);
  close(slave);
  return ok ? 0 : 1;
}
