// End to end: the demo device as scripts/demo-device makes it, the real
// window, and the recorded flight over southern England played fast through
// the MAP, HSI and VYRA views. The active sector must advance and the data
// boxes must change as the aircraft flies.
#include <QTest>
#include <chrono>
#include <thread>

#include "navigation/nav_progress.h"
#include "gps/clock.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup.h"
#include "support/test_support.h"

using namespace glidex;

namespace {

// Real pauses of a millisecond: the recording plays a thousand lines a second.
class QuickClock final : public Clock {
 public:
  Millis Now() override { return inner_.Now(); }
  bool Sleep(Millis, std::stop_token stop) override { return inner_.Sleep(Millis(1), stop); }

 private:
  SystemClock inner_;
};

bool SameRows(const QImage& a, const QImage& b, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

}  // namespace

class DemoFlightTest : public QObject {
  Q_OBJECT

 private slots:
  void theDemoFlightAdvancesThroughThePlanInEachView() {
    test::TempDir tmp;
    auto root = tmp.Path() / "device";
    test::CommandResult made = test::RunCommand(
        {"/usr/bin/env", std::string("GLIDEXCTL=") + GLIDEXCTL_PATH, "GLIDEX=/nonexistent", "bash",
         std::string(GLIDEX_SOURCE_DIR) + "/scripts/demo-device", root.string()},
        "");
    QVERIFY2(made.status == 0, made.err.c_str());

    test::RecordingMessages messages;
    DeviceSession session(root);
    QVERIFY(LoadSettingsAndData(session, messages));
    SharedFix fix;
    NavProgress progress;
    QuickClock clock;
    DirectToState directTo;
    MainWindow window({session, messages, fix, progress, clock, directTo});
    QVERIFY(RunStartup(window, session, messages, StartOptions::Quiet()));
    window.show();
    window.RenderClientArea();

    for (CommandId view : {cmd::kMap, cmd::kHsi, cmd::kVyra}) {
      // Each view flies the recording from its start.
      window.Commands().Command(view);
      window.Commands().Command(cmd::kPlaybackFast);
      QCOMPARE(window.Producers().Mode(), ProducerMode::kPlayback);
      int startSector = 0;
      QImage first = window.RenderClientArea();
      QImage last = first;
      bool boxesChanged = false;
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < deadline &&
             (progress.activeSector.load() == startSector || !boxesChanged)) {
        QTest::qWait(20);
        last = window.RenderClientArea();
        // The top and bottom data boxes.
        boxesChanged = boxesChanged || !SameRows(first, last, 0, 21) || !SameRows(first, last, 248, 268);
      }
      QVERIFY2(progress.activeSector.load() > startSector,
               qPrintable(QString("view %1: the active sector did not advance").arg(Number(view))));
      QVERIFY2(boxesChanged, qPrintable(QString("view %1: the data boxes did not change").arg(Number(view))));
      window.Commands().Command(cmd::kStopPlayback);
    }
    window.Commands().Command(cmd::kPlan);
    QCOMPARE(window.Producers().Mode(), ProducerMode::kNone);
  }
};

QTEST_MAIN(DemoFlightTest)
#include "demo_flight_test.moc"
