// chartpin: the desktop calibration program for Glidex's charts.
//   chartpin [FILE]     the window, with FILE open when given
//   chartpin --version  prints the version
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "chartpin/chartpin_session.h"
#include "chartpin/ui/chartpin_messages.h"
#include "chartpin/ui/chartpin_window.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%.*s\n", static_cast<int>(glidex::kChartpinVersionText.size()),
                  glidex::kChartpinVersionText.data());
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: chartpin [FILE]\n       chartpin --version\n");
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("chartpin");
  QApplication::setDesktopFileName("chartpin");
  const QStringList args = QApplication::arguments().mid(1);
  if (args.size() > 1 || (!args.isEmpty() && args.front().startsWith('-'))) {
    std::fprintf(stderr, "usage: chartpin [FILE]\n       chartpin --version\n");
    return 1;
  }
  glidex::ChartpinMessages messages;
  glidex::ChartpinWindow window(messages, glidex::RealDesktop());
  messages.SetOwner(&window);
  window.show();
  if (!args.isEmpty()) {
    const QString file = args.front();
    QTimer::singleShot(0, &window, [&window, file] { window.OpenBitmap(file); });
  }
  return QApplication::exec();
}
