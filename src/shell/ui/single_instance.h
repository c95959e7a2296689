// One copy of the program per device root: the first copy holds a lock file
// under the root and listens on a local socket; a second copy asks it to come
// to the front and ends. A root that cannot hold the lock file (a plain file,
// a read-only folder) is told apart from a root another copy holds.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

namespace glidex {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Claimed {
    kFirst,        // this is the first copy; it now listens
    kOtherCopy,    // another copy runs on the root (asked to come forward when `raise`)
    kCannotLock,   // the lock file cannot be created: Problem() says why
  };

  explicit SingleInstance(const QString& rootFolder, QObject* parent = nullptr);

  // Takes the root for this copy.
  //   raise: ask a running copy to come forward (the window does; the
  //     headless modes only report it).
  Claimed Claim(bool raise = true);

  // After kCannotLock: "The device folder ROOT cannot be written: REASON".
  QString Problem() const { return problem_; }

 signals:
  void raiseRequested();

 private:
  QString folder_;
  QString serverName_;
  QString problem_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

}  // namespace glidex
