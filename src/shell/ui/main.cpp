// glidex: the moving map and flight instruments.
//   glidex [--root DIR] [--scale N] [--screenshot VIEW FILE]
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "display/screen_layout.h"
#include "gps/clock.h"
#include "navmath/course.h"
#include "navmath/magvar.h"
#include "platform/utc_date.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/ui/small_qt_dialogs.h"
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
  QString fix;    // LAT,LON,TRACK,SPEED for the picture
  int range = 0;  // the instrument range for the picture
  long long dropped = -1;  // refused sentences for the picture (-1: as found)
  int tourSeconds = 4;
  int scale = 0;
  bool ok = true;
  bool version = false;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    QString a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--version") {
      o.version = true;
    } else if (a == "--root" && more) {
      o.root = argv[++i];
    } else if (a == "--scale" && more) {
      o.scale = QString(argv[++i]).toInt();
      if (o.scale < 1 || o.scale > 8) o.ok = false;
    } else if (a == "--fix" && more) {
      o.fix = argv[++i];
      if (o.fix.split(',').size() != 4) o.ok = false;
    } else if (a == "--dropped" && more) {
      bool number = false;
      o.dropped = QString(argv[++i]).toLongLong(&number);
      if (!number || o.dropped < 0 || o.dropped > 4294967295LL) o.ok = false;
    } else if (a == "--range" && more) {
      o.range = QString(argv[++i]).toInt();
      if (o.range < 1 || o.range > 16) o.ok = false;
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
               "usage: glidex [--root DIR] [--scale N] [--screenshot plan|map|hsi|vyra|gpsdata FILE\n"
               "              [--fix LAT,LON,TRACK,SPEED] [--range N] [--dropped N]]\n"
               "              [--tour DIR [--tour-seconds S]]\n"
               "       glidex --version\n");
  return 1;
}

// Puts the aircraft at LAT,LON (decimal degrees) on TRACK (degrees true) at
// SPEED (knots), with today's magnetic variation there.
bool SetFix(glidex::SharedFix& fix, const QString& text) {
  QStringList parts = text.split(',');
  bool ok[4];
  double v[4];
  for (int i = 0; i < 4; ++i) v[i] = parts[i].toDouble(&ok[i]);
  if (!(ok[0] && ok[1] && ok[2] && ok[3]) || std::abs(v[0]) > 90 || std::abs(v[1]) > 180 || v[3] < 0 || v[3] > 2000)
    return false;
  glidex::UtcDate today = glidex::TodayUtc();
  const double lat = v[0] * glidex::kUnitsPerDegree, lon = v[1] * glidex::kUnitsPerDegree;
  double variation = glidex::MagVarDegreesWest(lat, lon, today.year, today.month, today.day);
  fix.Update([&](glidex::GpsFix& f) {
    f.latitude = lat;
    f.longitude = lon;
    f.trueTrack = v[2];
    f.groundSpeed = v[3];
    f.magVariation = variation;
    f.magTrack = glidex::TrueToMagnetic(v[2], variation);
    glidex::FormatFixPosition(f);
  });
  return true;
}

// The GPS data dialog as it would open now.
QImage GpsDataPicture(const glidex::SharedFix& fix) {
  glidex::GpsDataDialog dialog(fix);
  dialog.layout()->activate();
  return dialog.grab().toImage();
}

