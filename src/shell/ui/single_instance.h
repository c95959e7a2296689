// One copy of the program per device root: the first copy holds a lock file
// under the root and listens on a local socket; a second copy asks it to come
// to the front and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

namespace glidex {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& rootFolder, QObject* parent = nullptr);

  // True when this is the first copy (it then listens); false when another
  // copy runs (it has been asked to come forward).
  bool Claim();

 signals:
  void raiseRequested();

 private:
  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

}  // namespace glidex
