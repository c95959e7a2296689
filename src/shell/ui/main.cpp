// glidex: the moving map and flight instruments.
//   glidex [--root DIR] [--scale N] [--screenshot VIEW FILE]
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdio>

#include "gps/clock.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/ui/gps_data_view.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_messages.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/startup.h"
#include "shell/ui/unix_signals.h"

namespace {

struct Options {
  QString root;
  QString screenshotView;
  QString screenshotFile;
  QString tourDir;
  int tourSeconds = 4;
  int scale = 0;
  bool ok = true;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    QString a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--root" && more) {
      o.root = argv[++i];
    } else if (a == "--scale" && more) {
      o.scale = QString(argv[++i]).toInt();
      if (o.scale < 1 || o.scale > 8) o.ok = false;
    } else if (a == "--tour" && more) {
      o.tourDir = argv[++i];
    } else if (a == "--tour-seconds" && more) {
      o.tourSeconds = QString(argv[++i]).toInt();
      if (o.tourSeconds < 1 || o.tourSeconds > 600) o.ok = false;
    } else if (a == "--screenshot" && i + 2 < argc) {
      o.screenshotView = argv[++i];
      o.screenshotFile = argv[++i];
    } else {
      o.ok = false;
    }
  }
  return o;
}

int Usage() {
  std::fprintf(stderr,
               "usage: glidex [--root DIR] [--scale N] [--screenshot plan|map|hsi|vyra|gpsdata FILE]\n"
               "              [--tour DIR [--tour-seconds S]]\n");
  return 2;
}

int Screenshot(glidex::MainWindow& window, glidex::SharedFix& fix, const QString& view, const QString& file) {
  using namespace glidex;
  QImage image;
  window.RenderClientArea();  // the PLAN view places the aircraft at the plan's start
  if (view == "gpsdata") {
    image = QImage(240, 268, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawGpsData(p, fix.Snapshot());
  } else {
    const struct {
      const char* name;
      int command;
    } views[] = {{"plan", cmd::kPlan}, {"map", cmd::kMap}, {"hsi", cmd::kHsi}, {"vyra", cmd::kVyra}};
    int command = 0;
    for (const auto& v : views)
      if (view == v.name) command = v.command;
    if (command == 0) {
      std::fprintf(stderr, "glidex: unknown view %s (plan, map, hsi, vyra, gpsdata)\n", qPrintable(view));
      return 1;
    }
    window.Commands().Command(command);
    image = window.RenderClientArea();
  }
  if (!image.save(file, "PNG")) {
    std::fprintf(stderr, "glidex: cannot write %s\n", qPrintable(file));
    return 1;
  }
  return 0;
}

// Plays the recorded flight fast in the MAP view for a few seconds, then
// writes a picture of each view into `dir` and ends.
void Tour(glidex::MainWindow& window, glidex::SharedFix& fix, const QString& dir, int seconds) {
  using namespace glidex;
  QDir().mkpath(dir);
  window.Commands().Command(cmd::kMap);
  window.Commands().Command(cmd::kPlaybackFast);
  QTimer::singleShot(seconds * 1000, &window, [&window, &fix, dir] {
    const struct {
      const char* name;
      int command;
    } views[] = {{"map", cmd::kMap}, {"hsi", cmd::kHsi}, {"vyra", cmd::kVyra}};
    for (const auto& v : views) {
      window.Commands().Command(v.command);
      QString file = dir + "/" + v.name + ".png";
      window.RenderClientArea().save(file, "PNG");
      std::printf("%s\n", qPrintable(file));
    }
    QImage gps(240, 268, QImage::Format_RGB32);
    gps.fill(Qt::white);
    {
      QPainter p(&gps);
      DrawGpsData(p, fix.Snapshot());
    }
    gps.save(dir + "/gpsdata.png", "PNG");
    std::printf("%s\n", qPrintable(dir + "/gpsdata.png"));
    window.Commands().Command(cmd::kPlan);
    window.RenderClientArea().save(dir + "/plan.png", "PNG");
    std::printf("%s\n", qPrintable(dir + "/plan.png"));
    window.Commands().Command(cmd::kExit);
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options options = Parse(argc, argv);
  if (!options.ok) return Usage();
  if (options.scale > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale));
  bool screenshot = !options.screenshotView.isEmpty();
  bool tour = !options.tourDir.isEmpty();
  if (screenshot || tour) {
    qputenv("QT_SCALE_FACTOR", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QString root = options.root.isEmpty() ? QString::fromStdString(glidex::DeviceRoot::DefaultLocation().string())
                                        : options.root;

  glidex::SingleInstance instance(root);
  if (!screenshot && !instance.Claim()) return 0;

  glidex::QtMessages messages;
  glidex::DeviceSession session(root.toStdString());
  if (!glidex::LoadSettingsAndData(session, messages)) return 1;
  glidex::SharedFix fix;
  glidex::NavProgress progress;
  std::atomic<bool> render{false};
  glidex::SystemClock clock;
  glidex::DirectToState directTo;
  glidex::MainWindow window({session, messages, fix, progress, render, clock, directTo});
  messages.SetOwner(&window);
  QObject::connect(&instance, &glidex::SingleInstance::raiseRequested, &window, [&window] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });

  glidex::StartOptions start = screenshot || tour ? glidex::StartOptions::Quiet() : glidex::StartOptions();
  if (!glidex::RunStartup(window, session, messages, start)) return 0;
  if (screenshot) return Screenshot(window, fix, options.screenshotView, options.screenshotFile);

  glidex::UnixSignals unixSignals;
  QObject::connect(&unixSignals, &glidex::UnixSignals::terminationRequested, &window, [&window] { window.close(); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&session, &messages](QSessionManager&) {
    glidex::SaveSettings(session.registry, session.settings, messages);
  });
  window.show();
  if (tour) Tour(window, fix, options.tourDir, options.tourSeconds);
  return app.exec();
}