int Screenshot(glidex::MainWindow& window, glidex::SharedFix& fix, const Options& options) {
  using namespace glidex;
  const QString& view = options.screenshotView;
  const QString& file = options.screenshotFile;
  QImage image;
  window.RenderClientArea();  // the PLAN view places the aircraft at the plan's start
  if (!options.fix.isEmpty() && !SetFix(fix, options.fix)) {
    std::fprintf(stderr, "glidex: --fix takes LAT,LON,TRACK,SPEED in degrees, degrees true and knots\n");
    return 1;
  }
  if (options.range > 0) window.Commands().State().range = options.range;
  if (options.dropped >= 0)
    fix.Update([&](GpsFix& f) { f.droppedSentences = static_cast<uint32_t>(options.dropped); });
  if (view == "gpsdata") {
    image = GpsDataPicture(fix);
  } else {
    const struct {
      const char* name;
      CommandId command;
    } views[] = {{"plan", cmd::kPlan}, {"map", cmd::kMap}, {"hsi", cmd::kHsi}, {"vyra", cmd::kVyra}};
    CommandId command = CommandId::kNone;
    for (const auto& v : views)
      if (view == v.name) command = v.command;
    if (command == CommandId::kNone) {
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
  window.RenderClientArea();                 // PLAN places the aircraft at the departure
  window.Commands().Command(cmd::kMap);      // the first chart that shows it,
  window.RenderClientArea();
  window.Commands().Command(cmd::kScaleIn);  // then the next more detailed one
  window.Commands().Command(cmd::kPlaybackFast);
  QTimer::singleShot(seconds * 1000, &window, [&window, &fix, dir] {
    const struct {
      const char* name;
      CommandId command;
    } views[] = {{"map", cmd::kMap}, {"hsi", cmd::kHsi}, {"vyra", cmd::kVyra}};
    for (const auto& v : views) {
      window.Commands().Command(v.command);
      QString file = dir + "/" + v.name + ".png";
      window.RenderClientArea().save(file, "PNG");
      std::printf("%s\n", qPrintable(file));
    }
    GpsDataPicture(fix).save(dir + "/gpsdata.png", "PNG");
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
  if (options.version) {
    std::printf("Glidex %s\n", GLIDEX_VERSION);
    return 0;
  }
  if (options.scale > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale));
  bool screenshot = !options.screenshotView.isEmpty();
  bool tour = !options.tourDir.isEmpty();
  if (screenshot || tour) {
    // Pictures of the views are of the client area's logical pixels; the
    // GPS data dialog's picture follows --scale.
    qputenv("QT_SCALE_FACTOR", options.scale > 0 ? QByteArray::number(options.scale) : QByteArray("1"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // A desktop that scales by 1.25 or 1.5 would resample the handheld's
  // pixel drawings unevenly: take the nearest whole factor instead.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QString root = options.root.isEmpty() ? QString::fromStdString(glidex::DeviceRoot::DefaultLocation().string())
                                        : options.root;

  const bool headless = screenshot || tour;
  glidex::QtMessages messages;
  messages.SetHeadless(headless);
  glidex::SingleInstance instance(root);
  switch (instance.Claim(!headless)) {
    case glidex::SingleInstance::Claimed::kFirst:
      break;
    case glidex::SingleInstance::Claimed::kOtherCopy:
      // The window brings the running copy forward; a picture or a tour
      // cannot share the device with it.
      if (!headless) return 0;
      std::fprintf(stderr, "glidex: another copy of Glidex is running on %s\n", qPrintable(root));
      return 1;
    case glidex::SingleInstance::Claimed::kCannotLock:
      std::fprintf(stderr, "glidex: %s\n", qPrintable(instance.Problem()));
      if (!headless) messages.Error(instance.Problem().toStdString());
      return 1;
  }

  glidex::DeviceSession session(root.toStdString());
  if (!glidex::LoadSettingsAndData(session, messages)) return 1;
  glidex::SharedFix fix;
  glidex::NavProgress progress;
  glidex::SystemClock clock;
  glidex::DirectToState directTo;
  glidex::MainWindow window({session, messages, fix, progress, clock, directTo});
  messages.SetOwner(&window);
  QObject::connect(&instance, &glidex::SingleInstance::raiseRequested, &window, [&window] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });

  glidex::StartOptions start = headless ? glidex::StartOptions::Quiet() : glidex::StartOptions();
  // The default charts beside the program in a build tree, or in the
  // shared data of an installed program.
  QString charts = QCoreApplication::applicationDirPath() + "/charts";
  if (!QDir(charts).exists()) charts = QCoreApplication::applicationDirPath() + "/../share/glidex/charts";
  start.chartsFolder = QDir::cleanPath(charts).toStdString();
  // Declining the disclaimer ends the program normally; a picture or a tour
  // that could not start has failed, and its reason is already on stderr.
  if (!glidex::RunStartup(window, session, messages, start)) return headless ? 1 : 0;
  if (screenshot) return Screenshot(window, fix, options);

  glidex::UnixSignals unixSignals;
  QObject::connect(&unixSignals, &glidex::UnixSignals::terminationRequested, &window, [&window] { window.close(); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&session, &messages](QSessionManager&) {
    glidex::SaveSettings(session.registry, session.settings, messages);
  });
  window.show();
  if (tour) Tour(window, fix, options.tourDir, options.tourSeconds);
  return app.exec();
}
