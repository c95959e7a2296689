/*
 * Opens a Linux serial device as raw 8N1 bytes with no flow control, and reads from it through
 * poll() on two descriptors: the device and an eventfd. Open must come before Read; until then
 * Read reports EBADF and Interrupt does nothing. Interrupt writes to the eventfd so that a Read
 * waiting in poll() on another thread returns kInterrupted at once. Close releases both
 * descriptors, and Open calls it first, so a port can be reopened.
 */
#include "gps/serial_port.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>

#include "gps/comm_error.h"

namespace glidex {
namespace {

// Rates outside the table give 0, which IsSupportedBaud and Open treat as unsupported, e.g. 14400
// gives 0.
speed_t SpeedOf(uint32_t baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
  }
}

}  // namespace

bool IsSupportedBaud(uint32_t baud) { return SpeedOf(baud) != 0; }

SerialPort::~SerialPort() { Close(); }

void SerialPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  if (wake_ >= 0) ::close(wake_);
  // Both are reset to -1 so that a second Close, or the destructor after Close, closes nothing
  // twice.
  fd_ = wake_ = -1;
}

PortOpenResult SerialPort::Open(const std::string& device, uint32_t baud) {
  Close();
  // The result is built before Close so that it keeps the errno of the failed step, not one that
  // close() may set.
  auto fail = [this](const char* step) {
    PortOpenResult r{false, step, errno};
    Close();
    return r;
  };
  fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps open()
  // from waiting for the modem lines.
  if (fd_ < 0) return fail(kOpeningCommsPort);
  // No sharing: a second program opening the port gets EBUSY.
  if (::ioctl(fd_, TIOCEXCL) != 0 && errno != ENOTTY) return fail(kOpeningCommsPort);
  // Reads return what is there; the waiting is done by poll() with the
  // reader's time-out.
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_ < 0) return fail(kSettingTimeouts);
  termios tio{};
  if (::tcgetattr(fd_, &tio) != 0) return fail(kGettingCommsState);
  speed_t speed = SpeedOf(baud);
  // The rate is checked only after tcgetattr, so a path that is not a terminal fails at
  // kGettingCommsState even with a bad rate.
  if (speed == 0) {
    errno = EINVAL;
    return fail(kSettingCommsState);
  }
  ::cfmakeraw(&tio);
  // Size, parity, two-stop and RTS/CTS bits are cleared before CS8 is set, giving 8 data bits, no
  // parity, one stop bit; CLOCAL ignores modem lines.
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With both at 0, read() returns at once with whatever is there.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0 ||
      ::tcsetattr(fd_, TCSANOW, &tio) != 0)
    return fail(kSettingCommsState);
  return PortOpenResult{true, nullptr, 0};
}

// Returns nullopt only when the device should be read; otherwise a finished result, the default
// one meaning silence.
std::optional<ReadResult> WaitForBytes(int fd, int wake, Millis wait) {
  ReadResult r;
  if (fd < 0) {
    r.kind = ReadResult::kError;
    r.error = EBADF;
    return r;
  }
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
  int n = ::poll(fds, 2, static_cast<int>(wait.count()));
  if (n < 0) {
    r.kind = errno == EINTR ? ReadResult::kInterrupted : ReadResult::kError;
    r.error = errno == EINTR ? 0 : errno;
    return r;
  }
  if (n == 0) return r;  // silence
  // The wake is tested before the data, so an Interrupt wins even when bytes are waiting; reading
  // the eventfd resets its counter, so several Interrupts before one wait give one kInterrupted.
  if (fds[1].revents & POLLIN) {
    uint64_t count;
    (void)!::read(wake, &count, sizeof count);
    r.kind = ReadResult::kInterrupted;
    return r;
  }
  // A hang-up or device error is passed on to read(), whose 0 or EIO result becomes kError.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return std::nullopt;
  if (fds[0].revents & POLLNVAL) {
    r.kind = ReadResult::kError;
    r.error = EBADF;
  }
  return r;
}

ReadResult SerialPort::Read(char* buffer, size_t capacity, Millis wait) {
  if (std::optional<ReadResult> none = WaitForBytes(fd_, wake_, wait)) return *none;
  ReadResult r;
  ssize_t got = ::read(fd_, buffer, capacity);
  if (got > 0) {
    r.kind = ReadResult::kData;
    r.bytes = static_cast<size_t>(got);
  } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
    r.kind = ReadResult::kSilence;
  } else {
    // A hang-up reads as 0 bytes or fails with EIO: the device is gone.
    r.kind = ReadResult::kError;
    r.error = got < 0 ? errno : EIO;
  }
  return r;
}

void SerialPort::Interrupt() {
  if (wake_ < 0) return;
  uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);
}

}  // namespace glidex
