#include "shell/ui/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace glidex {

SingleInstance::SingleInstance(const QString& rootFolder, QObject* parent) : QObject(parent) {
  QString canonical = QDir(rootFolder).absolutePath();
  serverName_ = "glidex-" + QString::fromLatin1(
      QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
  QDir().mkpath(canonical);
  lock_ = std::make_unique<QLockFile>(canonical + "/glidex.lock");
  lock_->setStaleLockTime(0);
}

bool SingleInstance::Claim() {
  if (!lock_->tryLock(100)) {
    QLocalSocket other;
    other.connectToServer(serverName_);
    if (other.waitForConnected(1000)) {
      other.write("raise\n");
      other.waitForBytesWritten(1000);
    }
    return false;
  }
  QLocalServer::removeServer(serverName_);
  server_.listen(serverName_);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      emit raiseRequested();
    }
  });
  return true;
}

}  // namespace glidex
