// A pseudo-terminal pair standing in for a receiver: the test writes
// sentences into the master side, the code under test opens the slave side
// by its path like any serial device.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace glidex::test {

class PtyPair {
 public:
  PtyPair() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
    // Programs the test starts must not inherit our ends, or closing the
    // master would not look like an unplugged receiver to them.
    if (master_ >= 0) fcntl(master_, F_SETFD, FD_CLOEXEC);
    if (slave_ >= 0) fcntl(slave_, F_SETFD, FD_CLOEXEC);
  }
  ~PtyPair() {
    CloseMaster();
    if (slave_ >= 0) close(slave_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ok() const { return !path_.empty(); }
  const std::string& SlavePath() const { return path_; }
  // Our own slave descriptor is closed so that closing the master is seen as
  // a hang-up by the reader.
  void ReleaseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }
  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = write(master_, bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

}  // namespace glidex::test
