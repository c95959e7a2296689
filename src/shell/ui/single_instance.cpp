#include "shell/ui/single_instance.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace glidex {
namespace {

// Why `folder` cannot hold the lock file, "" when a file can be created in
// it. The lock file itself is only opened, never truncated.
QString UnwritableReason(const QString& folder) {
  std::error_code ec;
  const std::filesystem::path path = folder.toStdString();
  std::filesystem::create_directories(path, ec);
  if (ec) return QString::fromStdString(ec.message());
  if (!std::filesystem::is_directory(path, ec)) return QString::fromUtf8(std::strerror(ENOTDIR));
  const std::string lock = (path / "glidex.lock").string();
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return QString::fromUtf8(std::strerror(errno));
  ::close(fd);
  return QString();
}

}  // namespace

SingleInstance::SingleInstance(const QString& rootFolder, QObject* parent) : QObject(parent) {
  folder_ = QDir(rootFolder).absolutePath();
  serverName_ = "glidex-" + QString::fromLatin1(
      QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
  lock_ = std::make_unique<QLockFile>(folder_ + "/glidex.lock");
  lock_->setStaleLockTime(0);
}

SingleInstance::Claimed SingleInstance::Claim(bool raise) {
  QDir().mkpath(folder_);
  if (!lock_->tryLock(100)) {
    // Only a lock held by a live process means another copy; any other
    // failure is the folder's.
    if (lock_->error() != QLockFile::LockFailedError) {
      QString reason = UnwritableReason(folder_);
      if (reason.isEmpty()) reason = "the lock file cannot be created";
      problem_ = "The device folder " + folder_ + " cannot be written: " + reason;
      return Claimed::kCannotLock;
    }
    if (raise) {
      QLocalSocket other;
      other.connectToServer(serverName_);
      if (other.waitForConnected(1000)) {
        other.write("raise\n");
        other.waitForBytesWritten(1000);
      }
    }
    return Claimed::kOtherCopy;
  }
  QLocalServer::removeServer(serverName_);
  server_.listen(serverName_);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      emit raiseRequested();
    }
  });
  return Claimed::kFirst;
}

}  // namespace glidex
