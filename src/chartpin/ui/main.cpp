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

namespace {

void Usage(FILE* out) { std::fprintf(out, "usage: chartpin [FILE]\n       chartpin --version\n"); }

}  // namespace

int main(int argc, char** argv) {
  // Checked before the window system is reached, so that a wrong call is
  // told so without a display. Single-dash options are Qt's own (such as
  // -platform NAME): they and the word after them are left to Qt.
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const bool afterQtOption = i > 1 && argv[i - 1][0] == '-' && argv[i - 1][1] != '-';
    if (std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--version") != 0 &&
        std::strcmp(argv[i], "--help") != 0) {
      Usage(stderr);
      return 1;
    }
    if (argv[i][0] != '-' && !afterQtOption) ++files;
  }
  if (files > 1) {
    Usage(stderr);
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%.*s\n", static_cast<int>(glidex::kChartpinVersionText.size()),
                  glidex::kChartpinVersionText.data());
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage(stdout);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("chartpin");
  QApplication::setDesktopFileName("chartpin");
  const QStringList args = QApplication::arguments().mid(1);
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
