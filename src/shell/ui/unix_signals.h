// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the interface thread,
// so that a normal shutdown of the device saves the settings like Exit does.
#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace glidex {

class UnixSignals : public QObject {
  Q_OBJECT
 public:
  explicit UnixSignals(QObject* parent = nullptr);

 signals:
  void terminationRequested();

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace glidex
